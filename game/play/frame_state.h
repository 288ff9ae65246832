// Globals of the frame loop, the menus and the profile chooser (frame clock, mode flags, counters, latches), the
// game clock, the close request and the quit signal.
#ifndef MAROVEL_GAME_PLAY_FRAME_STATE_H
#define MAROVEL_GAME_PLAY_FRAME_STATE_H

#include <SDL/SDL.h>

#include <cstdint>

#include "game/world/main.h"

struct GLUquadric;

// ---- frame clock (the frame head) ----
extern float fps;                    // frame rate of the last frame, from ULO_UpdateFPS
extern bool realtime;                // motion scaled by g_rt; true, never changed
extern std::int64_t ticksPerSecond;  // the game clock's counter frequency
extern double timeAtGameStart;       // the game clock's zero point in counter seconds
extern float fpspart1, fpspart2;     // marks of the F11 timing lines
extern bool debug;                   // F11 is held: every labelled step prints its time

// The game clock: InitGameTime sets its zero point; GetGameTime gives the seconds since then, to the
// counter's full resolution.
void InitGameTime();
float GetGameTime();
// Starts the frame measurement again: the next pass's fps and g_rt count from this call, so the level load
// that has just returned is not measured as one long frame. Called when a level start returns (NEW GAME,
// LOAD GAME and the next town).
void RestartFrameClock();

// ---- mode flags of the loop not kept by the world ----
extern bool bylomenu;  // a level has been loaded from the menu: the next one reloads the menu textures first

// ---- per-frame animation counters (the end of the in-game frame and the common tail) ----
extern float skyrotate;      // + 0.01 g_rt
extern float swiatlokoguta;  // + 5 g_rt, wraps at 360
extern float powieksz;       // + 0.001 g_rt, wraps at 0.07
extern float rotbud;         // -7 at start; + 1.5 g_rt, above 6 becomes -6
extern float rottruebud;     // rotbud squared
extern float mainrotate;     // + 4 g_rt in every pass, wraps at 360
extern float horn;           // horn timer, falls by g_rt to 0

// ---- start-up objects ----
constexpr int DIALOGTEXT_CAP = 350;
extern char* dialogtext;       // text of the map legend and the tutorial panel; empty until written
extern GLUquadric* quadratic;  // smooth quadric with texture coordinates for cylinders and discs
extern unsigned int foncik;    // texture of the main font
extern unsigned int foncik2;   // texture of the small font
extern SDL_Event mainevent;    // the last event polled by the menu frame or the chooser
// Copies text into dialogtext, cut to DIALOGTEXT_CAP - 1 characters; nothing when either is null.
void SetDialogText(const char* text);

// Sets `done` on a request to close the window (null: no event); returns `done`.
bool HandleEvent(const SDL_Event* event);
// Whether an interrupt or terminate signal (Ctrl-C in the terminal, SIGINT, SIGTERM) asked the game to end; the
// first time, one line on standard error and `done` set, so every screen's loop ends and the game shuts down
// as after END.
bool QuitSignalled();

// ---- main menu (menu.cpp) ----
extern int opcja;                                   // cursor of the main page 0..8; 1
extern int opcja2;                                  // cursor of the options page 0..8; 1
extern float xzmiany;                               // horizontal centre of the page's text; 0.23 width at rest
extern bool oup, odown, oright, oleft, prawymyszy;  // once-per-press latches of the menus and the chooser
extern bool wk, sk, dk, ak;                         // a second set of latches that is only ever cleared
extern float yautorow;                              // scroll of the credits, at most 10000

// ---- profile chooser (profiles.cpp) ----
constexpr int PROFILE_SLOTS_SHOWN = 6;  // slots 0..5 are offered
constexpr int PROFILE_FILE_LINES = 10;  // lines of "profile.ini"
extern int slot;                        // the current profile 0..5
extern bool wpis;                       // name entry runs
extern bool ktorea;                     // the active button: false erase, true play; true
constexpr int NAME_LEN = 10;
extern char wpisanie[NAME_LEN][2];  // the name being typed, one character per entry; each "_" at start
extern int kwczyt;                  // position typed next 0..9
extern int kursx, kursy;            // the keyboard cursor: column 0..9, row 0..2

#endif
