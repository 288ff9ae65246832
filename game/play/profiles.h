// The profile chooser: six slots to play or erase, and name entry on the on-screen keyboard.
#ifndef MAROVEL_GAME_PLAY_PROFILES_H
#define MAROVEL_GAME_PLAY_PROFILES_H

// Runs the chooser's own loop until a profile is chosen (`slotting` cleared, the menu on).
void choose_slot();

// The erase button's accept on profile slot s (0..5): the slot's name becomes the free name, its paths are
// built, "998" goes into its saved-run file and "profile.ini" is written. Its statistics file is left alone.
void EraseProfileSlot(int s);

#endif
