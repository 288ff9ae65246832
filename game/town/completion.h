// The town-complete splash: the medals and the run's statistics, then the next town or the end of the game.
#ifndef MAROVEL_GAME_TOWN_COMPLETION_H
#define MAROVEL_GAME_TOWN_COMPLETION_H

#include "game/world/main.h"

// ---- rules (no GL) ----

// The splash timer after one frame: 5 g_rt less while above 100, never below 100 (it waits there).
float SplashTimerAfter(float splashscreen, float g_rt);
// Whether this frame's keys end the splash: action 4 held once it has been seen released during this splash
// (accept_released keeps that; the caller clears it while no splash shows), or Return held while the timer
// is below 200.
bool SplashEnds(bool accept_held, bool return_held, float splashscreen, bool& accept_released);

// A medal field as a grade 0..3: above 3 counts as 3, below 0 as 0 (a saved run's field holds three digits).
int MedalGrade(int medal);
// The cup: the sum of the five towns' medal grades, 0..15.
int CupOf(const autos& c);
// The picture of the medal column's row for town 1..5: the medal of its grade (grade 1 "medal3", 2
// "medal2", 3 "medal1"), else the empty ring for a town reached (map at least town) or a finished game,
// else none (-1).
int MedalColumnSlot(int town, int medal, int map, bool koniec);

// The title in language lanver: for splash 3 the next-town text while map is 4 or less, else the made-it
// text; for splash 5 the finish text; "" for any other splash or language.
const char* SplashTitle(int jakisplash, int map, int lanver);
// Shots that hit per 100 shots fired, 0 unless both counts are above 0.
float Accuracy(const statistics& s);
constexpr int SPLASH_STAT_LINES = 8;
constexpr int SPLASH_LINE_CAP = 96;  // the longest statistics line with any two numbers
// The eight statistics lines in language lanver, in the splash's order (buildings, cars, trees, lamps, shots
// fired, shots that hit, accuracy, time); empty lines for a language outside 0..5.
void SplashStatLines(const statistics& s, int lanver, char lines[SPLASH_STAT_LINES][SPLASH_LINE_CAP]);
// Left edge of a splash line of `length` characters centred on `centre`: trunc(centre - length * per_char *
// advance), per_char 0.5 (0.45 for the time line).
int SplashLineX(float centre, int length, int advance, float per_char);

// The splash ended by its key: no splash, the target outside the town, the next town's number, no current
// route; then the game end after town 5, else the next town's start.
void EndSplash();
// The game end: the menu on the credits page (its accept must be released first), a saved run check, the
// cup, the run back at town 1 finished, statistics and run saved, the menu music.
void EndGame();
// The next town's start from inside the frame (GL): the 2D matrices popped and pushed again, the inset
// ended, the menu textures reloaded, the town loaded; then the bus on its depot spot, the run and the
// statistics saved, debris cleared, the town's sounds, the frame measurement started again. A refused town
// leaves the game in the menu without RESUME (the run and statistics are still saved); false then.
bool StartNextTown();

// While a splash shows: its timer, the key that ends it, the next town or the game end; then its screen.
void StepTownComplete();

#endif
