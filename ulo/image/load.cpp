// Image loading by file-name ending, and the smart form that tries every ending in turn.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

namespace {

using Reader = ULO_surface* (*)(const char*);

struct Ending {
  const char* ext;
  Reader read;  // raises BitmapError, or (PNG, JPEG, IGZ) prints its own error line
};

const Ending kEndings[] = {
    {"bmp", ULO_LoadBMP}, {"pcx", ULO_LoadPCX}, {"tga", ULO_LoadTGA}, {"png", ULO_LoadPNG}, {"jpg", ULO_LoadJPG},
    {"iff", ULO_LoadIFF}, {"rgb", ULO_LoadSGI}, {"sgi", ULO_LoadSGI}, {"igz", ULO_LoadIGZ},
};

ULO_surface* run(const Ending& e, const char* path) {
  try {
    return e.read(path);
  } catch (BitmapError) {
  } catch (std::bad_alloc&) {
  }
  ulo_img::report_failure(path);
  return nullptr;
}

}  // namespace

ULO_surface* ULO_LoadImage(const char* path) {
  if (!path) return nullptr;
  const size_t n = strlen(path);
  if (n < 3) return nullptr;
  char tail[4];
  for (int i = 0; i < 3; ++i) tail[i] = (char)tolower((unsigned char)path[n - 3 + i]);
  tail[3] = 0;
  for (const Ending& e : kEndings)
    if (strcmp(tail, e.ext) == 0) return run(e, path);
  return nullptr;
}

ULO_surface* ULO_LoadImageSmart(const char* base) {
  if (!base) return nullptr;
  for (const Ending& e : kEndings) {
    std::string name = std::string(base) + "." + e.ext;
    FILE* f = fopen(name.c_str(), "rb");
    if (!f) continue;
    fclose(f);
    return run(e, name.c_str());
  }
  return nullptr;
}
