// Model passes, world quads, glows and signal cones: what they draw and the state and matrix depths they leave.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/streetlights.h"
#include "game/present/texture.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"
#include "tools/ms3d/ms3d_writer.h"

using namespace present_fixture;

namespace {

constexpr int kModel = 5;  // the model slot the tests draw

// A white horizontal square 2 x 2 at height 1, facing up.
std::vector<uint8_t> RaisedSquare() {
  ms3dw::Model m;
  const float c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& k : c) {
    ms3dw::Vertex v;
    v.pos[0] = k[0];
    v.pos[1] = 1.0f;
    v.pos[2] = k[1];
    m.vertices.push_back(v);
  }
  const uint16_t tris[2][3] = {{0, 3, 2}, {0, 2, 1}};
  for (const auto& t : tris) {
    ms3dw::Triangle tr;
    for (int i = 0; i < 3; ++i) {
      tr.v[i] = t[i];
      tr.normal[i][0] = 0;
      tr.normal[i][1] = 1;
      tr.normal[i][2] = 0;
    }
    m.triangles.push_back(tr);
  }
  ms3dw::Group g;
  g.name = "top";
  g.triangles = {0, 1};
  g.material = 0;
  m.groups.push_back(g);
  ms3dw::Material mat;
  mat.name = "white";
  for (int i = 0; i < 4; ++i) mat.ambient[i] = mat.diffuse[i] = 1.0f;
  m.materials.push_back(mat);
  return ms3dw::serialize(m);
}

struct State {
  bool cull, lighting, blend, depth_test, alpha_test, fog, offset;
  GLint cull_mode;
  GLboolean depth_mask;
  int md, pd;
};
State Read() {
  State s;
  s.cull = glIsEnabled(GL_CULL_FACE);
  s.lighting = glIsEnabled(GL_LIGHTING);
  s.blend = glIsEnabled(GL_BLEND);
  s.depth_test = glIsEnabled(GL_DEPTH_TEST);
  s.alpha_test = glIsEnabled(GL_ALPHA_TEST);
  s.fog = glIsEnabled(GL_FOG);
  s.offset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
  glGetIntegerv(GL_CULL_FACE_MODE, &s.cull_mode);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depth_mask);
  s.md = ModelviewDepth();
  s.pd = ProjectionDepth();
  return s;
}

class Passes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    if (m_model[kModel].numMeshes == 0) {
      const std::vector<uint8_t> bytes = RaisedSquare();
      ASSERT_TRUE(m_model[kModel].LoadFromMemory(bytes.data(), bytes.size(), "models/test/square.ms3d"));
      m_model[kModel].SetRenderType(1);
    }
    // Looking straight down on the origin from 10 units up; screen right is +x, screen up is -z.
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(55.0, static_cast<double>(kWidth) / kHeight, 0.01, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 10, 0, 0, 0, 0, 0, 0, -1);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glColor4f(1, 1, 1, 1);
  }
  // The window pixel of world point (x, y, z) under the current matrices.
  static void Project(double x, double y, double z, int& px, int& py) {
    double mv[16], pr[16], wx, wy, wz;
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
    px = static_cast<int>(wx);
    py = static_cast<int>(wy);
  }
  static int Grey(double x, double z) {
    int px, py;
    Project(x, 0, z, px, py);
    uint8_t p[4];
    Pixel(px, py, p);
    return p[0];
  }
};

TEST_F(Passes, ShadowFallsAwayFromTheLightBesideTheModel) {
  RenderMs3d(kModel, false, 0.0f);
  Screenshot("pass_shadow");
  // The square covers x, z in -1..1 at height 1; its shadow covers about -0.43..1.58 on the ground.
  EXPECT_GT(Grey(0, 0), 140);             // the lit model
  EXPECT_LT(Grey(1.3, 1.3), 20);          // its shadow, beside it on the +x, +z side
  EXPECT_NEAR(Grey(-1.3, -1.3), 128, 3);  // untouched ground
  EXPECT_NEAR(Grey(1.8, 1.8), 128, 3);
}

TEST_F(Passes, FadeAddsAGreyModelAndItsShadow) {
  RenderMs3d(kModel, true, 0.5f);
  Screenshot("pass_fade");
  const int over_grey = Grey(-0.8, -0.8);  // model, outside its shadow
  EXPECT_LT(Grey(1.3, 1.3), 20);           // the shadow still falls
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  RenderMs3d(kModel, true, 0.5f);
  const int over_black = Grey(-0.8, -0.8);
  // Added onto what lies below, not drawn over it: the ground shows through by its full value.
  EXPECT_NEAR(over_grey - over_black, 128, 4);
  EXPECT_GT(over_black, 60);
  EXPECT_LT(over_black, 200);
}

TEST_F(Passes, EachPassLeavesTheStateItPromises) {
  const struct {
    const char* name;
    bool cell;
    float cblend;
    bool rotated;
  } cases[] = {{"shadow and model", false, 0.0f, false}, {"outline, shadow, model", true, 0.0f, false},
               {"fade and shadow", true, 0.5f, false},   {"rotated shadow", false, 0.0f, true},
               {"rotated outline", true, 0.0f, true},    {"rotated fade", false, 0.3f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDepthMask(GL_FALSE);
    glCullFace(GL_BACK);
    glDisable(GL_FOG);
    const State before = Read();
    if (c.rotated)
      RenderMs3dS(kModel, c.cell, c.cblend, 20.0f, 45.0f, 0.0f, true);
    else
      RenderMs3d(kModel, c.cell, c.cblend);
    const State after = Read();
    EXPECT_EQ(after.md, before.md);
    EXPECT_EQ(after.pd, before.pd);
    EXPECT_EQ(after.cull_mode, GL_FRONT);
    EXPECT_TRUE(after.lighting);
    EXPECT_EQ(after.depth_mask, GL_TRUE);
    if (!(c.rotated && c.cell)) {
      EXPECT_FALSE(after.blend);  // the rotated outline leaves blending alone
    }
    EXPECT_FALSE(after.offset);
    EXPECT_EQ(after.fog, c.rotated && c.cblend == 0.0f);  // fo: fog off for the shadow, on again after it
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(Passes, NegativeFadeAndPlainModelChangeNothing) {
  glClear(GL_COLOR_BUFFER_BIT);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  const State before = Read();
  RenderMs3d(kModel, true, -1.0f);
  RenderMs3dS(kModel, true, -1.0f, 0, 0, 0, true);
  RenderMs3d(200, true, 0.0f);  // a slot outside the table draws nothing
  State after = Read();
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 128, 128, 128), 0);
  EXPECT_EQ(after.cull_mode, before.cull_mode);
  EXPECT_EQ(after.blend, before.blend);
  EXPECT_EQ(after.lighting, before.lighting);
  glDisable(GL_BLEND);
  SimpleRenderMs3d(kModel, false);
  after = Read();
  EXPECT_EQ(after.cull_mode, GL_BACK);
  EXPECT_FALSE(after.cull);
  EXPECT_GT(Grey(0, 0), 140);
  SimpleRenderMs3d(kModel, true);
  after = Read();
  EXPECT_EQ(after.cull_mode, GL_FRONT);
  EXPECT_TRUE(after.cull);
  EXPECT_FALSE(after.blend);
}

TEST_F(Passes, CubeWithoutFacesAndQuad) {
  glDisable(GL_LIGHTING);
  glCullFace(GL_BACK);
  DrawTexturedCube(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0);
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 128, 128, 128), 0);
  EXPECT_EQ(Read().cull_mode, GL_FRONT);
  glBindTexture(GL_TEXTURE_2D, 0);
  DrawQuad(0, 0, 0, 0, 1, 1, 1, 1, 0, 0);
  EXPECT_GT(Grey(0.5, -0.5), 240);
  EXPECT_NEAR(Grey(1.5, 0), 128, 3);
  glEnable(GL_LIGHTING);
}

// A texture name was taken as "slot + 3"; the glow now binds the picture its slot holds.
TEST_F(Passes, GlowBindsItsSlotsPicture) {
  const std::string dir = ScratchDir();
  const unsigned int spare = SolidTexture(dir, "spare", 1, 2, 3);  // shifts every later name
  const unsigned int particle = SolidTexture(dir, "particle", 255, 255, 255);
  ASSERT_NE(particle, static_cast<unsigned int>(TEX_PARTICLE1 + 3));
  gTexturev[TEX_PARTICLE1] = particle;
  xxxtrans = 0;
  ytrans = 10;
  zzztrans = 0.001f;
  const int md = ModelviewDepth();
  create_effect(0, 0, 0, 1.0f);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned int>(bound), particle);
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_GT(CountNot(0, 0, kWidth, kHeight, 128, 128, 128), 1000);  // the additive glow shows
  gTexturev[TEX_PARTICLE1] = 0;
  RemoveTexture(spare);
  RemoveTexture(particle);
}

// The signal cone binds its slot's picture too, and shows the colour and height of its phase.
TEST_F(Passes, SignalsBindTheirSlotsPictureAndShowThePhase) {
  const std::string dir = ScratchDir();
  const unsigned int spare = SolidTexture(dir, "spare", 1, 2, 3);
  const unsigned int signal = SolidTexture(dir, "signal", 255, 255, 255);
  ASSERT_NE(signal, static_cast<unsigned int>(TEX_STREETLIGHT + 3));
  gTexturev[TEX_STREETLIGHT] = signal;
  const int md = ModelviewDepth();
  DrawStreetLights(0, 0, 45.0f, 20, 70);  // no signal faces 45 degrees
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 128, 128, 128), 0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<unsigned int>(bound), signal);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_EQ(ModelviewDepth(), md);

  // Facing 90 degrees the second timer counts: 70 is green. Seen from the side to find the cone's height.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0, 0.3, 1.0, 0, 0.3, 0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawStreetLights(0, 0, 90.0f, 20, 70);
  Screenshot("signal_green");
  int green = 0, red = 0;
  std::vector<uint8_t> px(kWidth * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  long ysum = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const uint8_t* p = &px[i * 4];
    if (p[1] > 200 && p[0] < 100) {
      ++green;
      ysum += i / kWidth;
    }
    if (p[0] > 200 && p[1] < 100) ++red;
  }
  EXPECT_GT(green, 20);
  EXPECT_EQ(red, 0);
  int cx, cy;
  Project(0, 0.26, 0, cx, cy);
  if (green > 0) {
    EXPECT_NEAR(static_cast<double>(ysum) / green, cy, 40);
  }
  gTexturev[TEX_STREETLIGHT] = 0;
  RemoveTexture(spare);
  RemoveTexture(signal);
}

TEST_F(Passes, EnergyBarEdgeInItsFrame) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-0.2, 0.2, -0.15, 0.15, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  obrazrot = 0;
  lookupdown = 0;
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  // The bar's bottom edge lies at y = 0 after the lift of 0.4: x -0.2..0.2 maps to 0..640, y 0..0.036 near 240.
  auto at = [](float x, float y, uint8_t p[4]) {
    Pixel(static_cast<int>((x + 0.2f) / 0.4f * kWidth), static_cast<int>((y + 0.15f) / 0.3f * kHeight), p);
  };
  ramka_energii(0, -0.4f, 0, 50);
  uint8_t p[4];
  at(-0.08f, 0.018f, p);
  EXPECT_NEAR(p[0], 127, 2);  // half energy: half red, half green
  EXPECT_NEAR(p[1], 127, 2);
  at(0.08f, 0.018f, p);  // right of the edge: ground inside the frame
  EXPECT_NEAR(p[0], 128, 3);
  EXPECT_NEAR(p[1], 128, 3);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  ramka_energii(0, -0.4f, 0, 0);
  at(-0.15f, 0.018f, p);  // an empty bar has no width
  EXPECT_NEAR(p[0], 128, 3);
  at(0.0f, 0.036f, p);  // the white frame
  EXPECT_GT(p[0] + p[1] + p[2], 600);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace
