// The menu frame: head and end, the main page with its items, NEW GAME and LOAD GAME, and the credits page.
#ifndef MAROVEL_GAME_PLAY_MENU_H
#define MAROVEL_GAME_PLAY_MENU_H

#include "game/play/menu_rules.h"

// One menu frame: its head, the page shown (main, options when `options` is 2, credits), its end.
void MenuFrame();

// This frame's menu input from the player actions, the letter keys and the last polled event.
MenuInput ReadMenuInput();

// Prints a menu line centred on xzmiany at height y (fraction of the screen height), size 0.7, with its shadow:
// yellow with a solid shadow under the cursor, white with a half-transparent one otherwise; alpha dims the line.
void PrintMenuLine(const char* text, float y, bool selected, float alpha);
// The "<" and ">" beside a value line of `length` characters at height y.
void PrintMenuArrows(int length, float y, bool left, bool right);

// The two game starts; each ends a showing inset, loads the town behind the loading screen and leaves the
// menu when it loaded.
void NewGame();
void LoadGame();
// After generator() refused a town: its message on standard error, RESUME withdrawn (the records hold part of
// the refused town), the menu shown on its main page.
void ShowRefusedTown();
// Before LOAD GAME: whether a saved run's town can be loaded (1..5, or any town of a finished run, which
// takes the town chosen in the menu).
bool SavedTownPlayable(int saved_map, bool finished);

#endif
