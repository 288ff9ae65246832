// The options page of the menu: nine lines for the options file's values, and back to the main page.
#ifndef MAROVEL_GAME_PLAY_OPTIONS_PAGE_H
#define MAROVEL_GAME_PLAY_OPTIONS_PAGE_H

#include "game/play/menu_rules.h"

// This frame's input on the page: cursor, value changes (a gamma change sets the display to 2 x gamma, a volume
// change gives all 46 sounds the volume and the town's music half of it) and BACK; only while no slide runs.
void OptionsPageInput(const MenuInput& in);
// Drawing: the restart notice, the nine lines and the arrows of the line under the cursor.
void OptionsPageDraw();

// The text of options line `line` for the current values into out.
void OptionsLineText(int line, char* out, int cap);

#endif
