// The three cameras and the view window as rules: distances, the heading wrap, the follow, the pitch, the swing,
// the view each camera's transforms make of the bus, the window's cells and the cloud scroll.
#include <gtest/gtest.h>

#include <cmath>

#include "game/present/shared.h"
#include "game/town/cameras.h"
#include "game/town/terrain.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"
#include "ulo/model_ms3d/math.h"

namespace {

constexpr float kGrts[2] = {1, 300};  // a steady frame and a frame measured across a long stall

void CameraWorld(float g) {
  town_test::ClearWorld(30, 10, 10);
  g_rt = g;
  car.rotate = 450;
  obrazrot = 450;
  cam = kam{};
  cam.srot = -90;
  camyyy = 0;
  kameray = -0.5f;
  kamerayzmiana = 90;
  skretdolkamera = 0;
}

TEST(CameraHigh, StandsTwoMinusFourZoomFromTheBusAtHeightThree) {
  const struct { float zoom, distance; } cases[] = {{0, 2}, {0.25f, 1}, {-0.15f, 2.6f}};
  for (float g : kGrts)
    for (const auto& c : cases) {
      CameraWorld(g);
      cam.zoom = c.zoom;
      CameraHigh(SteerKeys{false, false});
      EXPECT_NEAR(std::hypot(xxxtrans - car.x, zzztrans - car.z), c.distance, 1e-4) << "zoom " << c.zoom;
      EXPECT_EQ(ytrans, -3.0f);
      EXPECT_EQ(obrazrot, 450.0f);
      EXPECT_EQ(maprot, 270.0f);
      EXPECT_NEAR(cam.y, 1.7f - 5 * c.zoom, 1e-6);
      EXPECT_EQ(cam.x, -xxxtrans);
    }
}

TEST(HeadingWrap, LowersOrRaisesBy360WithTheAnglesEachCameraCarries) {
  struct Case {
    int camera;
    float rotate, rotate_after;
    bool moves_trailer;
  } cases[] = {
      {CAMERA_LOW, 821, 461, false}, {CAMERA_HIGH, 821, 461, true}, {CAMERA_CHASE, 821, 461, true},
      {CAMERA_LOW, 99, 459, false},  {CAMERA_HIGH, 99, 459, true},  {CAMERA_CHASE, 99, 459, true},
      {CAMERA_HIGH, 820, 820, true},
  };
  for (float g : kGrts)
    for (const Case& c : cases) {
      CameraWorld(g);
      car.rotate = c.rotate;
      car.katnacz = c.rotate + 10;
      katbroni = c.rotate - 10;
      obrazrot = c.rotate;
      CameraRule(c.camera, SteerKeys{false, false});
      const float step = c.rotate_after - c.rotate;
      SCOPED_TRACE(testing::Message() << "camera " << c.camera << " heading " << c.rotate);
      EXPECT_EQ(car.rotate, c.rotate_after);
      EXPECT_EQ(katbroni, c.rotate - 10 + step);
      EXPECT_EQ(car.katnacz, c.rotate + 10 + (c.moves_trailer ? step : 0));
      if (c.camera == CAMERA_LOW) {
        EXPECT_EQ(obrazrot, c.rotate);  // camera 0 leaves the yaw where it was
      }
      if (c.camera == CAMERA_CHASE) {
        EXPECT_EQ(obrazrot, c.rotate_after);
      }
    }
}

TEST(CameraChase, FollowsTheHeadingFastPastTenDegreesAndNeverPastIt) {
  const struct {
    float behind, g, turned;
  } cases[] = {
      {10.5f, 1, 0.9f},    {10, 1, 0.2f}, {-10.5f, 1, -0.9f}, {0.1f, 1, 0.1f},  // a small gap closes, no overshoot
      {10.5f, 300, 10.5f}, {10, 300, 10}, {200, 1, 120},                        // 80 degrees at most behind
  };
  for (const auto& c : cases) {
    CameraWorld(c.g);
    car.rotate = 500;
    obrazrot = 500 - c.behind;
    CameraChase();
    EXPECT_NEAR(obrazrot - (500 - c.behind), c.turned, 1e-4) << "gap " << c.behind << " g_rt " << c.g;
    EXPECT_EQ(maprot, -obrazrot);
  }
}

TEST(CameraChase, PitchIsClampedTo65Through83ThenTurnedDownBy50) {
  const struct { float base, steer, pitch; } cases[] = {{90, 90, 83}, {90, 0, 80}, {0, 0, 65}, {80, 2, 72}};
  for (const auto& c : cases) {
    CameraWorld(1);
    kamerayzmiana = c.base;
    skretdolkamera = c.steer;
    const CameraView v = CameraChase();
    ASSERT_EQ(v.count, 4);
    EXPECT_EQ(v.op[0].angle, c.pitch);
    EXPECT_EQ(v.op[0].x, 1.0f);
    EXPECT_EQ(v.op[1].angle, -50.0f);
    EXPECT_TRUE(v.op[3].translate);
    EXPECT_EQ(ytrans, kameray - 0.8f);
  }
}

TEST(CameraHigh, SwingFollowsTheSteeringWithTheSquareOfTheFrameFactorAndHoldsItsRange) {
  struct Case {
    float g, rotate, speed;
    SteerKeys keys;
    float srot, zmian;  // after one frame
  } cases[] = {
      {1, 400, 0.02f, {true, true}, -90, 2},  // both keys: no swing, the rate rises by 1 g_rt
      {1, 400, 0.02f, {false, true}, -89.98f, 1.5f},
      {1, 300, 0.02f, {false, true}, -90.02f, 1.5f},  // outside the heading test the swing turns the other way
      {1, 400, 0.02f, {true, false}, -90.02f, 1.5f},
      {300, 400, 0.02f, {false, true}, -80, 4},  // 0.02 x 300 x 1 x 300 swings to the clamp; the rate caps at 4
      {300, 400, 0.02f, {true, false}, -100, 4},
      {1, 400, 0.02f, {false, false}, -90, 0},  // no key: the rate drops to 0 at once
  };
  for (const Case& c : cases) {
    CameraWorld(c.g);
    car.rotate = c.rotate;
    car.speed = c.speed;
    cam.zmian = 1;
    CameraHigh(c.keys);
    SCOPED_TRACE(testing::Message() << "g_rt " << c.g << " heading " << c.rotate << " keys " << c.keys.left
                                    << c.keys.right);
    EXPECT_NEAR(cam.srot, c.srot, 1e-3);
    EXPECT_NEAR(cam.zmian, c.zmian, 1e-5);
  }
}

TEST(CameraHigh, SwingReturnsTowardTheBusWithoutSteeringAndNoSwingWhileASplashShows) {
  for (float g : kGrts) {
    CameraWorld(g);
    cam.srot = -99;
    CameraHigh(SteerKeys{false, false});
    EXPECT_NEAR(cam.srot, g == 1 ? -98.9f : -90.0f, 1e-3) << g;  // never past the bus's direction (-90)
  }
  CameraWorld(1);
  splashscreen = 100;
  car.speed = 0.02f;
  cam.zmian = 1;
  CameraHigh(SteerKeys{false, true});
  EXPECT_EQ(cam.srot, -90.0f);
  EXPECT_EQ(cam.zmian, 1.0f);
}

// The engine's matrix of a camera's transforms, as glRotatef and glTranslatef build it.
Matrix ViewMatrix(const CameraView& v) {
  Matrix m;
  for (int i = 0; i < v.count; ++i) {
    Matrix t;
    const ViewOp& o = v.op[i];
    if (o.translate) {
      const float d[3] = {o.x, o.y, o.z};
      t.setTranslation(d);
    } else {
      float a[3] = {o.angle * o.x, o.angle * o.y, o.angle * o.z};
      t.setRotationDegrees(a);
    }
    m.postMultiply(t);
  }
  return m;
}

TEST(Cameras, EveryCameraPutsTheBusAheadOfTheEyeInsideItsView) {
  struct Case {
    int camera;
    float fov, zoom;
  } cases[] = {{CAMERA_LOW, 40, 0},       {CAMERA_HIGH, 55, 0},      {CAMERA_HIGH, 55, 0.25f},
               {CAMERA_HIGH, 55, -0.15f}, {CAMERA_CHASE, 70, -0.4f}, {CAMERA_CHASE, 70, -0.7f}};
  for (float g : kGrts)
    for (const Case& c : cases)
      for (float heading : {100.0f, 235.0f, 450.0f, 700.0f})
        for (int frame = 0; frame < 3; ++frame) {  // camera 1 turns the yaw to 450 in its first frame
          if (frame == 0) {
            CameraWorld(g);
            car.x = 20.5f;
            car.z = 7.25f;
            car.rotate = obrazrot = heading;
            cam.zoom = c.zoom;
            skretdolkamera = 10;
          }
          const Matrix m = ViewMatrix(CameraRule(c.camera, SteerKeys{false, false}));
          // Camera 1 stands on the side of the yaw it found and turns it to 450 for the frames after.
          if (c.camera == CAMERA_HIGH && frame == 0) continue;
          const float* e = m.M;
          const float x = e[0] * car.x + e[4] * car.y + e[8] * car.z + e[12];
          const float y = e[1] * car.x + e[5] * car.y + e[9] * car.z + e[13];
          const float z = e[2] * car.x + e[6] * car.y + e[10] * car.z + e[14];
          const float half = std::tan(c.fov * 0.5f * 0.0174533f);
          SCOPED_TRACE(testing::Message() << "camera " << c.camera << " zoom " << c.zoom << " heading " << heading
                                          << " frame " << frame << " g_rt " << g);
          ASSERT_LT(z, -0.5f);
          EXPECT_LT(std::fabs(x), -z * half * 4 / 3);
          EXPECT_LT(std::fabs(y), -z * half);
          // the published eye is where the transforms put the eye (at 0.2, 3 and 0.8 - kameray above the ground)
          const float eye_y = c.camera == CAMERA_LOW ? 0.2f : (c.camera == CAMERA_HIGH ? 3.0f : 0.8f - kameray);
          for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(e[k] * xxxtrans + e[4 + k] * eye_y + e[8 + k] * zzztrans + e[12 + k], 0, 2e-3) << k;
        }
}

TEST(ViewWindow, TruncatesTowardZeroAndNarrowsTowardPlusXExceptInTheChaseCamera) {
  const int reach[4] = {6, 4, 6, 8};
  const ViewWindow w = ViewWindowAround(2.5f, 10.7f, reach);
  EXPECT_EQ(w.x0, -3);  // -3.5 truncated toward zero
  EXPECT_EQ(w.x1, 6);
  EXPECT_EQ(w.z0, 4);
  EXPECT_EQ(w.z1, 18);

  const ViewWindow box{0, 10, 0, 12};
  const struct {
    int x;
    bool full;
    int from, to;
  } rows[] = {{0, false, 0, 12}, {2, false, 0, 12}, {3, false, 1, 11}, {9, false, 3, 9}, {9, true, 0, 12}};
  for (const auto& r : rows) {
    const RowSpan s = WindowRows(box, r.x, r.full);
    EXPECT_EQ(s.from, r.from) << r.x;
    EXPECT_EQ(s.to, r.to) << r.x;
  }
  EXPECT_EQ(ClampWindow(ViewWindow{-3, 75, 0, 40}, 30).x0, 1);
  EXPECT_EQ(ClampWindow(ViewWindow{-3, 75, 0, 40}, 30).x1, 29);
}

TEST(GroundCell, BorderCellsRepeatTheEdgeOfThePictureWithTheInset) {
  const float e = 0.00015625f, n = 64;
  for (int x = -3; x <= 0; ++x) {
    const CellTexture t = GroundCellTexture(x, 10, 30);
    EXPECT_FLOAT_EQ(t.u2, 0 + e) << x;
    EXPECT_FLOAT_EQ(t.u, 1 / n - e) << x;
    EXPECT_FLOAT_EQ(t.v2, 10 / n + e) << x;
  }
  const CellTexture inner = GroundCellTexture(5, 7, 30);
  EXPECT_FLOAT_EQ(inner.u, 6 / n);
  EXPECT_FLOAT_EQ(inner.u2, 5 / n);
  EXPECT_FLOAT_EQ(inner.v, 8 / n);
  EXPECT_FLOAT_EQ(inner.v2, 7 / n);
  EXPECT_FLOAT_EQ(GroundCellTexture(63, 5, 64).u, 1 - e);
  EXPECT_FLOAT_EQ(GroundCellTexture(63, 5, 64).u2, 63 / n + e);
}

// Regression: a town 70 cells wide read the 64-cell picture past its right and bottom edges.
TEST(GroundCell, ATownWiderThanThePictureStaysInsideIt) {
  for (int side : {64, 70})
    for (int x = -5; x <= 75; ++x)
      for (int z : {-2, 0, 33, 63, 64, 66, 69, 70, 80}) {
        const CellTexture t = GroundCellTexture(x, z, side);
        ASSERT_GE(t.u2, 0.0f);
        ASSERT_LE(t.u, 1.0f) << "side " << side << " x " << x;
        ASSERT_LE(t.v, 1.0f) << "side " << side << " z " << z;
        ASSERT_LT(t.u2, t.u);
      }
  EXPECT_FLOAT_EQ(GroundCellTexture(66, 20, 70).u, 1.0f);  // inner cell past the picture: its last column
}

TEST(Clouds, ScrollWrapsPast250InTheSameFrameAndDriftsAlongX) {
  EXPECT_EQ(AdvanceClouds(249.999f, 1), 0.0f);
  EXPECT_NEAR(AdvanceClouds(100, 1), 100.01f, 1e-4);
  EXPECT_EQ(AdvanceClouds(249, 300), 0.0f);
  EXPECT_NEAR(AdvanceClouds(0, 300), 3.0f, 1e-5);
  const CellTexture c = CloudCellTexture(-4, 7, 30, 50);
  EXPECT_NEAR(c.u, -3 * 0.03f + 0.5f, 1e-6);
  EXPECT_NEAR(c.u2, -4 * 0.03f + 0.5f, 1e-6);
  EXPECT_NEAR(c.v, 8 * 0.03f, 1e-6);
  EXPECT_NEAR(c.v2, 7 * 0.03f, 1e-6);
}

}  // namespace
