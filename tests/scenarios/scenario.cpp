// Test helper: the whole game in this process, driven by the player's input one pass after another.
#include "tests/scenarios/scenario.h"

#include <GL/gl.h>

#include <cmath>
#include <fstream>

#include "game/play/credits.h"
#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_screens/game_session.h"

namespace scenario {

namespace {

constexpr float kDegrees = 57.2957795f;

// The keys the last pass held, released before the next pass sets its own.
SDLKey g_held[Input::kKeys] = {};

void PushButton(Uint8 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.button.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}

// The input of one pass: the key-state array as the player holds the keys, and this frame's button events as
// the only pending events (the window's own events carry nothing the game reads in play).
void Apply(const Input& in, bool events) {
  // SDL hands out its own internal array, so writing here sets what any later key-state read sees,
  // with no key event involved.
  Uint8* state = SDL_GetKeyState(nullptr);
  // Old keys are cleared before new ones are set, so a key held in both passes ends at 1; the
  // other order would release it.
  for (SDLKey& k : g_held) {
    if (k != SDLK_UNKNOWN) state[k] = 0;
    k = SDLK_UNKNOWN;
  }
  for (int i = 0; i < Input::kKeys; ++i)
    if (in.held[i] != SDLK_UNKNOWN) {
      state[in.held[i]] = 1;
      g_held[i] = in.held[i];
    }
  SDL_Event drop;
  // Polling also pumps the window system, so real input is gathered and dropped here, before this
  // pass's own events are queued.
  while (SDL_PollEvent(&drop)) {
  }
  // Later passes of one Play stop here: the keys stay held, but a press is not queued again.
  if (!events) return;
  if (in.press) PushButton(SDL_MOUSEBUTTONDOWN, in.press);
  if (in.release) PushButton(SDL_MOUSEBUTTONUP, in.release);
}

// A file that cannot be opened gives an empty vector, just as an empty one does.
std::vector<std::string> Lines(const char* path) {
  std::vector<std::string> out;
  std::ifstream f(path);
  for (std::string line; std::getline(f, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

}  // namespace

Input Hold(std::initializer_list<SDLKey> keys) {
  Input in;
  int i = 0;
  // Keys past the fourth are dropped silently.
  for (SDLKey k : keys)
    if (i < Input::kKeys) in.held[i++] = k;
  return in;
}

Input Press(Uint8 button) {
  Input in;
  in.press = button;
  return in;
}

Input Release(Uint8 button) {
  Input in;
  in.release = button;
  return in;
}

std::string Open(int w, int h) {
  if (town_screens::SessionData().empty()) return "no generated data (MAROVEL_DATA)";
  if (!town_screens::OpenGameSession(w, h)) return "no display";
  realtime = false;
  xzmiany = MenuRestX(width);
  FillCredits();
  slotting = false;
  menu = true;
  options = 1;
  opcja = 1;
  // This reflects the state before the test writes any run, so a test that calls WriteSavedRun
  // later sets czystan again before choosing LOAD GAME.
  czystan = sprawdz_stan() != 0;
  return "";
}

std::vector<std::string> SavedRun() { return Lines(szPathsave); }
std::vector<std::string> SavedStats() { return Lines(szPathstats); }

void WriteSavedRun(const std::vector<std::string>& lines) {
  std::ofstream f(szPathsave);
  for (const std::string& line : lines) f << line << '\n';
}

void Play(const Input& in, int frames) {
  for (int i = 0; i < frames; ++i) {
    Apply(in, i == 0);
    town_screens::Pass();
  }
}

// At least one pass runs even if the condition already holds. A result of max_frames can mean
// success on the last pass or a timeout, so callers test the condition again.
int PlayUntil(const Input& in, int max_frames, const std::function<bool()>& until) {
  for (int i = 0; i < max_frames; ++i) {
    Apply(in, i == 0);
    town_screens::Pass();
    if (until()) return i + 1;
  }
  return max_frames;
}

void Tap(SDLKey key) {
  Play(Hold({key}), 1);
  // Without this empty pass, two taps of one key would be one long hold.
  Play(kNothing, 1);
}

void Click() {
  Play(Press(SDL_BUTTON_LEFT), 1);
  Play(Release(SDL_BUTTON_LEFT), 1);
}

bool ChooseMenuItem(int item) {
  PlayUntil(kNothing, 300, [] { return !zmianaopcji; });
  if (!menu || options != 1) return false;
  // Items are numbered downward: from 1 to 3 takes two taps of Down. The guard gives up after ten
  // taps.
  for (int guard = 0; opcja != item && guard < 10; ++guard) Tap(opcja > item ? SDLK_UP : SDLK_DOWN);
  if (opcja != item) return false;
  Tap(SDLK_RETURN);
  // True means only that Return was tapped; callers check menu to learn whether a game started.
  return true;
}

std::string StartNewGame(int w, int h) {
  const std::string why_not = Open(w, h);
  if (!why_not.empty()) return why_not;
  if (!ChooseMenuItem(ITEM_NEW) || menu) return "NEW GAME did not start town 1";
  Play(kNothing, 60);
  return "";
}

void PauseGame() {
  Play(Hold({SDLK_ESCAPE, SDLK_RETURN}), 1);
  Play(kNothing, 1);
}

// Speed is left as it was, so a caller that needs a standing bus zeroes car.speed itself.
void PlaceBus(float x, float z, float heading) {
  car.x = x;
  car.z = z;
  car.rotate = heading;
  car.katnacz = heading;
  celownikx = x;
  celownikz = z;
}

// Heading 0 faces -z and 90 faces -x: from (0, 0) toward (-5, 0) it is atan2(5, 0), or 90 degrees.
float HeadingToward(float x, float z, float tx, float tz) { return std::atan2(x - tx, z - tz) * kDegrees; }

std::string Shot(const char* name) {
  // The finished picture is in the front buffer after a swap, when the back buffer's content is
  // undefined; reading is then set back to GL_BACK.
  glReadBuffer(GL_FRONT);
  const std::string path = present_fixture::Screenshot(name);
  glReadBuffer(GL_BACK);
  return path;
}

int LitPixels() {
  glReadBuffer(GL_FRONT);
  const int lit = present_fixture::CountNot(0, 0, width, height, 0, 0, 0);
  glReadBuffer(GL_BACK);
  return lit;
}

}  // namespace scenario
