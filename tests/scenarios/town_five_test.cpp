// The end of the game: a saved run at town 5 loaded through LOAD GAME, its routes driven to the last stop, and
// the splash's key opening the credits page with the cup the five medals earned; the saved run then holds
// town 1 and the finished game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class TownFive : public SessionSuite<TownFive> {
 protected:
  static void SetUpTestSuite() { why_not_ = Open(640, 480); }
};

// A run saved at the start of town 5 with gold medals for towns 1 to 4 and 50000 points.
const std::vector<std::string> kAtTownFive = {
    "03",       "10",  "10",  "100", "100", "100", "1", "1", "0", "0", "0",  // ammunition, damage, nitro, weapons
    "003",      "003", "003", "003", "000",                                  // medals of towns 1..5
    "000",      "000", "000", "016", "000", "000",                           // completed rampages
    "00050000", "000", "005", "5",   "0",   "0"};                            // score, bus, mines, town, best bus, done

TEST_F(TownFive, LastRouteOfTownFiveEndsOnTheCreditsWithTheGoldCup) {
  WriteSavedRun(kAtTownFive);
  czystan = sprawdz_stan() != 0;
  ASSERT_TRUE(czystan) << "the menu offers LOAD GAME";
  ASSERT_TRUE(ChooseMenuItem(ITEM_LOAD));
  ASSERT_FALSE(menu) << "LOAD GAME started the saved town";
  ASSERT_EQ(map, 5);
  EXPECT_EQ(scores, 50000);
  EXPECT_EQ(car.medal4, 3);
  Play(kNothing, 60);  // the pick-ups come down onto the ground
  EXPECT_EQ(CollectSecrets(5), 5) << "every secret of town 5";

  const int routes = iletras;
  ASSERT_GT(routes, 0);
  for (int route = 0; route < routes; ++route) {
    SCOPED_TRACE("route " + std::to_string(route));
    ASSERT_TRUE(DriveWholeRoute());
  }
  EXPECT_EQ(car.medal5, 3) << "five secrets";
  EXPECT_GT(splashscreen, 0.0f);
  Play(kNothing, 45);
  Shot("scenario_town5_complete");

  Tap(SDLK_SPACE);
  EXPECT_TRUE(menu) << "the game has ended";
  EXPECT_EQ(options, 3) << "on the credits page";
  EXPECT_EQ(puchar, 15) << "five gold medals";
  EXPECT_EQ(map, 1);
  EXPECT_TRUE(car.koniec);
  const std::vector<std::string> run = SavedRun();
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[26 - 1], "1") << "the finished run starts again at town 1";
  EXPECT_EQ(run[28 - 1], "1") << "the game is finished";
  EXPECT_EQ(run[16 - 1], "003") << "town 5's medal";
  EXPECT_EQ(run[20 - 1], "020") << "four more route runs";

  Play(kNothing, 120);  // the credits rise
  EXPECT_GT(yautorow, 0.0f);
  EXPECT_EQ(options, 3);
  Shot("scenario_credits_cup");
  EXPECT_GT(LitPixels(), width * height / 2);
}

}  // namespace
