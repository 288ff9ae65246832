// Definitions of the frame loop's, the menus' and the profile chooser's globals with their initial values; the
// dialog text's writer, the game clock and the close request over them.
#include "game/play/frame_state.h"

#include <csignal>
#include <cstdio>

#include "game/play/frame_rules.h"
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"

// Gives the frame loop, the menus and the chooser one set of shared variables, with the functions
// that work on them. InitGameTime must run before GetGameTime, which subtracts the zero point
// stored there. HandleEvent and QuitSignalled both raise `done` and neither clears it, so a
// request to end outlasts the frame that saw it.
float fps = 60.0f;
bool realtime = true;
std::int64_t ticksPerSecond = 1000;
double timeAtGameStart = 0.0;
float fpspart1 = 0.0f, fpspart2 = 0.0f;
bool debug = false;

bool bylomenu = false;

float skyrotate = 0.0f;
float swiatlokoguta = 0.0f;
float powieksz = 0.0f;
float rotbud = -7.0f;
// Starts at the square of rotbud's -7, so the pair agrees before the first update.
float rottruebud = 49.0f;
float mainrotate = 0.0f;
float horn = 0.0f;

char* dialogtext = nullptr;
void SetDialogText(const char* text) {
  if (dialogtext && text) std::snprintf(dialogtext, DIALOGTEXT_CAP, "%s", text);
}
GLUquadric* quadratic = nullptr;
unsigned int foncik = 0;
unsigned int foncik2 = 0;
SDL_Event mainevent;

int opcja = 1;
int opcja2 = 1;
float xzmiany = 0.0f;
bool oup = false, odown = false, oright = false, oleft = false, prawymyszy = false;
bool wk = false, sk = false, dk = false, ak = false;
float yautorow = 0.0f;

int slot = 0;
bool wpis = false;
bool ktorea = true;
char wpisanie[NAME_LEN][2] = {{'_', 0}, {'_', 0}, {'_', 0}, {'_', 0}, {'_', 0},
                              {'_', 0}, {'_', 0}, {'_', 0}, {'_', 0}, {'_', 0}};
int kwczyt = 0;
int kursx = 0, kursy = 0;

void InitGameTime() {
  ticksPerSecond = ulo_sys::counter_frequency();
  // Keeps the frequency that both time conversions receive above zero.
  if (ticksPerSecond <= 0) ticksPerSecond = 1000;
  timeAtGameStart = 0.0;
  timeAtGameStart = GameSecondsOf(ulo_sys::counter_now(), ticksPerSecond);
}

float GetGameTime() { return GameTimeOf(ulo_sys::counter_now(), ticksPerSecond, timeAtGameStart); }

void RestartFrameClock() { ULO_UpdateFPS(); }

bool HandleEvent(const SDL_Event* event) {
  // For a null event or another type the result still reports an earlier request.
  if (event && event->type == SDL_QUIT) done = true;
  return done;
}

bool QuitSignalled() {
  if (!ulo_sys::quit_signalled()) return false;
  // `done` doubles as the mark that the line was printed; if a closed window set it first, nothing
  // is printed.
  if (!done) {
    const char* name = ulo_sys::quit_signal() == SIGINT ? "an interrupt (SIGINT)" : "a terminate request (SIGTERM)";
    std::fprintf(stderr, "Marovel got %s: the options and profiles are saved and the game ends.\n", name);
  }
  done = true;
  return true;
}
