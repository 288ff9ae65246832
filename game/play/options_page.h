// The options page of the menu: nine lines for the options file's values, and back to the main page.
#ifndef MAROVEL_GAME_PLAY_OPTIONS_PAGE_H
#define MAROVEL_GAME_PLAY_OPTIONS_PAGE_H

// Input: cursor, value changes (gamma and volume applied at once) and BACK; only while no slide runs.
void OptionsPageInput();
// Drawing: the restart notice, the nine lines and the arrows of the line under the cursor.
void OptionsPageDraw();

// The text of options line `line` for the current values into out.
void OptionsLineText(int line, char* out, int cap);

#endif
