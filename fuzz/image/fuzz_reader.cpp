// libFuzzer target for one image reader, chosen at build time by ULO_FUZZ_FORMAT.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#ifndef ULO_FUZZ_FORMAT
#error "ULO_FUZZ_FORMAT names the reader"
#endif

namespace {

ULO_surface* read_stream(const char* fmt, FILE* f) {
  try {
    if (!strcmp(fmt, "bmp")) return ulo_img::read_bmp(f);
    if (!strcmp(fmt, "pcx")) return ulo_img::read_pcx(f);
    if (!strcmp(fmt, "tga")) return ulo_img::read_tga(f);
    if (!strcmp(fmt, "iff")) return ulo_img::read_iff(f);
    if (!strcmp(fmt, "sgi")) return ulo_img::read_sgi(f);
    if (!strcmp(fmt, "png")) return ulo_img::read_png(f);
    if (!strcmp(fmt, "jpg")) return ulo_img::read_jpg(f);
  } catch (BitmapError) {
  }
  return nullptr;
}

// The IGZ reader goes through zlib's file functions, so it gets a real (memory-backed) file.
ULO_surface* read_igz(const uint8_t* data, size_t size) {
  static const std::string path = "/dev/shm/ulo_fuzz_" + std::to_string(getpid()) + ".igz";
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return nullptr;
  fwrite(data, 1, size, f);
  fclose(f);
  return ULO_LoadIGZ(path.c_str());
}

}  // namespace

// Pictures up to 512 x 512: every code path is reached, and the largest claims stay fast.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ulo_img::max_pixels = 512 * 512;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* fmt = ULO_FUZZ_FORMAT;
  ULO_surface* s = nullptr;
  if (!strcmp(fmt, "igz")) {
    s = read_igz(data, size);
  } else if (size > 0) {
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    s = read_stream(fmt, f);
    fclose(f);
  }
  if (s) {
    // Touch every byte, so a short buffer shows up under the sanitizer.
    volatile unsigned sum = 0;
    for (size_t i = 0; i < (size_t)s->r * (size_t)s->h; ++i) sum = sum + s->data[i];
    ULO_FreeSurface(s);
  }
  return 0;
}
