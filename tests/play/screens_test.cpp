// The menu, the chooser, the pause screen and the intro under Xvfb with plain-coloured pictures: the colour
// each screen draws its backdrop with, the controls picture whole on screen, and a quit signal ending every
// screen's loop.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_state.h"
#include "game/play/intro.h"
#include "game/play/menu.h"
#include "game/play/menu_texts.h"
#include "game/play/menu_textures.h"
#include "game/play/profiles.h"
#include "game/present/loading.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "game/world/pause.h"
#include "tests/present/fixture.h"
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"

using namespace present_fixture;

namespace {

constexpr int kW = 800, kH = 600;
constexpr unsigned char kGrey = 100;

class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    opened = OpenGameWindow(kW, kH);
    if (!opened) return;
    const std::string dir = ScratchDir();
    const unsigned int grey = SolidTexture(dir, "grey.png", kGrey, kGrey, kGrey);
    for (int slot = MENU_TEXTURE_FIRST; slot <= MENU_TEXTURE_LAST; ++slot) gTexturev[slot] = grey;
    gTexturev[TEX_ROLE] = gTexturev[TEX_ROLE2] = SolidTexture(dir, "magenta.png", 255, 0, 255);
    ULO_InitFPS();
    ULO_StartFPS();
  }
  void SetUp() override {
    if (!opened) GTEST_SKIP() << "no display";
    ulo_sys::clear_quit_signal();
    done = false;
    width = kW;
    height = kH;
    glViewport(0, 0, kW, kH);
    // The menu at rest on its main page, its music already playing.
    menu = true;
    options = 1;
    zmianaopcji = false;
    xzmiany = 0.23f * kW;
    bylodczyt = domenu = false;
    muzamenu = true;
  }
  void TearDown() override {
    ulo_sys::clear_quit_signal();
    done = false;
  }
  // Pixels of the controls picture (magenta) in the rectangle.
  static int Magenta(int x0, int y0, int x1, int y1) {
    return (x1 - x0) * (y1 - y0) - CountNot(x0, y0, x1, y1, 255, 0, 255);
  }
  static bool opened;
};
bool Screens::opened = false;

// A terminate signal from another thread of the process after `ms` milliseconds, as from the terminal.
struct LateSignal {
  std::thread t;
  explicit LateSignal(int ms, int sig = SIGTERM)
      : t([ms, sig] {
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          kill(getpid(), sig);
        }) {}
  ~LateSignal() { t.join(); }
};

// The pause screen's drawing alone (its loop waits for a click).
void PauseScreenDrawnOnce() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawPauseScreen();
}

double SecondsOf(void (*run)()) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// With END selected the whole menu turned yellow on the next frame: the highlighted line's colour was still
// set when the backdrop was drawn.
TEST_F(Screens, MenuBackdropKeepsItsColourWhateverLineIsHighlighted) {
  for (int item : {ITEM_END, ITEM_NEW, ITEM_PROFILE}) {
    opcja = item;
    MenuFrame();
    MenuFrame();
    uint8_t px[4];
    Pixel(5, kH - 5, px);
    EXPECT_EQ(px[0], kGrey) << "item " << item;
    EXPECT_EQ(px[1], kGrey) << "item " << item;
    EXPECT_EQ(px[2], kGrey) << "item " << item;
  }
  EXPECT_EQ(ModelviewDepth(), 1);
  EXPECT_EQ(ProjectionDepth(), 1);
}

// The controls picture hung below the window's bottom edge, its M, ESC and mouse labels lost, at 640 x 480 and
// 800 x 600 (and every other size).
TEST_F(Screens, ControlsPictureShowsWholeAtTheLowerRight) {
  for (int w : {640, 800}) {
    const int h = w * 3 / 4;
    width = w;
    height = h;
    glViewport(0, 0, w, h);
    opcja = ITEM_NEW;
    MenuFrame();
    const int pw = w / 5, ph = h / 4;
    EXPECT_EQ(Magenta(0, 0, w, h), pw * ph) << w << " x " << h;
    EXPECT_EQ(Magenta(w - pw, 0, w, ph), pw * ph) << w << " x " << h;
    Screenshot(w == 640 ? "menu-controls-640" : "menu-controls-800");

    PauseScreenDrawnOnce();
    EXPECT_EQ(Magenta(w - pw, 0, w, ph), pw * ph) << "pause screen " << w << " x " << h;
  }
}

// Ctrl-C, SIGINT and SIGTERM once did nothing in the profile chooser; every screen's loop now ends for them.
TEST_F(Screens, AQuitSignalEndsEveryScreensLoop) {
  char save[] = "/tmp/marovel_screens_XXXXXX";
  ASSERT_NE(mkdtemp(save), nullptr);
  std::snprintf(szPathsave, PATH_CAP, "%s/savegame0.txt", save);
  std::snprintf(szPathstats, PATH_CAP, "%s/stats0.txt", save);
  struct Screen {
    const char* name;
    void (*run)();
    bool ends_game;  // sets `done` itself (the intro and the pause screen leave that to the frame loop)
  } screens[] = {
      {"profile chooser",
       [] {
         slotting = true;
         wpis = false;
         choose_slot();
       },
       true},
      {"intro", [] { RunIntro(); }, false},
      {"pause screen", [] { PauseScreen(); }, false},
      {"frame loop in the menu",
       [] {
         slotting = false;
         menu = true;
         RunFrameLoop();
       },
       true},
  };
  for (const Screen& s : screens) {
    ulo_sys::clear_quit_signal();
    ASSERT_TRUE(ulo_sys::catch_quit_signals());  // each handler serves one signal
    done = false;
    double seconds = 0;
    {
      LateSignal sig(300);
      seconds = SecondsOf(s.run);
    }
    std::printf("%s ended %.2f s after its start, the signal coming at 0.3 s\n", s.name, seconds);
    EXPECT_LT(seconds, 2.0) << s.name;
    EXPECT_TRUE(ulo_sys::quit_signalled()) << s.name;
    EXPECT_EQ(done, s.ends_game) << s.name;
  }
  // The pause screen left as by a click: the run and the statistics saved.
  EXPECT_EQ(ulo_sys::kind_of(szPathsave), ulo_sys::path_kind::regular);
  EXPECT_EQ(ulo_sys::kind_of(szPathstats), ulo_sys::path_kind::regular);
  EXPECT_EQ(ModelviewDepth(), 1);
  EXPECT_EQ(ProjectionDepth(), 1);
}

}  // namespace
