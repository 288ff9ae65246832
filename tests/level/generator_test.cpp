// The level start with the generated data under Xvfb: the town's assets, then its level files and population;
// a broken or missing level file is refused with its name and the caller stays where it was.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "tests/gl/pin_gl_driver.h"
#include "tests/level/town_fixture.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_sound_openal.h"

namespace {

// Runs generator(), the level start, in a real window. The suite setup enters the data folder,
// opens the window and loads sounds and loading textures once; if that did not succeed, the tests
// are skipped. Files are found relative to the working folder, so a test picks its level files by
// changing folder, and results are read from the game's globals and LevelError().
class LevelStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("MAROVEL_DATA");
    data_ = data ? data : "";
    if (data_.empty() || chdir(data_.c_str()) != 0) {
      data_.clear();
      return;
    }
    // From here on a failure leaves opened_ false with data_ set, which SetUp reports as no
    // display.
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    width = 640;
    height = 480;
    if (!CreateGLWindow("Marovel", 640, 480, 32, 0)) return;
    // GLEW needs the context that the window made current, and the texture manager has to exist
    // before textures are loaded.
    glewInit();
    PinGlDriver();
    ULO_InitTextureManager(300);
    ULO_InitSound();
    ULO_InitSoundSource(24);
    load_sounds();
    TextureMode(2);
    gTexturev[TEX_LOADING_BAR] = LoadTexture("gfx/loading.png");
    gTexturev[TEX_LOADING_SCREEN] = LoadTexture("gfx/loadingb.png");
    opened_ = true;
  }
  void SetUp() override {
    if (data_.empty()) GTEST_SKIP() << "no generated data (MAROVEL_DATA)";
    if (!opened_) GTEST_SKIP() << "no display";
    // An earlier test may have stopped early in a folder of its own.
    ASSERT_EQ(chdir(data_.c_str()), 0);
  }

  // A working folder that shares the data's assets but holds level files of its own for town 1.
  static std::string BrokenTown(const char* name) {
    const std::string root = town_fixture::Scratch("generator") + name + "/";
    mkdir(root.c_str(), 0755);
    // symlink stores the target as written, so data_ has to be an absolute path for the links to
    // resolve.
    for (const char* folder : {"gfx", "models", "music", "sfx"})
      symlink((data_ + "/" + folder).c_str(), (root + folder).c_str());
    mkdir((root + "maps").c_str(), 0755);
    mkdir((root + "maps/map1").c_str(), 0755);
    symlink((data_ + "/maps/map1/grid.png").c_str(), (root + "maps/map1/grid.png").c_str());
    return root;
  }

  static std::string data_;
  static bool opened_;
};
std::string LevelStart::data_;
bool LevelStart::opened_ = false;

TEST_F(LevelStart, TownOneLoadsAndPopulates) {
  map = 1;
  glosnosc = 0.5f;
  // This and the flag below start at values the level start must change: 0 to 60 and true to
  // false.
  timeczek = 0;
  czyswiatlapolice = true;
  ASSERT_TRUE(generator()) << LevelError();
  EXPECT_STREQ(LevelError(), "");
  EXPECT_EQ(timeczek, 60.0f);
  EXPECT_NE(motionblur, 0u);
  EXPECT_FALSE(czyswiatlapolice);
  EXPECT_GE(MAXPOLE, LEVEL_MIN_SIDE);
  EXPECT_EQ(ILEAUT, 2 * MAXPOLE);
  EXPECT_GT(iletras, 0);
  EXPECT_GT(iluzbirow, 0);
  // The last slot in use shows that the filling reached the end.
  EXPECT_TRUE(cars[ILEAUT - 1].jest);
  EXPECT_EQ(car.defx, 52.2f);
  EXPECT_NE(gTexturev[LEVEL_TEXTURE_FIRST], 0u);
  EXPECT_GT(m_model[MDL_BUS4].numTriangles, 0);
}

TEST_F(LevelStart, BrokenAndMissingLevelFilesAreRefused) {
  town_fixture::Town t = town_fixture::Town::Grid(30, 5, 2);
  // 99 lies outside the 7 to 70 that the message has to name.
  t.side_field = "99";
  const std::string broken = BrokenTown("broken");
  town_fixture::Write(t, broken);
  ASSERT_EQ(chdir(broken.c_str()), 0);
  map = 1;
  // Set beforehand so that the refusal has to clear it.
  bylagra = true;
  EXPECT_FALSE(generator());
  EXPECT_FALSE(bylagra);  // the half-read town cannot be resumed
  EXPECT_NE(std::string(LevelError()).find("maps/map1/map1.txt"), std::string::npos) << LevelError();
  EXPECT_NE(std::string(LevelError()).find("7..70"), std::string::npos) << LevelError();

  // No level is written here, so map1.txt is absent while the linked assets are present.
  const std::string missing = BrokenTown("missing");
  ASSERT_EQ(chdir(missing.c_str()), 0);
  EXPECT_FALSE(generator());
  EXPECT_NE(std::string(LevelError()).find("maps/map1/map1.txt is missing"), std::string::npos) << LevelError();
  ASSERT_EQ(chdir(data_.c_str()), 0);
}

}  // namespace
