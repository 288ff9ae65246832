// The profile chooser: six slots to play or erase, and name entry on the on-screen keyboard.
#ifndef MAROVEL_GAME_PLAY_PROFILES_H
#define MAROVEL_GAME_PLAY_PROFILES_H

// Runs the chooser's own loop until a profile is chosen (`slotting` cleared, the menu on).
void choose_slot();

#endif
