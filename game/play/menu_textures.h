// The menu texture set, slots 0..16 of gTexturev: what each slot holds at start-up and at every reload.
#ifndef MAROVEL_GAME_PLAY_MENU_TEXTURES_H
#define MAROVEL_GAME_PLAY_MENU_TEXTURES_H

#include "game/present/loading.h"  // the slot names (MenuTextureSlot)

// The picture of menu slot (0..16) at start-up (reload false) or at a reload; null outside the set.
const char* MenuTexturePath(int slot, bool reload);
// Filter mode of menu slot (1 or 2); -1 outside the set.
int MenuTextureMode(int slot);

// Loads menu slots first..last (within 0..16) in slot order with their pictures and modes.
void LoadMenuTextures(int first, int last, bool reload);
// Deletes the level's texture slots (17 on) and brings the menu set to its reload pictures: a slot that
// holds the texture its reload picture made keeps it, every other slot is deleted and loaded again. Leaves
// the filter mode of the last menu slot.
void ReloadMenuTextures();

#endif
