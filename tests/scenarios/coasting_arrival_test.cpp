// The arrival as it is driven: the bus rolls up to the route's first stop on the throttle, coasts on its
// rolling friction past the arrival's reach without arriving, and the brake brings it to rest at exactly
// speed 0, which reaches the stop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class CoastingArrival : public SessionSuite<CoastingArrival> {
 protected:
  static void SetUpTestSuite() { why_not_ = Open(640, 480); }
};

float ToTarget() { return std::hypot(car.x - target.x, car.z - target.z); }

TEST_F(CoastingArrival, ThrottleCoastAndBrakeToRestOnTheStop) {
  ASSERT_TRUE(ChooseMenuItem(ITEM_NEW));
  ASSERT_FALSE(menu);
  Play(kNothing, 60);  // the pick-ups come down onto the ground
  ASSERT_TRUE(StartRouteRun());
  WaitOutKnock();
  ASSERT_EQ(ktorybusstop, 0);

  // 0.7 short of the stop on the line from the route's marker, facing the stop.
  const found& marker = znajdka[ktoratrasa];
  const float d = std::hypot(marker.x - target.x, marker.z - target.z);
  ASSERT_GT(d, 0.5f);
  const float x = target.x + 0.7f * (marker.x - target.x) / d, z = target.z + 0.7f * (marker.z - target.z) / d;
  PlaceBus(x, z, HeadingToward(x, z, target.x, target.z));
  car.speed = 0;

  Play(Hold({SDLK_UP}), 40);
  EXPECT_GT(car.speed, 0.0f);
  EXPECT_LT(ToTarget(), 0.5f) << "within reach, still rolling";
  EXPECT_EQ(ktorybusstop, 0) << "no arrival while the bus moves";
  const float rolling = car.speed;
  Play(kNothing, 10);
  EXPECT_LT(car.speed, rolling) << "the rolling friction slows it";
  EXPECT_GT(car.speed, 0.0f);
  EXPECT_EQ(ktorybusstop, 0) << "no arrival while it coasts";

  // The brake takes the speed to exactly 0 (the frame's friction stops there too), and the stop is reached in
  // the frame the bus comes to rest.
  const int frames = PlayUntil(Hold({SDLK_DOWN}), 30, [] { return car.speed <= 0; });
  EXPECT_EQ(car.speed, 0.0f) << "at rest after " << frames << " frames of braking, not reversing";
  EXPECT_EQ(ktorybusstop, 1) << "standing on the stop reaches it";
  EXPECT_EQ(mamy, 1);
  EXPECT_EQ(target.x, static_cast<float>(trasa[ktoratrasa].bstop[1].x)) << "the next stop is the target now";
  EXPECT_EQ(target.z, static_cast<float>(trasa[ktoratrasa].bstop[1].z));
}

}  // namespace
