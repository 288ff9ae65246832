// State shared by the sound layer's sources: device, context, pool and stream records.
#ifndef ULO_SOUND_SOUND_INTERNAL_H
#define ULO_SOUND_SOUND_INTERNAL_H

#include "ulo/ulo_sound_openal.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

// An open Ogg stream: lives at one address in the layer, owned by the slot it reserves.
struct ULO_Sound_stream {
  FILE* file = nullptr;        // handed to the decoder, which closes it
  OggVorbis_File vf;           // the decoder (never copied)
  bool open = false;           // the decoder is open
  ALuint buffers[2] = {0, 0};  // the stream's two buffers (buffers[0] identifies it)
  std::vector<char> chunk;     // decode space for one fill
  ULO_Sound record;            // the slot's linked record: a copy kept beside the decoder
};

// Open device and context.
extern ALCdevice* ulo_sound_Device;
extern ALCcontext* ulo_sound_Context;
// True once device, context and listener are up.
extern bool ulo_sound_init;
// True in 2D mode (no positions, velocities or distances are set).
extern bool ulo_sound_play_2d;
// The pool: slot array and its length.
extern ULO_Sound_source* ulo_sound_source;
extern int ulo_sound_source_max;
// The last OpenAL error seen while setting the listener up.
extern ALenum ulo_sound_error;
// EAX 2.0 presence and entry points (kept, not used further).
extern bool ulo_sound_isEAX;
extern void* ulo_sound_eaxSet;
extern void* ulo_sound_eaxGet;

namespace ulo_sound_detail {

// Clamps v to [0, 1].
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// The slot with a source at index i, or null (out of range or no source).
ULO_Sound_source* slot_with_source(int i);
// True when slot i is linked to s: it has a record with the same buffers[0].
bool slot_linked(const ULO_Sound_source& slot, const ULO_Sound& s);
// The slot of s's open stream, or null when s is not streamed (or its stream is gone).
ULO_Sound_source* stream_slot(const ULO_Sound& s);
// Closes a slot's stream: stops, unqueues, deletes its buffers, closes the decoder, frees the record.
void close_stream(ULO_Sound_source& slot);
// Rewinds an open stream through the decoder.
void rewind_stream(ULO_Sound_stream& st);

}  // namespace ulo_sound_detail

#endif
