// The menu texture set: its table and its loading and reloading.
#include "game/play/menu_textures.h"

#include <cstring>

#include "game/present/loading.h"
#include "game/present/texture.h"

namespace {

struct MenuPicture {
  const char* start;   // the picture at start-up
  const char* reload;  // the picture at every reload
  int mode;
};

const MenuPicture kMenuPictures[MENU_TEXTURE_COUNT] = {
    {"gfx/mapsmini/menubackground.png", "gfx/mapsmini/menubackground.png", 2},
    {"gfx/mapsmini/title.png", "gfx/mapsmini/title.png", 2},
    {"gfx/mapsmini/play.png", "gfx/mapsmini/side2.png", 2},
    {"gfx/mapsmini/talgrenix.png", "gfx/mapsmini/side.png", 2},
    {"gfx/mapsmini/stats.png", "gfx/mapsmini/stats.png", 2},
    {"gfx/role2.png", "gfx/role2.png", 1},
    {"gfx/role.png", "gfx/role.png", 1},
    {"gfx/cursor.png", "gfx/cursor.png", 2},
    {"gfx/mapsmini/menubackground2.png", "gfx/mapsmini/menubackground2.png", 2},
    {"gfx/mapsmini/logo.png", "gfx/mapsmini/logo.png", 2},
    {"gfx/loading.png", "gfx/loading.png", 2},
    {"gfx/mapsmini/buttons.png", "gfx/mapsmini/buttons.png", 2},
    {"gfx/loadingb.png", "gfx/loadingb.png", 2},
    {"gfx/mapsmini/aim.png", "gfx/mapsmini/aim.png", 2},
    {"gfx/mapsmini/profil.png", "gfx/mapsmini/profil.png", 2},
    {"gfx/mapsmini/simple.png", "gfx/mapsmini/simple.png", 2},
    {"gfx/mapsmini/map1.png", "gfx/mapsmini/map1.png", 2},
};

// The picture each menu slot was last loaded with and the texture that load made (null and 0: none).
const char* held_picture[MENU_TEXTURE_COUNT];
unsigned int held_texture[MENU_TEXTURE_COUNT];

void load_slot(int i, bool reload) {
  TextureMode(MenuTextureMode(i));
  const char* path = MenuTexturePath(i, reload);
  gTexturev[i] = LoadTexture(path);
  held_picture[i] = gTexturev[i] != 0 ? path : nullptr;
  held_texture[i] = gTexturev[i];
}

// True when slot i still holds the texture made from the picture path.
bool holds(int i, const char* path) {
  return gTexturev[i] != 0 && held_texture[i] == gTexturev[i] && held_picture[i] &&
         std::strcmp(held_picture[i], path) == 0;
}

}  // namespace

const char* MenuTexturePath(int slot, bool reload) {
  if (slot < 0 || slot >= MENU_TEXTURE_COUNT) return nullptr;
  return reload ? kMenuPictures[slot].reload : kMenuPictures[slot].start;
}

int MenuTextureMode(int slot) {
  if (slot < 0 || slot >= MENU_TEXTURE_COUNT) return -1;
  return kMenuPictures[slot].mode;
}

void LoadMenuTextures(int first, int last, bool reload) {
  if (first < 0) first = 0;
  if (last >= MENU_TEXTURE_COUNT) last = MENU_TEXTURE_COUNT - 1;
  for (int i = first; i <= last; ++i) load_slot(i, reload);
}

void ReloadMenuTextures() {
  for (int s = MENU_TEXTURE_COUNT; s < GTEXTURE_SLOTS; ++s) {
    RemoveTexture(gTexturev[s]);
    gTexturev[s] = 0;
  }
  // A menu slot that already holds its reload picture keeps it: the file would give the same texels again.
  for (int i = 0; i < MENU_TEXTURE_COUNT; ++i) {
    if (holds(i, MenuTexturePath(i, true))) continue;
    RemoveTexture(gTexturev[i]);
    load_slot(i, true);
  }
  TextureMode(MenuTextureMode(MENU_TEXTURE_COUNT - 1));
}
