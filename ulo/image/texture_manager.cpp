// The name-keyed, reference-counted texture cache and the engine's one instance of it.
#include "ulo/ulo_image.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <new>

// Keeps textures under their file names and counts their users, so a picture requested again is
// not uploaded again. Name, texture and count sit at the same index of three arrays, with entries
// 0 to max - 1 in use. The free functions go through this one instance; until
// ULO_InitTextureManager creates it, loading gives 0 and removal does nothing. Each successful
// load needs one matching removal, and a GL context must be current whenever textures are made or
// deleted.
ulo_texture_manager* ULO_TextureManager = nullptr;

namespace {

const int kGrowBy = 100;

// Replaces *arr by a copy of its first `used` entries in a zeroed array of n; false on failure.
template <typename T>
bool regrow(T*& arr, int used, int n) {
  T* fresh = new (std::nothrow) T[n]();
  if (!fresh) return false;
  for (int i = 0; i < used; ++i) fresh[i] = arr[i];
  delete[] arr;
  arr = fresh;
  return true;
}

}  // namespace

ulo_texture_manager::ulo_texture_manager(int n) : max_rez(n < 1 ? 1 : n), max(0) {
  nazwa = new char*[max_rez]();
  tekstura = new unsigned int[max_rez]();
  ilosc = new int[max_rez]();
}

// Deletes the textures whatever their counts, so ids still held elsewhere become invalid.
ulo_texture_manager::~ulo_texture_manager() {
  for (int i = 0; i < max; ++i) {
    if (tekstura[i]) glDeleteTextures(1, &tekstura[i]);
    delete[] nazwa[i];
  }
  delete[] nazwa;
  delete[] tekstura;
  delete[] ilosc;
}

unsigned int ulo_texture_manager::load(const char* name, bool flipX, bool flipY) {
  if (!name) return 0;
  for (int i = 0; i < max; ++i) {
    if (strcmp(nazwa[i], name) == 0) {
      ++ilosc[i];
      return tekstura[i];
    }
  }
  FILE* f = fopen(name, "rb");
  if (!f) return 0;
  fclose(f);
  const unsigned int tex = ULO_CheckTexture(name, flipX, flipY);
  // A picture that cannot be read is not kept: a texture 0 could never be removed again.
  if (!tex) return 0;
  const size_t len = strlen(name);
  char* copy = new (std::nothrow) char[len + 1];
  bool room = copy != nullptr;
  if (room && max >= max_rez) {
    const int n = max_rez + kGrowBy;
    // max_rez rises only when all three arrays have grown. If a later one fails, those already
    // replaced still hold their entries and are merely longer than max_rez says.
    room = regrow(nazwa, max, n) && regrow(tekstura, max, n) && regrow(ilosc, max, n);
    if (room) max_rez = n;
  }
  if (!room) {
    delete[] copy;
    glDeleteTextures(1, &tex);
    return 0;
  }
  memcpy(copy, name, len + 1);
  nazwa[max] = copy;
  tekstura[max] = tex;
  ilosc[max] = 1;
  ++max;
  return tex;
}

void ulo_texture_manager::remove(unsigned int tex) {
  for (int i = 0; i < max; ++i) {
    if (tekstura[i] != tex) continue;
    if (--ilosc[i] > 0) return;
    if (tekstura[i]) glDeleteTextures(1, &tekstura[i]);
    delete[] nazwa[i];
    const int last = max - 1;
    // The last entry fills the gap, so removal shifts nothing but changes the order. When i is
    // itself the last entry, the copies do nothing and the clearing below still applies.
    nazwa[i] = nazwa[last];
    tekstura[i] = tekstura[last];
    ilosc[i] = ilosc[last];
    nazwa[last] = nullptr;
    tekstura[last] = 0;
    ilosc[last] = 0;
    max = last;
    return;
  }
}

void ULO_InitTextureManager(int n) {
  // A second call drops the earlier cache together with its textures.
  ULO_FreeTextureManager();
  ULO_TextureManager = new ulo_texture_manager(n);
}

void ULO_FreeTextureManager() {
  delete ULO_TextureManager;
  ULO_TextureManager = nullptr;
}

unsigned int ULO_LoadTexture(const char* name, bool flipX, bool flipY) {
  return ULO_TextureManager ? ULO_TextureManager->load(name, flipX, flipY) : 0;
}

unsigned int ULO_LoadTexture(const char* name) { return ULO_LoadTexture(name, false, false); }

void ULO_RemoveTexture(unsigned int tex) {
  if (tex && ULO_TextureManager) ULO_TextureManager->remove(tex);
}
