// A wreck in the middle of a route run: the bus, standing against a parked depot bus, takes hit after hit
// until its damage runs out; the crash view, the failed run restarted at its first stop, and the respawn at
// the depot with full damage and blinking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/rampage.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class Wreck : public SessionSuite<Wreck> {
 protected:
  static void SetUpTestSuite() { why_not_ = Open(640, 480); }
};

// A run saved in town 1 with the second bus unlocked, so the first stands parked at the depot; 20000 points.
const std::vector<std::string> kSecondBus = {"03",  "10",  "10",       "100", "100", "100", "1",   "1",   "0",   "0",
                                             "0",   "000", "000",      "000", "000", "000", "000", "000", "000", "000",
                                             "000", "000", "00020000", "000", "005", "1",   "1",   "0"};

TEST_F(Wreck, RepeatedHitsWreckTheBusTheRouteRestartsAndTheBusComesBackAtTheDepot) {
  WriteSavedRun(kSecondBus);
  czystan = sprawdz_stan() != 0;
  ASSERT_TRUE(ChooseMenuItem(ITEM_LOAD));
  ASSERT_FALSE(menu);
  ASSERT_EQ(car.maxmodel, 1);
  ASSERT_EQ(car.model, 0);
  Play(kNothing, 60);  // the pick-ups come down onto the ground

  ASSERT_TRUE(StartRouteRun());
  WaitOutKnock();
  ASSERT_TRUE(ServeStop().reached);
  ASSERT_EQ(ktorybusstop, 1);
  const std::int64_t score = scores;

  // Against the parked bus of model 1: every hit costs 20, and the bus is put back against it.
  PlaceBus(qcx[1], qcz[1], defrot);
  car.speed = 0;
  std::vector<float> damage{car.damage};
  const int frames = PlayUntil(kNothing, 400, [&damage] {
    if (car.damage < damage.back()) damage.push_back(car.damage);
    return dopowrotu > 0;
  });
  ASSERT_GT(dopowrotu, 0) << "wrecked within " << frames << " frames";
  ASSERT_GE(damage.size(), 6u) << "hit after hit";
  for (size_t k = 1; k < damage.size(); ++k) EXPECT_LE(damage[k], damage[k - 1] - 20) << "hit " << k;
  EXPECT_LT(car.damage, 0.0f);

  EXPECT_EQ(camera, 0) << "the crash view";
  EXPECT_EQ(defpersp, 40);
  EXPECT_GT(innakamera, 95.0f);
  EXPECT_TRUE(car.leci) << "the wreck flies";
  EXPECT_FALSE(rampages) << "the route run failed";
  EXPECT_FALSE(rampage_result.success);
  EXPECT_EQ(ktorybusstop, 0) << "the route starts again";
  EXPECT_EQ(target.x, static_cast<float>(trasa[ktoratrasa].bstop[0].x));
  EXPECT_EQ(target.z, static_cast<float>(trasa[ktoratrasa].bstop[0].z));
  EXPECT_EQ(SeatsNow().taken, 0);
  EXPECT_LE(scores, score - 500) << "the failed run's penalty";
  Play(kNothing, 10);
  Shot("scenario_wreck_crash_view");
  EXPECT_GT(LitPixels(), width * height / 2);

  PlayUntil(kNothing, 200, [] { return dopowrotu == 0; });
  ASSERT_EQ(dopowrotu, 0.0f) << "the respawn";
  EXPECT_EQ(car.damage, 100.0f);
  EXPECT_GT(car.miga, 0.0f) << "blinking";
  EXPECT_EQ(car.zadow, 50.0f);
  const int spot = DepotSpotOf(car.model);
  EXPECT_NEAR(car.x, qcx[spot], 0.05f) << "at the depot";
  EXPECT_NEAR(car.z, qcz[spot], 0.05f);
  EXPECT_FALSE(znajdka[ktoratrasa].zebrana) << "the route's marker starts it again";
  PlayUntil(kNothing, 200, [] { return innakamera == 0 && !car.leci; });
  EXPECT_EQ(camera, defcam) << "the player's camera back";
}

}  // namespace
