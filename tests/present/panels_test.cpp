// Banners, speech panels and the loading screen: the state they leave, what they show, and screenshots.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/teksty.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"

using namespace present_fixture;

namespace {

class Panels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!initial_state.opened) return;
    const std::string data = DataDir();
    const std::string dir = ScratchDir();
    // The generated fonts when there is data (for the screenshots), else solid glyph squares.
    if (!data.empty()) {
      LoadFont((data + "/gfx/fonts/font.png").c_str(), FontMainSize(kWidth));
      LoadFont2((data + "/gfx/fonts/fontsmall.png").c_str(), FontSmallSize(kWidth));
    } else {
      WritePng(dir + "/glyphs.png", 64, 64, 4, Solid(64, 64, 255, 255, 255, 255));
      LoadFont((dir + "/glyphs.png").c_str(), FontMainSize(kWidth));
      LoadFont2((dir + "/glyphs.png").c_str(), FontSmallSize(kWidth));
    }
    panel = SolidTexture(dir, "panel", 255, 255, 255);
    hint_low = SolidTexture(dir, "hint1", 255, 0, 0);
    hint_high = SolidTexture(dir, "hint2", 0, 0, 255);
  }
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    glViewport(0, 0, kWidth, kHeight);
    Plain2dState();
    gTexturev[TEX_TEXTBKGD] = panel;
    gTexturev[TEX_TEXTBKGD1] = hint_low;
    gTexturev[TEX_TEXTBKGD2] = hint_high;
  }
  void TearDown() override { gTexturev[TEX_TEXTBKGD] = gTexturev[TEX_TEXTBKGD1] = gTexturev[TEX_TEXTBKGD2] = 0; }
  static unsigned int panel, hint_low, hint_high;
};
unsigned int Panels::panel = 0, Panels::hint_low = 0, Panels::hint_high = 0;

// The banner left the cull mode to earlier drawing: on a fresh context (back faces culled) it showed nothing.
TEST_F(Panels, BannerShowsOnAFreshContextAndRestoresState) {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  WywalNaEkran(1, 1, FontMainAdvance(kWidth), static_cast<int>(kWidth * 0.0025f), kWidth, 30, 12);
  EXPECT_GT(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 500);
  // Line 1 of "MISSION!" starts at trunc(320 - 13 * 8 * 0.82) = 234, at y = 240 (its shadow one pixel lower
  // and to the right); line 2 stays below y = 223.
  EXPECT_EQ(CountNot(0, 238, 234, kHeight, 0, 0, 0), 0);
  EXPECT_GT(CountNot(234, 238, 300, 300, 0, 0, 0), 0);
  Screenshot("banner");
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);

  glClear(GL_COLOR_BUFFER_BIT);
  WywalNaEkran(12, 0, 13, 1, kWidth, 0, 0);  // no such banner: three empty lines
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 0);
}

TEST_F(Panels, SpeechPanelFadesAndShowsTheHintFrame) {
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  const int h = (kWidth / 4) * 3;
  // A point of the hint square (0.42..0.49 of the width, 0.04..0.12 of the 4:3 height) and of the panel.
  const int hx = static_cast<int>(0.45f * kWidth), hy = static_cast<int>(0.08f * h);
  const int px = static_cast<int>(0.9f * kWidth), py = static_cast<int>(0.1f * h);
  uint8_t p[4];

  DialogLabel("PRESS THE SPACE BAR TO OPEN THE DOORS", kWidth, 150.0f, 1, 0, 0);
  Pixel(hx, hy, p);
  EXPECT_EQ(p[2], 255) << "frame 5 comes from the second hint picture";
  EXPECT_EQ(p[0], 0);
  Pixel(px, py, p);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);

  Plain2dState();
  DialogLabel("NEARLY GONE", kWidth, 10.0f, 1, 0, 0);  // alpha 0.5 at 10
  Pixel(px, py, p);
  EXPECT_NEAR(p[0], 128, 2);
  Pixel(hx, hy, p);  // the red hint at half alpha over the half-faded panel
  EXPECT_NEAR(p[0], 192, 2) << "frame 4 comes from the first hint picture";
  EXPECT_NEAR(p[2], 64, 2);

  Plain2dState();
  DialogLabel("NOTHING", kWidth, 300.0f, 4, 0, 0);  // no such placement
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 0);
  DialogLabel("A WORD LONGER THAN ANY LINE: ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ", kWidth, 300.0f, 3, 0, 0);
  EXPECT_GT(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 1000);
}

TEST_F(Panels, ScreenshotOfASpeechPanel) {
  const std::string data = DataDir();
  if (data.empty()) GTEST_SKIP() << "no generated data";
  TextureMode(1);
  gTexturev[TEX_TEXTBKGD] = LoadTexture((data + "/gfx/textbkgd.png").c_str());
  TextureMode(2);
  gTexturev[TEX_TEXTBKGD1] = LoadTexture((data + "/gfx/textbkgd1.png").c_str());
  glClearColor(0.2f, 0.35f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  DialogLabel("DRIVE TO THE BUS STOP AND WAIT THERE UNTIL ALL THE PASSENGERS HAVE BOARDED", kWidth, 200.0f, 1, 0, 0);
  Screenshot("speech_panel");
  EXPECT_GT(CountNot(0, 0, kWidth, kHeight, 51, 89, 51), 5000);
  TextureMode(1);
  gTexturev[TEX_CAR_RAMPAGE] = LoadTexture((data + "/gfx/car_rampage.png").c_str());

  // The right and the top panel, then the same with every letter a blank (the same lines, nothing printed).
  const char* right_text = "WRECK TEN CARS BEFORE THE CLOCK RUNS OUT";
  const char* top_text = "THE TOP PANEL";
  auto draw = [&](bool letters) {
    std::string r = right_text, t = top_text;
    if (!letters)
      for (std::string* s : {&r, &t}) s->assign(s->size(), ' ');
    glClear(GL_COLOR_BUFFER_BIT);
    DialogLabel(r.c_str(), kWidth, 300.0f, 2, 0, 4);
    DialogLabel(t.c_str(), kWidth, 300.0f, 3, 0, 0);
  };
  draw(true);
  Screenshot("speech_panels_right_and_top");
  const std::vector<uint8_t> with_text = ReadPixels(0, 0, kWidth, kHeight);
  draw(false);
  const std::vector<uint8_t> blank = ReadPixels(0, 0, kWidth, kHeight);

  // Panels at 640: pix 11, the 4:3 height 480. The right one (two lines) spans 0.42..0.95 of the width and
  // 0.3 h - 4 pix .. 0.3 h + 2 pix; the top one (one line) 0.27..0.8 and 0.75 h - 3 pix .. 0.75 h + 2 pix.
  struct Box {
    int x0, y0, x1, y1;
    bool in(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  const Box right{268, 100, 609, 167}, top{172, 327, 513, 383};
  const Box icon{281, 115, 333, 164};  // 0.44..0.52 of the width, 0.24..0.34 of the height
  const Box right_words{343, 130, 609, 167}, top_words{247, 333, 513, 383};  // from pix + 0.52 w and 0.37 w
  int outside = 0, red_in_icon = 0, red_elsewhere = 0, right_ink = 0, top_ink = 0, stray_ink = 0, lighter = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t* p = &with_text[(static_cast<size_t>(y) * kWidth + x) * 4];
      const uint8_t* q = &blank[(static_cast<size_t>(y) * kWidth + x) * 4];
      if (!right.in(x, y) && !top.in(x, y) && (p[0] != 51 || p[1] != 89 || p[2] != 51)) ++outside;
      const bool red = p[0] > 150 && p[1] < 100 && p[2] < 100;
      if (red) ++(icon.in(x, y) ? red_in_icon : red_elsewhere);
      if (std::memcmp(p, q, 3) == 0) continue;
      if (p[0] + p[1] + p[2] > q[0] + q[1] + q[2]) ++lighter;
      if (right_words.in(x, y))
        ++right_ink;
      else if (top_words.in(x, y))
        ++top_ink;
      else
        ++stray_ink;
    }
  }
  EXPECT_EQ(outside, 0) << "drawn outside the two panels (the right panel has no hint picture)";
  EXPECT_GT(red_in_icon, 250) << "the car rampage icon of the right panel";
  EXPECT_EQ(red_elsewhere, 0) << "an icon outside the right panel's icon square";
  EXPECT_GT(right_ink, 800) << "the right panel's two lines";
  EXPECT_GT(top_ink, 250) << "the top panel's line";
  EXPECT_EQ(stray_ink, 0) << "text outside the panels' text places";
  EXPECT_EQ(lighter, 0) << "the text of both panels is black";
  RemoveTexture(gTexturev[TEX_CAR_RAMPAGE]);
  gTexturev[TEX_CAR_RAMPAGE] = 0;
  RemoveTexture(gTexturev[TEX_TEXTBKGD]);
  RemoveTexture(gTexturev[TEX_TEXTBKGD1]);
}

// The 2D overlay every menu, panel and HUD step starts with: the depth test and culling as asked, the screen
// ortho on both pushed matrices; its end pops both and turns the depth test on.
TEST_F(Panels, ScreenOverlayTakesItsSwitchesAndPushesBothMatrices) {
  const Switch2d choices[] = {Switch2d::keep, Switch2d::on, Switch2d::off};
  for (const bool before : {false, true}) {
    for (const Switch2d depth : choices) {
      for (const Switch2d cull : choices) {
        SCOPED_TRACE(testing::Message() << "before " << before << " depth " << static_cast<int>(depth) << " cull "
                                        << static_cast<int>(cull));
        auto set = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
        auto expected = [before](Switch2d s) { return s == Switch2d::keep ? before : s == Switch2d::on; };
        set(GL_DEPTH_TEST, before);
        set(GL_CULL_FACE, before);
        const int md = ModelviewDepth(), pd = ProjectionDepth();
        BeginScreen2d(kWidth, 300, depth, cull);
        EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, expected(depth));
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, expected(cull));
        EXPECT_EQ(ModelviewDepth(), md + 1);
        EXPECT_EQ(ProjectionDepth(), pd + 1);
        GLfloat p[16], m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_FLOAT_EQ(p[0], 2.0f / kWidth);
        EXPECT_FLOAT_EQ(p[5], 2.0f / 300);
        EXPECT_FLOAT_EQ(p[12], -1.0f);
        EXPECT_FLOAT_EQ(p[13], -1.0f);
        EXPECT_FLOAT_EQ(m[0] + m[5] + m[10] + m[15], 4.0f);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        EndScreen2d();
        EXPECT_EQ(ModelviewDepth(), md);
        EXPECT_EQ(ProjectionDepth(), pd);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
      }
    }
  }
  glDisable(GL_CULL_FACE);
}

TEST_F(Panels, FullScreenRectangleShowsThePictureUpright) {
  std::vector<uint8_t> px = Solid(16, 16, 0, 0, 255, 255);
  for (int i = 0; i < 16 * 8 * 4; i += 4) {  // the top half red
    px[i] = 255;
    px[i + 2] = 0;
  }
  const std::string path = ScratchDir() + "/updown.png";
  ASSERT_TRUE(WritePng(path, 16, 16, 4, px));
  TextureMode(0);
  const unsigned int tex = LoadTexture(path.c_str());
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);  // counter-clockwise: the front face
  DrawFront2dQuad(tex, 0, 1, 0, 1, 0, 0, kWidth, kHeight);
  uint8_t top[4], bottom[4];
  Pixel(kWidth / 2, kHeight - 5, top);
  Pixel(kWidth / 2, 5, bottom);
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(bottom[2], 255);
  glClear(GL_COLOR_BUFFER_BIT);
  DrawPanel(tex, 0, 1, 0, 1, 0, 0, kWidth, kHeight);  // the same corners clockwise: culled here
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 0);
  glCullFace(GL_FRONT);
  DrawPanel(tex, 0, 1, 0, 1, 0, 0, kWidth, kHeight);
  Pixel(kWidth / 2, kHeight - 5, top);
  EXPECT_EQ(top[0], 255);
  glDisable(GL_CULL_FACE);
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  RemoveTexture(tex);
}

TEST_F(Panels, LoadingScreenBarGrowsFromTheLeft) {
  const std::string dir = ScratchDir();
  const unsigned int back = SolidTexture(dir, "back", 0, 0, 255), bar = SolidTexture(dir, "bar", 255, 0, 0);
  gTexturev[TEX_LOADING_SCREEN] = back;
  gTexturev[TEX_LOADING_BAR] = bar;
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  tabela(128);  // after the last texture
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  // The bar fills 0.3..0.4 of the height up to its right edge, 298.96 at step 128; the background the rest.
  EXPECT_NEAR(LoadingBarRight(128, kWidth), 298.96f, 0.01f);
  const int right = 299;  // pixel columns whose centres lie left of the edge
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 255), CountNot(0, 144, right, 192, 0, 0, 255));
  EXPECT_EQ(CountNot(0, 144, right, 192, 255, 0, 0), 0);
  EXPECT_GT(CountNot(0, 144, right, 192, 0, 0, 255), 0);
  gTexturev[TEX_LOADING_SCREEN] = gTexturev[TEX_LOADING_BAR] = 0;
  RemoveTexture(back);
  RemoveTexture(bar);
}

TEST_F(Panels, ScreenshotOfTheLoadingScreen) {
  const std::string data = DataDir();
  if (data.empty()) GTEST_SKIP() << "no generated data";
  TextureMode(2);
  gTexturev[TEX_LOADING_SCREEN] = LoadTexture((data + "/gfx/loadingb.png").c_str());
  gTexturev[TEX_LOADING_BAR] = LoadTexture((data + "/gfx/loading.png").c_str());
  tabela(128);
  Screenshot("loading_screen");
  EXPECT_GT(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), kWidth * kHeight / 2);
  RemoveTexture(gTexturev[TEX_LOADING_SCREEN]);
  RemoveTexture(gTexturev[TEX_LOADING_BAR]);
  gTexturev[TEX_LOADING_SCREEN] = gTexturev[TEX_LOADING_BAR] = 0;
}

}  // namespace
