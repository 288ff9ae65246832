// The game's sound table: every sound the game plays, named by its slot number.
#ifndef GAME_PRESENT_SOUND_TABLE_H
#define GAME_PRESENT_SOUND_TABLE_H

#include "ulo/ulo_sound_openal.h"

// Slots in the table; 0-35 are loaded (SND_LOADED_SLOTS), 36-45 stay empty.
const int MUZYKA_SLOTS = 46;
// The game's sounds by slot (4 explosion, 25 the town's music, ...).
extern ULO_Sound muzyka[MUZYKA_SLOTS];

// Slots of the table by sound (files and loop flags in sound_table.cpp).
enum SoundSlot {
  SND_MENU_MUSIC = 0,  // music/menu.ogg, looping
  SND_ENGINE = 1,      // sfx/engine.wav, looping
  SND_SKID = 2,
  SND_ROCKET = 3,
  SND_EXPLOSION = 4,
  SND_BONUS = 5,
  SND_NITRO = 6,
  SND_POLICE = 7,       // looping siren
  SND_METAL_METAL = 8,  // sfx/metal&metal.wav
  SND_METAL_WOOD = 9,   // sfx/metal&wood.wav
  SND_PISTOL = 10,
  SND_RIC = 11,  // ricochet
  SND_BRAKES = 12,
  SND_HORN1 = 13,
  SND_HORN2 = 14,
  SND_SELECT = 15,  // menu cursor
  SND_CHOOSE = 16,  // menu accept
  SND_BOING = 17,
  SND_OUT_OF_NITRO = 18,
  SND_GONG = 19,      // a lamp falls
  SND_BUILDING = 20,  // a building comes down
  SND_TREE = 21,      // a tree falls
  SND_OIL = 22,
  SND_FOTO = 23,        // comic inset
  SND_COMPLETE = 24,    // a stop reached
  SND_TOWN_MUSIC = 25,  // the town's music, replaced at every level start
  SND_ENGINE2 = 26,     // second engine loop
  SND_SLOW1 = 27,       // slow motion
  SND_SLOW2 = 28,       // slow motion, second
  SND_UFOGUN = 29,      // rail gun
  SND_CATCH = 30,       // a figure boards or is thrown
  SND_FIUFIU = 31,
  SND_CAREXP = 32,  // a car is wrecked
  SND_SECRET = 33,
  SND_BUDZIK = 34,        // alarm clock, looping
  SND_OVERGRATS = 35,     // a rampage won
  SND_LOADED_SLOTS = 36,  // slots loaded at start-up: 0..35
};

// Loads slots 0-35 from their files and sets the looping ones; once, after the device and pool are up.
void load_sounds();

#endif
