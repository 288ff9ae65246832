// The game's main function: start-up in its fixed order, the frame loop, shut-down; the game clock.
#ifndef MAROVEL_GAME_PLAY_APP_H
#define MAROVEL_GAME_PLAY_APP_H

#include <SDL/SDL.h>

// Runs the whole game with the command line; 0 after a normal shut-down, 1 when the working directory is not
// the data folder. Exits with status 1 when SDL video or the window cannot start.
int SDL_main(int argc, char** argv);

// Whether the working directory is the game's data folder (it holds the folders gfx, models, maps, music and
// sfx); when it is not, one line on standard error says where the data was looked for and how to start the game.
bool InDataFolder();

// Starts the frame timer; `done` is set when it cannot start.
void InitFPS();

// The per-user folder "<data dir>/Marovel" with its marker file "cfg.txt" ("24"), and the saved-run path of
// the current slot. False, with one line on standard error, when no per-user folder can be had.
bool PrepareUserFolder();

#endif
