// The pool of OpenAL sources that every playback borrows.
#include "ulo/sound/sound_internal.h"

// Keeps one array of slots, each pairing an OpenAL source with the record it plays and, for
// streams, the open decoder. ULO_InitSoundSource builds the array, playback then asks
// ULO_GetFreeSoundSource for an index, and ULO_FreeSoundSource empties slots but leaves the array
// in place. A slot whose source is 0 counts as empty throughout.
ULO_Sound_source* ulo_sound_source = nullptr;
int ulo_sound_source_max = 0;

namespace ulo_sound_detail {

ULO_Sound_source* slot_with_source(int i) {
  if (!ulo_sound_source || i < 0 || i >= ulo_sound_source_max) return nullptr;
  ULO_Sound_source* slot = &ulo_sound_source[i];
  return slot->source ? slot : nullptr;
}

bool slot_linked(const ULO_Sound_source& slot, const ULO_Sound& s) {
  // Buffer names are compared, not record addresses, so a copy of a record still controls the
  // sources started from the original.
  return slot.data && slot.data->buffers[0] == s.buffers[0];
}

}  // namespace ulo_sound_detail

using namespace ulo_sound_detail;

int ULO_GetMaxSoundSource(int n) {
  std::vector<ALuint> made;
  // Clears any earlier error, which would otherwise end the probe at its first source.
  alGetError();
  for (int i = 0; i < n; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) break;
    made.push_back(source);
  }
  // The probe's sources go back at once, so that ULO_InitSoundSource can create them again for the
  // pool.
  if (!made.empty()) alDeleteSources(static_cast<ALsizei>(made.size()), made.data());
  return static_cast<int>(made.size());
}

int ULO_InitSoundSource(int n) {
  // A pool built again replaces the old one whole, its sources and streams included.
  ULO_FreeSoundSource();
  delete[] ulo_sound_source;
  ulo_sound_source = nullptr;
  ulo_sound_source_max = 0;

  int size = ULO_GetMaxSoundSource(n);
  ulo_sound_source = new ULO_Sound_source[size > 0 ? size : 1]();
  int made = 0;
  for (; made < size; ++made) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (source == 0) break;
    ulo_sound_source[made].source = source;
  }
  // Only slots that really got a source are counted, as the second round may yield fewer than the
  // probe.
  ulo_sound_source_max = made;
  return made;
}

void ULO_FreeSoundSource() {
  if (!ulo_sound_source) return;
  for (int i = 0; i < ulo_sound_source_max; ++i) ULO_FreeSoundSource(i);
}

void ULO_FreeSoundSource(int i) {
  if (!ulo_sound_source || i < 0 || i >= ulo_sound_source_max) return;
  ULO_Sound_source& slot = ulo_sound_source[i];
  // The stream is closed while the source still exists, because close_stream has to unqueue its
  // buffers from it.
  if (slot.stream) close_stream(slot);
  if (slot.source) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    alDeleteSources(1, &slot.source);
  }
  slot.source = 0;
  slot.data = nullptr;
  slot.reserved = false;
}

// Nothing is marked as taken here: two calls in a row give the same index unless the caller starts
// or reserves the slot in between.
int ULO_GetFreeSoundSource() {
  if (!ulo_sound_source) return -1;
  for (int i = 0; i < ulo_sound_source_max; ++i) {
    const ULO_Sound_source& slot = ulo_sound_source[i];
    if (slot.reserved || !slot.source) continue;
    ALint state = AL_INITIAL;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    // A paused source can still be resumed, so it is not free; initial and stopped ones are.
    if (state != AL_PLAYING && state != AL_PAUSED) return i;
  }
  return -1;
}

int ULO_GetSoundSourceCount() { return ulo_sound_source ? ulo_sound_source_max : 0; }

ALuint ULO_GetSoundSourceName(int i) {
  ULO_Sound_source* slot = slot_with_source(i);
  return slot ? slot->source : 0;
}
