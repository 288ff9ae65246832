// Off the map: the bus driven past the town's edge, and past a corner where it overshoots only one side, is
// stopped and put back, then respawns at the depot; a route run that leaves the map fails and restarts.
#include <gtest/gtest.h>

#include <string>

#include "game/play/frame_state.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/rampage.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class OffMap : public SessionSuite<OffMap> {
 protected:
  static void SetUpTestSuite() {
    why_not_ = StartNewGame(320, 240);  // the noise draws points by the screen's width
  }
};

// How far the bus lies beyond the town's square on each side (0 inside it).
float Beyond(float v) {
  const float side = static_cast<float>(MAXPOLE);
  return v < 0 ? -v : (v > side ? v - side : 0);
}

// Throttle held from (x, z) along `heading` until the bus is sent back; checks the return and the respawn.
void DriveOutAndBack(float x, float z, float heading, const char* shot) {
  WaitOutKnock();
  PlaceBus(x, z, heading);
  car.speed = 0;
  Play(Hold({SDLK_UP}), 1);
  EXPECT_EQ(dopowrotu, 0.0f) << "beyond the edge but not yet too far: the bus keeps going";
  Play(Hold({SDLK_UP}), 10);
  Shot(shot);
  EXPECT_GT(LitPixels(), width * height / 3) << "the static noise over the town";
  float last_x = car.x, last_z = car.z;
  const int frames = PlayUntil(Hold({SDLK_UP}), 400, [&] {
    if (dopowrotu > 0) return true;
    last_x = car.x;
    last_z = car.z;
    return false;
  });
  ASSERT_GT(dopowrotu, 0.0f) << "sent back within " << frames << " frames";
  EXPECT_EQ(car.speed, 0.0f) << "stopped";
  EXPECT_EQ(car.x, last_x) << "back where the frame began";
  EXPECT_EQ(car.z, last_z);
  EXPECT_LE(Beyond(car.x), 6.0f);
  EXPECT_LE(Beyond(car.z), 6.0f);
  Play(Hold({SDLK_UP}), 5);
  EXPECT_EQ(car.x, last_x) << "it stands until the respawn";
  PlayUntil(kNothing, 200, [] { return dopowrotu == 0; });
  const int spot = DepotSpotOf(car.model);
  EXPECT_NEAR(car.x, qcx[spot], 0.05f) << "respawned at the depot";
  EXPECT_NEAR(car.z, qcz[spot], 0.05f);
  EXPECT_EQ(car.damage, 100.0f);
}

TEST_F(OffMap, PastTheWestEdge) {
  const float heading_west = 90;  // forward is -x
  DriveOutAndBack(-5.8f, 30, heading_west, "scenario_off_map_west");
}

TEST_F(OffMap, PastACornerOvershootingOnlyTheNorthSide) {
  // One cell beyond the east side and farther and farther beyond the north side: the return takes the
  // larger overshoot, not the last side tested.
  const float heading_north = 0;  // forward is -z
  DriveOutAndBack(static_cast<float>(MAXPOLE) + 1, -5.8f, heading_north, "scenario_off_map_corner");
}

TEST_F(OffMap, ARouteRunThatLeavesTheMapFails) {
  ASSERT_TRUE(StartRouteRun());
  const std::int64_t score = scores;
  const float heading_east = 270;  // forward is +x
  PlaceBus(static_cast<float>(MAXPOLE) + 5.8f, car.z, heading_east);
  car.speed = 0;
  PlayUntil(Hold({SDLK_UP}), 400, [] { return dopowrotu > 0; });
  ASSERT_GT(dopowrotu, 0.0f);
  EXPECT_FALSE(rampages) << "the run failed";
  EXPECT_FALSE(rampage_result.success);
  EXPECT_EQ(scores, score > 500 ? score - 500 : 0);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(SeatsNow().taken, 0);
  EXPECT_GT(WaitingNear(target.x, target.z), 0) << "figures wait at the first stop again";
  PlayUntil(kNothing, 200, [] { return dopowrotu == 0; });
}

}  // namespace
