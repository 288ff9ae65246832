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

// Texture slots of the menu set by what they show (pictures and modes: game/play/menu_textures.cpp); the
// pause screen and the loading screen draw some of them too.
enum MenuTextureSlot {
  TEX_MENU_BACKGROUND = 0,   // "gfx/mapsmini/menubackground.png"
  TEX_TITLE = 1,             // "gfx/mapsmini/title.png"
  TEX_PLAY = 2,              // "gfx/mapsmini/play.png"; "side2.png" after a reload
  TEX_MAKER_LOGO = 3,        // "gfx/mapsmini/talgrenix.png"; "side.png" after a reload
  TEX_STATS = 4,             // "gfx/mapsmini/stats.png": the pause screen
  TEX_ROLE2 = 5,             // "gfx/role2.png": the keys picture for values
  TEX_ROLE = 6,              // "gfx/role.png": the keys picture
  TEX_CURSOR = 7,            // "gfx/cursor.png"
  TEX_MENU_BACKGROUND2 = 8,  // "gfx/mapsmini/menubackground2.png"
  TEX_LOGO = 9,              // "gfx/mapsmini/logo.png"
  TEX_LOADING_BAR = 10,      // "gfx/loading.png": the loading bar
  TEX_BUTTONS = 11,          // "gfx/mapsmini/buttons.png": the chooser's buttons
  TEX_LOADING_SCREEN = 12,   // "gfx/loadingb.png": the loading screen
  TEX_AIM_MINI = 13,         // "gfx/mapsmini/aim.png"
  TEX_PROFILE = 14,          // "gfx/mapsmini/profil.png": name entry
  TEX_SIMPLE = 15,           // "gfx/mapsmini/simple.png"
  TEX_MAP1_MINI = 16,        // "gfx/mapsmini/map1.png"
  MENU_TEXTURE_COUNT = 17    // slots in the menu set
};

// Texture slots of the level set by the picture each holds.
enum LevelTextureSlot {
  TEX_FRAME = 17,               // "gfx/frame.png"
  TEX_PONG = 18,                // "gfx/pong.png"
  TEX_WEAPONLOCK = 19,          // "gfx/weaponlock.png"
  TEX_SHOTPART = 20,            // "gfx/shotpart.png"
  TEX_AIM = 21,                 // "gfx/aim.png"
  TEX_PUFF_LARGE2 = 22,         // "gfx/puff large2.png"
  TEX_PUFF_LARGE3 = 23,         // "gfx/puff large3.png"
  TEX_SHADOWMAP = 24,           // "gfx/shadowmap.png"
  TEX_SKY_UP = 25,              // "gfx/skybox/up.png"
  TEX_SKY_FRONT = 26,           // "gfx/skybox/front.png"
  TEX_SKY_RIGHT = 27,           // "gfx/skybox/right.png"
  TEX_SKY_LEFT = 28,            // "gfx/skybox/left.png"
  TEX_SKY_BACK = 29,            // "gfx/skybox/back.png"
  TEX_PANEL1 = 30,              // "gfx/panel1.png"
  TEX_PANEL_NITRO = 31,         // "gfx/panel-nitro.png"
  TEX_PANEL_DAMAGE = 32,        // "gfx/panel-damage.png"
  TEX_PANEL2 = 33,              // "gfx/panel2.png"
  TEX_BOUBLE = 34,              // "gfx/bouble.png"
  TEX_LEAF1 = 35,               // "gfx/fx/1.png"
  TEX_LEAF2 = 36,               // "gfx/fx/2.png"
  TEX_LEAF3 = 37,               // "gfx/fx/3.png"
  TEX_LEAF4 = 38,               // "gfx/fx/4.png"
  TEX_SHADOW = 39,              // "gfx/shadow.png"
  TEX_BUM = 40,                 // "gfx/bum.png"
  TEX_PUFF = 41,                // "gfx/puff.png"
  TEX_SKIDMARKS = 42,           // "gfx/skidmarks.png"
  TEX_TEXTBKGD1 = 43,           // "gfx/textbkgd1.png"
  TEX_WEAPON_PISTOL = 44,       // "gfx/weapons/pistol.png"
  TEX_MINUS10S = 45,            // "gfx/-10s.png"
  TEX_BLACK = 46,               // "gfx/black.jpg"
  TEX_POLICEL = 47,             // "gfx/policel.png"
  TEX_SCREECH = 48,             // "gfx/screech.png"
  TEX_EXPLOSION001 = 49,        // "gfx/explosion/001.png"
  TEX_STREETLIGHT = 50,         // "gfx/streetlight.png"
  TEX_SMOKE1 = 51,              // "gfx/smoke1.png"
  TEX_SMOKE2 = 52,              // "gfx/smoke2.png"
  TEX_MAPBACKGROUND = 53,       // "gfx/mapbackground.png"
  TEX_WEAPON_ROCKET = 54,       // "gfx/weapons/rocket.png"
  TEX_BACKG = 55,               // "gfx/backg.png"
  TEX_WEAPON_UFOGUN = 56,       // "gfx/weapons/ufogun.png"
  TEX_SNOWFLAKE = 57,           // "gfx/snowflake.png"
  TEX_GRID = 58,                // the town's grid picture
  TEX_NITRO = 59,               // "gfx/nitro.png"
  TEX_PUFF_LARGE = 60,          // "gfx/puff large.png"
  TEX_PARTICLE1 = 61,           // "gfx/particle1.png"
  TEX_KRACH = 62,               // "gfx/krach.png"
  TEX_EXPLODE = 63,             // "gfx/explode.png"
  TEX_WEAPONHUD = 64,           // "gfx/weaponhud.png"
  TEX_RED_POINT_X = 65,         // "gfx/red_point_x.png"
  TEX_COMICFRAME = 66,          // "gfx/comicframe.png"
  TEX_TIMER_BACKGROUND = 67,    // "gfx/timer_background.png"
  TEX_TIMER_LONG = 68,          // "gfx/timer_long.png"
  TEX_WWUUSH = 69,              // "gfx/wwuush.png"
  TEX_ZAP = 70,                 // "gfx/zap.png"
  TEX_OIL = 71,                 // "gfx/oil.png"
  TEX_ARROW = 72,               // "gfx/arrow.png"
  TEX_TEXTBKGD = 73,            // "gfx/textbkgd.png"
  TEX_CARFRAME = 74,            // "gfx/carframe.png"
  TEX_CAUSTIC_FIRST = 75,       // "gfx/water/caust00.jpg" .. "caust15.jpg" in slots 75..90
  TEX_WEAPON_MINE = 91,         // "gfx/weapons/mine.png"
  TEX_SCORE100 = 92,            // "gfx/100.png"
  TEX_SCORE250 = 93,            // "gfx/250.png"
  TEX_SCORE500 = 94,            // "gfx/500.png"
  TEX_SCORE1000 = 95,           // "gfx/1000.png"
  TEX_SCORE2000 = 96,           // "gfx/2000.png"
  TEX_SCORE10 = 97,             // "gfx/10.png"
  TEX_TREE_RAMPAGE = 98,        // "gfx/tree_rampage.png"
  TEX_CAR_RAMPAGE = 99,         // "gfx/car_rampage.png"
  TEX_BUILDINGS_RAMPAGE = 100,  // "gfx/buildings_rampage.png"
  TEX_RAMPBACK = 101,           // "gfx/rampback.png"
  TEX_CUP_GOLD = 102,           // "gfx/puchar_g.png"
  TEX_CUP_SILVER = 103,         // "gfx/puchar_s.png"
  TEX_CUP_BRONZE = 104,         // "gfx/puchar_b.png"
  TEX_ZADOWHUD = 105,           // "gfx/zadowhud.png"
  TEX_SMOKE = 106,              // "gfx/smoke.png"
  TEX_MEDAL3 = 107,             // "gfx/medal3.png"
  TEX_MEDAL2 = 108,             // "gfx/medal2.png"
  TEX_MEDAL1 = 109,             // "gfx/medal1.png"
  TEX_PANELZ1 = 110,            // "gfx/panelz1.png"
  TEX_FORCEFIELD = 111,         // "gfx/forcefield.png"
  TEX_BOUBLEPLUP = 112,         // "gfx/boubleplup.png"
  TEX_WT = 113,                 // "gfx/wt.png"
  TEX_ZAJMINI = 114,            // "gfx/zajmini.png"
  TEX_PRISONER_RAMPAGE = 115,   // "gfx/prisoner_rampage.png"
  TEX_STARSEC = 116,            // "gfx/starsec.png"
  TEX_MAP = 117,                // "gfx/map.png"
  TEX_CIRCLE = 118,             // "gfx/circle.png"
  TEX_KLUCZ = 119,              // "gfx/klucz.png"
  TEX_SPEED_RAMPAGE = 120,      // "gfx/speed_rampage.png"
  TEX_BACK_RAMPAGE = 121,       // "gfx/back_rampage.png"
  TEX_GRADIENT = 122,           // "gfx/gradient.png"
  TEX_WEAPON_NUKE = 123,        // "gfx/weapons/nuke.png"
  TEX_WEAPON_MACHINE = 124,     // "gfx/weapons/machine.png"
  TEX_WARSZMINI = 125,          // "gfx/warszmini.png"
  TEX_BUSMINI = 126,            // "gfx/busmini.png"
  TEX_TEXTBKGD2 = 127,          // "gfx/textbkgd2.png"
  TEX_CAUSTIC_LAST = 90,
};

// Model slots by what they draw (the file of each slot is in loading.cpp's list).
enum ModelSlot {
  MDL_BUS4 = 0,  // models/vehicle00/vehicle.ms3d: bus model 4, the tractor
  MDL_BUILDING01 = 1,
  MDL_BUILDING02 = 2,
  MDL_BUILDING03 = 3,
  MDL_BUILDING04 = 4,
  MDL_BUILDING05 = 5,
  MDL_BUILDING06 = 6,
  MDL_BUILDING07 = 7,
  MDL_BUILDING08 = 8,
  MDL_BUILDING09 = 9,
  MDL_BUILDING10 = 10,
  MDL_BUILDING11 = 11,
  MDL_BUILDING12 = 12,
  MDL_BUILDING13 = 13,
  MDL_STREET_LAMP = 14,  // the town's street lamp
  MDL_HYDRANT = 15,      // hydrant, or the cactus of town 4
  MDL_VEHICLE01 = 16,    // traffic car
  MDL_VEHICLE02 = 17,    // traffic car
  MDL_VEHICLE03 = 18,    // traffic car
  MDL_VEHICLE04 = 19,    // traffic car
  MDL_VEHICLE05 = 20,    // traffic car
  MDL_VEHICLE06 = 21,    // traffic car
  MDL_VEHICLE07 = 22,    // traffic car
  MDL_VEHICLE08 = 23,    // traffic car
  MDL_VEHICLE09 = 24,    // traffic car
  MDL_VEHICLE10 = 25,    // traffic car
  MDL_PARKINGTOP = 26,   // building: parking deck
  MDL_BUDOWA = 27,       // building: building site
  MDL_TREE1 = 28,        // the town's first tree (tree variant 1)
  MDL_TREE2 = 29,        // variant 2
  MDL_TREE3 = 30,        // variant 3
  MDL_BONUS_NITRO = 31,
  MDL_BONUS_REPAIR = 32,
  MDL_ROCKET = 33,   // the rocket: pick-up kind 2 and the flying rocket
  MDL_PART01 = 34,   // debris kind 1
  MDL_WEAPON1 = 35,  // roof gun: pistol
  MDL_WEAPON2 = 36,  // roof gun: rocket launcher
  MDL_BUILDING14 = 37,
  MDL_BONUS_UFOGUN = 38,
  MDL_VEHICLE11 = 39,     // traffic car
  MDL_VEHICLE12 = 40,     // traffic car
  MDL_VEHICLE13 = 41,     // traffic car kind 12, the police car
  MDL_STREETLIGHTS = 42,  // signal post
  MDL_TRASHCAN = 43,      // roadside bin
  MDL_NEWS = 44,          // news stand
  MDL_BUILDING15 = 45,
  MDL_BUILDING16 = 46,
  MDL_BUILDING17 = 47,
  MDL_BUILDING18 = 48,
  MDL_BUILDING19 = 49,
  MDL_BUILDING20 = 50,
  MDL_BUILDING21 = 51,
  MDL_ZBIR1_WAIT = 52,  // figure look 0, waiting
  MDL_TARCZA = 53,      // shield disc
  MDL_ZBIR1_FLY = 54,   // figure look 0, boarding or thrown
  MDL_BONUS_100 = 55,
  MDL_BONUS_MINUS100 = 56,
  MDL_BONUS_MEDAL = 57,
  MDL_BONUS_TIME = 58,
  MDL_BUSSTOP = 59,      // bus-stop sign
  MDL_MINE = 60,         // a laid mine
  MDL_BONUS_MINES = 61,  // pick-up kind 20
  MDL_SITE1 = 62,        // building site of size 1
  MDL_WEAPON3 = 63,      // roof gun: rail gun
  MDL_SITE2 = 64,        // building site of size 2
  MDL_BUS5 = 65,         // models/vehicle24: bus model 5
  MDL_BONUSMAP = 66,     // building: bonus map
  MDL_PART00 = 67,       // debris kind 0
  MDL_BONUS_SHIELD = 68,
  MDL_ZBIR2_WAIT = 69,  // figure look 1, waiting
  MDL_ZBIR2_FLY = 70,   // figure look 1, boarding or thrown
  MDL_BUILDING22 = 71,
  MDL_TRAILER = 72,  // models/vehicle00/vehicle2.ms3d: the trailer of bus model 4
  MDL_COIN = 73,
  MDL_BUILDING23 = 74,
  MDL_BUILDING24 = 75,
  MDL_BUILDING25 = 76,
  MDL_BUILDING26 = 77,
  MDL_BUS1 = 78,           // models/vehicle16: bus model 1
  MDL_BUS0 = 79,           // models/vehicle17: bus model 0
  MDL_RAMP1 = 80,          // rampage marker: top speed in reverse
  MDL_RAMP2 = 81,          // rampage marker: trees
  MDL_RAMP3 = 82,          // rampage marker: buildings
  MDL_RAMP4 = 83,          // rampage marker, drawn by nothing
  MDL_RAMP5 = 84,          // rampage marker: top speed forward
  MDL_RAMP6 = 85,          // rampage marker: cars
  MDL_BONUS_STARSEC = 86,  // secret
  MDL_ZBIR3_WAIT = 87,     // figure look 2, waiting
  MDL_ZBIR3_FLY = 88,      // figure look 2, boarding or thrown
  MDL_GUNMAN_ARM = 89,     // gunman's arm
  MDL_GUNMAN_GUN = 90,     // gunman's gun
  MDL_BUS3 = 91,           // models/vehicle18: bus model 3
  MDL_BUS2 = 92,           // models/vehicle19: bus model 2
  MDL_WEAPON4 = 93,        // roof gun of the nuke (weapon4.ms3d)
  MDL_BONUS_NUKE = 94,
  MDL_WEAPON5 = 95,  // roof gun of the machine gun (weapon5.ms3d)
  MDL_BONUS_MACHINE = 96,
  MDL_SITE3 = 97,  // building site of size 3
  MDL_SITE4 = 98,  // building site of size 4
  MDL_SITE5 = 99,  // building site of size 5
  MDL_BUSH = 100,
  MDL_KLOMB = 101,  // flower bed
  MDL_BUILDING27 = 102,
  MDL_BUILDING28 = 103,
  MDL_BUILDING29 = 104,
  MDL_BUILDING30 = 105,
  MDL_BUILDING31 = 106,
  MDL_VEHICLE20 = 107,  // traffic car
  MDL_VEHICLE21 = 108,  // traffic car
  MDL_VEHICLE22 = 109,  // traffic car
  MDL_VEHICLE23 = 110,  // traffic car
  MDL_VEHICLE14 = 111,  // traffic car
  MDL_VEHICLE15 = 112,  // traffic car
  MDL_RUBY1 = 113,      // gem of a one-stop rider
  MDL_RUBY3 = 114,      // gem of a three-stop rider
  MDL_RUBY5 = 115,      // gem of a five-stop rider
  MDL_PART2 = 116,      // debris kind 2
  MDL_PART3 = 117,      // debris kind 3
  MDL_PART4 = 118,      // debris kind 4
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
// loader's message); a model file that does not read as a model leaves its slot empty after one line naming
// it. A quit signal (ulo_sys::quit_signalled) stops it before the next asset, the rest unloaded.
void loading(int map);
// One loading-screen frame for step n: shows the previous frame, then draws background and bar.
void tabela(int n);

#endif
