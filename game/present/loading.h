// A town's assets: the level texture slots, the model slots and the town's music, behind the loading screen.
#ifndef GAME_PRESENT_LOADING_H
#define GAME_PRESENT_LOADING_H

#include <cstddef>

#include "ulo/ulo_model_ms3d.h"

// The game's texture slots (OpenGL names, 0 empty): 0..16 the menu set, 17..127 the level set, 128..159 unused.
constexpr int GTEXTURE_SLOTS = 160;
constexpr int MENU_TEXTURE_FIRST = 0, MENU_TEXTURE_LAST = 16;
constexpr int LEVEL_TEXTURE_FIRST = 17, LEVEL_TEXTURE_LAST = 127;
extern unsigned int gTexturev[GTEXTURE_SLOTS];

// The model slots: 0..118 loaded per town, 119..141 never loaded.
constexpr int M_MODEL_SLOTS = 142;
constexpr int LEVEL_MODEL_COUNT = 119;
extern ULO_model_ms3d m_model[M_MODEL_SLOTS];

// Texture slots the presentation draws with (the picture each slot holds).
enum {
  TEX_LOADING = 10,      // "gfx/loading.png" (menu set): the loading bar
  TEX_LOADINGB = 12,     // "gfx/loadingb.png" (menu set): the loading screen
  TEX_TEXTBKGD1 = 43,    // key hints, frames 0..4
  TEX_STREETLIGHT = 50,  // signal glow
  TEX_WEAPON_ROCKET = 54,
  TEX_WEAPON_UFOGUN = 56,
  TEX_GRID = 58,       // the town's grid picture
  TEX_PARTICLE1 = 61,  // glow of create_effect
  TEX_TEXTBKGD = 73,   // speech panel
  TEX_TREE_RAMPAGE = 98,
  TEX_CAR_RAMPAGE = 99,
  TEX_BUILDINGS_RAMPAGE = 100,
  TEX_BOUBLEPLUP = 112,
  TEX_PRISONER_RAMPAGE = 115,
  TEX_SPEED_RAMPAGE = 120,
  TEX_BACK_RAMPAGE = 121,
  TEX_TEXTBKGD2 = 127  // key hints, frames 5 and 6
};

// ---- the asset lists (pure) ----
// The picture of level texture slot (17..127) for town map into out; false for a slot outside the level set
// or the grid picture of a town outside 1..5 (nothing is loaded then).
bool LevelTexturePath(int slot, int map, char* out, size_t cap);
// Filter mode (1 or 2) of a level texture slot; -1 outside the level set.
int LevelTextureMode(int slot);
// The model file of slot (0..118) for town map; null when the slot is not loaded for that town.
const char* LevelModelPath(int slot, int map);
// The town's music, "music/map01.ogg" .. "music/map05.ogg"; null outside 1..5.
const char* TownMusicPath(int map);
// Loading-screen frames of loading(map): 230 for a town 1..5, 4 fewer otherwise.
int LoadingStepCount(int map);
// Right edge of the loading bar in pixels at step n: width * (n * 0.00404f) - width * 0.05f.
float LoadingBarRight(int n, int width);

// ---- loading ----
// Deletes every texture slot that holds a name and sets it to 0 (the menu and level sets alike).
void RemoveTextureSlots();
// Loads town map's textures into slots 17..127, its models into slots 0..118 and its music into sound slot 25
// (looping), with a loading-screen frame after each texture and model (at most one per 20 ms; the last step
// always shows). What the slots held before is released first, so a level start leaks nothing. Needs the
// window, the texture manager and the menu set's loading pictures; a missing model file is fatal (the model
// loader's message).
void loading(int map);
// One loading-screen frame for step n: shows the previous frame, then draws background and bar.
void tabela(int n);

#endif
