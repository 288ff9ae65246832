// Ogg Vorbis streaming through two buffers that take turns on a slot the stream reserves.
#include "ulo/sound/sound_internal.h"

namespace {

const int kDefaultChunk = 32768;
const int kMinChunk = 4096;
const int kMaxChunk = 1 << 22;
// Decoder errors tolerated in one fill before it gives up, so a damaged stream cannot hold it for ever.
const int kMaxReadErrors = 16;

// The bytes to decode per fill: the record's setting kept to a sane range of whole stereo frames.
int chunk_bytes(const ULO_Sound& s) {
  int n = s.buffer_size;
  if (n < kMinChunk) n = kMinChunk;
  if (n > kMaxChunk) n = kMaxChunk;
  return n & ~3;
}

// Unqueues every buffer queued on a source (after a stop they have all been processed).
void unqueue_all(ALuint source) {
  ALint queued = 0;
  alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
  for (ALint k = 0; k < queued; ++k) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
  }
}

}  // namespace

namespace ulo_sound_detail {

ULO_Sound_source* stream_slot(const ULO_Sound& s) {
  if (s.buffers[0] == 0 || s.stream_source_index < 0) return nullptr;
  ULO_Sound_source* slot = slot_with_source(s.stream_source_index);
  if (!slot || !slot->stream || !slot->stream->open) return nullptr;
  return slot->stream->buffers[0] == s.buffers[0] ? slot : nullptr;
}

void rewind_stream(ULO_Sound_stream& st) {
  if (st.open) ov_pcm_seek(&st.vf, 0);
}

void close_stream(ULO_Sound_source& slot) {
  ULO_Sound_stream* st = slot.stream;
  if (!st) return;
  if (slot.source) {
    alSourceStop(slot.source);
    unqueue_all(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
  }
  for (ALuint& b : st->buffers)
    if (b) alDeleteBuffers(1, &b);
  if (st->open) ov_clear(&st->vf);  // closes the file too
  delete st;
  slot.stream = nullptr;
  slot.reserved = false;
  slot.data = nullptr;
}

}  // namespace ulo_sound_detail

using namespace ulo_sound_detail;

ULO_Sound ULO_OpenStreamSound(const char* name, float volume, float ref_distance) {
  ULO_Sound s;
  s.buffer_size = kDefaultChunk;
  s.stream_source_index = -1;
  if (!name) return s;
  FILE* f = std::fopen(name, "rb");
  if (!f) {
    std::fprintf(stderr, "ULO_OpenStreamSound: %s: cannot open the file\n", name);
    return s;
  }
  ULO_Sound_stream* st = new ULO_Sound_stream();
  if (ov_open(f, &st->vf, nullptr, 0) != 0) {
    std::fclose(f);
    delete st;
    std::fprintf(stderr, "ULO_OpenStreamSound: %s: not an Ogg Vorbis file\n", name);
    return s;
  }
  st->open = true;
  st->file = f;
  vorbis_info* info = ov_info(&st->vf, -1);
  int slot_index = ULO_GetFreeSoundSource();
  const char* why = nullptr;
  if (!info || info->rate <= 0)
    why = "not an Ogg Vorbis file";
  else if (slot_index < 0)
    why = "no free sound source to stream on";
  if (!why) {
    alGetError();
    alGenBuffers(2, st->buffers);
    if (alGetError() != AL_NO_ERROR || !st->buffers[0] || !st->buffers[1]) why = "no OpenAL buffers to stream into";
  }
  if (why) {
    // The decoder has nowhere to live without a slot: close it rather than hand out a record
    // that would carry an open stream around by value.
    for (ALuint& b : st->buffers)
      if (b) alDeleteBuffers(1, &b);
    ov_clear(&st->vf);
    delete st;
    std::fprintf(stderr, "ULO_OpenStreamSound: %s: %s\n", name, why);
    return s;
  }

  s.buffers[0] = st->buffers[0];
  s.buffers[1] = st->buffers[1];
  s.format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  s.stream_source_index = slot_index;
  s.pitch = 1.0f;
  s.ref_distance = ref_distance;
  s.volume = s.master_volume = clamp01(volume);

  ULO_Sound_source& slot = ulo_sound_source[slot_index];
  slot.stream = st;
  slot.reserved = true;
  st->record = s;
  slot.data = &st->record;
  return s;
}

ULO_Sound ULO_OpenStreamSound(const char* name) { return ULO_OpenStreamSound(name, 1.0f, 1.0f); }

bool ULO_StreamSound(ULO_Sound& s, ALuint& buffer) {
  if (!ulo_sound_init) return false;
  ULO_Sound_source* slot = stream_slot(s);
  if (!slot) return false;
  ULO_Sound_stream& st = *slot->stream;
  vorbis_info* info = ov_info(&st.vf, -1);
  if (!info) return false;
  int size = chunk_bytes(s);
  if (static_cast<int>(st.chunk.size()) != size) st.chunk.assign(size, 0);  // only when the size changes
  const int frame_in = 2 * (info->channels > 0 ? info->channels : 1);
  int fill = 0, errors = 0;
  while (size - fill >= frame_in) {
    int bitstream = 0;
    long got = ov_read(&st.vf, st.chunk.data() + fill, size - fill, 0, 2, 1, &bitstream);
    if (got > 0) {
      fill += static_cast<int>(got);
    } else if (got == 0) {
      break;
    } else if (got == OV_EINVAL || ++errors > kMaxReadErrors) {
      break;  // a hole is passed over; a stream that keeps failing ends the fill
    }
  }
  const int frame_out = s.format == AL_FORMAT_MONO16 ? 2 : 4;
  fill -= fill % frame_out;
  if (fill <= 0) return false;
  alBufferData(buffer, s.format, st.chunk.data(), fill, static_cast<ALsizei>(info->rate));
  return true;
}

void ULO_PlayBackStreamSound(ULO_Sound& s) {
  if (!ulo_sound_init) return;
  ULO_Sound_source* slot = stream_slot(s);
  if (!slot) return;
  alSourceStop(slot->source);
  unqueue_all(slot->source);
  bool first = ULO_StreamSound(s, s.buffers[0]);
  if (!first) {
    rewind_stream(*slot->stream);  // a stream that has run out starts over
    first = ULO_StreamSound(s, s.buffers[0]);
  }
  if (!first) return;
  bool second = ULO_StreamSound(s, s.buffers[1]);
  // Only filled buffers are queued: OpenAL refuses a queue whose buffers differ in format.
  alSourceQueueBuffers(slot->source, second ? 2 : 1, s.buffers);
  alSourcePlay(slot->source);
}

bool ULO_UpdateStreamSound(ULO_Sound& s) {
  if (!ulo_sound_init) return false;
  ULO_Sound_source* slot = stream_slot(s);
  if (!slot) return false;
  bool active = true;
  ALint processed = 0;
  alGetSourcei(slot->source, AL_BUFFERS_PROCESSED, &processed);
  for (ALint k = 0; k < processed; ++k) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(slot->source, 1, &buffer);
    if (!buffer) break;
    active = ULO_StreamSound(s, buffer);
    alSourceQueueBuffers(slot->source, 1, &buffer);  // also when nothing new was read
  }
  ALint state = AL_INITIAL;
  alGetSourcei(slot->source, AL_SOURCE_STATE, &state);
  // Ran dry: start again. A paused stream stays paused.
  if (state != AL_PLAYING && state != AL_PAUSED) alSourcePlay(slot->source);
  return active;
}

void ULO_EmptyStreamSound(ULO_Sound& s) {
  if (!ulo_sound_init) return;
  if (ULO_Sound_source* slot = stream_slot(s)) unqueue_all(slot->source);
}

void ULO_ReleaseStreamSound(ULO_Sound& s) {
  if (s.stream_source_index == -1) return;
  if (ulo_sound_init) {
    if (ULO_Sound_source* slot = stream_slot(s)) close_stream(*slot);
  }
  // Unlinked: the record no longer names a slot or a decoder.
  s.buffers[0] = s.buffers[1] = 0;
  s.stream_source_index = -1;
}

void ULO_SetStreamSoundBufferSize(ULO_Sound& s, int bytes) {
  s.buffer_size = bytes;
  if (ULO_Sound_source* slot = stream_slot(s)) slot->stream->record.buffer_size = bytes;
}

int ULO_GetStreamSoundBufferSize(ULO_Sound s) { return s.buffer_size; }

OggVorbis_File* ULO_GetStreamDecoder(const ULO_Sound& s) {
  ULO_Sound_source* slot = stream_slot(s);
  return slot ? &slot->stream->vf : nullptr;
}
