// Pause screen: the rampage results and the profile's statistics in six languages, then the run is saved.
#ifndef MAROVEL_GAME_WORLD_PAUSE_H
#define MAROVEL_GAME_WORLD_PAUSE_H

#include "game/world/main.h"

constexpr int PAUSE_LINES = 7;      // buildings, cars, trees, lamps, shots, hits, accuracy
constexpr int PAUSE_LINE_CAP = 96;  // room of one formatted line

// Formats the seven statistics lines in language lang (0..5) from the profile counters g. With lang outside
// 0..5 nothing is formatted and every line repeats `previous` (the last text the screen formatted).
void PauseStatLines(int lang, const globalstats& g, const char* previous, char out[PAUSE_LINES][PAUSE_LINE_CAP]);
// Accuracy in percent: 100 x hits / shots, 0 when either count is below 1.
float PauseAccuracy(const globalstats& g);

// Layout for a screen of w x h pixels.
int PauseShadowOffset(int w);       // trunc(0.0025 w)
int PauseCountX(int k, int w);      // x of rampage count k (0..5): trunc(0.1 w (k + 0.7) + 0.38 w)
int PauseCountY(int h);             // trunc(0.845 h)
int PauseLineX(int w, int length);  // centred line of `length` characters with the main font's advance
int PauseLineY(int i, int h);       // line i (0..6): trunc(h / 2) - i trunc(0.05 h)

// Opens the pause: menu flags, the menu's options page slide, saved-run check, and stops the engine, engine 2,
// alarm clock, building, town music and (with police lights) the siren.
void PauseEnter();
// Draws one frame of the pause screen (background, keys picture, rampage counts, statistics); needs GL.
void DrawPauseScreen();
// The whole pause: PauseEnter, the screen's own loop until the left button, action 4 or Return, then the run
// and the statistics are saved (the menu then offers LOAD GAME of that run) and the menu frame of this pass
// takes over.
void PauseScreen();

#endif
