// The screens in the real game under Xvfb with the generated data: NEW GAME ends a showing inset, a frame of
// town 1 shows the HUD and the tutorial and leaves the matrix stacks as it found them, and a splash set in
// town 1 ends on Return with the real town 2 loaded, the bus on its spot and the run saved at town 2.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/menu_textures.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/completion.h"
#include "game/town/insets.h"
#include "game/town/tutorial.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_screens/game_session.h"

using namespace present_fixture;

namespace {

class TownStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { opened_ = town_screens::OpenGameSession(800, 600); }
  void SetUp() override {
    if (town_screens::SessionData().empty()) GTEST_SKIP() << "no generated data (MAROVEL_DATA)";
    if (!opened_) GTEST_SKIP() << "no display";
  }

  static void Pass() { town_screens::Pass(); }
  // The last frame as it was drawn (the tail swapped it to the front).
  static std::string Shot(const char* name) {
    glReadBuffer(GL_FRONT);
    const std::string path = Screenshot(name);
    glReadBuffer(GL_BACK);
    return path;
  }
  static std::vector<std::string> SavedRun() {
    std::vector<std::string> out;
    std::ifstream in(szPathsave);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  static bool opened_;
};
bool TownStart::opened_ = false;

TEST_F(TownStart, NewGameTownOneFrameThenTheSplashLoadsTownTwo) {
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  ASSERT_EQ(md, 2);
  ASSERT_EQ(pd, 2);

  // An inset showing in the menu's last frame of play.
  renderuj = 1;
  dowstawki = 0;
  komiksoweokienka = true;
  StepComicInsets();
  const unsigned int old_inset = InsetTexture();
  ASSERT_NE(old_inset, 0u);
  renderuj = 0;

  menu = true;
  NewGame();
  ASSERT_FALSE(menu) << "town 1 loaded";
  EXPECT_EQ(InsetTexture(), 0u) << "NEW GAME ended the old town's inset";
  EXPECT_FALSE(glIsTexture(old_inset));
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);

  comicframe = 0;  // the comic frame would cover the HUD
  plansza1text = false;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(ModelviewDepth(), md) << "a frame keeps the stacks";
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_GT(czasdialogu, 470) << "the tutorial runs in town 1";
  EXPECT_STREQ(dialogtext, "CONTROLS");
  Shot("town1_hud");
  // The radar frame's ring, the damage bar and the tutorial's panel.
  glReadBuffer(GL_FRONT);
  EXPECT_GT(CountNot(0, 0, 240, 180, 0, 0, 0), 10000) << "radar and bars";
  EXPECT_GT(CountNot(320, 0, 744, 120, 0, 0, 0), 10000) << "tutorial panel";
  glReadBuffer(GL_BACK);

  // The map on M, then an inset of the town with the map closed.
  czywidacmape = true;
  Pass();
  Shot("town1_map");
  glReadBuffer(GL_FRONT);
  EXPECT_GT(CountNot(0, 0, width, height, 0, 0, 0), width * height * 9 / 10) << "the map covers the screen";
  glReadBuffer(GL_BACK);
  czywidacmape = false;
  akcja = 8;      // enough action for a snapshot
  dowstawki = 0;  // the cool-down of the inset that NEW GAME ended
  for (int i = 0; i < 6; ++i) Pass();
  EXPECT_GT(InsetTimeLeft(), 0);
  Shot("town1_inset");

  // Keep an inset from the town's last frames; the next town must end it.
  EndInset();
  komiksoweokienka = true;
  renderuj = 1;
  dowstawki = 0;
  StepComicInsets();
  const unsigned int town1_inset = InsetTexture();
  ASSERT_NE(town1_inset, 0u);
  komiksoweokienka = false;  // frozen: only a level start ends it
  renderuj = 0;

  splashscreen = 300;
  jakisplash = 3;
  car.medal1 = 2;
  car.model = 2;
  Pass();
  Shot("splash_town1");
  EXPECT_EQ(map, 1);
  Uint8* sdl_keys = SDL_GetKeyState(nullptr);
  sdl_keys[SDLK_RETURN] = 1;  // Return held
  for (int frame = 0; frame < 400 && map == 1 && !menu; ++frame) Pass();
  sdl_keys[SDLK_RETURN] = 0;
  ASSERT_EQ(map, 2);
  EXPECT_FALSE(menu);
  EXPECT_EQ(splashscreen, 0);
  EXPECT_EQ(ModelviewDepth(), md) << "the next town keeps the stacks";
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_EQ(InsetTexture(), 0u);
  EXPECT_FALSE(glIsTexture(town1_inset));
  const int spot = DepotSpotOf(car.model);
  EXPECT_EQ(car.x, qcx[spot]);
  EXPECT_EQ(car.z, qcz[spot]);
  EXPECT_EQ(celownikx, car.x);
  EXPECT_EQ(car.rotate, defrot);
  EXPECT_EQ(car.secrets, 0);
  const std::vector<std::string> run = SavedRun();
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[25], "2") << "LOAD GAME resumes at town 2";
  EXPECT_EQ(run[12 - 1], "002") << "town 1's medal";
  EXPECT_NE(gTexturev[TEX_MEDAL1], 0u) << "the level set of town 2";
  EXPECT_NE(gTexturev[TEX_SIMPLE], 0u) << "the menu set reloaded";

  comicframe = 0;
  komiksoweokienka = true;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  Shot("town2_first_frames");
}

// The next-town branch played on in a half-loaded town when the level loader refused it. Now the game stays in
// the menu without RESUME, as the menu's own game starts do, and the run is still saved at that town.
TEST_F(TownStart, ARefusedNextTownLeavesTheGameInTheMenu) {
  const std::string root = ScratchDir() + "/refused/";
  ASSERT_EQ(system(("mkdir -p " + root + "maps").c_str()), 0);
  for (const char* folder : {"gfx", "models", "music", "sfx"})
    symlink((town_screens::SessionData() + "/" + folder).c_str(), (root + folder).c_str());
  ASSERT_EQ(chdir(root.c_str()), 0);  // no level files of town 4 here

  const int md = ModelviewDepth(), pd = ProjectionDepth();
  menu = false;
  bylagra = true;
  options = 2;
  map = 3;
  splashscreen = 100;
  jakisplash = 3;
  EndSplash();
  EXPECT_TRUE(menu);
  EXPECT_FALSE(bylagra) << "no RESUME into the refused town";
  EXPECT_EQ(options, 1);
  EXPECT_EQ(splashscreen, 0);
  EXPECT_EQ(map, 4);
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  const std::vector<std::string> run = SavedRun();
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[25], "4") << "LOAD GAME tries the town again";
  ASSERT_EQ(chdir(town_screens::SessionData().c_str()), 0);
}

}  // namespace
