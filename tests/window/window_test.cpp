// The engine window under Xvfb: windowed, full screen and multisampled opens, the mode table and requesters.
#include "ulo/core/window.h"
#include "../gl/pin_gl_driver.h"
#include "tests/window/box_recorder.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_keyboard.h"

#include <cstdlib>
#include <functional>

#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
// Last: Xlib's macros (None, Bool) clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// While set, the driver's extension list is shown without GL_ARB_multisample (the test binary's glGetString
// stands in front of the driver's).
static bool g_hide_multisample = false;

// C linkage keeps the symbol name unmangled, which is what lets this definition be found in place
// of the library's. Queries other than GL_EXTENSIONS, and a null result, pass through unchanged.
extern "C" const GLubyte* glGetString(GLenum name) {
  using Fn = const GLubyte* (*)(GLenum);
  // RTLD_NEXT searches the objects loaded after this one, so it finds the driver side's function;
  // a lookup that began here would find this wrapper and recurse.
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glGetString"));
  const GLubyte* s = real(name);
  if (name != GL_EXTENSIONS || !g_hide_multisample || s == nullptr) return s;
  // The caller gets a bare pointer, so the text must outlive the call. It stays valid until the
  // next filtered call rewrites it.
  static std::string filtered;
  filtered.clear();
  std::string all(reinterpret_cast<const char*>(s)), word;
  // Runs one step past the last character so that the final word is flushed even without a
  // trailing space: "A GL_ARB_multisample B" becomes "A B ". Words are compared whole, so a longer
  // name that begins with the hidden one stays in.
  for (size_t at = 0; at <= all.size(); ++at) {
    if (at == all.size() || all[at] == ' ') {
      if (!word.empty() && word != "GL_ARB_multisample") filtered += word + " ";
      word.clear();
    } else {
      word += all[at];
    }
  }
  return reinterpret_cast<const GLubyte*>(filtered.c_str());
}

namespace {

// Clears to a colour, swaps, and reads what the screen shows at the window's centre.
void ClearAndRead(float r, float g, float b, unsigned char out[3]) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(ULO_SwapBuffers());
  // Waits for the drawing to complete before the screen is read through a separate X connection.
  glFinish();
  int left, top, w, h;
  ASSERT_TRUE(ulo_sys::win_client_rect(left, top, w, h));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(nullptr, d);
  XImage* img = nullptr;
  for (int tries = 0; tries < 50; ++tries) {  // the swap reaches the screen shortly after
    // Each try allocates a new image, so the previous one is freed first; the last one is kept for
    // the read after the loop.
    if (img) XDestroyImage(img);
    // Reads the root window, so the check covers what reached the screen and not just the back
    // buffer. The client rectangle is in screen coordinates, hence left + w / 2 and top + h / 2
    // for the centre.
    img = XGetImage(d, DefaultRootWindow(d), left + w / 2, top + h / 2, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(nullptr, img);
    // Black counts as "not drawn yet", so callers clear to a colour that isn't black. A window
    // that stays black costs 50 tries of 10 ms, then black is returned.
    if (XGetPixel(img, 0, 0) != 0) break;
    ulo_sys::sleep_ms(10);
  }
  const unsigned long p = XGetPixel(img, 0, 0);
  // Takes the pixel as 8 bits per channel with red on top: 0xFF8000 gives 255, 128, 0.
  out[0] = static_cast<unsigned char>(p >> 16);
  out[1] = static_cast<unsigned char>(p >> 8);
  out[2] = static_cast<unsigned char>(p);
  XDestroyImage(img);
  XCloseDisplay(d);
}

// Loads and pins the GL driver once, with a window opened and closed before the tests.
class PinDriver : public ::testing::Environment {
 public:
  void SetUp() override {
    // Catches the boxes of a failed open, which would otherwise wait on the screen for an answer.
    // It is local, so its observer is gone before the first fixture installs its own.
    BoxRecorder quiet;
    if (ULO_OpenWindow("Driver", 16, 16, 32, 0)) {
      // Pinning comes between open and close, while the driver is in use by a live window.
      PinGlDriver();
      ULO_CloseWindow();
    }
  }
};
// Registered during static initialisation, hence before the tests run. The framework takes
// ownership of the object and deletes it.
const auto* const kPinDriver = ::testing::AddGlobalTestEnvironment(new PinDriver);

// The recorder is a member, so it outlives TearDown and still catches boxes shown while closing.
// TearDown matters when a failed ASSERT leaves a test early: a window left open would make the
// next open fail.
class EngineWindow : public ::testing::Test {
 protected:
  BoxRecorder boxes;
  void TearDown() override {
    // The handle is tested first because closing with no window shows a class box of its own.
    if (ULO_GetWindowHandle() != 0) ULO_CloseWindow();
  }
};

TEST_F(EngineWindow, WindowedOpenDrawsAndClosesWithoutBoxes) {
  ASSERT_TRUE(ULO_OpenWindow("Engine window", 320, 240, 32, 0));
  EXPECT_FALSE(ULO_fullscreen);
  EXPECT_EQ(320, ULO_WIN_W);
  EXPECT_EQ(240, ULO_WIN_H);
  EXPECT_EQ(32, ULO_WIN_D);
  EXPECT_NE(0u, ULO_GetWindowHandle());
  ASSERT_NE(nullptr, glGetString(GL_VERSION));
  int left, top, w, h;
  ASSERT_TRUE(ulo_sys::win_client_rect(left, top, w, h));
  EXPECT_EQ(320, w);
  EXPECT_EQ(240, h);
  // Centred on the 1024 x 768 screen.
  EXPECT_EQ((ULO_GetSysW() - 320) / 2, left);
  // With that screen size the client area starts at left (1024 - 320) / 2 = 352 and top (768 -
  // 240) / 2 = 264.
  EXPECT_EQ((ULO_GetSysH() - 240) / 2, top);

  unsigned char px[3];
  ClearAndRead(1.0f, 0.5f, 0.0f, px);
  EXPECT_EQ(255, px[0]);
  // 0.5 * 255 is 127.5, which may round either way, so 127 and 128 both pass.
  EXPECT_NEAR(128, px[1], 1);
  EXPECT_EQ(0, px[2]);

  ULO_CloseWindow();
  EXPECT_EQ(0u, ULO_GetWindowHandle());
  EXPECT_FALSE(ulo_sys::gl_context_current());
  EXPECT_TRUE(boxes.boxes.empty());
  // After the close there is nothing to swap, and the call has to say so by its result.
  EXPECT_FALSE(ULO_SwapBuffers());
}

TEST_F(EngineWindow, WindowedRequestLargerThanScreenKeepsScreenSize) {
  ASSERT_TRUE(ULO_OpenWindow("Big", 4000, 3000, 32, 0));
  EXPECT_EQ(ULO_GetSysW(), ULO_WIN_W);
  EXPECT_EQ(ULO_GetSysH(), ULO_WIN_H);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EngineWindow, FullScreenIsAWindowOfTheScreenSize) {
  // The requested 640 x 480 is not used as a video mode: the window takes the screen's size, and
  // ULO_WIN_W and ULO_WIN_H must follow it.
  ASSERT_TRUE(ULO_OpenWindow("Full", 640, 480, 32, 1));
  EXPECT_TRUE(ULO_fullscreen);
  int left, top, w, h;
  ASSERT_TRUE(ulo_sys::win_client_rect(left, top, w, h));
  EXPECT_EQ(0, left);
  EXPECT_EQ(0, top);
  EXPECT_EQ(ULO_GetSysW(), w);
  EXPECT_EQ(ULO_GetSysH(), h);
  EXPECT_EQ(w, ULO_WIN_W);
  EXPECT_EQ(h, ULO_WIN_H);
  unsigned char px[3];
  ClearAndRead(0.0f, 0.0f, 1.0f, px);
  EXPECT_EQ(255, px[2]);
  ULO_CloseWindow();
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EngineWindow, MultisampleRequestReopensWithASampledFormat) {
  // The flag is a global that outlives a window, so it is cleared here to make the open search for
  // a format.
  arbMultisampleSupported = false;
  ASSERT_TRUE(ULO_OpenWindow("Samples", 320, 240, 32, 2));
  EXPECT_TRUE(arbMultisampleSupported);
  EXPECT_EQ(arbMultisampleFormat, ulo_sys::win_format());
  // The sample count is checked twice, in the chosen pixel format and below in the live context.
  EXPECT_EQ(4, ulo_sys::pixel_format_samples(arbMultisampleFormat));
  GLint buffers = 0, samples = 0;
  glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
  glGetIntegerv(GL_SAMPLES, &samples);
  EXPECT_EQ(1, buffers);
  EXPECT_EQ(4, samples);
  unsigned char px[3];
  ClearAndRead(0.0f, 1.0f, 0.0f, px);
  EXPECT_EQ(255, px[1]);
  // A second open reuses the format without looking again.
  ULO_KillWindow();
  EXPECT_TRUE(arbMultisampleSupported);
  ASSERT_TRUE(ULO_OpenWindow("Samples again", 320, 240, 32, 2));
  EXPECT_EQ(arbMultisampleFormat, ulo_sys::win_format());
  ULO_CloseWindow();
  // ULO_KillWindow kept the found format for the next open; ULO_CloseWindow forgets it.
  EXPECT_FALSE(arbMultisampleSupported);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EngineWindow, SixteenBitsWithMultisampleFlagSkipsSamplingAndClearsTheFlag) {
  // Plants the state of an earlier successful search. At 16 bits the open must drop it and not use
  // the planted format.
  arbMultisampleSupported = true;
  arbMultisampleFormat = 12345;
  ASSERT_TRUE(ULO_OpenWindow("Sixteen", 320, 240, 16, 2));
  EXPECT_FALSE(arbMultisampleSupported);
  EXPECT_EQ(0, ulo_sys::pixel_format_samples(ulo_sys::win_format()));
  EXPECT_TRUE(boxes.boxes.empty());
}

// The multisample look-up used to ask for the multitexture extension instead of the multisample one.
TEST_F(EngineWindow, WithoutTheMultisampleExtensionNoSampledFormatIsUsed) {
  arbMultisampleSupported = false;
  // The results are gathered in plain variables until the switch is off again. An ASSERT in
  // between would return early and leave the extension hidden for later tests.
  g_hide_multisample = true;
  const bool opened = ULO_OpenWindow("No samples", 128, 128, 32, 2);
  const bool multitexture = GL_ARB_isExtensionSupported("GL_ARB_multitexture");
  const bool multisample = GL_ARB_isExtensionSupported("GL_ARB_multisample");
  const bool found = InitMultisample();
  g_hide_multisample = false;
  ASSERT_TRUE(opened);
  // Multitexture must be present while multisample is missing; otherwise a look-up of the wrong
  // name would also find nothing and the test would prove little.
  ASSERT_TRUE(multitexture);
  ASSERT_FALSE(multisample);
  EXPECT_FALSE(found);
  EXPECT_FALSE(arbMultisampleSupported);
  EXPECT_EQ(0, ulo_sys::pixel_format_samples(ulo_sys::win_format()));
  EXPECT_TRUE(boxes.boxes.empty());
  // With the extension back the same context finds a format.
  EXPECT_TRUE(InitMultisample());
  EXPECT_TRUE(arbMultisampleSupported);
}

TEST_F(EngineWindow, ExtensionTestMatchesWholeNames) {
  EXPECT_FALSE(GL_ARB_isExtensionSupported("GL_ARB_multisample"));  // no context yet
  ASSERT_TRUE(ULO_OpenWindow("Extensions", 64, 64, 32, 0));
  EXPECT_TRUE(GL_ARB_isExtensionSupported("GL_ARB_multisample"));
  // This is a prefix of real extension names, so a plain substring search would wrongly accept it.
  EXPECT_FALSE(GL_ARB_isExtensionSupported("GL_ARB_multi"));
  EXPECT_FALSE(GL_ARB_isExtensionSupported("GL_ARB_no_such_thing"));
}

TEST_F(EngineWindow, SecondOpenWhileOpenFailsWithTheClassBox) {
  ASSERT_TRUE(ULO_OpenWindow("First", 64, 64, 32, 0));
  EXPECT_FALSE(ULO_OpenWindow("Second", 64, 64, 32, 0));
  ASSERT_EQ(1u, boxes.boxes.size());
  EXPECT_EQ("Failed To Register The Window Class.", boxes.boxes[0].text);
  EXPECT_EQ("ERROR", boxes.boxes[0].caption);
  EXPECT_NE(0u, ULO_GetWindowHandle());  // the first window is untouched
}

TEST_F(EngineWindow, CursorCounterShowsAtZeroOrMore) {
  ASSERT_TRUE(ULO_OpenWindow("Cursor", 64, 64, 32, 0));
  // Two hides need two shows; no box and no X error either way.
  ULO_DisplayMouse(false);
  ULO_DisplayMouse(false);
  ULO_DisplayMouse(true);
  ULO_DisplayMouse(true);
  ULO_GrabMouse(true);
  EXPECT_TRUE(ULO_global_grab_mouse);
  ULO_GrabMouse(false);
  EXPECT_FALSE(ULO_global_grab_mouse);
  EXPECT_TRUE(boxes.boxes.empty());
}

// Pumps the engine's input until done() holds or a second has passed.
bool PumpUntil(const std::function<bool()>& done) {
  // The condition is tested after each input call and before the sleep, so one that already holds
  // costs no wait. 100 rounds of 10 ms make up the second.
  for (int i = 0; i < 100; ++i) {
    ULO_Event ev;
    ULO_GetEvent(ev);
    if (done()) return true;
    ulo_sys::sleep_ms(10);
  }
  return false;
}

TEST_F(EngineWindow, KeysAndMouseReachTheWindowProcedure) {
  ASSERT_TRUE(ULO_OpenWindow("Input", 320, 240, 32, 0));
  int left, top, w, h;
  ASSERT_TRUE(ulo_sys::win_client_rect(left, top, w, h));
  // xdotool takes screen coordinates, so the client origin is added; the engine must report 50, 60
  // relative to the window.
  const std::string move = "xdotool mousemove " + std::to_string(left + 50) + " " + std::to_string(top + 60);
  ASSERT_EQ(0, std::system(move.c_str()));
  int x = -1, y = -1;
  EXPECT_TRUE(PumpUntil([&] {
    ULO_GetMouseState(x, y);
    return x == 50 && y == 60;
  })) << x
      << "," << y;

  // Press and release are separate commands, so the key is still down while the pump looks for it.
  ASSERT_EQ(0, std::system("xdotool keydown a"));
  EXPECT_TRUE(PumpUntil([] { return ULO_GetKeyboardEvent(ULOK_a) && ULO_GetKeyboardAscii('a'); }));
  ASSERT_EQ(0, std::system("xdotool keyup a"));
  ASSERT_EQ(0, std::system("xdotool mousedown 1"));
  EXPECT_TRUE(PumpUntil([] { return ULO_GetMouseButton(0); }));
  ASSERT_EQ(0, std::system("xdotool mouseup 1"));
  EXPECT_TRUE(PumpUntil([] { return !ULO_GetMouseButton(0); }));
  // X button 4 is the wheel turned up. X counts buttons from 1 and the engine from 0, so it is
  // expected at index 3.
  ASSERT_EQ(0, std::system("xdotool click 4"));
  EXPECT_TRUE(PumpUntil([] { return ULO_GetMouseButton(3); }));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(ScreenQueries, ReportTheXvfbScreen) {
  EXPECT_EQ(1024, ULO_GetSysW());
  EXPECT_EQ(768, ULO_GetSysH());
  EXPECT_EQ(24, ULO_GetSysD());
}

TEST(VideoModes, TableLookups) {
  ULO_InitAllVideoResolution();
  struct Case {
    int w, h, index;
  } cases[] = {
      {640, 480, 0}, {960, 600, 2}, {1280, 800, 7}, {1280, 1024, 9}, {1920, 1080, 0}, {800, 480, 0},
  };
  // Sizes without an entry, such as 1920 x 1080, answer 0, the same as a true match on 640 x 480.
  for (const Case& c : cases) EXPECT_EQ(c.index, ULO_CompareVideoResolution(c.w, c.h)) << c.w << "x" << c.h;
  struct Entry {
    int i, w, h;
  } entries[] = {
      {0, 640, 480}, {4, 1152, 864}, {5, 1280, 720}, {9, 1280, 1024}, {10, -1, -1}, {-1, -1, -1},
  };
  // Valid indices run from 0 to 9; one step outside at either end gives -1 for both sizes.
  for (const Entry& e : entries) {
    EXPECT_EQ(e.w, ULO_GetVideoResolutionW(e.i)) << e.i;
    EXPECT_EQ(e.h, ULO_GetVideoResolutionH(e.i)) << e.i;
  }
}

TEST(Requesters, AnswersAndBoxKinds) {
  BoxRecorder rec;
  struct Case {
    int answer;
    bool yn, oc;
  } cases[] = {
      {ulo_sys::kAnswerYes, true, false},
      {ulo_sys::kAnswerNo, false, false},
      {ulo_sys::kAnswerOk, false, true},
      {ulo_sys::kAnswerCancel, false, false},
  };
  for (const Case& c : cases) {
    // Each requester accepts just its own positive answer: Yes does not count as OK, nor OK as
    // Yes.
    rec.answer = c.answer;
    EXPECT_EQ(c.yn, ULO_RequestYN("Really?", "Question")) << c.answer;
    EXPECT_EQ(c.oc, ULO_RequestOC("Go on?", "Go")) << c.answer;
  }
  rec.answer = 0;
  ULO_RequestOK("Done.", "Info");
  // Four cases with two boxes each, then the final OK box: 4 * 2 + 1 = 9, so the last one is at
  // index 8.
  ASSERT_EQ(9u, rec.boxes.size());
  EXPECT_EQ("Really?", rec.boxes[0].text);
  EXPECT_EQ("Question", rec.boxes[0].caption);
  EXPECT_EQ(ulo_sys::msgbox_buttons::yes_no, rec.boxes[0].buttons);
  EXPECT_EQ(ulo_sys::msgbox_icon::exclamation, rec.boxes[0].icon);
  EXPECT_EQ(ulo_sys::msgbox_buttons::ok_cancel, rec.boxes[1].buttons);
  EXPECT_EQ(ulo_sys::msgbox_icon::exclamation, rec.boxes[1].icon);
  EXPECT_EQ("Done.", rec.boxes[8].text);
  EXPECT_EQ(ulo_sys::msgbox_buttons::ok, rec.boxes[8].buttons);
  EXPECT_EQ(ulo_sys::msgbox_icon::information, rec.boxes[8].icon);
}

}  // namespace
