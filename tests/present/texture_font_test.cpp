// Game textures through SDL_image and the two bitmap fonts, read back from GL.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "game/present/font.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"

using namespace present_fixture;

namespace {

struct TexInfo {
  int w = 0, h = 0, min = 0, mag = 0, wrap_s = 0, level1_w = 0;
};
TexInfo Info(unsigned int tex) {
  TexInfo i;
  glBindTexture(GL_TEXTURE_2D, tex);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &i.w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &i.h);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &i.level1_w);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &i.min);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &i.mag);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &i.wrap_s);
  return i;
}

std::vector<uint8_t> Texels(unsigned int tex, int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

class GameTexture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    dir = ScratchDir();
  }
  std::string dir;
};

TEST_F(GameTexture, NonPowerOfTwoIsPaddedTopRowFirstWithATransparentMargin) {
  std::vector<uint8_t> px(100 * 60 * 4);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      uint8_t* p = &px[(y * 100 + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
      p[3] = static_cast<uint8_t>(y == 0 ? 255 : 200);
    }
  const std::string path = dir + "/npot.png";
  ASSERT_TRUE(WritePng(path, 100, 60, 4, px));
  TextureMode(0);
  const unsigned int tex = LoadTexture(path.c_str());
  ASSERT_NE(tex, 0u);
  const TexInfo info = Info(tex);
  EXPECT_EQ(info.w, 128);
  EXPECT_EQ(info.h, 64);
  EXPECT_EQ(info.min, GL_NEAREST);
  EXPECT_EQ(info.mag, GL_NEAREST);
  const std::vector<uint8_t> t = Texels(tex, 128, 64);
  int wrong = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      const uint8_t* p = &t[(y * 128 + x) * 4];
      if (x < 100 && y < 60)  // texture row 0 holds the picture's top row, unflipped, alpha as stored
        wrong += !(p[0] == x && p[1] == y && p[2] == 7 && p[3] == (y == 0 ? 255 : 200));
      else
        wrong += !(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0);
    }
  EXPECT_EQ(wrong, 0);
  RemoveTexture(tex);
  EXPECT_FALSE(glIsTexture(tex));
}

TEST_F(GameTexture, OpaquePictureModesAndFailures) {
  std::vector<uint8_t> rgb(30 * 20 * 3, 90);
  const std::string path = dir + "/rgb.png";
  ASSERT_TRUE(WritePng(path, 30, 20, 3, rgb));
  TextureMode(2);
  const unsigned int mip = LoadTexture(path.c_str());
  ASSERT_NE(mip, 0u);
  TexInfo info = Info(mip);
  EXPECT_EQ(info.w, 32);
  EXPECT_EQ(info.h, 32);
  EXPECT_EQ(info.min, GL_LINEAR_MIPMAP_NEAREST);
  EXPECT_EQ(info.mag, GL_LINEAR);
  EXPECT_EQ(info.wrap_s, GL_CLAMP_TO_EDGE);
  EXPECT_EQ(info.level1_w, 16);
  const std::vector<uint8_t> t = Texels(mip, 32, 32);
  EXPECT_EQ(t[(5 * 32 + 5) * 4 + 3], 255);  // the picture is opaque
  EXPECT_EQ(t[(25 * 32 + 31) * 4 + 3], 0);  // the margin is not
  TextureMode(1);
  const unsigned int lin = LoadTexture(path.c_str());
  info = Info(lin);
  EXPECT_EQ(info.min, GL_LINEAR);
  EXPECT_EQ(info.wrap_s, GL_REPEAT);
  RemoveTexture(mip);
  RemoveTexture(lin);

  EXPECT_EQ(LoadTexture((dir + "/missing.png").c_str()), 0u);
  std::ofstream(dir + "/junk.png") << "not a picture at all";
  EXPECT_EQ(LoadTexture((dir + "/junk.png").c_str()), 0u);
  RemoveTexture(0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Every mip level of a texture, level 0 first.
std::vector<std::vector<uint8_t>> Levels(unsigned int tex) {
  std::vector<std::vector<uint8_t>> levels;
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    if (w == 0 || h == 0) break;
    levels.emplace_back(static_cast<size_t>(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
  }
  return levels;
}

// Pictures whose bytes go up as they are (powers of two, RGB or RGBA) give the texels and mip levels the
// copy into RGBA gave: an RGB picture the same levels as the same colours stored with opaque alpha, also at
// sides of 1 and 2 (rows of 3 and 6 bytes, whose GLU mipmaps once differed). Only an RGB picture filling its
// texture counts as opaque; loads and removals move the generation.
TEST_F(GameTexture, PicturesTakenAsTheyAreMatchTheirRgbaCopy) {
  struct Case {
    int w, h;
  };
  const Case cases[] = {{64, 32}, {1, 1}, {2, 8}, {8, 2}, {30, 20}};
  uint32_t seed = 12345;
  for (const Case& c : cases) {
    std::vector<uint8_t> rgb(static_cast<size_t>(c.w) * c.h * 3), rgba(static_cast<size_t>(c.w) * c.h * 4);
    for (size_t i = 0; i < rgb.size() / 3; ++i)
      for (int k = 0; k < 4; ++k) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t v = k == 3 ? 255 : static_cast<uint8_t>(seed >> 16);
        rgba[i * 4 + k] = v;
        if (k < 3) rgb[i * 3 + k] = v;
      }
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h);
    ASSERT_TRUE(WritePng(dir + "/rgb" + name + ".png", c.w, c.h, 3, rgb));
    ASSERT_TRUE(WritePng(dir + "/rgba" + name + ".png", c.w, c.h, 4, rgba));
    const bool pot = power_of_two(c.w) == c.w && power_of_two(c.h) == c.h;
    for (int mode : {0, 2}) {
      TextureMode(mode);
      const unsigned int before = TextureGeneration();
      const unsigned int a = LoadTexture((dir + "/rgb" + name + ".png").c_str());
      const unsigned int b = LoadTexture((dir + "/rgba" + name + ".png").c_str());
      ASSERT_NE(a, 0u);
      ASSERT_NE(b, 0u);
      EXPECT_EQ(TextureGeneration(), before + 2);
      EXPECT_EQ(TextureIsOpaque(a), pot) << name;
      EXPECT_FALSE(TextureIsOpaque(b)) << name;
      const auto la = Levels(a), lb = Levels(b);
      EXPECT_EQ(la.size(),
                mode == 2 ? static_cast<size_t>(std::log2(std::max(power_of_two(c.w), power_of_two(c.h)))) + 1 : 1u)
          << name;
      EXPECT_TRUE(la == lb) << name << " mode " << mode;
      if (pot && mode == 0) {
        EXPECT_TRUE(la[0] == rgba) << name;  // the picture's own bytes, top row first
      }
      RemoveTexture(a);
      RemoveTexture(b);
      EXPECT_EQ(TextureGeneration(), before + 4);
      EXPECT_FALSE(TextureIsOpaque(a));
    }
  }
  EXPECT_FALSE(TextureIsOpaque(0));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Font pictures whose cell i is one solid colour with red = i, so a printed square names its glyph.
std::string FontPicture(const std::string& dir, const char* name, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(256 * 256 * 4);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = &px[(y * 256 + x) * 4];
      p[0] = static_cast<uint8_t>((y / 16) * 16 + x / 16);
      p[1] = g;
      p[2] = b;
      p[3] = 255;
    }
  const std::string path = dir + "/" + name;
  WritePng(path, 256, 256, 4, px);
  return path;
}

class Fonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!initial_state.opened) return;
    const std::string dir = ScratchDir();
    ASSERT_NE(LoadFont(FontPicture(dir, "font.png", 200, 50).c_str(), 8), 0u);
    ASSERT_NE(LoadFont2(FontPicture(dir, "fontsmall.png", 50, 200).c_str(), 8), 0u);
    EXPECT_EQ(TM_TYPE, 0);
  }
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    Plain2dState();
  }
  // The glyph whose square has its bottom-left corner at (x, y), -1 when nothing is there.
  static int GlyphAt(int x, int y, uint8_t green) {
    uint8_t p[4];
    Pixel(x + 4, y + 4, p);
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) return -1;
    return p[1] == green ? p[0] : -2;
  }
};

TEST_F(Fonts, GlyphSquaresLightAtTheirPlaces) {
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  glPrint(100, 200, "A!~", 0, 0.0f);
  const int adv = FontMainAdvance(kWidth);  // 13 at 640
  EXPECT_EQ(GlyphAt(100, 200, 200), 33);
  EXPECT_EQ(GlyphAt(100 + adv, 200, 200), 1);
  EXPECT_EQ(GlyphAt(100 + 2 * adv, 200, 200), 94);
  EXPECT_EQ(GlyphAt(100 + 3 * adv, 200, 200), -1);
  // Each glyph is a square of the loaded size: 8 pixels lit, then the gap up to the advance.
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 3 * 64);
  EXPECT_EQ(CountNot(100, 200, 108, 208, 0, 0, 0), 64);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
}

TEST_F(Fonts, SizeScalesSquareAndAdvanceAndSetOnePrintsTheUpperHalf) {
  glPrint(50, 50, "AB", 0, 2.0f);
  EXPECT_EQ(CountNot(50, 50, 66, 66, 0, 0, 0), 256);
  EXPECT_EQ(CountNot(66, 50, 50 + 26, 66, 0, 0, 0), 0);
  EXPECT_EQ(GlyphAt(50 + 26, 50, 200), 34);
  glPrint(300, 300, "A", 5, 0.0f);
  EXPECT_EQ(GlyphAt(300, 300, 200), 33 + 128);
  glDisable(GL_DEPTH_TEST);
  glPrint(10, 10, "", 0, 0.0f);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

// A byte outside 32..127 used to call the other font's display lists; now it draws nothing and takes no room.
TEST_F(Fonts, StrayBytesDrawNothingInEitherFont) {
  glPrint(100, 100,
          "A\x01\xC8"
          "B\x7F",
          0, 0.0f);
  const int adv = FontMainAdvance(kWidth);
  EXPECT_EQ(GlyphAt(100, 100, 200), 33);
  EXPECT_EQ(GlyphAt(100 + adv, 100, 200), 34);
  EXPECT_EQ(GlyphAt(100 + 2 * adv, 100, 200), 95);
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 3 * 64);

  glClear(GL_COLOR_BUFFER_BIT);
  const char strays[] = {1, 16, 31, static_cast<char>(0x80), static_cast<char>(0xE0), static_cast<char>(0xFF), 0};
  glPrint2(200, 200, strays, 0);
  glPrint(200, 300, strays, 0, 0.0f);
  glPrint2(200, 250, strays, 1);
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 0);

  glPrint2(200, 200,
           "A\x05"
           "B",
           0);
  const int adv2 = FontSmallAdvance(kWidth);  // 9 at 640
  EXPECT_EQ(GlyphAt(200, 200, 50), 33);
  EXPECT_EQ(GlyphAt(200 + adv2, 200, 50), 34);
}

}  // namespace
