// Sound device and context start-up and shut-down, 2D mode and the listener.
#include "ulo/sound/sound_internal.h"

#include <GL/gl.h>
#include <cstring>

ALCdevice* ulo_sound_Device = nullptr;
ALCcontext* ulo_sound_Context = nullptr;
bool ulo_sound_init = false;
bool ulo_sound_play_2d = false;
ALenum ulo_sound_error = AL_NO_ERROR;
bool ulo_sound_isEAX = false;
void* ulo_sound_eaxSet = nullptr;
void* ulo_sound_eaxGet = nullptr;

namespace {

const int kMaxListedDevices = 12;

// Prints the output devices the driver offers. The choice is never asked for: a game started
// from a terminal must not wait for a key, so the default device is always opened.
void print_devices() {
  if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") != ALC_TRUE) return;
  const char* list = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
  if (!list || !*list) return;
  std::printf("\nEnumeration extension found -- select an output device:\n");
  std::printf("0. NULL Device (Default)\n");
  int n = 0;
  for (const char* p = list; *p && n < kMaxListedDevices; p += std::strlen(p) + 1) {
    ++n;
    std::printf("%d. %s\n", n, p);
  }
  std::printf("\n\n");
  std::fflush(stdout);
}

// Undoes a half-finished start-up.
void drop_device() {
  alcMakeContextCurrent(nullptr);
  if (ulo_sound_Context) alcDestroyContext(ulo_sound_Context);
  if (ulo_sound_Device) alcCloseDevice(ulo_sound_Device);
  ulo_sound_Context = nullptr;
  ulo_sound_Device = nullptr;
}

}  // namespace

int ULO_InitSound() {
  if (ulo_sound_init) return ulo_sound_isEAX ? 2 : 1;
  ALfloat position[] = {0.0f, 0.0f, 0.0f};
  ALfloat velocity[] = {0.0f, 0.0f, 0.0f};
  ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};

  print_devices();
  ulo_sound_Device = alcOpenDevice(nullptr);
  if (!ulo_sound_Device) return 0;
  ulo_sound_Context = alcCreateContext(ulo_sound_Device, nullptr);
  if (!ulo_sound_Context) {
    drop_device();
    return 0;
  }
  alcGetError(ulo_sound_Device);
  alcMakeContextCurrent(ulo_sound_Context);
  if (alcGetError(ulo_sound_Device) != ALC_NO_ERROR) {
    drop_device();
    return 0;
  }

  alGetError();
  alcGetError(ulo_sound_Device);
  alListenerfv(AL_POSITION, position);
  if ((ulo_sound_error = alGetError()) != AL_NO_ERROR) {
    drop_device();
    return 0;
  }
  alListenerfv(AL_VELOCITY, velocity);
  if ((ulo_sound_error = alGetError()) != AL_NO_ERROR) {
    drop_device();
    return 0;
  }
  alListenerfv(AL_ORIENTATION, orientation);
  if ((ulo_sound_error = alGetError()) != AL_NO_ERROR) {
    drop_device();
    return 0;
  }

  ulo_sound_isEAX = alIsExtensionPresent("EAX2.0") == AL_TRUE;
  ulo_sound_eaxSet = alGetProcAddress("EAXSet");
  ulo_sound_eaxGet = alGetProcAddress("EAXGet");
  if (!ulo_sound_eaxSet || !ulo_sound_eaxGet) ulo_sound_isEAX = false;

  ulo_sound_init = true;
  return ulo_sound_isEAX ? 2 : 1;
}

void ULO_CloseSound() {
  if (!ulo_sound_init) return;
  ULO_FreeSoundSource();
  delete[] ulo_sound_source;
  ulo_sound_source = nullptr;
  ulo_sound_source_max = 0;
  ALCcontext* context = alcGetCurrentContext();
  ALCdevice* device = context ? alcGetContextsDevice(context) : ulo_sound_Device;
  alcMakeContextCurrent(nullptr);
  if (context) alcDestroyContext(context);
  if (device) alcCloseDevice(device);
  ulo_sound_Context = nullptr;
  ulo_sound_Device = nullptr;
  // Down from here on: every later call is a no-op instead of using a destroyed context.
  ulo_sound_init = false;
}

bool ULO_SoundIsUp() { return ulo_sound_init; }

void ULO_Sound2dMode(bool on) {
  ulo_sound_play_2d = on;
  if (ulo_sound_init && on) {
    ALfloat zero[] = {0.0f, 0.0f, 0.0f};
    alListenerfv(AL_POSITION, zero);
    alListenerfv(AL_VELOCITY, zero);
  }
}

void ULO_UpdateListener(float* position, float* velocity) {
  if (!ulo_sound_init || ulo_sound_play_2d) return;
  // Identity until GL answers, so a missing GL context leaves the listener facing -z.
  GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  ALfloat orientation[] = {m[8], 0.0f, -m[10], 0.0f, 1.0f, 0.0f};
  alListenerfv(AL_POSITION, position);
  alListenerfv(AL_VELOCITY, velocity);
  alListenerfv(AL_ORIENTATION, orientation);
}

void ULO_UpdateListener(float* position) {
  float velocity[] = {0.0f, 0.0f, 0.0f};
  ULO_UpdateListener(position, velocity);
}
