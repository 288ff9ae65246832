// What every menu page and the profile chooser share: one frame's input, the latches on their globals, and the
// menu's text lines with their arrows.
#ifndef MAROVEL_GAME_PLAY_MENU_PAGE_H
#define MAROVEL_GAME_PLAY_MENU_PAGE_H

#include <SDL/SDL.h>

#include "game/play/menu_rules.h"

// This frame's menu input from the player actions and the letter keys; the right button's press and release
// come from event, the event the frame polled (null when it polled none).
MenuInput ReadMenuInput(const SDL_Event* event);

// The once-per-press latches of the menus and the chooser (`oup`, `odown`, `oright`, `oleft`, `ret`,
// `prawymyszy`) as one record for the rules, and the record written back.
MenuLatches LoadMenuLatches();
void StoreMenuLatches(const MenuLatches& l);

// Prints a menu line centred on xzmiany at height y (fraction of the screen height), size 0.7, with its shadow:
// yellow with a solid shadow under the cursor, white with a half-transparent one otherwise; alpha dims the line.
void PrintMenuLine(const char* text, float y, bool selected, float alpha);
// The "<" and ">" beside a value line of `length` characters at height y.
void PrintMenuArrows(int length, float y, bool left, bool right);

#endif
