// The 2D screens' full-screen picture: the copy blitted back shows the pixels the picture drew, and the
// picture is drawn instead whenever a copy could show something else.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/present/backdrop.h"
#include "game/present/cube.h"
#include "game/present/texture.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"

using namespace present_fixture;

namespace {

// A w x h picture of 3 or 4 channels with colours that change from texel to texel, so a stretch shows
// filtering; alpha (4 channels) as given.
std::string Picture(const std::string& dir, const char* name, int w, int h, int channels, uint8_t alpha, uint8_t seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * channels];
      p[0] = static_cast<uint8_t>(x * 7 + seed);
      p[1] = static_cast<uint8_t>(y * 11 + seed);
      p[2] = static_cast<uint8_t>((x ^ y) * 5);
      if (channels == 4) p[3] = alpha;
    }
  const std::string path = dir + "/" + name;
  WritePng(path, w, h, channels, px);
  return path;
}

std::vector<uint8_t> Screen() { return ReadPixels(0, 0, kWidth, kHeight); }

void FillScreen(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
}

class Backdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    dir = ScratchDir();
    Plain2dState();
    glViewport(0, 0, kWidth, kHeight);
    BeginScreen2d(kWidth, kHeight, Switch2d::off, Switch2d::off);
    TextureMode(1);
  }
  void TearDown() override {
    if (!initial_state.opened) return;
    EndScreen2d();
    ReleaseBackdrop();
    glDisable(GL_SCISSOR_TEST);
    AlphaBlendOff();
    glColor4f(1, 1, 1, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // What the picture itself draws over the whole screen after a red fill.
  std::vector<uint8_t> Drawn(unsigned int tex) {
    FillScreen(1, 0, 0);
    DrawFront2dQuad(tex, 0, 1, 0, 1, 0, 0, kWidth, kHeight);
    return Screen();
  }
  std::string dir;
};

// A stretched opaque picture, with or without blending: the first frame draws it, the later ones blit the
// copy over whatever the screen held, and every frame shows the picture's own pixels.
TEST_F(Backdrop, OpaquePictureIsCopiedBackPixelForPixel) {
  const unsigned int tex = LoadTexture(Picture(dir, "opaque.png", 64, 32, 3, 255, 0).c_str());
  ASSERT_TRUE(TextureIsOpaque(tex));
  const std::vector<uint8_t> want = Drawn(tex);
  for (bool blend : {false, true}) {
    if (blend) AlphaBlendOn();
    FillScreen(0, 0, 1);
    DrawBackdrop(tex, kWidth, kHeight);
    EXPECT_EQ(BackdropFromCopy(), blend) << "the first frame draws; the copy taken then serves the second pass";
    EXPECT_TRUE(Screen() == want) << "blend " << blend;
    for (int frame = 0; frame < 2; ++frame) {
      FillScreen(0, 1, 0);
      DrawBackdrop(tex, kWidth, kHeight);
      EXPECT_TRUE(BackdropFromCopy());
      EXPECT_TRUE(Screen() == want) << "blend " << blend << ", frame " << frame;
    }
    AlphaBlendOff();
  }
  GLint bound = 0, draw = -1, read = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  EXPECT_EQ(static_cast<unsigned int>(bound), tex);
  EXPECT_EQ(draw, 0);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(ModelviewDepth(), 2);
  EXPECT_EQ(ProjectionDepth(), 2);
  Screenshot("backdrop_copied");
  RemoveTexture(tex);
}

// Whenever a copy could differ from what the picture draws now, the picture is drawn: a picture with
// transparency (what shows through changes), another colour, a scissor box, a viewport that is not the
// screen, and a picture loaded since the copy was taken (a freed name can come back with new pixels).
TEST_F(Backdrop, PictureIsDrawnWhereACopyWouldShowSomethingElse) {
  struct Case {
    const char* name;
    int channels;
    uint8_t alpha;
    std::function<void(unsigned int&)> before_second;  // changes the state (or the picture) after the copy
    std::function<void()> after;                       // puts the state back
  };
  const std::string other = Picture(dir, "other.png", 64, 32, 3, 255, 99);
  const Case cases[] = {
      {"transparent picture", 4, 128, [](unsigned int&) { FillScreen(0, 0, 1); }, [] {}},
      {"tinted", 3, 255, [](unsigned int&) { glColor4f(0.5f, 1, 1, 1); }, [] { glColor4f(1, 1, 1, 1); }},
      {"scissor box", 3, 255,
       [](unsigned int&) {
         glEnable(GL_SCISSOR_TEST);
         glScissor(10, 10, 100, 100);
       },
       [] { glDisable(GL_SCISSOR_TEST); }},
      {"part viewport", 3, 255, [](unsigned int&) { glViewport(0, 0, kWidth / 2, kHeight / 2); },
       [] { glViewport(0, 0, kWidth, kHeight); }},
      {"new picture", 3, 255,
       [&other](unsigned int& tex) {
         RemoveTexture(tex);
         tex = LoadTexture(other.c_str());
       },
       [] {}},
  };
  for (const Case& c : cases) {
    unsigned int tex = LoadTexture(Picture(dir, "picture.png", 64, 32, c.channels, c.alpha, 3).c_str());
    ASSERT_NE(tex, 0u) << c.name;
    AlphaBlendOn();
    FillScreen(1, 0, 0);
    DrawBackdrop(tex, kWidth, kHeight);
    FillScreen(1, 0, 0);
    c.before_second(tex);
    DrawBackdrop(tex, kWidth, kHeight);
    EXPECT_FALSE(BackdropFromCopy()) << c.name;
    const std::vector<uint8_t> got = Screen();
    // The same frame drawn with the picture itself.
    FillScreen(1, 0, 0);
    if (c.name == std::string("transparent picture")) FillScreen(0, 0, 1);
    if (c.name == std::string("scissor box")) {
      FillScreen(1, 0, 0);
      glEnable(GL_SCISSOR_TEST);
    }
    DrawFront2dQuad(tex, 0, 1, 0, 1, 0, 0, kWidth, kHeight);
    EXPECT_TRUE(got == Screen()) << c.name;
    c.after();
    AlphaBlendOff();
    RemoveTexture(tex);
    ReleaseBackdrop();
  }
}

// The copy follows the screen size: a frame at another size takes a copy of that size, and the blit
// leaves the screen outside it alone.
TEST_F(Backdrop, CopyFollowsTheScreenSize) {
  const unsigned int tex = LoadTexture(Picture(dir, "sized.png", 32, 32, 3, 255, 40).c_str());
  DrawBackdrop(tex, kWidth, kHeight);
  glViewport(0, 0, 320, 240);
  EndScreen2d();
  BeginScreen2d(320, 240, Switch2d::off, Switch2d::off);
  FillScreen(1, 0, 0);
  DrawBackdrop(tex, 320, 240);
  EXPECT_FALSE(BackdropFromCopy());
  const std::vector<uint8_t> small = Screen();
  FillScreen(1, 0, 0);
  DrawBackdrop(tex, 320, 240);
  EXPECT_TRUE(BackdropFromCopy());
  EXPECT_TRUE(Screen() == small);
  EXPECT_EQ(CountNot(320, 0, kWidth, kHeight, 255, 0, 0), 0) << "the copy reached outside its size";
  EXPECT_EQ(CountNot(0, 240, kWidth, kHeight, 255, 0, 0), 0);
  EndScreen2d();
  BeginScreen2d(kWidth, kHeight, Switch2d::off, Switch2d::off);
  glViewport(0, 0, kWidth, kHeight);
  RemoveTexture(tex);
}

}  // namespace
