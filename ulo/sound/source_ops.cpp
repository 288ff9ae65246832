// Operations on a single slot of the source pool.
#include "ulo/sound/sound_internal.h"

using namespace ulo_sound_detail;

namespace {

// Slot i when the layer is up and the slot has a source, else null.
ULO_Sound_source* live_slot(int i) { return ulo_sound_init ? slot_with_source(i) : nullptr; }

}  // namespace

void ULO_StopSoundSource(int i) {
  if (ULO_Sound_source* slot = live_slot(i)) alSourceStop(slot->source);
}

void ULO_PauseSoundSource(int i) {
  if (ULO_Sound_source* slot = live_slot(i)) alSourcePause(slot->source);
}

void ULO_LoopSoundSource(int i) {
  ULO_Sound_source* slot = live_slot(i);
  if (!slot) return;
  ALint looping = AL_FALSE;
  // The toggle starts from the source's own state, not from the record's loop flag, and leaves the
  // record as it was. The next start of the sound uses the record again.
  alGetSourcei(slot->source, AL_LOOPING, &looping);
  alSourcei(slot->source, AL_LOOPING, looping ? AL_FALSE : AL_TRUE);
}

void ULO_LoopSoundSource(int i, bool loop) {
  if (ULO_Sound_source* slot = live_slot(i)) alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void ULO_SetFrequencySource(int i, float pitch) {
  if (ULO_Sound_source* slot = live_slot(i)) alSourcef(slot->source, AL_PITCH, pitch);
}

void ULO_SetVolumeSource(int i, float v) {
  ULO_Sound_source* slot = live_slot(i);
  // The master volume comes from the linked record, so a slot that has not been linked to a sound
  // is left alone.
  if (!slot || !slot->data) return;
  alSourcef(slot->source, AL_GAIN, clamp01(slot->data->master_volume * v));
}

float ULO_GetVolumeSource(int i, float) {
  ULO_Sound_source* slot = live_slot(i);
  if (!slot || !slot->data) return 0.0f;
  // This is the volume stored in the linked record, not the gain read back from the source; the
  // second argument is not used.
  return slot->data->volume;
}

void ULO_SetSoundSourceReferenceDistance(int i, float d) {
  if (ULO_Sound_source* slot = live_slot(i)) alSourcef(slot->source, AL_REFERENCE_DISTANCE, d);
}

void ULO_UpdateSoundSource(int i, float* position, float* velocity) {
  if (ulo_sound_play_2d) return;
  ULO_Sound_source* slot = live_slot(i);
  if (!slot) return;
  alSourcefv(slot->source, AL_POSITION, position);
  alSourcefv(slot->source, AL_VELOCITY, velocity);
}

void ULO_UpdateSoundSource(int i, float* position) {
  // Without a velocity the source is set to stand still, which replaces any velocity given
  // earlier.
  float velocity[] = {0.0f, 0.0f, 0.0f};
  ULO_UpdateSoundSource(i, position, velocity);
}
