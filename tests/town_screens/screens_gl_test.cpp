// The screens of a town drawn under Xvfb on solid fixture pictures: the inset's copy of the screen's centre and
// its texture's end, the screen copy without textures of any size, the speed blur, the HUD with and without
// the map, the noise and the return, the comic frame and the splash; pixels, state and matrix depths.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_textures.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/town/completion.h"
#include "game/town/effects.h"
#include "game/town/hud.h"
#include "game/town/insets.h"
#include "game/town/map.h"
#include "game/town/route.h"
#include "tests/present/fixture.h"
#include "tests/present/gl_env.h"
#include "tests/town_support/world_fixture.h"

using namespace present_fixture;

namespace {

// Solid fixture pictures, one colour per slot the tests look for.
struct SolidSlot {
  // The index in gTexturev that this picture's texture is put into.
  int slot;
  uint8_t r, g, b;
};
// Position i in this table belongs to textures_[i], so both must be filled and read in the same
// order. Two slots that a test has to tell apart need colours further apart than the tolerance of
// ExpectColour.
const SolidSlot kSolids[] = {
    {TEX_FRAME, 255, 255, 255},      {TEX_PANEL1, 0, 0, 255},       {TEX_PANEL_DAMAGE, 255, 0, 0},
    {TEX_PANEL_NITRO, 0, 255, 0},    {TEX_MAP, 255, 255, 255},      {TEX_WEAPONHUD, 255, 255, 0},
    {TEX_ZADOWHUD, 255, 0, 255},     {TEX_PANEL2, 0, 255, 255},     {TEX_COMICFRAME, 200, 100, 50},
    {TEX_CARFRAME, 50, 100, 200},    {TEX_SIMPLE, 0, 0, 128},       {TEX_MEDAL1, 255, 128, 0},
    {TEX_CIRCLE, 128, 128, 128},     {TEX_ROLE, 10, 20, 30},        {TEX_WEAPON_PISTOL, 0, 128, 0},
    {TEX_MAPBACKGROUND, 90, 60, 30}, {TEX_RED_POINT_X, 30, 60, 90},
};

// The textures are made once for the suite and kept, while SetUp puts them into their slots before
// each test and TearDown empties the slots again. The game's drawing code finds them through
// gTexturev as it would find its own pictures.
class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without a display there is no GL context to create textures in. SetUp then skips each test,
    // so the empty textures_ is not used.
    if (!initial_state.opened) return;
    const std::string dir = ScratchDir();
    for (const SolidSlot& s : kSolids)
      textures_.push_back(SolidTexture(dir, ("slot" + std::to_string(s.slot)).c_str(), s.r, s.g, s.b));
    // The glyph sheet is solid opaque white, so each printed letter becomes a full block in the
    // text's colour. That lets a test check a text by reading single pixels.
    WritePng(dir + "/glyphs.png", 64, 64, 4, Solid(64, 64, 255, 255, 255, 255));
    LoadFont((dir + "/glyphs.png").c_str(), FontMainSize(kWidth));
    LoadFont2((dir + "/glyphs.png").c_str(), FontSmallSize(kWidth));
  }
  void SetUp() override {
    if (!initial_state.opened) GTEST_SKIP() << "no display";
    glViewport(0, 0, kWidth, kHeight);
    Plain2dState();
    town_test::ClearWorld(20, 10, 10);
    for (size_t i = 0; i < textures_.size(); ++i) gTexturev[kSolids[i].slot] = textures_[i];
    comicframe = 0;
    czywidacmape = false;
    czywidachudbroni = 0;
    lanver = 1;
    // The inset and its cool-down are kept between calls, so one left by an earlier test would
    // otherwise block the first snapshot here.
    EndInset();
    dowstawki = 0;
    komiksoweokienka = true;
  }
  void TearDown() override {
    for (const SolidSlot& s : kSolids) gTexturev[s.slot] = 0;
  }

  // The 2D pair of the frame: the screen ortho pushed on both stacks, depth test and culling off.
  static void Begin2d() { BeginScreen2d(kWidth, kHeight, Switch2d::off, Switch2d::off); }
  // The tolerance of 3 per channel allows for rounding when colours are scaled and blended into 8
  // bits.
  static void ExpectColour(int x, int y, int r, int g, int b, const char* what) {
    uint8_t p[4];
    Pixel(x, y, p);
    EXPECT_NEAR(p[0], r, 3) << what << " at " << x << ", " << y;
    EXPECT_NEAR(p[1], g, 3) << what << " at " << x << ", " << y;
    EXPECT_NEAR(p[2], b, 3) << what << " at " << x << ", " << y;
  }
  // A black screen with two squares inside the inset's region and one outside it.
  static void Pattern() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear respects the scissor box, so each clear paints one exact rectangle that does not
    // depend on textures, matrices or blending.
    glEnable(GL_SCISSOR_TEST);
    // Each row is x, y, width, height and then red, green, blue. In a 640 x 480 window the region
    // covers x from 80 to 479 and y from 60 to 359, so the blue square at (500, 400) is outside it
    // on both axes.
    const int squares[3][7] = {
        {100, 80, 40, 40, 255, 0, 0}, {400, 300, 40, 40, 0, 255, 0}, {500, 400, 40, 40, 0, 0, 255}};
    for (const auto& s : squares) {
      glScissor(s[0], s[1], s[2], s[3]);
      glClearColor(s[4] / 255.0f, s[5] / 255.0f, s[6] / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
  }
  // Texel (x, y) of the bound texture's level 0 as RGB, with the texture's size.
  static std::vector<uint8_t> Texels(unsigned int tex, int* w, int* h) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, h);
    std::vector<uint8_t> px(static_cast<size_t>(*w) * *h * 3);
    // Rows are packed without padding because a row of w * 3 bytes need not be a multiple of four.
    // With GL's default alignment such rows would be padded, and glGetTexImage would write past
    // the end of px.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  // Row 0 is the bottom row, as GL stores it. The width must be that of the whole texture and not
  // of the copied part, and the pointer is valid only as long as px is.
  static const uint8_t* Texel(const std::vector<uint8_t>& px, int w, int x, int y) {
    return &px[(static_cast<size_t>(y) * w + x) * 3];
  }

  static std::vector<unsigned int> textures_;
};
std::vector<unsigned int> Screens::textures_;

TEST_F(Screens, TheInsetCopiesTheScreensCentreAndItsTextureGoesWhenItEnds) {
  Pattern();
  renderuj = 1;
  g_rt = 1;
  // The stack depths are compared around each step because a push without its pop would shift all
  // later drawing and in the end overflow the stack.
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  StepComicInsets();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  const unsigned int tex = InsetTexture();
  ASSERT_NE(tex, 0u);
  // The step shows the inset with its full 200 units and then takes off g_rt, which is 1 here. The
  // cool-down goes from 500 to 499 in the same call.
  EXPECT_EQ(InsetTimeLeft(), 199);
  EXPECT_EQ(dowstawki, 499);

  // 640 x 480: the region from (80, 60), 400 x 300.
  const InsetRegion r = InsetRegionOf(kWidth, kHeight);
  int w = 0, h = 0;
  const std::vector<uint8_t> px = Texels(tex, &w, &h);
  // The texture is as large as the fit says, which depends on whether the driver takes textures of
  // any size. The copy starts at texel (0, 0) either way, so only the row width w changes in the
  // lookups below.
  const ScreenCopyFit fit = ScreenCopyFitOf(r.w, r.h, TexturesOfAnySize());
  EXPECT_EQ(w, fit.tex_w);
  EXPECT_EQ(h, fit.tex_h);
  // Subtracting the region's origin turns screen positions into texels, and the 20 moves to the
  // middle of the square: 100 - 80 + 20 = 40 and 80 - 60 + 20 = 40.
  EXPECT_EQ(Texel(px, w, 100 - r.x + 20, 80 - r.y + 20)[0], 255) << "the red square, rows bottom-up";
  EXPECT_EQ(Texel(px, w, 400 - r.x + 20, 300 - r.y + 20)[1], 255) << "the green square near the top";
  int blue = 0;
  for (size_t i = 0; i + 2 < static_cast<size_t>(r.w) * 3; i += 3) blue += px[i + 2] > 128;
  EXPECT_EQ(blue, 0);
  // Only the copied r.w x r.h texels are looked at, since a padded texture has further texels that
  // did not come from the screen.
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) blue += Texel(px, w, x, y)[2] > 128;
  EXPECT_EQ(blue, 0) << "the blue square lies outside the region";

  // Shown in its quarter: something of the frame or snapshot is on the screen, not in the bottom-left quarter
  // alone.
  EXPECT_GT(CountNot(kWidth / 2, 0, kWidth, kHeight, 0, 0, 0) + CountNot(0, kHeight / 2, kWidth, kHeight, 0, 0, 0),
            1000);

  renderuj = 0;
  // With renderuj at 0 no new inset can begin, and 199 steps of one unit take the time from 199 to
  // 0.
  for (int frame = 0; frame < 199; ++frame) StepComicInsets();
  EXPECT_EQ(InsetTimeLeft(), 0);
  EXPECT_EQ(InsetTexture(), 0u);
  EXPECT_FALSE(glIsTexture(tex)) << "deleted when its time reached 0";

  // A level start ends a showing inset.
  dowstawki = 0;
  // The cool-down is cleared by hand just above, or this request would be refused for hundreds of
  // frames.
  renderuj = 1;
  StepComicInsets();
  const unsigned int second = InsetTexture();
  ASSERT_NE(second, 0u);
  // EndInset has to delete the texture itself, because after it no step will see this inset's time
  // run out.
  EndInset();
  EXPECT_FALSE(glIsTexture(second));
  EXPECT_EQ(InsetTimeLeft(), 0);
  renderuj = 0;
}

TEST_F(Screens, WithoutTexturesOfAnySizeTheCopyFillsAPowerOfTwoTexture) {
  Pattern();
  GLuint tex = 0;
  glGenTextures(1, &tex);
  // The last argument says that textures of any size are not available. Both sides then grow to
  // the next power of two, 400 and 300 each to 512, and s and t give the part that was filled: 400
  // / 512 = 0.78125 and 300 / 512 = 0.5859375.
  const ScreenCopyFit fit = CopyScreenToTexture(tex, 80, 60, 400, 300, false);
  EXPECT_EQ(fit.tex_w, 512);
  EXPECT_EQ(fit.tex_h, 512);
  EXPECT_FLOAT_EQ(fit.s, 400 / 512.0f);
  EXPECT_FLOAT_EQ(fit.t, 300 / 512.0f);
  int w = 0, h = 0;
  const std::vector<uint8_t> px = Texels(tex, &w, &h);
  EXPECT_EQ(w, 512);
  // Texel (40, 40) is screen pixel (120, 100), the middle of the red square, and (340, 260) is
  // (420, 320), the middle of the green one.
  EXPECT_EQ(Texel(px, w, 40, 40)[0], 255);
  EXPECT_EQ(Texel(px, w, 340, 260)[1], 255);

  // Drawn with the fit's coordinates, the copy lands where it was taken.
  Plain2dState();
  Begin2d();
  DrawFront2dQuad(tex, 0, fit.s, 0, fit.t, 80, 360, 480, 60);
  EndScreen2d();
  ExpectColour(120, 100, 255, 0, 0, "red square back in place");
  ExpectColour(420, 320, 0, 255, 0, "green square back in place");
  glDeleteTextures(1, &tex);
}

TEST_F(Screens, SpeedBlurShiftsFainterCopiesDownOnlyAboveTopSpeed) {
  GLuint blur = 0;
  glGenTextures(1, &blur);
  // The blur step copies the screen into the texture named by this global, so it needs a real
  // texture name before the first call.
  motionblur = blur;
  // White above and black below makes a copy that is shifted downwards visible as grey under the
  // middle of the screen.
  auto top_white = [] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, kHeight / 2, kWidth, kHeight / 2);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
  };
  top_white();
  effects = true;
  maxispeed = 0.022f;
  // The comparison is strict, so a bus at exactly maxispeed gets no blur.
  car.speed = 0.022f;  // at top speed: no blur
  Begin2d();
  StepBlurAirborne();
  ExpectColour(kWidth / 2, kHeight / 2 - 10, 0, 0, 0, "no blur at top speed");
  // The shift is the speed above the maximum times 0.3 of the window's width: (20 / 192) * 192 =
  // 20 pixels at a width of 640.
  car.speed = 0.022f + 20.0f / (kWidth * 0.3f);  // dh = 20 pixels
  StepBlurAirborne();
  // Copies k = 1..3 lie 20 k lower at alpha 1 - 0.2 k, each over the last: 10 below the edge all three cover.
  ExpectColour(kWidth / 2, kHeight / 2 - 10, 243, 243, 243, "three copies");
  ExpectColour(kWidth / 2, kHeight / 2 - 50, 102, 102, 102, "the last copy alone, 60 lower at alpha 0.4");
  ExpectColour(kWidth / 2, kHeight / 2 - 70, 0, 0, 0, "below all four copies");
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

  top_white();
  // This speed is above maxispeed, so only the option can be what keeps the blur away.
  car.speed = 0.03f;
  effects = false;
  StepBlurAirborne();
  ExpectColour(kWidth / 2, kHeight / 2 - 10, 0, 0, 0, "the option off");
  // The airborne frame does not depend on the effects option, which is still off here.
  car.leci = true;
  StepBlurAirborne();
  ExpectColour(kWidth / 2, kHeight / 2, 50, 100, 200, "the airborne frame over the screen");
  EndScreen2d();
  effects = true;
  // The global is cleared before the texture is deleted, so no later step can use the deleted
  // name.
  motionblur = 0;
  glDeleteTextures(1, &blur);
}

TEST_F(Screens, HudPanelsRadarFrameAndBarsAndTheMapHidingTheRadar) {
  std::vector<std::string> rows(20, std::string(20, '0'));
  town_test::SetGrid(rows);
  rampages = true;
  rampage.czego = 3;
  // All amounts are at 100, so the bars are full and all five satisfaction segments are drawn,
  // which gives every sampled point a known colour.
  car.zadow = 100;
  car.czynitro = true;
  car.nitro = 100;
  car.damage = 100;
  // The weapon panel fades only above 90 and below 10, so at 50 it is fully opaque and its pixels
  // carry the picture's own colour. At 0, further down, it is not drawn.
  czywidachudbroni = 50;
  bron = 1;
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  Begin2d();
  StepHudPanels();
  const float w = kWidth, h = kHeight;
  // Sample points are fractions of the window with y counted from the bottom, so they move with
  // the layout if the window size changes.
  ExpectColour(static_cast<int>(0.15f * w), static_cast<int>(0.27f * h), 0, 0, 255, "radar frame above the bars");
  ExpectColour(static_cast<int>(0.2f * w), static_cast<int>(0.05f * h), 0, 0, 255, "radar frame below the bars");
  ExpectColour(static_cast<int>(0.92f * w + 0.055f * w), static_cast<int>(0.92f * h), 255, 255, 0, "weapon panel");
  ExpectColour(static_cast<int>(0.92f * w), static_cast<int>(0.925f * h), 0, 128, 0, "the gun's icon");
  ExpectColour(static_cast<int>(0.02f * w), static_cast<int>(0.9f * h), 0, 255, 255, "first satisfaction segment");
  ExpectColour(static_cast<int>(0.2f * w), static_cast<int>(0.89f * h), 0, 255, 255, "fifth segment at 100");
  EndScreen2d();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);

  // The second half expects black where the first drew panels, so it has to begin from a fresh
  // screen and not on top of the earlier picture.
  Plain2dState();
  czywidacmape = true;
  czywidachudbroni = 0;
  Begin2d();
  StepHudPanels();
  ExpectColour(static_cast<int>(0.15f * w), static_cast<int>(0.27f * h), 0, 0, 0, "no radar frame with the map open");
  ExpectColour(static_cast<int>(0.2f * w), static_cast<int>(0.15f * h), 255, 0, 0, "the damage bar stays");
  ExpectColour(static_cast<int>(0.1f * w), static_cast<int>(0.15f * h), 0, 255, 0, "the nitro bar stays");
  ExpectColour(static_cast<int>(0.92f * w + 0.055f * w), static_cast<int>(0.92f * h), 0, 0, 0, "no weapon panel");
  EndScreen2d();

  // The full map: its background, and the legend picture at the bottom left.
  Plain2dState();
  // Each 2D step gets its own Begin2d and EndScreen2d, and the depths at the end must equal those
  // taken before the first of them.
  Begin2d();
  StepFullMap();
  ExpectColour(static_cast<int>(0.1f * w), static_cast<int>(0.1f * h), 30, 60, 90, "legend picture");
  ExpectColour(static_cast<int>(0.5f * w), static_cast<int>(0.95f * h), 90, 60, 30, "map background");
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EndScreen2d();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
}

TEST_F(Screens, NoiseBeyondTheEdgeAndTheReturnPastSix) {
  car.x = -3;
  memx = 0.5f;
  Begin2d();
  StepOffMap();
  const int grey = CountNot(0, 0, kWidth, kHeight, 0, 0, 0);
  // At 3 cells there are 300 * 640 = 192000 points for 307200 pixels. The bound is a quarter of
  // the pixels, 76800, which leaves room for points that share a pixel.
  EXPECT_GT(grey, kWidth * kHeight / 4) << "300 points per column at 3 cells";
  EXPECT_EQ(car.x, -3) << "the bus keeps control";
  // Just past the limit of 6 cells the same step moves the bus to memx, where at 3 cells it left
  // the position alone.
  car.x = -6.1f;
  StepOffMap();
  EXPECT_EQ(car.x, 0.5f);
  EXPECT_EQ(dopowrotu, 100);
  float colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // The noise sets a colour for its points. It has to be white again afterwards, as the current
  // colour stays set and would tint whatever is drawn next.
  EXPECT_EQ(colour[0] + colour[1] + colour[2], 3);
  EndScreen2d();
}

TEST_F(Screens, ComicFrameCoversThenSlidesAndWaitsForAFrameRate) {
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  Begin2d();
  comicframe = 450;
  // With a frame rate of 1 the step neither draws nor counts, so the frame keeps its full time
  // until a usable rate has been measured.
  fps = 1;
  StepComicFrame();
  EXPECT_EQ(CountNot(0, 0, kWidth, kHeight, 0, 0, 0), 0);
  EXPECT_EQ(comicframe, 450);
  fps = 60;
  g_rt = 1;
  StepComicFrame();
  ExpectColour(kWidth / 2, kHeight / 2, 200, 100, 50, "covering the screen");
  // One step takes off 5 units for a g_rt of 1.
  EXPECT_EQ(comicframe, 445);
  // Begin2d turned the depth test off, and this step leaves it on for whatever is drawn after it.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EndScreen2d();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
}

// On failure the pop-up emptied the seats and stopped the siren in every frame it showed: a route run started
// during a "-500!" lost its passengers. It shows the record and changes nothing but its own timer.
TEST_F(Screens, ResultPopUpShowsTheRecordAndAppliesNothing) {
  rampage_result = RampageResult{false, 0};
  // Three units at a g_rt of 1 last for exactly three steps. After the second one the pop-up is
  // still active, and the third clears odwiez.
  kroniki = 3;
  odwiez = true;
  czyswiatlapolice = true;
  rampages = true;  // a new route run started while the pop-up shows
  rampage.czego = 3;
  for (int s = 0; s < 10; ++s) car.zaladowano[s] = true;
  g_rt = 1;
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  Begin2d();
  StepBannerResult();
  // The area searched is a strip 40 pixels high that begins at 0.7 of the height and runs from 0.4
  // of the width to the right edge.
  EXPECT_GT(CountNot(static_cast<int>(0.4f * kWidth), static_cast<int>(0.7f * kHeight), kWidth,
                     static_cast<int>(0.7f * kHeight) + 40, 0, 0, 0),
            100)
      << "the text is drawn";
  StepBannerResult();
  EXPECT_TRUE(odwiez);
  StepBannerResult();
  EXPECT_EQ(kroniki, 0);
  EXPECT_FALSE(odwiez) << "cleared when the pop-up's time reaches 0";
  for (int s = 0; s < 10; ++s) EXPECT_TRUE(car.zaladowano[s]) << "seat " << s;
  EXPECT_TRUE(czyswiatlapolice);
  EXPECT_TRUE(rampages);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EndScreen2d();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
}

TEST_F(Screens, SplashShowsItsBackgroundMedalsAndTexts) {
  splashscreen = 300;
  jakisplash = 3;
  // Town 2 is the furthest one reached. Town 1 therefore shows its medal, town 2 has none yet and
  // shows the ring, and town 3 shows neither.
  map = 2;
  car.medal1 = 3;
  car.medal2 = 0;
  // No key state is provided, so the step has to draw and count without reading a key.
  keys = nullptr;
  const int md = ModelviewDepth(), pd = ProjectionDepth();
  Begin2d();
  StepTownComplete();
  EXPECT_EQ(splashscreen, 295);
  const float w = kWidth, h = kHeight;
  ExpectColour(static_cast<int>(0.07f * w), static_cast<int>(0.48f * h), 255, 128, 0, "town 1's gold medal");
  ExpectColour(static_cast<int>(0.07f * w), static_cast<int>(0.38f * h), 128, 128, 128, "town 2 reached: the ring");
  // Nothing is drawn for town 3, so the colour found is that of the background picture in
  // TEX_SIMPLE.
  ExpectColour(static_cast<int>(0.07f * w), static_cast<int>(0.28f * h), 0, 0, 128, "town 3 not reached: nothing");
  ExpectColour(static_cast<int>(0.9f * w), static_cast<int>(0.1f * h), 10, 20, 30, "the keys picture");
  // "NEXT CITY!" in yellow centred at 0.55 of the height.
  uint8_t p[4];
  // The point is a little left of the centre and 5 pixels above the text's base line, inside one
  // of the solid letter blocks. The colour can therefore be compared exactly.
  Pixel(kWidth / 2 - 10, static_cast<int>(0.55f * h) + 5, p);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[2], 0);
  EndScreen2d();
  EXPECT_EQ(ModelviewDepth(), md);
  EXPECT_EQ(ProjectionDepth(), pd);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  // Both are globals of the game that outlive this test, so they are set back for the tests that
  // run after it.
  splashscreen = 0;
  map = 1;
}

}  // namespace
