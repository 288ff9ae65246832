// The mission steps in generated town 1 under Xvfb: the route run started at its marker with the beam and
// the arrow on screen, a rail-gun shot's lines, clean matrix depths and GL errors after every step, and the
// 2D matrices kept through a time-out.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/crash.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/town/weapons.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_missions/gl_town.h"

using namespace mission_gl;

namespace {

class MissionsGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { why_not = OpenTownOne(800, 600); }
  void SetUp() override {
    if (!why_not.empty()) GTEST_SKIP() << why_not;
  }
  static std::string why_not;
};
std::string MissionsGl::why_not;

// The target's beam: dim additive yellow, red and green alike, blue well below them.
bool Yellowish(const unsigned char p[4]) {
  return p[0] > 25 && p[1] > 25 && std::abs(p[0] - p[1]) < 30 && p[2] * 3 < p[0] * 2;
}
// The arrow near the bus: green with little red, no blue.
bool Greenish(const unsigned char p[4]) { return p[1] > 90 && p[1] > p[0] + 40 && p[2] < 40; }
// The rail gun's lines: every channel at least half bright.
bool Bright(const unsigned char p[4]) { return p[0] > 110 && p[1] > 110 && p[2] > 110; }

TEST_F(MissionsGl, TheRouteRunStartsAtItsMarkerWithTheBeamAndTheArrow) {
  ASSERT_GT(iletras, 0);
  ASSERT_EQ(znajdka[0].rodzaj, PICKUP_ROUTE_MARKER);
  ktoratrasa = 0;
  RestartRoute();  // the target on route 0's stop 0, the passengers seeded
  znajdka[0].y = 0;
  car.x = znajdka[0].x;
  car.z = znajdka[0].z;
  car.rotate = 450;
  car.speed = 0;
  rampages = false;
  const float mx = (car.x + target.x) * 0.5f, mz = (car.z + target.z) * 0.5f;

  StepCheck check = MissionFrame(mx, mz);
  EXPECT_EQ(check.fault, "");
  ASSERT_TRUE(rampages) << "the bus on route 0's marker starts the run";
  EXPECT_EQ(rampage.czego, RAMPAGE_ROUTE);
  EXPECT_EQ(wywaltekst, RAMPAGE_ROUTE);
  EndFrame();
  car.x += 1.5f;  // off the stop: no arrival while the pictures are taken
  for (int frame = 0; frame < 4; ++frame) {
    check = MissionFrame(mx, mz);
    EXPECT_EQ(check.fault, "") << "frame " << frame;
    if (frame < 3) EndFrame();
  }
  EXPECT_NE(present_fixture::CountNot(0, 0, width, height, 0, 0, 0), 0);
  const std::string shot = present_fixture::Screenshot("missions_route_run");
  EXPECT_GT(CountAround(target.x, 2, target.z, 8, Yellowish), 20) << shot;
  const ArrowAim aim = AimArrow();
  ASSERT_TRUE(aim.shown);
  EXPECT_GT(CountAround(aim.x, 0, aim.z, 10, Greenish), 8) << shot;
  EndFrame();
  rampages = false;
}

TEST_F(MissionsGl, ARailGunShotDrawsItsLines) {
  car.czyrail = true;
  car.rail = 5;
  bron = WEAPON_RAIL;
  katbroni = 270;  // toward +x
  runa = runb = pars = 0;
  const float far_x = car.x + 4;
  StepCheck check = MissionFrame(car.x + 2, car.z);
  EXPECT_EQ(check.fault, "");
  const int before = CountAround(far_x, 0.12f, car.z, 6, Bright);
  EndFrame();
  strzal = true;
  check = MissionFrame(car.x + 2, car.z);
  EXPECT_EQ(check.fault, "");
  EXPECT_EQ(car.rail, 4);
  const std::string shot = present_fixture::Screenshot("missions_rail_gun");
  EXPECT_GT(CountAround(far_x, 0.12f, car.z, 6, Bright), before + 10) << shot;
  EndFrame();
}

// The time-out used to call gluPerspective in the 2D part, multiplying the screen matrix for the rest of the
// frame; now the next frame head loads the crash camera's field of view.
TEST_F(MissionsGl, ATimeOutKeepsTheScreenMatricesAndTheNextFrameHeadTurnsTheView) {
  defpersp = 55;
  rampages = false;
  StartRampage(RAMPAGE_TREES);
  rampage.time = 0.0001f;
  const StepCheck check = MissionFrame(car.x, car.z);
  EXPECT_EQ(check.fault, "");
  EXPECT_FALSE(rampages);
  EXPECT_EQ(defpersp, TIMEOUT_FOV);
  EndFrame();
  FrameHead();
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_NEAR(projection[5], 1 / std::tan(20 * 3.14159265 / 180), 1e-3) << "a 40 degree view";
  defpersp = 55;
}

TEST_F(MissionsGl, AWholeInGameFrameKeepsItsMatrixDepths) {
  const int modelview = present_fixture::ModelviewDepth(), projection = present_fixture::ProjectionDepth();
  glGetError();
  FrameHead();
  InGameFrame();
  EXPECT_EQ(present_fixture::ModelviewDepth(), modelview);
  EXPECT_EQ(present_fixture::ProjectionDepth(), projection);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EndFrame();
}

}  // namespace
