// The living town drawn under Xvfb with town 1's generated models, from a fixed camera over a fixture town:
// a building, a tree, a lamp and a car each show in their screen region; a rammed tree's region empties as it
// falls; a collapsed building shows its site; a building between the camera-1 eye and the bus fades; the
// gunfire wreck's field of view lands on the projection matrix; the GL state and matrix depths left behind.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/present/loading.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/town/buildings.h"
#include "game/town/cameras.h"
#include "game/town/combat.h"
#include "game/town/street.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_support/world_fixture.h"

using namespace present_fixture;

namespace {

constexpr int kW = 400, kH = 300;

class LivingTownGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = DataDir();
    if (data_.empty() || chdir(data_.c_str()) != 0) return;
    opened_ = OpenGameWindow(kW, kH);
    if (!opened_) return;
    OpenSoundAndLoadingScreen();
    loading(1);
  }
  void SetUp() override {
    if (data_.empty()) GTEST_SKIP() << "no generated data (MAROVEL_DATA)";
    if (!opened_) GTEST_SKIP() << "no display";
    town_test::ClearWorld(9, 4.5f, 4.5f);
    camera = 0;
    for (int& r : seetable) r = 6;
    terrain_window = ViewWindowAround(car.x, car.z, seetable);
    SetViewWindow(ClampWindow(terrain_window, MAXPOLE));
    fog = false;
    cell = true;
  }

  // The fixed camera: from above the south edge of the fixture, looking down at its middle.
  static void LookDown() {
    glViewport(0, 0, kW, kH);
    LookDownMatrices();
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Pixel(0, 0, background_);
  }

  // The frame's steps of this module, in frame order, under the fixed camera.
  static void Frame() {
    LookDown();
    StepDebrisBushes();
    StepTrees();
    StepLamps();
    StepNearCars();
    StepTrafficPairs();
    StepTrafficCombat();
    StepTrafficNearBus();
    StepStopSigns();
    StepRegrowth();
    StepBuildings();
    StepPoliceBeacons();
  }

  // Pixels other than the background in a box of half side `half` pixels around the world point.
  static int Filled(float x, float y, float z, int half) {
    int cx = 0, cy = 0;
    OnScreen(x, y, z, &cx, &cy);
    return CountNot(cx - half, cy - half, cx + half, cy + half, background_[0], background_[1], background_[2]);
  }
  // The window pixel of a world point under the current matrices.
  static void OnScreen(float x, float y, float z, int* sx, int* sy) {
    GLdouble mv[16], pr[16], wx, wy, wz;
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
    *sx = static_cast<int>(wx);
    *sy = static_cast<int>(wy);
  }
  // The RGB bytes of a box around the world point, for comparing two pictures of one place.
  static std::vector<uint8_t> Patch(float x, float y, float z, int half) {
    LookDownMatrices();
    int cx = 0, cy = 0;
    OnScreen(x, y, z, &cx, &cy);
    std::vector<uint8_t> px(static_cast<size_t>(4 * half * half * 4));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(cx - half, cy - half, 2 * half, 2 * half, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
      if (std::memcmp(&a[i], &b[i], 3) != 0) ++n;
    return n;
  }
  // The fixed camera's matrices without clearing (the steps leave the modelview as they found it).
  static void LookDownMatrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(55, static_cast<double>(kW) / kH, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(4.5, 8, 10, 4.5, 0, 4.2, 0, 1, 0);
  }

  static std::string data_;
  static bool opened_;
  static uint8_t background_[4];
};
std::string LivingTownGl::data_;
bool LivingTownGl::opened_ = false;
uint8_t LivingTownGl::background_[4];

TEST_F(LivingTownGl, BuildingTreeLampAndCarEachShowInTheirRegion) {
  town_test::AddBuilding(2, 2, 1, 0);
  town_test::PlantTree(7, 2);
  const int l = town_test::AddLamp(2.0f, 6.5f, false);
  lamp[l].tkat = 135;
  const int c = town_test::AddCar(7, 6.5f, 90, 0);
  cars[c].rozmiarx = 0.085f;
  cars[c].rozmiarz = 0.17f;
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  Frame();
  Screenshot("town_life_fixture");
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));  // the beacon step leaves lighting off
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint src = 0, dst = 0;
  glGetIntegerv(GL_BLEND_SRC, &src);
  glGetIntegerv(GL_BLEND_DST, &dst);
  EXPECT_EQ(src, GL_SRC_ALPHA);  // the buildings' see-through blend is not left behind
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);

  LookDownMatrices();
  EXPECT_GT(Filled(2, 0.4f, 2, 12), 150) << "building";
  EXPECT_GT(Filled(7, 0.6f, 2, 10), 80) << "tree";
  EXPECT_GT(Filled(2, 0.3f, 6.5f, 6), 10) << "lamp";
  EXPECT_GT(Filled(7, 0.05f, 6.5f, 6), 40) << "car";
  EXPECT_EQ(Filled(4.5f, 0, 8.2f, 10), 0) << "an empty place";
  EXPECT_EQ(Filled(4.5f, 0, 0.5f, 10), 0) << "an empty place";
}

TEST_F(LivingTownGl, ARammedTreesRegionEmptiesWithinFortyFiveFrames) {
  town_test::PlantTree(7, 2);
  Frame();
  LookDownMatrices();
  const int standing = Filled(7, 0.6f, 2, 14);
  ASSERT_GT(standing, 80);
  ziel[7][2].spada = 90;  // just hit
  ziel[7][2].kat = 0;
  Frame();
  Screenshot("town_life_tree_falling");
  for (int k = 1; k < 45; ++k) Frame();
  LookDownMatrices();
  EXPECT_GT(Filled(7, 0.6f, 2, 14), 0);  // the 45th frame of the fall still shows it, nearly flat
  EXPECT_TRUE(ziel[7][2].spadlo);
  Frame();
  LookDownMatrices();
  EXPECT_EQ(Filled(7, 0.6f, 2, 14), 0);
  EXPECT_EQ(Filled(7, 0.1f, 2.5f, 14), 0);
}

TEST_F(LivingTownGl, ACollapsedBuildingShowsItsSiteModel) {
  const int b = town_test::AddBuilding(2, 2, 1, 0);
  Frame();
  const std::vector<uint8_t> standing = Patch(2, 0, 2, 14);
  domek[b].zawala = true;
  int frames = 0;
  while (!domek[b].zawalony && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_LE(frames, 152);
  Frame();
  Screenshot("town_life_site");
  LookDownMatrices();
  EXPECT_GT(Filled(2, -3, 2, 10), 30) << "the site, sunk with the building";
  EXPECT_GT(Differing(Patch(2, 0, 2, 14), standing), 200);
}

TEST_F(LivingTownGl, ABuildingBetweenTheCameraOneEyeAndTheBusFades) {
  const int b = town_test::AddBuilding(4, 6, 1, 0);
  car.x = 4;
  car.z = 4;
  Frame();
  const std::vector<uint8_t> solid = Patch(4, 0.4f, 6, 12);
  const std::vector<uint8_t> empty = [] {
    LookDown();
    return Patch(4, 0.4f, 6, 12);
  }();
  camera = 1;
  cam.x = -4;  // the eye at (4, 8), looking along -z over the building to the bus
  cam.z = -8;
  cam.rotx = 0;
  cam.roty = 0;
  for (int k = 0; k < 30; ++k) Frame();
  EXPECT_NEAR(domek[b].cblend, 0.3f, 1e-5);
  Screenshot("town_life_fade");
  const std::vector<uint8_t> faded = Patch(4, 0.4f, 6, 12);
  EXPECT_GT(Differing(faded, solid), 150) << "drawn as before";
  EXPECT_GT(Differing(faded, empty), 50) << "not drawn at all";
}

// Regression: the gunfire wreck's 40-degree view was multiplied into the modelview matrix.
TEST_F(LivingTownGl, TheGunfireWrecksViewGoesOnTheProjectionMatrix) {
  const int g = town_test::AddCar(4.5f, 3, 0, 3);
  cars[g].bron = cars[g].wqrzony = true;
  car.x = 4.2f;  // 1.43 ahead of it, 12 degrees off its heading
  car.z = 1.6f;
  car.damage = 1;
  LookDownMatrices();
  GLfloat before[16], after[16], projection[16], expected[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  StepNearCars();
  StepTrafficCombat();
  ApplyViewRequest();  // as the frame does after the step
  ASSERT_EQ(dopowrotu, 100);
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(40, static_cast<double>(width) / height, 0.1, 100);
  glGetFloatv(GL_PROJECTION_MATRIX, expected);
  glMatrixMode(GL_MODELVIEW);
  for (int k = 0; k < 16; ++k) {
    EXPECT_FLOAT_EQ(after[k], before[k]) << k;
    EXPECT_FLOAT_EQ(projection[k], expected[k]) << k;
  }
}

}  // namespace
