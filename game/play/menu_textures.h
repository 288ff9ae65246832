// The menu texture set, slots 0..16 of gTexturev: what each slot holds at start-up and at every reload.
#ifndef MAROVEL_GAME_PLAY_MENU_TEXTURES_H
#define MAROVEL_GAME_PLAY_MENU_TEXTURES_H

// Slots of the menu set by what they show.
enum MenuTexture {
  TEX_MENU_BACKGROUND = 0,
  TEX_TITLE = 1,
  TEX_PLAY = 2,
  TEX_MAKER_LOGO = 3,
  TEX_STATS = 4,
  TEX_ROLE2 = 5,
  TEX_ROLE = 6,
  TEX_CURSOR = 7,
  TEX_MENU_BACKGROUND2 = 8,
  TEX_LOGO = 9,
  TEX_LOADING_BAR = 10,
  TEX_BUTTONS = 11,
  TEX_LOADING_SCREEN = 12,
  TEX_AIM_MINI = 13,
  TEX_PROFILE = 14,
  TEX_SIMPLE = 15,
  TEX_MAP1_MINI = 16,
  MENU_TEXTURE_COUNT = 17
};

// The picture of menu slot (0..16) at start-up (reload false) or at a reload; null outside the set.
const char* MenuTexturePath(int slot, bool reload);
// Filter mode of menu slot (1 or 2); -1 outside the set.
int MenuTextureMode(int slot);

// Loads menu slots first..last (within 0..16) in slot order with their pictures and modes.
void LoadMenuTextures(int first, int last, bool reload);
// Deletes all 160 texture slots and loads the menu set again with the reload pictures.
void ReloadMenuTextures();

#endif
