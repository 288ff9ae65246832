// Texture options and GL state switches without a GL context.
#include "ulo/core/gl_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

// Checks the texture options as process-wide state, then the GL switches with no context current.
// This case expects the values from before any setter has run, so the later option cases put back
// what they change. A new case that leaves an option altered can break it when the tests run in
// another order or repeat in one process.
TEST(TextureOptions, StartValues) {
  EXPECT_FALSE(ULO_IsEnable(0));
  EXPECT_FALSE(ULO_IsEnable(1));
  EXPECT_FALSE(ULO_IsEnable(2));
  EXPECT_EQ(ULO_GetFilter(), static_cast<unsigned>(GL_NEAREST));
  EXPECT_EQ(ulo_global_wrap, static_cast<unsigned>(GL_REPEAT));
  EXPECT_EQ(ulo_global_env, static_cast<unsigned>(GL_MODULATE));
  EXPECT_TRUE(ULO_CmpAlphaRGB(0, 0, 0));  // before any ULO_SetAlphaRGB
  // Starting at -1 shows that the zeros were written by ULO_GetStretch.
  int w = -1, h = -1;
  ULO_GetStretch(w, h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(TextureOptions, EnableDisable) {
  for (int o = 0; o < 3; ++o) {
    ULO_Enable(o);
    EXPECT_TRUE(ULO_IsEnable(o)) << o;
  }
  EXPECT_TRUE(ulo_global_mipmap && ulo_global_alpha && ulo_global_stretch);
  // Clearing the middle option while its neighbours stay on shows that the three are held
  // independently.
  ULO_Disable(1);
  EXPECT_TRUE(ULO_IsEnable(0));
  EXPECT_FALSE(ULO_IsEnable(1));
  EXPECT_TRUE(ULO_IsEnable(2));
  ULO_Disable(0);
  ULO_Disable(2);
  for (int o = 0; o < 3; ++o) EXPECT_FALSE(ULO_IsEnable(o));
  // Other numbers do nothing.
  ULO_Enable(3);
  ULO_Enable(-1);
  EXPECT_FALSE(ULO_IsEnable(3));
  EXPECT_FALSE(ULO_IsEnable(-1));
  for (int o = 0; o < 3; ++o) EXPECT_FALSE(ULO_IsEnable(o));
  // With option 1 on, a ULO_Disable(7) that wrongly touched it would show.
  ULO_Enable(1);
  ULO_Disable(7);
  EXPECT_TRUE(ULO_IsEnable(1));
  ULO_Disable(1);
}

TEST(TextureOptions, FilterWrapEnv) {
  ULO_SetFilter(GL_LINEAR);
  EXPECT_EQ(ULO_GetFilter(), static_cast<unsigned>(GL_LINEAR));
  ULO_SetFilter(12345);  // no check of the value
  EXPECT_EQ(ULO_GetFilter(), 12345u);
  ULO_SetFilter(GL_NEAREST);
  ULO_SetWrap(GL_CLAMP);
  EXPECT_EQ(ulo_global_wrap, static_cast<unsigned>(GL_CLAMP));
  ULO_SetWrap(GL_REPEAT);
  ULO_SetEnv(GL_REPLACE);
  EXPECT_EQ(ulo_global_env, static_cast<unsigned>(GL_REPLACE));
  ULO_SetEnv(GL_MODULATE);
}

TEST(TextureOptions, StretchSizeAndLimit) {
  ULO_SetStretch(300, 200);
  EXPECT_FALSE(ULO_IsEnable(2));  // the size alone does not switch the limit on
  int w = 0, h = 0;
  ULO_GetStretch(w, h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  // The limit is the stored size raised to a power of two, each side on its own: 300 gives 512 and
  // 200 gives 256.
  ULO_GetStretchLimit(w, h);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 256);
  // Sizes that are already powers of two, 1 included, stay as they are.
  ULO_SetStretch(256, 1);
  ULO_GetStretchLimit(w, h);
  EXPECT_EQ(w, 256);
  EXPECT_EQ(h, 1);
  ULO_SetStretch(0, 0);
}

TEST(TextureOptions, ColourKey) {
  ULO_SetAlphaRGB(255, 0, 255);
  // Each start value differs from the one expected, so a channel left unwritten fails.
  uint8_t r = 0, g = 1, b = 2;
  ULO_GetAlphaRGB(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
  EXPECT_TRUE(ULO_CmpAlphaRGB(255, 0, 255));
  // One channel off by one is enough for no match; the comparison has no tolerance.
  EXPECT_FALSE(ULO_CmpAlphaRGB(255, 0, 254));
  EXPECT_FALSE(ULO_CmpAlphaRGB(0, 0, 0));
  ULO_SetAlphaRGB(0, 0, 0);
}

// Regression: the checks read the current context's extension string; with no context they must not crash.
TEST(GlSwitches, NoContextIsSafe) {
  EXPECT_EQ(ULO_GetVSync(), -1);
  ULO_SetVSync(1);
  EXPECT_EQ(ULO_GetVSync(), -1);
  // Nothing is asserted after these calls; the case passes if they return.
  ULO_WireFrame();
  ULO_WireFrame();
  ULO_WireFrame(true);
  ULO_WireFrame(false);
}
