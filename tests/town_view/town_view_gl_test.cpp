// The town on screen under Xvfb with the generated data: after NEW GAME the bus stands at the screen centre on
// the town's ground, driving moves the picture, the chase camera shows the sky, clouds drift, skid marks,
// the shield and the parked buses of a saved run show, and every frame leaves the matrix stacks as it found them.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/cameras.h"
#include "game/town/terrain.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_view/town_session.h"
#include "ulo/model_ms3d/math.h"

using namespace present_fixture;

namespace {

constexpr int kW = 640, kH = 480;

std::vector<uint8_t> Frame() {
  std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// One in-game frame's picture (the pass is finished afterwards).
std::vector<uint8_t> Picture(const char* shot = nullptr) {
  town_session::PlayFrame();
  std::vector<uint8_t> px = Frame();
  if (shot) Screenshot(shot);
  town_session::EndFrame();
  return px;
}

// Pixels that differ clearly between two pictures in [x0, x1) x [y0, y1), with their centre.
struct Difference {
  int count;
  float cx, cy;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0 = 0, int y0 = 0, int x1 = kW,
                   int y1 = kH) {
  Difference d{0, 0, 0};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (static_cast<size_t>(y) * kW + x) * 3;
      const int diff = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
      if (diff <= 24) continue;
      ++d.count;
      d.cx += static_cast<float>(x);
      d.cy += static_cast<float>(y);
    }
  if (d.count > 0) {
    d.cx /= static_cast<float>(d.count);
    d.cy /= static_cast<float>(d.count);
  }
  return d;
}

// The bus's own pixels: this frame's picture against the same frame with the bus hidden (a blink phase).
Difference BusPixels() {
  const float x = car.x, z = car.z;
  const std::vector<uint8_t> shown = Picture();
  car.x = x;
  car.z = z;
  car.mamigac = true;
  const std::vector<uint8_t> hidden = Picture();
  car.mamigac = false;
  car.x = x;
  car.z = z;
  return Compare(shown, hidden);
}

class TownView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    opened_ = town_session::Open(kW, kH) && town_session::NewGameTown();
    if (opened_) town_session::Play(5);
  }
  static void TearDownTestSuite() {
    if (opened_) town_session::Close();
  }
  void SetUp() override {
    if (!opened_) GTEST_SKIP() << "no generated data or no display";
    town_session::UseCamera(1);
    car.x = car.defx;
    car.z = car.defz;
    car.rotate = defrot;
    car.speed = 0;
    car.mamigac = false;
    car.miga = 0;
    car.leci = false;
    cheat = false;
    clouds = false;
    town_session::Play(3);
  }
  static bool opened_;
};
bool TownView::opened_ = false;

TEST_F(TownView, AfterNewGameTheBusStandsAtTheScreenCentreOnTheTownsGround) {
  const std::vector<uint8_t> px = Picture("town_view_camera1");
  EXPECT_GT(CountNot(0, 0, kW, kH / 2, 0, 0, 0), kW * kH / 2 * 95 / 100);  // the ground under the whole lower half
  EXPECT_GT(CountNot(0, kH / 2, kW, kH, 0, 0, 0), kW * kH / 2 * 95 / 100);
  const Difference bus = BusPixels();
  EXPECT_GT(bus.count, 400);
  EXPECT_NEAR(bus.cx, kW / 2, kW * 0.1f);
  EXPECT_NEAR(bus.cy, kH / 2, kH * 0.15f);
  EXPECT_EQ(ModelviewDepth(), 2);
  EXPECT_EQ(ProjectionDepth(), 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TownView, DrivingChangesThePictureAndTheBusStaysCentred) {
  const std::vector<uint8_t> before = Picture();
  for (int i = 0; i < 40; ++i) {
    car.speed = 0.02f;  // the throttle held
    town_session::Play(1);
  }
  EXPECT_GT(std::hypot(car.x - car.defx, car.z - car.defz), 0.5f);
  car.speed = 0;
  const std::vector<uint8_t> after = Picture("town_view_driven");
  EXPECT_GT(Compare(before, after).count, kW * kH / 10);
  const Difference bus = BusPixels();
  EXPECT_GT(bus.count, 400);
  EXPECT_NEAR(bus.cx, kW / 2, kW * 0.1f);
  EXPECT_NEAR(bus.cy, kH / 2, kH * 0.15f);
}

// The top rows against the same frame with the sky's pictures taken away.
int SkyPixelsInTopRows() {
  const std::vector<uint8_t> with_sky = Picture();
  unsigned int saved[5];
  for (int k = 0; k < 5; ++k) {
    saved[k] = gTexturev[TEX_SKY_UP + k];
    gTexturev[TEX_SKY_UP + k] = 0;
  }
  const std::vector<uint8_t> without = Picture();
  for (int k = 0; k < 5; ++k) gTexturev[TEX_SKY_UP + k] = saved[k];
  return Compare(with_sky, without, 0, kH - 12, kW, kH).count;
}

TEST_F(TownView, TheChaseCameraShowsTheSkyInTheTopRowsAndTheHighCameraOnlyGround) {
  EXPECT_LT(SkyPixelsInTopRows(), kW * 12 * 3 / 10);  // at most the corners past the drawn window
  town_session::UseCamera(2);
  town_session::Play(120);  // the chase camera's yaw closes in on the heading
  EXPECT_EQ(camera, 2);
  EXPECT_GT(SkyPixelsInTopRows(), kW * 12 * 9 / 10);
  Picture("town_view_camera2");
  const Difference bus = BusPixels();
  EXPECT_GT(bus.count, 400);
  EXPECT_NEAR(bus.cx, kW / 2, kW * 0.1f);
}

TEST_F(TownView, CloudShadowsDarkenTheGroundAndDrift) {
  const std::vector<uint8_t> plain = Picture();
  clouds = true;
  // The scroll that puts the most shadow on screen (the shadows cover a part of their picture only).
  float best_scroll = 0;
  int best = -1;
  for (float scroll = 0; scroll < 250; scroll += 12.5f) {
    cloudsare = scroll;
    const int shaded = Compare(plain, Picture()).count;
    if (shaded > best) {
      best = shaded;
      best_scroll = scroll;
    }
  }
  EXPECT_GT(best, 1000);
  cloudsare = best_scroll;
  const std::vector<uint8_t> shaded = Picture("town_view_clouds");
  cloudsare = best_scroll + 20;  // half a minute later
  const std::vector<uint8_t> later = Picture();
  EXPECT_GT(Compare(shaded, later).count, 500);
}

TEST_F(TownView, SkidMarksShowBehindTheBusOnTheRoad) {
  const std::vector<uint8_t> clean = Picture();
  const float h = (car.rotate + narecznym) * 0.0174533f;
  for (int k = 0; k < SLIDE_CAP; ++k) {
    const float back = 0.15f + 0.01f * static_cast<float>(k);
    const float px = car.x + back * std::sin(h), pz = car.z + back * std::cos(h);
    slide[k] = poslizg{px - 0.05f * std::cos(h),
                       pz + 0.05f * std::sin(h),
                       px + 0.05f * std::cos(h),
                       pz - 0.05f * std::sin(h),
                       car.rotate,
                       0.03f};
  }
  const std::vector<uint8_t> marked = Picture("town_view_skids");
  EXPECT_GT(Compare(clean, marked).count, 30);
  for (poslizg& s : slide) s = poslizg{};
}

TEST_F(TownView, TheHiddenModeShowsTheShieldGlowWithoutShieldTime) {
  const std::vector<uint8_t> plain = Picture();
  cheat = true;
  car.force = 0;
  const std::vector<uint8_t> glow = Picture("town_view_shield");
  const Difference d = Compare(plain, glow);
  EXPECT_GT(d.count, 200);
  EXPECT_NEAR(d.cx, kW / 2, kW * 0.15f);
  EXPECT_EQ(car.force, 0.0f);
  cheat = false;
}

TEST_F(TownView, TheCameraTransformsLoadedIntoGlAreTheRulesMatrix) {
  for (int which : {CAMERA_LOW, CAMERA_HIGH, CAMERA_CHASE}) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    const CameraView v = CameraRule(which, SteerKeys{false, false});
    ApplyCameraView(v);
    GLfloat gl[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, gl);
    glPopMatrix();
    Matrix m;
    for (int i = 0; i < v.count; ++i) {
      Matrix t;
      if (v.op[i].translate) {
        const float d[3] = {v.op[i].x, v.op[i].y, v.op[i].z};
        t.setTranslation(d);
      } else {
        float a[3] = {v.op[i].angle * v.op[i].x, v.op[i].angle * v.op[i].y, v.op[i].angle * v.op[i].z};
        t.setRotationDegrees(a);
      }
      m.postMultiply(t);
    }
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(gl[k], m.M[k], 1e-3) << "camera " << which << " element " << k;
  }
}

// A saved run of later buses: they stand parked at the depot; a digit past the six models stays in the table.
TEST_F(TownView, ASavedRunOfLaterBusesLoadsWithTheParkedBuses) {
  const std::string saved = ScratchDir() + "/savegame0.txt";
  std::snprintf(szPathsave, PATH_CAP, "%s", saved.c_str());
  std::snprintf(szPathstats, PATH_CAP, "%s", (ScratchDir() + "/stats0.txt").c_str());
  for (int maxmodel : {5, 9}) {
    car.maxmodel = maxmodel;
    car.model = 0;
    map = 1;
    zapis_stanu();
    car.maxmodel = 0;
    LoadGame();
    ASSERT_FALSE(menu);
    EXPECT_EQ(car.maxmodel, maxmodel);
    // Regression: the first frame after a level load measured the load itself (g_rt about 200 after 3.4 s).
    town_session::PlayFrame();
    EXPECT_LT(g_rt, 20.0f);
    town_session::EndFrame();
    town_session::UseCamera(1);
    car.rotate = defrot;
    town_session::Play(3);
    const std::vector<uint8_t> parked = Picture(maxmodel == 5 ? "town_view_depot" : nullptr);
    car.maxmodel = 0;
    const std::vector<uint8_t> alone = Picture();
    car.maxmodel = maxmodel;
    EXPECT_GT(Compare(parked, alone).count, 300) << maxmodel;
  }
}

}  // namespace
