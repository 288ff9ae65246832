// The listener faces along the current OpenGL modelview view (runs under Xvfb).
#include "ulo/ulo_sound_openal.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct GlAndSound {
  bool ok = false;
  GlAndSound() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    if (!SDL_SetVideoMode(64, 64, 0, SDL_OPENGL)) return;
    testing::internal::CaptureStdout();
    int up = ULO_InitSound();
    testing::internal::GetCapturedStdout();
    ok = up >= 1;
  }
  ~GlAndSound() {
    ULO_CloseSound();
    SDL_Quit();
  }
};

}  // namespace

TEST(SoundListener, OrientationFollowsTheModelviewMatrix) {
  GlAndSound env;
  ASSERT_TRUE(env.ok) << SDL_GetError();
  struct Case {
    float yaw_deg;
  };
  const Case cases[] = {{0.0f}, {90.0f}, {-90.0f}, {30.0f}, {180.0f}, {225.0f}};
  for (const Case& c : cases) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(c.yaw_deg, 0.0f, 1.0f, 0.0f);
    glTranslatef(3.0f, -1.0f, 7.0f);  // a moved camera: only the turn matters
    float position[3] = {1.0f, 2.0f, 3.0f};
    float velocity[3] = {0.5f, 0.0f, 0.0f};
    ULO_UpdateListener(position, velocity);
    // The camera's viewing direction for a turn about the vertical axis.
    double r = c.yaw_deg * M_PI / 180.0;
    ALfloat o[6] = {0, 0, 0, 0, 0, 0};
    alGetListenerfv(AL_ORIENTATION, o);
    EXPECT_NEAR(o[0], std::sin(r), 1e-5) << c.yaw_deg;
    EXPECT_NEAR(o[1], 0.0, 1e-6);
    EXPECT_NEAR(o[2], -std::cos(r), 1e-5) << c.yaw_deg;
    EXPECT_FLOAT_EQ(o[3], 0.0f);
    EXPECT_FLOAT_EQ(o[4], 1.0f);
    EXPECT_FLOAT_EQ(o[5], 0.0f);
    ALfloat p[3], v[3];
    alGetListenerfv(AL_POSITION, p);
    alGetListenerfv(AL_VELOCITY, v);
    EXPECT_FLOAT_EQ(p[2], 3.0f);
    EXPECT_FLOAT_EQ(v[0], 0.5f);
  }
  // In 2D mode the listener stays put, at the origin.
  ULO_Sound2dMode(true);
  glLoadIdentity();
  float far[3] = {9.0f, 9.0f, 9.0f};
  ULO_UpdateListener(far);
  ALfloat p[3];
  alGetListenerfv(AL_POSITION, p);
  EXPECT_FLOAT_EQ(p[0], 0.0f);
  ULO_Sound2dMode(false);
}
