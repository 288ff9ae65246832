// The game's sound table: every sound the game plays, named by its slot number.
#ifndef GAME_PRESENT_SOUND_TABLE_H
#define GAME_PRESENT_SOUND_TABLE_H

#include "ulo/ulo_sound_openal.h"

// Slots in the table; 0-35 are loaded, 36-45 stay empty.
const int MUZYKA_SLOTS = 46;
// The game's sounds by slot (4 explosion, 25 the town's music, ...).
extern ULO_Sound muzyka[MUZYKA_SLOTS];

// Slot whose music each level start replaces with the town's own.
const int MUZYKA_TOWN_MUSIC = 25;

// Loads slots 0-35 from their files and sets the looping ones; once, after the device and pool are up.
void load_sounds();

#endif
