// Pause in the middle of a route run: the pause screen saves the run and the statistics, and LOAD GAME from
// the menu brings the run back as the saved file holds it (the route itself starts again from its marker).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/town/rampage.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class PauseLoad : public SessionSuite<PauseLoad> {
 protected:
  static void SetUpTestSuite() { why_not_ = Open(640, 480); }
};

int Number(const std::string& s) { return std::atoi(s.c_str()); }

TEST_F(PauseLoad, PauseSavesTheRunAndLoadGameBringsItBack) {
  ASSERT_TRUE(ChooseMenuItem(ITEM_NEW));
  ASSERT_FALSE(menu);
  Play(kNothing, 60);  // the pick-ups come down onto the ground
  // A rocket fired and a mine dropped before the run.
  Tap(SDLK_2);
  Click();  // draws the launcher
  Click();  // fires
  Play(kNothing, 60);
  Tap(SDLK_6);
  Click();
  EXPECT_EQ(car.rockets, 2);
  EXPECT_EQ(car.mines, 4);
  ASSERT_TRUE(StartRouteRun());
  for (int stop = 0; stop < 2; ++stop) {
    WaitOutKnock();
    ASSERT_TRUE(ServeStop().reached);
  }
  ASSERT_EQ(ktorybusstop, 2);
  ASSERT_TRUE(rampages);
  const std::int64_t score = scores;
  ASSERT_GT(score, 0) << "fares paid";
  const int shots = gsts.totalshots;
  ASSERT_EQ(shots, 1);

  PauseGame();
  ASSERT_TRUE(menu) << "the pause ends in the menu";
  EXPECT_TRUE(bylagra) << "RESUME is offered";
  EXPECT_TRUE(czystan) << "LOAD GAME is offered";
  const std::vector<std::string> run = SavedRun();
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[1 - 1], "02") << "rockets";
  EXPECT_EQ(run[5 - 1], "100") << "damage";
  EXPECT_EQ(Number(run[23 - 1]), score) << "the score";
  EXPECT_EQ(run[25 - 1], "004") << "mines";
  EXPECT_EQ(run[26 - 1], "1") << "town 1";
  EXPECT_EQ(run[28 - 1], "0") << "not finished";
  const std::vector<std::string> stats = SavedStats();
  ASSERT_EQ(stats.size(), 9u);
  EXPECT_EQ(stats[5 - 1], "001") << "one shot fired";

  ASSERT_TRUE(ChooseMenuItem(ITEM_LOAD));
  ASSERT_FALSE(menu) << "LOAD GAME started the saved town";
  EXPECT_EQ(map, 1);
  EXPECT_FALSE(rampages) << "a loaded run waits for its route's marker";
  EXPECT_EQ(ktoratrasa, 0);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(scores, Number(run[23 - 1]));
  EXPECT_EQ(car.score, static_cast<double>(Number(run[23 - 1])));
  EXPECT_EQ(car.rockets, Number(run[1 - 1]));
  EXPECT_EQ(car.rail, Number(run[2 - 1]));
  EXPECT_EQ(car.nuke, Number(run[3 - 1]));
  EXPECT_EQ(car.machine, Number(run[4 - 1]));
  EXPECT_EQ(car.damage, static_cast<float>(Number(run[5 - 1])));
  EXPECT_EQ(car.czynitro, run[7 - 1] == "1");
  EXPECT_EQ(car.czyrocket, run[8 - 1] == "1");
  EXPECT_EQ(car.mines, Number(run[25 - 1]));
  EXPECT_EQ(car.maxmodel, Number(run[27 - 1]));
  EXPECT_EQ(car.koniec, run[28 - 1] == "1");
  EXPECT_EQ(gsts.totalshots, shots) << "the statistics read back";
  EXPECT_EQ(car.x, car.defx) << "the bus at its start";
  EXPECT_EQ(car.z, car.defz);
  Play(kNothing, 60);
  ASSERT_TRUE(StartRouteRun()) << "the route can be driven from its marker";
  Shot("scenario_loaded_run");
}

}  // namespace
