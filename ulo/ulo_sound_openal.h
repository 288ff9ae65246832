// OpenAL sound: device, source pool, sounds, streaming and reverb.
#ifndef ULO_SOUND_OPENAL_H
#define ULO_SOUND_OPENAL_H

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>
#include <cstdio>
#include <vector>

// libvorbisfile's decoder record, used here only through a pointer.
struct OggVorbis_File;

// One loaded sound: a plain record, copied by value. buffers[0] == 0 marks an empty record,
// which every operation skips. A stream's file and decoder live with the pool slot the stream
// holds (see ULO_GetStreamDecoder), so a copy of a streamed record never copies or outlives them.
struct ULO_Sound {
  ALuint buffers[2] = {0, 0};    // [0] the whole sound or a stream's first buffer; [1] streams only
  bool loop = false;             // looping given to a source when the sound starts
  float pitch = 1.0f;            // AL_PITCH given at start
  float volume = 0.0f;           // AL_GAIN given at start, in [0, 1]
  float master_volume = 0.0f;    // volume given at loading, in [0, 1]; ULO_SetVolume scales it
  float ref_distance = 1.0f;     // AL_REFERENCE_DISTANCE given at start in 3D mode
  ALenum format = 0;             // a stream's sample format, AL_FORMAT_MONO16 or AL_FORMAT_STEREO16
  int buffer_size = 0;           // bytes decoded into a stream buffer per fill (32768 when opened)
  int stream_source_index = -1;  // -1: not streamed; otherwise the pool slot the stream holds
};

struct ULO_Sound_stream;  // a stream's decoder state, owned by the sound layer

// One slot of the source pool.
struct ULO_Sound_source {
  ALuint source = 0;                   // the OpenAL source, 0 = none
  bool reserved = false;               // held by a stream and never handed out
  ULO_Sound* data = nullptr;           // the sound last started on the slot (never cleared by playback)
  ULO_Sound_stream* stream = nullptr;  // the open stream that holds the slot, or null
};

// EAX reverb environment in the published EAX reverb-properties layout.
struct EAXVECTOR {
  float x, y, z;
};
struct EAXREVERBPROPERTIES {
  unsigned int ulEnvironment;
  float flEnvironmentSize;
  float flEnvironmentDiffusion;
  int lRoom;
  int lRoomHF;
  int lRoomLF;
  float flDecayTime;
  float flDecayHFRatio;
  float flDecayLFRatio;
  int lReflections;
  float flReflectionsDelay;
  EAXVECTOR vReflectionsPan;
  int lReverb;
  float flReverbDelay;
  EAXVECTOR vReverbPan;
  float flEchoTime;
  float flEchoDepth;
  float flModulationTime;
  float flModulationDepth;
  float flAirAbsorptionHF;
  float flHFReference;
  float flLFReference;
  float flRoomRolloffFactor;
  unsigned int ulFlags;
};

// The standard bathroom and hangar environments (kept for the engine's users; unused by the game).
extern const EAXREVERBPROPERTIES eaxBathroom;
extern const EAXREVERBPROPERTIES eaxHangar;

// ---- device and pool ----
// Opens the default output device and a context (the device list is printed to standard output,
// standard input is never read). 0 failure, 1 ready, 2 ready with EAX 2.0.
int ULO_InitSound();
// Frees the pool and any open streams, destroys the context, closes the device; the layer is down afterwards.
void ULO_CloseSound();
// True while the device, context and listener are up.
bool ULO_SoundIsUp();
// Switches 2D mode: plays and updates then set no positions, velocities or distances.
void ULO_Sound2dMode(bool on);
// How many sources, up to n, the device can give.
int ULO_GetMaxSoundSource(int n);
// Builds the pool (replacing an existing one) and returns its size.
int ULO_InitSoundSource(int n);
// Stops and deletes every slot's source (open streams are released first).
void ULO_FreeSoundSource();
// Stops and deletes slot i's source only; the slot then has no source.
void ULO_FreeSoundSource(int i);
// The lowest slot that is not reserved, has a source and is neither playing nor paused; -1 if none.
int ULO_GetFreeSoundSource();
// The pool's size (0 before ULO_InitSoundSource).
int ULO_GetSoundSourceCount();
// Slot i's source (0 when out of range or none).
ALuint ULO_GetSoundSourceName(int i);

// ---- per sound ----
// Starts the sound on a free slot (or its stream's slot); returns the slot or -1.
int ULO_PlaySound(ULO_Sound& s, float* position, float* velocity);
// As above with velocity (0, 0, 0).
int ULO_PlaySound(ULO_Sound& s, float* position);
// As above at the origin with velocity (0, 0, 0).
int ULO_PlaySound(ULO_Sound& s);
// Stops every instance of the sound (a stream is stopped and rewound).
void ULO_StopSound(ULO_Sound& s);
// Pauses every instance of the sound.
void ULO_PauseSound(ULO_Sound& s);
// Toggles the loop flag and applies it to every instance.
void ULO_LoopSound(ULO_Sound& s);
// Sets the loop flag and applies it to every instance.
void ULO_LoopSound(ULO_Sound& s, bool loop);
// Sets the pitch and applies it to every instance.
void ULO_SetFrequency(ULO_Sound& s, float pitch);
// The record's pitch, -1 when the layer is down.
float ULO_GetFrequency(ULO_Sound& s);
// volume = master_volume * v clamped to [0, 1], applied to every instance.
void ULO_SetVolume(ULO_Sound& s, float v);
// The record's volume, 0 when the layer is down.
float ULO_GetVolume(ULO_Sound& s);
// Sets the reference distance and applies it to every instance.
void ULO_SetSoundReferenceDistance(ULO_Sound& s, float d);
// Moves every instance (3D mode only).
void ULO_UpdateSound(ULO_Sound& s, float* position, float* velocity);
// As above with velocity (0, 0, 0).
void ULO_UpdateSound(ULO_Sound& s, float* position);
// Stops the sound, detaches its buffer from every source and deletes it; the record becomes empty.
void ULO_FreeSound(ULO_Sound& s);

// ---- per slot (index 0 <= i < pool size; others are ignored) ----
// Stops slot i.
void ULO_StopSoundSource(int i);
// Pauses slot i.
void ULO_PauseSoundSource(int i);
// Toggles slot i's looping.
void ULO_LoopSoundSource(int i);
// Sets slot i's looping.
void ULO_LoopSoundSource(int i, bool loop);
// Sets slot i's pitch.
void ULO_SetFrequencySource(int i, float pitch);
// Sets slot i's gain to its record's master_volume * v clamped to [0, 1]; the record is unchanged.
void ULO_SetVolumeSource(int i, float v);
// The volume of the record last started on slot i (0 when none); the float is not used.
float ULO_GetVolumeSource(int i, float unused);
// Sets slot i's reference distance.
void ULO_SetSoundSourceReferenceDistance(int i, float d);
// Moves slot i (3D mode only).
void ULO_UpdateSoundSource(int i, float* position, float* velocity);
// As above with velocity (0, 0, 0).
void ULO_UpdateSoundSource(int i, float* position);

// ---- listener ----
// Sets the listener's position and velocity and faces it along the current GL modelview view (3D mode).
void ULO_UpdateListener(float* position, float* velocity);
// As above with velocity (0, 0, 0).
void ULO_UpdateListener(float* position);

// ---- reverb (EFX) ----
// Generates one auxiliary effect slot; true when no error followed.
bool ULO_CreateAuxEffectSlot(ALuint* slot);
// Generates one effect of the given type; false (and nothing kept) on error.
bool ULO_CreateEffect(ALuint* effect, ALenum type);
// Sets the 23 EAX-reverb parameters of the effect; true when no error followed.
bool ULO_SetEFXEAXReverbProperties(EFXEAXREVERBPROPERTIES* properties, ALuint effect);

// ---- sound files ----
// Loads a whole WAV or Ogg Vorbis file (chosen by the name's last three letters) into one buffer.
// A file that is missing or does not decode gives an empty record and one line on standard error.
ULO_Sound ULO_LoadSound(const char* name, float volume, float ref_distance);
// As above with volume 1.0 and reference distance 1.0.
ULO_Sound ULO_LoadSound(const char* name);
// Loads the file as ULO_LoadSound does into out[0..n-1], each record with a buffer of its own holding the same
// samples; the file is read and decoded once. On failure (or for n above 8) every record is empty, with one
// line on standard error.
void ULO_LoadSoundCopies(const char* name, float volume, float ref_distance, ULO_Sound* out, int n);
// Decodes a whole Ogg Vorbis file, appending 16-bit samples to data; gives the AL format and rate.
bool LoadOGG(const char* name, std::vector<unsigned char>& data, int& format, int& freq);

// ---- streaming ----
// Opens an Ogg Vorbis stream on a slot it reserves; an empty record when the file, decoder or slot fails.
ULO_Sound ULO_OpenStreamSound(const char* name, float volume, float ref_distance);
// As above with volume 1.0 and reference distance 1.0.
ULO_Sound ULO_OpenStreamSound(const char* name);
// Decodes up to buffer_size bytes into buffer; false when nothing was read.
bool ULO_StreamSound(ULO_Sound& s, ALuint& buffer);
// Fills both buffers, queues them on the stream's slot and plays it.
void ULO_PlayBackStreamSound(ULO_Sound& s);
// Refills the buffers that have played; false once the stream yields no more data.
bool ULO_UpdateStreamSound(ULO_Sound& s);
// Unqueues every buffer queued on the stream's slot.
void ULO_EmptyStreamSound(ULO_Sound& s);
// Ends a stream: stops, unqueues, deletes its buffers, closes the decoder and frees and unlinks its slot.
void ULO_ReleaseStreamSound(ULO_Sound& s);
// The open decoder of s's stream (for ov_info, ov_comment, ov_pcm_tell); null once released.
OggVorbis_File* ULO_GetStreamDecoder(const ULO_Sound& s);
// Stores the bytes decoded per fill.
void ULO_SetStreamSoundBufferSize(ULO_Sound& s, int bytes);
// The bytes decoded per fill.
int ULO_GetStreamSoundBufferSize(ULO_Sound s);

#endif
