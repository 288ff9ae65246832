// A whole town played as its routes are driven: town 1's route runs stop by stop with boarding, fares,
// stop time and rewards, then the town complete with its splash and medal, the run and statistics saved and
// town 2 loaded with the bus on its spot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class RouteRun : public SessionSuite<RouteRun> {
 protected:
  static void SetUpTestSuite() { why_not_ = Open(640, 480); }
};

// A score change that is `paid` less what knocks of the traffic against the standing bus cost (50 points each
// at difficulty 1; at most two in one pass).
::testing::AssertionResult PaidLessKnocks(std::int64_t change, std::int64_t paid) {
  const std::int64_t lost = paid - change;
  if (lost >= 0 && lost <= 100 && lost % 50 == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the score changed by " << change << ", " << paid << " were paid";
}

// One stop of a route run, checked: the bus stands still at the stop, the figures it touches board and fly,
// the stop adds its seconds, the riders whose ride ends pay, and at the last stop every rider pays with the
// run's reward.
void DriveStop(int route, int stop, bool last) {
  SCOPED_TRACE("route " + std::to_string(route) + " stop " + std::to_string(stop));
  ASSERT_EQ(ktorybusstop, stop);
  EXPECT_EQ(target.x, static_cast<float>(trasa[route].bstop[stop].x));
  EXPECT_EQ(target.z, static_cast<float>(trasa[route].bstop[stop].z));
  WaitOutKnock();
  const int waiting = WaitingNear(target.x, target.z);
  const Seats seats = SeatsNow();
  const float clock = rampage.time;
  const std::int64_t score = scores;
  const int reached = mamy;
  const StopServed served = ServeStop();
  ASSERT_TRUE(served.reached) << "standing still on the stop reaches it";
  EXPECT_EQ(car.speed, 0.0f);
  EXPECT_EQ(mamy, reached + 1);
  if (waiting > 0 && seats.taken < car.ladownosc) {
    EXPECT_GT(served.boarded, 0) << "a figure the bus touches goes aboard " << car.x << " " << car.z << " " << brakruchu
                                 << " " << car.leci;
    if (!last) {
      EXPECT_GT(FiguresInFlight(), 0) << "and flies aboard";
    }
  }
  if (last) {
    EXPECT_FALSE(rampages) << "the route is done";
    EXPECT_TRUE(odwiez);
    EXPECT_TRUE(rampage_result.success);
    EXPECT_EQ(rampage_result.reward, 12000);
    EXPECT_TRUE(PaidLessKnocks(scores - score, 12000 + FARE * (seats.taken + served.boarded)))
        << "the reward and every fare";
    EXPECT_EQ(SeatsNow().taken, 0) << "every rider got off";
  } else {
    EXPECT_TRUE(rampages);
    EXPECT_NEAR(rampage.time - clock, STOP_BONUS_SECONDS - 1.0f / 60, 1e-3) << "the stop adds its seconds";
    EXPECT_TRUE(PaidLessKnocks(scores - score, FARE * (seats.last_stop + served.one_stop_riders)))
        << "riders whose ride is over pay";
    EXPECT_EQ(SeatsNow().taken, seats.taken - seats.last_stop + served.boarded - served.one_stop_riders);
  }
}

TEST_F(RouteRun, TownOneRouteByRouteThenTownTwo) {
  ASSERT_TRUE(ChooseMenuItem(ITEM_NEW));
  ASSERT_FALSE(menu) << "NEW GAME started town 1";
  ASSERT_EQ(map, 1);
  ASSERT_GT(iletras, 0);
  Play(kNothing, 60);  // the pick-ups come down onto the ground
  EXPECT_FALSE(rampages) << "no run before the marker";
  EXPECT_EQ(CollectSecrets(3), 3);
  EXPECT_EQ(car.secrets, 3);

  const int routes = iletras;
  for (int route = 0; route < routes; ++route) {
    SCOPED_TRACE("route " + std::to_string(route));
    ASSERT_EQ(ktoratrasa, route);
    ASSERT_TRUE(StartRouteRun()) << "the route's marker starts its run";
    EXPECT_EQ(rampage.ile, 20);
    EXPECT_EQ(rampage.score, 12000);
    EXPECT_NEAR(rampage.time, 30 - 1.0f / 60, 1e-3);
    EXPECT_EQ(mamy, 0);
    EXPECT_EQ(car.zadow, 50.0f);
    EXPECT_GT(WaitingNear(target.x, target.z) + FiguresInFlight(), 0) << "figures wait at the first stop";
    const int stops = nailebusstop[route];
    for (int stop = 0; stop < stops; ++stop) DriveStop(route, stop, stop == stops - 1);
    if (HasFatalFailure()) return;
    if (route == 0) {
      // The figures that flew aboard land and are gone.
      PlayUntil(kNothing, 200, [] { return FiguresInFlight() == 0; });
      EXPECT_EQ(FiguresInFlight(), 0) << "every figure in flight landed";
    }
    EXPECT_EQ(car.ilerampagebusik, route + 1);
  }

  EXPECT_EQ(splashscreen, 295.0f) << "town complete (its first frame ran)";
  EXPECT_EQ(jakisplash, 3);
  EXPECT_EQ(car.medal1, 2) << "three secrets found";
  Play(kNothing, 45);
  EXPECT_EQ(splashscreen, 100.0f) << "the splash waits at 100";
  EXPECT_EQ(map, 1);
  Shot("scenario_town1_complete");
  EXPECT_GT(LitPixels(), width * height / 2);

  Tap(SDLK_SPACE);
  ASSERT_EQ(map, 2) << "Space loads the next town";
  EXPECT_FALSE(menu);
  EXPECT_EQ(splashscreen, 0.0f);
  const int spot = DepotSpotOf(car.model);
  EXPECT_NEAR(car.x, qcx[spot], 0.05f) << "the bus on its spot";
  EXPECT_NEAR(car.z, qcz[spot], 0.05f);
  EXPECT_EQ(car.secrets, 0);
  EXPECT_EQ(ktoratrasa, 0);
  const std::vector<std::string> run = SavedRun();
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[12 - 1], "002") << "town 1's medal";
  EXPECT_EQ(run[24 - 1], "000") << "bus model";
  EXPECT_EQ(run[26 - 1], "2") << "LOAD GAME resumes at town 2";
  EXPECT_EQ(run[20 - 1], "004") << "four route runs completed";
  // The last route's reward and fares are paid at its last stop, and the splash halts the score display:
  // the run is saved with the score itself, not the display still counting up to it.
  char score[16];
  std::snprintf(score, sizeof score, "%08lld", static_cast<long long>(scores));
  EXPECT_EQ(run[23 - 1], score) << "the score earned in town 1";
  const std::vector<std::string> stats = SavedStats();
  EXPECT_EQ(stats.size(), 9u);
  Play(kNothing, 3);
  Shot("scenario_town2_start");
  EXPECT_GT(LitPixels(), width * height / 4);
}

}  // namespace
