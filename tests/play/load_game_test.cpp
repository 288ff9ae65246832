// LOAD GAME of a saved run whose town does not exist: refused before anything is read, without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/world/files.h"
#include "game/world/main.h"

namespace {

class LoadGameRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/marovel_loadgame_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::snprintf(szPathsave, PATH_CAP, "%s/savegame0.txt", dir_.c_str());
    std::snprintf(szPathstats, PATH_CAP, "%s/stats0.txt", dir_.c_str());
  }
  void TearDown() override {
    std::remove(szPathsave);
    std::remove(szPathstats);
    rmdir(dir_.c_str());
    szPathsave[0] = szPathstats[0] = '\0';
  }

  // A saved run naming `town`, finished or not, with statistics beside it; every value differs from the
  // current state that Current() sets.
  static void WriteRun(int town, bool finished) {
    car = autos{};
    car.rockets = 42;
    car.score = 777;
    car.koniec = finished;
    map = town;
    ASSERT_TRUE(WriteSavedRun(szPathsave));
    gsts = globalstats{};
    gsts.buildings = 88;
    ASSERT_TRUE(WriteStats(szPathstats));
  }
  static void Current(int chosen) {
    car = autos{};
    car.rockets = 3;
    car.score = 10;
    scores = 10;
    car.koniec = false;
    gsts = globalstats{};
    gsts.buildings = 5;
    rampages = true;
    map = chosen;
    menu = true;
    bylagra = false;
    muzamenu = true;
    bylomenu = false;
    czystan = true;
  }

  std::string dir_;
};

// A finished run took its town from the saved file it was checking: the chooser had already read that file
// into `map`, so a corrupt finished run with town 7 passed the check, overwrote the bus and the statistics
// and showed a loading screen before the level reader refused it.
TEST_F(LoadGameRefusal, NoTownNoChange) {
  struct Case {
    const char* name;
    int saved_town;
    bool finished;
    int chosen;  // `map` as the menu holds it when LOAD GAME is accepted
  };
  const Case cases[] = {
      {"finished run with town 7, already read by the chooser", 7, true, 7},
      {"finished run, no town chosen", 2, true, 0},
      {"unfinished run with town 7", 7, false, 3},
      {"unfinished run with town 0", 0, false, 3},
      {"unfinished run with the town after the last", TOWN_COUNT + 1, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRun(c.saved_town, c.finished);
    Current(c.chosen);
    testing::internal::CaptureStderr();
    LoadGame();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("town " + std::to_string(c.finished ? c.chosen : c.saved_town) + " does not exist"),
              std::string::npos)
        << err;
    EXPECT_EQ(car.rockets, 3);
    EXPECT_EQ(car.score, 10);
    EXPECT_EQ(scores, 10);
    EXPECT_FALSE(car.koniec);
    EXPECT_TRUE(rampages);
    EXPECT_EQ(map, c.chosen);
    EXPECT_EQ(gsts.buildings, 5) << "the statistics were read";
    EXPECT_TRUE(menu);
    EXPECT_FALSE(bylagra);
    EXPECT_TRUE(muzamenu) << "the menu music was stopped";
    EXPECT_FALSE(bylomenu) << "a level start began";
  }
}

}  // namespace
