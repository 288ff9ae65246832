// Playback and the operations on a sound: every instance of it in the pool, or its stream's slot.
#include "ulo/sound/sound_internal.h"

using namespace ulo_sound_detail;

namespace {

// Calls f(source) for every source playing s: its stream's slot, or every linked slot.
template <typename F>
void for_each_instance(ULO_Sound& s, F f) {
  // A freed or never loaded record has buffers[0] at 0. Slots may still link to such records, and
  // slot_linked would find 0 equal to 0, so the walk must not start for them.
  if (s.buffers[0] == 0) return;
  if (s.stream_source_index != -1) {
    if (ULO_Sound_source* slot = stream_slot(s)) {
      // The slot's own copy of the record is brought up to date here, so setters must change s
      // before they call this. The per-source functions read volumes through that copy.
      slot->stream->record = s;
      f(slot->source);
    }
    return;
  }
  for (int i = 0; i < ulo_sound_source_max; ++i) {
    ULO_Sound_source& slot = ulo_sound_source[i];
    if (slot.source && slot_linked(slot, s)) f(slot.source);
  }
}

// The start-up settings of a source from a record.
void set_source_from(ALuint source, const ULO_Sound& s, float* position, float* velocity) {
  // In 2D mode position and velocity are not read at all.
  if (!ulo_sound_play_2d) {
    alSourcefv(source, AL_POSITION, position);
    alSourcefv(source, AL_VELOCITY, velocity);
    alSourcef(source, AL_REFERENCE_DISTANCE, s.ref_distance);
  }
  // Pool sources are reused and keep their last settings, so pitch, gain and looping are written
  // on every start, even at their defaults.
  alSourcef(source, AL_PITCH, s.pitch);
  alSourcef(source, AL_GAIN, s.volume);
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

// Returns the index of the slot that plays s, or -1 when nothing could start. A loaded sound takes
// a new free slot on each call, so it can overlap itself; a stream has just the one slot it
// reserved.
int ULO_PlaySound(ULO_Sound& s, float* position, float* velocity) {
  if (!ulo_sound_init || s.buffers[0] == 0) return -1;
  if (s.stream_source_index == -1) {
    int i = ULO_GetFreeSoundSource();
    if (i < 0) return -1;
    ULO_Sound_source& slot = ulo_sound_source[i];
    // The slot keeps the address of s, not a copy, and slot_linked reads through it later. The
    // record must therefore stay alive and in place while the slot points to it.
    slot.data = &s;
    set_source_from(slot.source, s, position, velocity);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(s.buffers[0]));
    alSourcePlay(slot.source);
    return i;
  }
  ULO_Sound_source* slot = stream_slot(s);
  if (!slot) return -1;
  ALint state = AL_INITIAL;
  alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) {
    // A stream that is already playing only has its decoder moved back: what is queued plays out
    // first, and the source keeps its current settings and position.
    rewind_stream(*slot->stream);
  } else {
    // The copy and the source settings come before ULO_PlayBackStreamSound, which fills the
    // buffers and starts the source.
    slot->stream->record = s;
    set_source_from(slot->source, s, position, velocity);
    ULO_PlayBackStreamSound(s);
  }
  return s.stream_source_index;
}

int ULO_PlaySound(ULO_Sound& s, float* position) {
  float velocity[] = {0.0f, 0.0f, 0.0f};
  return ULO_PlaySound(s, position, velocity);
}

int ULO_PlaySound(ULO_Sound& s) {
  float position[] = {0.0f, 0.0f, 0.0f};
  float velocity[] = {0.0f, 0.0f, 0.0f};
  return ULO_PlaySound(s, position, velocity);
}

void ULO_StopSound(ULO_Sound& s) {
  if (!ulo_sound_init || s.buffers[0] == 0) return;
  if (s.stream_source_index != -1) {
    // A stopped stream starts again from its beginning.
    if (ULO_Sound_source* slot = stream_slot(s)) {
      // The order matters: OpenAL unqueues only processed buffers, and stopping the source marks
      // all of them processed.
      alSourceStop(slot->source);
      ULO_EmptyStreamSound(s);
      rewind_stream(*slot->stream);
    }
    return;
  }
  for_each_instance(s, [](ALuint source) { alSourceStop(source); });
}

void ULO_PauseSound(ULO_Sound& s) {
  if (!ulo_sound_init) return;
  for_each_instance(s, [](ALuint source) { alSourcePause(source); });
}

void ULO_LoopSound(ULO_Sound& s) { ULO_LoopSound(s, !s.loop); }

void ULO_LoopSound(ULO_Sound& s, bool loop) {
  if (!ulo_sound_init) return;
  // The record is changed even when nothing plays, so the next start picks the setting up through
  // set_source_from.
  s.loop = loop;
  for_each_instance(s, [loop](ALuint source) { alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); });
}

void ULO_SetFrequency(ULO_Sound& s, float pitch) {
  if (!ulo_sound_init) return;
  s.pitch = pitch;
  for_each_instance(s, [pitch](ALuint source) { alSourcef(source, AL_PITCH, pitch); });
}

float ULO_GetFrequency(ULO_Sound& s) { return ulo_sound_init ? s.pitch : -1.0f; }

void ULO_SetVolume(ULO_Sound& s, float v) {
  if (!ulo_sound_init) return;
  // The value scales master_volume, not the present volume, so repeated calls do not compound.
  // With master_volume 0.5, v = 0.8 gives 0.4, and v = 3 gives 1.5, which is clamped to 1.
  s.volume = clamp01(s.master_volume * v);
  float gain = s.volume;
  for_each_instance(s, [gain](ALuint source) { alSourcef(source, AL_GAIN, gain); });
}

float ULO_GetVolume(ULO_Sound& s) { return ulo_sound_init ? s.volume : 0.0f; }

void ULO_SetSoundReferenceDistance(ULO_Sound& s, float d) {
  if (!ulo_sound_init) return;
  s.ref_distance = d;
  for_each_instance(s, [d](ALuint source) { alSourcef(source, AL_REFERENCE_DISTANCE, d); });
}

void ULO_UpdateSound(ULO_Sound& s, float* position, float* velocity) {
  if (!ulo_sound_init || ulo_sound_play_2d) return;
  for_each_instance(s, [position, velocity](ALuint source) {
    alSourcefv(source, AL_POSITION, position);
    alSourcefv(source, AL_VELOCITY, velocity);
  });
}

void ULO_UpdateSound(ULO_Sound& s, float* position) {
  float velocity[] = {0.0f, 0.0f, 0.0f};
  ULO_UpdateSound(s, position, velocity);
}

// A stream gives up its slot, decoder and both buffers through ULO_ReleaseStreamSound; a loaded
// sound is taken off the sources and its single buffer deleted.
void ULO_FreeSound(ULO_Sound& s) {
  if (!ulo_sound_init || s.buffers[0] == 0) return;
  if (s.stream_source_index != -1) {
    ULO_ReleaseStreamSound(s);
    return;
  }
  // Detach the buffer from every source that holds it, or OpenAL refuses to delete it.
  for (int i = 0; i < ulo_sound_source_max; ++i) {
    ULO_Sound_source& slot = ulo_sound_source[i];
    if (!slot.source) continue;
    ALint attached = 0;
    alGetSourcei(slot.source, AL_BUFFER, &attached);
    // The test asks OpenAL what is attached and does not go by slot.data, so it also finds sources
    // that have finished but still hold the buffer.
    if (static_cast<ALuint>(attached) != s.buffers[0]) continue;
    // Stopping comes first because OpenAL does not let AL_BUFFER change on a playing or paused
    // source.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
  }
  alDeleteBuffers(1, &s.buffers[0]);
  // OpenAL hands freed names out again: a freed record must not alias a later sound.
  s.buffers[0] = 0;
}
