// Feeds arbitrary bytes to the sound loaders as a .wav and as an .ogg file: nothing may crash or overrun.
#include "ulo/ulo_sound_openal.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string scratch_path(const char* ext) {
  return std::string("/tmp/marovel-fuzz-sound-") + std::to_string(getpid()) + ext;
}

void load_as(const uint8_t* data, size_t size, const char* ext) {
  const std::string path = scratch_path(ext);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  ULO_Sound s = ULO_LoadSound(path.c_str());
  ULO_FreeSound(s);
  std::remove(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  ULO_InitSound();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  load_as(data, size, ".wav");
  load_as(data, size, ".ogg");
  return 0;
}
