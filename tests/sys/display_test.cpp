// Under Xvfb (tests/run_display.sh): an SDL 1.2 window receives real keys and mouse buttons from xdotool, and the
// engine's key snapshot reads them through the SDL -> virtual-key table; the pump leaves SDL's queue alone;
// the X11 message box answers keys; GLX swap interval and wireframe with a real context.
#include "ulo/core/gl_state.h"
#include "ulo/sys/sys.h"
#include "ulo/sys/sys_internal.h"
#include "ulo/ulo_keyboard.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace {

const char* kCaption = "ulo input test";

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

int xdo(const std::string& args) { return std::system(("timeout 20 xdotool " + args).c_str()); }

// Pumps (the engine's way) until pred holds or about 5 s have passed.
bool pump_until(const std::function<bool()>& pred) {
  for (int i = 0; i < 500; ++i) {
    ULO_Event ev;
    ULO_GetEvent(ev);
    if (pred()) return true;
    SDL_Delay(10);
  }
  return false;
}

std::string g_window;

class SdlWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_WM_SetCaption(kCaption, kCaption);
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 120, 200));
    SDL_Rect r{100, 80, 120, 80};
    SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, 250, 220, 40));
    SDL_Flip(screen);
    g_window = run(std::string("timeout 20 xdotool search --sync --onlyvisible --name '") + kCaption + "' | head -n1");
    ASSERT_FALSE(g_window.empty()) << "xdotool did not find the SDL window";
    ASSERT_EQ(xdo("windowfocus --sync " + g_window), 0);
    ASSERT_EQ(xdo("mousemove --sync --window " + g_window + " 160 120"), 0);
    ULO_Event ev;
    for (int i = 0; i < 20; ++i) {
      ULO_GetEvent(ev);
      SDL_Delay(10);
    }
  }
  static void TearDownTestSuite() { SDL_Quit(); }
};

}  // namespace

TEST_F(SdlWindow, Screenshot) {
  const char* build = std::getenv("MAROVEL_BUILD");
  const std::string path = std::string(build ? build : "/tmp") + "/test_sys_display.png";
  const std::string shot = path + "." + std::to_string(getpid()) + ".png";  // runs in parallel never clash
  const int rc = std::system(("import -window root '" + shot + "' 2>/dev/null").c_str());
  if (rc != 0) GTEST_SKIP() << "no ImageMagick import";
  EXPECT_EQ(access(shot.c_str(), R_OK), 0);
  EXPECT_EQ(std::rename(shot.c_str(), path.c_str()), 0);
}

TEST_F(SdlWindow, ApostropheIs222NotRight) {
  ASSERT_EQ(xdo("keydown apostrophe"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(222); }));
  EXPECT_FALSE(ULO_GetKeyboardState(39));  // 39 is the Right arrow (and ULOK_QUOTE, whose value is kept)
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 222);
  ASSERT_EQ(xdo("keyup apostrophe"), 0);
  EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(222); }));
}

TEST_F(SdlWindow, LeftShiftIs160And16) {
  ASSERT_EQ(xdo("keydown Shift_L"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(160); }));
  EXPECT_TRUE(ULO_GetKeyboardState(16));
  EXPECT_FALSE(ULO_GetKeyboardState(161));
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 160);
  ASSERT_EQ(xdo("keyup Shift_L"), 0);
  EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(160); }));
  EXPECT_FALSE(ULO_GetKeyboardState(16));
}

// Real keys through X11, SDL and the table: punctuation 186-192 and 219-222, keypad, F-keys, navigation, and each
// modifier with its generic code.
TEST_F(SdlWindow, RealKeysGiveTheirVirtualKeys) {
  struct Case {
    const char* key;
    int vk;
    int generic;
  };
  const Case cases[] = {
      {"semicolon", 186, 0},
      {"equal", 187, 0},
      {"comma", 188, 0},
      {"minus", 189, 0},
      {"period", 190, 0},
      {"slash", 191, 0},
      {"grave", 192, 0},
      {"bracketleft", 219, 0},
      {"backslash", 220, 0},
      {"bracketright", 221, 0},
      {"KP_Multiply", 106, 0},
      {"KP_Add", 107, 0},
      {"KP_Subtract", 109, 0},
      {"KP_Divide", 111, 0},
      {"KP_1", 97, 0},
      {"KP_Enter", 13, 0},
      {"F1", 112, 0},
      {"F12", 123, 0},
      {"z", 90, 0},
      {"5", 53, 0},
      {"Up", 38, 0},
      {"Down", 40, 0},
      {"Delete", 46, 0},
      {"Prior", 33, 0},
      {"Shift_R", 161, 16},
      {"Control_L", 162, 17},
      {"Alt_L", 164, 18},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(xdo(std::string("keydown ") + c.key), 0) << c.key;
    EXPECT_TRUE(pump_until([&] { return ULO_GetKeyboardState(c.vk); })) << c.key << " -> " << c.vk;
    if (c.generic) {
      EXPECT_TRUE(ULO_GetKeyboardState(c.generic)) << c.key;
    }
    ASSERT_EQ(xdo(std::string("keyup ") + c.key), 0) << c.key;
    EXPECT_TRUE(pump_until([&] { return !ULO_GetKeyboardState(c.vk); })) << c.key;
  }
}

// Caps Lock and Num Lock are down while held, not while their lock is on: SDL keeps them "pressed" with the lock
// on, which made the last-key scan return 20 or 144 with nothing held.
TEST_F(SdlWindow, LockKeysAreDownOnlyWhileHeld) {
  for (const auto& lock : {std::make_pair("Caps_Lock", 20), std::make_pair("Num_Lock", 144)}) {
    ASSERT_EQ(xdo(std::string("keydown ") + lock.first), 0);  // the lock goes on
    EXPECT_TRUE(pump_until([&] { return ULO_GetKeyboardState(lock.second); })) << lock.first;
    ASSERT_EQ(xdo(std::string("keyup ") + lock.first), 0);
    EXPECT_TRUE(pump_until([&] { return !ULO_GetKeyboardState(lock.second); })) << lock.first << " with the lock on";
    EXPECT_EQ(ULO_GetKeyLastKeyNum(), 0) << lock.first;
    ASSERT_EQ(xdo(std::string("key ") + lock.first), 0);  // the lock goes off again
    EXPECT_TRUE(pump_until([&] { return !ULO_GetKeyboardState(lock.second); })) << lock.first;
  }
}

// The held state of the lock keys was asked of the X server on every snapshot (a round trip, and allocations
// inside libX11, every frame); it is asked only from a press of a lock key until its release.
TEST_F(SdlWindow, LockKeysAskTheServerOnlyAroundAPress) {
  ULO_Event ev;
  const auto quiet = [&ev](const char* when) {
    const long before = ulo_sys::detail::keymap_query_count();
    for (int i = 0; i < 50; ++i) ULO_GetEvent(ev);
    EXPECT_EQ(ulo_sys::detail::keymap_query_count(), before) << "asked at rest " << when;
  };
  pump_until([] { return !ULO_GetKeyboardState(20) && !ULO_GetKeyboardState(144); });
  quiet("before the press");
  for (const char* turn : {"on", "off"}) {
    const long before = ulo_sys::detail::keymap_query_count();
    ASSERT_EQ(xdo("keydown Caps_Lock"), 0);
    EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(20); })) << "held to turn the lock " << turn;
    EXPECT_GT(ulo_sys::detail::keymap_query_count(), before);
    ASSERT_EQ(xdo("keyup Caps_Lock"), 0);
    EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(20); }));
    quiet(turn);
  }
}

TEST_F(SdlWindow, RightControlAndLetters) {
  ASSERT_EQ(xdo("keydown Control_R a"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(163) && ULO_GetKeyboardState('A'); }));
  EXPECT_TRUE(ULO_GetKeyboardState(17));
  // (xdotool presses the left Control as well when asked for the right one, so 162 is down too.)
  ASSERT_EQ(xdo("keyup a Control_R"), 0);
  EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(17) && !ULO_GetKeyboardState('A'); }));
}

// With SDL's window and no engine window the per-frame arrays stay zero while the snapshot follows Left.
TEST_F(SdlWindow, LeftFollowsTheKeyAndTheEngineArraysStayZero) {
  ASSERT_EQ(xdo("keydown Left"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(ULOK_LEFT); }));
  for (int c = 0; c < ULO_KEY_CODES; ++c) {
    EXPECT_EQ(ULO_global_input[c], 0) << c;
    EXPECT_EQ(ULO_global_ascii[c], 0) << c;
  }
  EXPECT_EQ(ULO_GetMessage(), 0u);
  EXPECT_EQ(ULO_global_mouse.x, 0);
  ASSERT_EQ(xdo("keyup Left"), 0);
  EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(ULOK_LEFT); }));
}

TEST_F(SdlWindow, MouseButtons) {
  ASSERT_EQ(xdo("mousemove --sync --window " + g_window + " 150 110"), 0);
  ASSERT_EQ(xdo("mousedown 1"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(ULOK_MOUSE1); }));
  ASSERT_EQ(xdo("mousedown 3"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(ULOK_MOUSE2); }));  // right button: VK_RBUTTON 2
  ASSERT_EQ(xdo("mousedown 2"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(ULOK_MOUSE3); }));  // middle button: VK_MBUTTON 4
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 1);
  ASSERT_EQ(xdo("mouseup 1"), 0);
  ASSERT_EQ(xdo("mouseup 2"), 0);
  ASSERT_EQ(xdo("mouseup 3"), 0);
  EXPECT_TRUE(
      pump_until([] { return !ULO_GetKeyboardState(1) && !ULO_GetKeyboardState(2) && !ULO_GetKeyboardState(4); }));
  // X11's first side button (8) is Mouse4; its horizontal wheel (6, SDL's X1 number elsewhere) is no button.
  ASSERT_EQ(xdo("mousedown 8"), 0);
  EXPECT_TRUE(pump_until([] { return ULO_GetKeyboardState(ULOK_MOUSE4); }));
  ASSERT_EQ(xdo("mouseup 8"), 0);
  EXPECT_TRUE(pump_until([] { return !ULO_GetKeyboardState(ULOK_MOUSE4); }));
  ASSERT_EQ(xdo("mousedown 6"), 0);
  for (int i = 0; i < 20; ++i) {
    ULO_Event ev;
    ULO_GetEvent(ev);
    SDL_Delay(5);
  }
  EXPECT_FALSE(ULO_GetKeyboardState(ULOK_MOUSE4)) << "the horizontal wheel read as a side button";
  EXPECT_FALSE(ULO_GetKeyboardState(ULOK_MOUSE5));
  ASSERT_EQ(xdo("mouseup 6"), 0);
  int x = -1, y = -1;
  ULO_GetSysMouseState(x, y);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
}

// The pump never takes events out of SDL's queue: the game polls SDL itself.
TEST_F(SdlWindow, PushedQuitStaysInSdlsQueue) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  ASSERT_EQ(xdo("key b"), 0);  // a real key event for SDL's queue too
  SDL_Event quit;
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 0);
  EXPECT_TRUE(pump_until([] {
    SDL_Event k;
    return SDL_PeepEvents(&k, 1, SDL_PEEKEVENT, SDL_KEYDOWNMASK) == 1;
  }));
  for (int i = 0; i < 5; ++i) {
    ULO_Event ev;
    ULO_GetEvent(ev);
  }
  SDL_Event peek;
  EXPECT_EQ(SDL_PeepEvents(&peek, 1, SDL_PEEKEVENT, SDL_QUITMASK), 1);
  bool quit_seen = false, key_seen = false;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_seen = true;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_b) key_seen = true;
  }
  EXPECT_TRUE(quit_seen);
  EXPECT_TRUE(key_seen);
}

namespace {
// Answers the box named caption from a background process: it waits for the box, then repeats the action (a key
// to the focused box, or a click on the second of two buttons) until the box is gone, so that an action lost
// under load is sent again. Each action is idempotent.
void answer_box_later(const std::string& caption, const std::string& action) {
  std::string act;
  if (action == "click-second")  // two 80-pixel buttons 12 apart, centred, 20 above the bottom edge, 26 high
    act =
        "eval $(xdotool getwindowgeometry --shell $id); "
        "xdotool mousemove --window $id $((WIDTH / 2 + 46)) $((HEIGHT - 33)) click 1";
  else
    act = "xdotool windowfocus --sync $id; xdotool key " + action;
  // The script is in single quotes (it has none inside); the caption comes in as $1.
  const std::string script =
      "seen=0; for i in $(seq 1 300); do "
      "id=$(xdotool search --onlyvisible --name \"^$1$\" 2>/dev/null | head -n1); "
      "if [ -z \"$id\" ]; then [ $seen = 1 ] && exit 0; sleep 0.1; continue; fi; "
      "seen=1; " +
      act + "; sleep 0.5; done";
  const std::string cmd = "(sh -c '" + script + "' sh '" + caption + "') >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

void on_alarm(int) {
  const char msg[] = "a message box was not answered in time\n";
  (void)!write(2, msg, sizeof msg - 1);
  _exit(1);
}
}  // namespace

TEST_F(SdlWindow, MessageBoxReleasesTheGrabAndAnswers) {
  std::signal(SIGALRM, on_alarm);  // SIGALRM may come in ignored from the parent
  alarm(150);                      // a box nobody answers must not hang the suite
  SDL_WM_GrabInput(SDL_GRAB_ON);
  SDL_ShowCursor(SDL_DISABLE);
  answer_box_later("ulo box yes", "Return");
  testing::internal::CaptureStderr();
  const int a = ulo_sys::message_box("Answer with Enter", "ulo box yes", ulo_sys::msgbox_buttons::yes_no,
                                     ulo_sys::msgbox_icon::exclamation);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ulo box yes: Answer with Enter\n");
  EXPECT_EQ(a, ulo_sys::kAnswerYes);
  EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  answer_box_later("ulo box no", "click-second");
  EXPECT_EQ(ulo_sys::message_box("Click No", "ulo box no", ulo_sys::msgbox_buttons::yes_no,
                                 ulo_sys::msgbox_icon::exclamation),
            ulo_sys::kAnswerNo);
  answer_box_later("ulo box cancel", "Escape");
  EXPECT_EQ(ulo_sys::message_box("Escape\nsecond line", "ulo box cancel", ulo_sys::msgbox_buttons::ok_cancel,
                                 ulo_sys::msgbox_icon::none),
            ulo_sys::kAnswerCancel);
  answer_box_later("ulo box cancel click", "click-second");
  EXPECT_EQ(ulo_sys::message_box("Click Cancel", "ulo box cancel click", ulo_sys::msgbox_buttons::ok_cancel,
                                 ulo_sys::msgbox_icon::error),
            ulo_sys::kAnswerCancel);
  answer_box_later("ulo box ok", "space");
  EXPECT_EQ(ulo_sys::message_box("OK", "ulo box ok", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::information),
            ulo_sys::kAnswerOk);
  alarm(0);
}

// A real GLX context: whole-word extension checks, the swap interval where GLX offers it, wireframe.
TEST(GlxContext, SwapIntervalExtensionsAndWireframe) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  ASSERT_NE(SDL_SetVideoMode(160, 120, 0, SDL_OPENGL), nullptr) << SDL_GetError();
  ASSERT_TRUE(ulo_sys::gl_context_current());
  EXPECT_TRUE(ulo_sys::gl_extension_supported("GL_ARB_multitexture"));
  EXPECT_FALSE(ulo_sys::gl_extension_supported("GL_ARB_multi"));  // a whole word, not a prefix
  EXPECT_FALSE(ulo_sys::gl_extension_supported(""));
  const bool ext = ulo_sys::glx_extension_supported("GLX_EXT_swap_control") ||
                   ulo_sys::glx_extension_supported("GLX_MESA_swap_control") ||
                   ulo_sys::glx_extension_supported("GLX_SGI_swap_control");
  const int before = ULO_GetVSync();
  std::printf("swap control extension: %s, interval %d\n", ext ? "yes" : "no", before);
  if (ext && before >= 0) {
    ULO_SetVSync(0);
    EXPECT_EQ(ULO_GetVSync(), 0);
    ULO_SetVSync(1);
    EXPECT_EQ(ULO_GetVSync(), 1);
  } else {
    ULO_SetVSync(1);  // does nothing
    EXPECT_EQ(ULO_GetVSync(), before);
  }
  GLint mode[2] = {0, 0};
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  ULO_WireFrame();
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  EXPECT_EQ(mode[1], GL_LINE);
  ULO_WireFrame();  // two toggles: filled again
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  ULO_WireFrame(true);
  ULO_WireFrame();  // the toggle's own flag goes from off to on: lines
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_LINE);
  ULO_WireFrame(false);
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  SDL_Quit();
  EXPECT_FALSE(ulo_sys::gl_context_current());
  EXPECT_EQ(ULO_GetVSync(), -1);
}
