// Start state and the fatal model path's boxes under a full-screen, grabbed SDL window.
#include "tests/window/box_recorder.h"
#include "ulo/core/window.h"
#include "ulo/sys/sys.h"

#include <SDL.h>
#include <gtest/gtest.h>
// Last: Xlib's macros (None, Bool) clash with the test framework's names.
#include <X11/Xlib.h>

namespace {

// Whether another client could take the pointer and the keyboard now, i.e. nobody holds a grab.
bool InputFree() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Window root = DefaultRootWindow(d);
  const bool pointer =
      XGrabPointer(d, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  const bool keyboard = XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  XUngrabPointer(d, CurrentTime);
  XUngrabKeyboard(d, CurrentTime);
  XCloseDisplay(d);
  return pointer && keyboard;
}

// Runs first: the state at process start.
TEST(FatalPath, CloseWindowWithNoWindowShowsOnlyTheClassBox) {
  EXPECT_TRUE(ULO_fullscreen);
  BoxRecorder rec;
  ULO_CloseWindow();
  ASSERT_EQ(1u, rec.boxes.size());
  EXPECT_EQ("Could Not Unregister Class.", rec.boxes[0].text);
  EXPECT_EQ("ERROR", rec.boxes[0].caption);
  EXPECT_EQ(ulo_sys::msgbox_buttons::ok, rec.boxes[0].buttons);
  EXPECT_EQ(ulo_sys::msgbox_icon::information, rec.boxes[0].icon);
}

// The fatal path must not leave its boxes behind a full-screen, grabbed window with a hidden cursor.
TEST(FatalPath, BoxesShowAfterSdlLeavesFullScreenGrabAndHiddenCursor) {
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
  SDL_Surface* screen = SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE | SDL_FULLSCREEN);
  ASSERT_NE(nullptr, screen);
  SDL_WM_GrabInput(SDL_GRAB_ON);
  SDL_ShowCursor(SDL_DISABLE);
  ASSERT_TRUE(screen->flags & SDL_FULLSCREEN);
  ASSERT_FALSE(InputFree());

  struct Seen {
    bool full, grab, cursor, input_free;
  };
  std::vector<Seen> seen;
  BoxRecorder rec;
  rec.on_box = [&] {
    seen.push_back({(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0,
                    SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON, SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE,
                    InputFree()});
  };
  ULO_fullscreen = true;
  ULO_CloseWindow();
  ULO_DisplayMouse(true);
  ULO_RequestOK("Cannot open model file models/x.ms3d (rb)", "ERROR");
  ASSERT_EQ(2u, seen.size());
  for (const Seen& s : seen) {
    EXPECT_FALSE(s.full);
    EXPECT_FALSE(s.grab);
    EXPECT_TRUE(s.cursor);
    EXPECT_TRUE(s.input_free);
  }
  EXPECT_EQ("Could Not Unregister Class.", rec.boxes[0].text);
  SDL_Quit();
}

}  // namespace
