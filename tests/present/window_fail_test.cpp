// Without a display or without GL the window cannot open: the game says so and exits non-zero. The quit
// routine and the controller rebuild work without a window.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/present/loading.h"
#include "game/present/window.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

namespace {

// A failed window used to be ignored, and the game went on without a GL context.
TEST(WindowFailure, NoGlReportedAndExitNonZero) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        CreateGLWindowOrExit("Marovel", 640, 480, 32, 0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "Couldn't set a 640x480 OpenGL video mode");
}

TEST(WindowFailure, NoDisplayReportedAndExitNonZero) {
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        CreateGLWindowOrExit("Marovel", 800, 600, 32, 1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "Couldn't set a 800x600 OpenGL video mode.*\n.*cannot run without");
}

TEST(WindowFailure, CreateGLWindowReturnsZero) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (CreateGLWindow("Marovel", 640, 480, 32, 0) != 0) std::exit(4);
        // A failed mode sets no caption.
        char* title = nullptr;
        char* icon = nullptr;
        SDL_WM_GetCaption(&title, &icon);
        std::exit(title == nullptr && icon == nullptr ? 3 : 5);
      },
      ::testing::ExitedWithCode(3), "OpenGL video mode");
}

TEST(QuitRoutine, WithoutSoundOrTexturesStillQuitsSdl) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_FALSE(ULO_SoundIsUp());
  Wyjscie();  // every texture slot holds 0, no model is loaded, the sound never opened
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  for (unsigned int t : gTexturev) EXPECT_EQ(t, 0u);
}

TEST(ControllerRebuild, BindsTheTwelveDefaultActionsForEitherDevice) {
  const int expected[12][2] = {{37, 1},  {39, 2}, {38, 9},  {40, 10}, {32, 7},  {88, 6},
                               {67, 12}, {9, 5},  {69, 11}, {82, 8},  {77, 13}, {27, 14}};
  for (int sterow : {0, 1}) {
    ChangeControlerType(3, sterow);  // the player argument is not used: player 0 is set
    EXPECT_EQ(ULO_GetPlayerControler(0), sterow);
    for (int a = 0; a < 12; ++a) {
      int key = -1, joy = -1;
      ULO_GetPlayerInput(0, a, key, joy);
      EXPECT_EQ(key, expected[a][0]) << a;
      EXPECT_EQ(joy, expected[a][1]) << a;
    }
    int key = -1, joy = -1;
    ULO_GetPlayerInput(0, 12, key, joy);
    EXPECT_EQ(key, 0);
  }
}

}  // namespace
