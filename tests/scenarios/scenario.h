// Test helper of the scenario tests: the whole game in this process on the generated towns, driven by the
// player's input one pass of the frame loop after another.
#ifndef TESTS_SCENARIOS_SCENARIO_H
#define TESTS_SCENARIOS_SCENARIO_H

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace scenario {

// One frame of the player's input: the keys held during the frame and the mouse button events of the frame.
struct Input {
  static constexpr int kKeys = 4;
  SDLKey held[kKeys] = {};  // SDLK_UNKNOWN: no key
  Uint8 press = 0;          // button pressed in this frame (1 left, 2 middle, 3 right, 4 and 5 the wheel)
  Uint8 release = 0;        // button released in this frame
};
// Keys held; a click of the left button (pressed and released in the next frame).
Input Hold(std::initializer_list<SDLKey> keys);
Input Press(Uint8 button);
Input Release(Uint8 button);
const Input kNothing{};

// The game window of w x h as the start-up leaves it (the screens' session: sound, fonts, menu textures,
// bindings, the per-user folder under a scratch $XDG_DATA_HOME, English), the credits table, the menu on its
// main page with no game started. Motion is taken per frame (g_rt 1), so a scenario plays the same at any
// frame rate. "" on success, else why the game could not start.
std::string Open(int w, int h);
// Opens the w x h game as Open does and starts town 1 with NEW GAME, then lets 60 frames pass for the
// pick-ups to come down onto the ground. "" on success, else why not.
std::string StartNewGame(int w, int h);

// A suite of scenario tests over one session: its SetUpTestSuite stores in why_not_ why the session could not
// start ("" when it did), and then every test of the suite is skipped with that reason.
template <class Suite>
class SessionSuite : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!why_not_.empty()) GTEST_SKIP() << why_not_;
  }
  static inline std::string why_not_;
};

// The saved run's lines as the game wrote them (line ends dropped); empty when there is none.
std::vector<std::string> SavedRun();
// The statistics file's lines.
std::vector<std::string> SavedStats();
// Writes a saved run of 28 lines (the game's own format) for LOAD GAME to read.
void WriteSavedRun(const std::vector<std::string>& lines);

// The player: `in` for `frames` passes of the frame loop (the button events go in with the first pass only).
void Play(const Input& in, int frames);
// Passes with `in` until `until` holds after a pass or max_frames have run; the passes run.
int PlayUntil(const Input& in, int max_frames, const std::function<bool()>& until);
// A key held for one pass, then released for one.
void Tap(SDLKey key);
// A left click: pressed in one pass, released in the next.
void Click();

// In the menu: waits for a page slide to end, moves the cursor to main-page item `item` with the arrow keys and
// accepts it with Return. False when the menu is not on its main page.
bool ChooseMenuItem(int item);
// Opens the pause screen from play (Escape) and leaves it (Return), so the run is saved and the menu shows.
void PauseGame();

// Places the bus (a scenario may set where it stands and where it faces) with the aim point on it.
void PlaceBus(float x, float z, float heading);
// The heading that faces from (x, z) toward (tx, tz).
float HeadingToward(float x, float z, float tx, float tz);
// The last picture on screen, saved under the build tree; returns its path.
std::string Shot(const char* name);
// Pixels of the last picture on screen that are not black.
int LitPixels();

}  // namespace scenario

#endif
