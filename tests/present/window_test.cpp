// The game window: size, projection, light and fog as the frame code expects them.
#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "game/present/window.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"

using namespace present_fixture;

namespace {

TEST(GameWindow, SizeProjectionLightAndFog) {
  const WindowState& s = initial_state;
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(s.surface_w, kWidth);
  EXPECT_EQ(s.surface_h, kHeight);
  EXPECT_EQ(s.caption, "Marovel");
  const int vp[4] = {0, 0, kWidth, kHeight};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.viewport[i], vp[i]);

  // The projection of gluPerspective(55, 640 / 480, 0.01f, 200) and an identity modelview.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPerspective(55.0, 640.0 / 480.0, static_cast<double>(0.01f), 200.0);
  double expected[16];
  glGetDoublev(GL_PROJECTION_MATRIX, expected);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(s.projection[i], expected[i], 1e-5) << i;
    EXPECT_DOUBLE_EQ(s.modelview[i], (i % 5 == 0) ? 1.0 : 0.0) << i;
  }
  EXPECT_NEAR(s.projection[5], 1.0 / std::tan(27.5 * 3.14159265358979 / 180.0), 1e-5);

  EXPECT_TRUE(s.depth_test);
  EXPECT_EQ(s.depth_func, GL_LESS);
  EXPECT_TRUE(s.texture_2d);
  EXPECT_TRUE(s.normalize);
  EXPECT_EQ(s.perspective_hint, GL_NICEST);
  EXPECT_TRUE(s.light0);
  EXPECT_TRUE(s.lighting);
  const float ambient[4] = {0.5f, 0.5f, 0.5f, 0.5f}, diffuse[4] = {0.9f, 0.9f, 0.9f, 0.9f};
  const float position[4] = {80, 140, 80, 1};  // eye coordinates: the modelview was the identity
  const float fog[4] = {0.45f, 0.65f, 0.96f, 0.2f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(s.ambient[i], ambient[i]);
    EXPECT_FLOAT_EQ(s.diffuse[i], diffuse[i]);
    EXPECT_FLOAT_EQ(s.position[i], position[i]);
    EXPECT_FLOAT_EQ(s.fog_color[i], fog[i]);
    EXPECT_FLOAT_EQ(LightPosition0[i], position[i]);
  }
  // Fog has its parameters but stays off until the frame code enables it.
  EXPECT_FALSE(s.fog);
  EXPECT_EQ(s.fog_mode, GL_LINEAR);
  EXPECT_FLOAT_EQ(s.fog_start, 5.0f);
  EXPECT_FLOAT_EQ(s.fog_end, 11.0f);
}

}  // namespace
