// Pure rules of the presentation: font metrics and glyphs, signal phases, shadow projection, energy bar,
// word wrap and key hint, banner texts, the per-town asset lists and the loading bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/streetlights.h"
#include "game/present/teksty.h"
#include "game/present/texture.h"

namespace {

// Sizes and advances are whole pixels compared exactly, so a changed factor or rounding rule shows
// up as a difference of one. In each row the advance is smaller than the size, so neighbouring
// squares of that size overlap: at width 640 a main square of 30 is followed by the next one 13
// pixels on.
TEST(FontMetrics, FourScreenWidths) {
  struct Row {
    int width, main_size, main_adv, small_size, small_adv;
  };
  const Row rows[] = {{640, 30, 13, 16, 9}, {800, 38, 16, 20, 11}, {1024, 49, 21, 25, 15}, {1280, 61, 26, 32, 19}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    EXPECT_EQ(FontMainSize(r.width), r.main_size);
    EXPECT_EQ(FontMainAdvance(r.width), r.main_adv);
    EXPECT_EQ(FontSmallSize(r.width), r.small_size);
    // 0.00125f lies just below 0.00125: 11 at 800, not 12.
    EXPECT_EQ(FontSmallAdvance(r.width), r.small_adv);
  }
}

TEST(FontGlyph, PrintableBytesOnlyInBothSets) {
  // The glyph number is the byte minus 32, plus 128 for set 1. 'A' is 65, so it gives 33 in set 0
  // and 161 in set 1.
  EXPECT_EQ(FontGlyph(' ', 0), 0);
  EXPECT_EQ(FontGlyph('A', 0), 33);
  EXPECT_EQ(FontGlyph(127, 0), 95);
  EXPECT_EQ(FontGlyph(' ', 1), 128);
  EXPECT_EQ(FontGlyph(127, 1), 223);
  EXPECT_EQ(FontGlyph('A', 5), 161);  // a set above 1 prints set 1
  // A byte outside 32..127 used to reach into the other font's lists; it selects nothing now.
  for (int b : {0, 1, 10, 31, 128, 160, 200, 255})
    for (int set : {0, 1}) EXPECT_EQ(FontGlyph(static_cast<char>(b), set), -1) << b << " set " << set;
}

TEST(Texture, PowerOfTwoAndModeClamp) {
  // The result is the smallest power of two that is not below the input, and anything under 1
  // gives 1. 129 goes up to 256, while 256 stays as it is.
  const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {100, 128}, {129, 256}, {256, 256}};
  for (const auto& c : cases) EXPECT_EQ(power_of_two(c[0]), c[1]) << c[0];
  // The mode is kept in the global TM_TYPE and clamped to 0..2. It outlives the call and applies
  // to later loads, so a test that depends on a mode has to set it itself.
  TextureMode(-3);
  EXPECT_EQ(TM_TYPE, 0);
  TextureMode(7);
  EXPECT_EQ(TM_TYPE, 2);
  TextureMode(1);
  EXPECT_EQ(TM_TYPE, 1);
}

TEST(StreetLights, PhaseBands) {
  struct Row {
    float t;
    float r, g, b, h;
  };
  // Each band includes its lower limit and excludes its upper one. Under 15, negative times
  // included, the light is amber; from 15 it is red, from 55 amber again, and from 70 green with
  // no upper end. The values 14.9, 54.9 and 69.9 pin the near side of each limit.
  const Row rows[] = {{-1, 1, 0.7f, 0, 0.3f},    {0, 1, 0.7f, 0, 0.3f},   {14.9f, 1, 0.7f, 0, 0.3f},
                      {15, 1, 0, 0, 0.34f},      {54.9f, 1, 0, 0, 0.34f}, {55, 1, 0.7f, 0, 0.3f},
                      {69.9f, 1, 0.7f, 0, 0.3f}, {70, 0, 1, 0, 0.26f},    {100, 0, 1, 0, 0.26f}};
  for (const Row& r : rows) {
    const StreetLightPhase p = StreetLightPhaseFor(r.t);
    EXPECT_FLOAT_EQ(p.r, r.r) << r.t;
    EXPECT_FLOAT_EQ(p.g, r.g) << r.t;
    EXPECT_FLOAT_EQ(p.b, r.b) << r.t;
    EXPECT_FLOAT_EQ(p.height, r.h) << r.t;
  }
}

TEST(Shadow, MatrixAndProjectionOfAPoint) {
  // The matrix is in OpenGL's column order. A point (x, y, z) becomes x' = 140x + 80y, y' = 0, z'
  // = 80y + 140z and w = 140 - y, and is then divided by w.
  const float expected[16] = {140, 0, 0, 0, 80, 0, 80, -1, 0, 0, 140, 0, 0, 0, 0, 140};
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(shadow_matrix[i], expected[i]) << i;
  float out[3];
  // At height 70 the divisor is 140 - 70 = 70, so x is (140 * 1.5 + 80 * 70) / 70 = 83 and z is
  // (140 * -2 + 80 * 70) / 70 = 76.
  const float high[3] = {1.5f, 70.0f, -2.0f};
  ASSERT_TRUE(ShadowProject(high, out));
  EXPECT_FLOAT_EQ(out[0], 2 * 1.5f + 80);
  EXPECT_FLOAT_EQ(out[1], 0);
  EXPECT_FLOAT_EQ(out[2], 2 * -2.0f + 80);
  // A point on the ground has divisor 140 and no sideways shift, so it projects onto itself. This
  // keeps a shadow attached to the foot of its model.
  const float ground[3] = {3.0f, 0.0f, 4.0f};
  ASSERT_TRUE(ShadowProject(ground, out));
  EXPECT_FLOAT_EQ(out[0], 3.0f);
  EXPECT_FLOAT_EQ(out[2], 4.0f);
  // At height 140 the divisor is 0 whatever x and z are, so there is no projection and the result
  // is false. A caller must check it before using the output.
  const float at_light[3] = {0.0f, 140.0f, 0.0f};
  EXPECT_FALSE(ShadowProject(at_light, out));
}

TEST(EnergyBar, RightEdge) {
  EXPECT_FLOAT_EQ(EnergyBarRight(0), -0.16f);  // an empty bar has no width
  // The edge moves linearly from -0.16 to 0.16, so half energy lands on zero. An absolute
  // tolerance is needed here because a relative float comparison would reject a tiny rounding
  // remainder next to zero.
  EXPECT_NEAR(EnergyBarRight(50), 0.0f, 1e-7f);
  EXPECT_FLOAT_EQ(EnergyBarRight(100), 0.16f);
}

// Copies the row into a string so that comparisons look at the text and not at the array's
// address. It reads up to the terminator, so the row must have been written by the wrap.
std::string line(const char lines[][DIALOG_LINE_CAP], int i) { return lines[i]; }

// The wrap returns the number of lines it filled. A remainder of at most 26 characters becomes the
// last line; otherwise the line ends at a blank, which is dropped, or after 26 characters when
// there is no blank to use.
TEST(DialogWrap, LinesBreaksLongWordsAndBound) {
  char lines[DIALOG_LINES][DIALOG_LINE_CAP];
  const std::string l26 = "ABCDEFGHIJ KLMNOPQRSTUVWXY";  // 26 characters
  ASSERT_EQ(l26.size(), 26u);
  ASSERT_EQ(DialogWrap(l26.c_str(), lines), 1);
  EXPECT_EQ(line(lines, 0), l26);

  // 27 characters, the only blank at position 10: 10 and 16 characters.
  ASSERT_EQ(DialogWrap("ABCDEFGHIJ KLMNOPQRSTUVWXYZ", lines), 2);
  EXPECT_EQ(line(lines, 0), "ABCDEFGHIJ");
  EXPECT_EQ(line(lines, 1), "KLMNOPQRSTUVWXYZ");

  // The rest after a break is exactly 26 characters: it is the last line.
  const std::string word26 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string two = "FIRST " + word26;
  ASSERT_EQ(DialogWrap(two.c_str(), lines), 2);
  EXPECT_EQ(line(lines, 0), "FIRST");
  EXPECT_EQ(line(lines, 1), word26);

  // The break is at the last blank up to position 26; a further blank stays at the start of the next line.
  ASSERT_EQ(DialogWrap((word26 + "  Z").c_str(), lines), 2);
  EXPECT_EQ(line(lines, 0), word26);
  EXPECT_EQ(line(lines, 1), " Z");
  ASSERT_EQ(DialogWrap("ONE TWO THREE FOUR FIVE SIX SEVEN", lines), 2);
  // The blanks around the limit are at positions 23 and 27. Only the first is within 26, so the
  // line has 23 characters and SIX moves down, although its first two letters would have fitted.
  EXPECT_EQ(line(lines, 0), "ONE TWO THREE FOUR FIVE");
  EXPECT_EQ(line(lines, 1), "SIX SEVEN");

  // A word longer than a line never ended the wrap; it is broken after 26 characters now.
  const std::string word(60, 'W');
  // A forced break drops no character: 60 letters split into 26, 26 and 8.
  ASSERT_EQ(DialogWrap(word.c_str(), lines), 3);
  EXPECT_EQ(line(lines, 0), word.substr(0, 26));
  EXPECT_EQ(line(lines, 1), word.substr(26, 26));
  EXPECT_EQ(line(lines, 2), word.substr(52));

  // A text needing more lines than the store holds used to write past it; it stops at 20 lines.
  std::string longtext;
  // Each round adds 28 or 29 characters, 1150 in all. Twenty lines take at most 27 each, counting
  // the dropped blank, so 540 at most, and the text is sure to overrun the store.
  for (int i = 0; i < 40; ++i) longtext += "LINE " + std::to_string(i) + " OF THE VERY LONG TIP ";
  ASSERT_EQ(DialogWrap(longtext.c_str(), lines), DIALOG_LINES);
  for (int i = 0; i < DIALOG_LINES; ++i) EXPECT_LE(std::strlen(lines[i]), 26u) << i;

  // An empty text still counts as one line, so the count is 1 and the first row holds an empty
  // string.
  ASSERT_EQ(DialogWrap("", lines), 1);
  EXPECT_EQ(line(lines, 0), "");
}

TEST(DialogLabel, LineStepAndHintFrameByTime) {
  const int steps[][2] = {{640, 11}, {800, 14}, {1024, 19}, {1280, 23}};
  for (const auto& s : steps) EXPECT_EQ(DialogLineStep(s[0]), s[1]) << s[0];
  // Up to 60 the frame is 4. After that the spans of 60 show 6 down to 1, so 90 gives 6 and 400
  // gives 1. The exact multiples of 60 belong to neither neighbour and give 0, as does everything
  // from 420 on.
  const struct {
    float t;
    int f;
  } frames[] = {{-5, 4},  {0, 4},   {59.9f, 4}, {60, 0},  {90, 6},  {120, 0}, {150, 5}, {180, 0}, {200, 4},
                {240, 0}, {250, 3}, {300, 0},   {330, 2}, {360, 0}, {400, 1}, {420, 0}, {421, 0}, {1000, 0}};
  for (const auto& f : frames) EXPECT_EQ(DialogHintFrame(f.t), f.f) << f.t;
}

TEST(Banners, EveryLineFitsItsBufferAndPrints) {
  for (int id = 0; id < BANNER_COUNT; ++id)
    for (int lang = 0; lang < BANNER_LANGUAGES; ++lang) {
      char lines[3][BANNER_LINE_CAP];
      // The smallest int is written as a subtraction because 2147483648 does not fit an int. It
      // prints as 11 characters.
      BannerLines(id, lang, -2147483647 - 1, -2147483647 - 1, lines);  // the widest numbers
      for (int l = 0; l < 3; ++l) {
        const char* fmt = BannerFormat(id, lang, l);
        EXPECT_GT(std::strlen(fmt), 0u) << id << "/" << lang << "/" << l;
        // A %d takes 2 characters and grows to at most 11, which adds 9; the terminator makes it
        // 10. The bound therefore covers a line with one number, and a second number in a line
        // would need a larger allowance.
        EXPECT_LT(std::strlen(fmt) + 10, static_cast<size_t>(BANNER_LINE_CAP));
        for (const char* p = lines[l]; *p; ++p)
          EXPECT_TRUE(*p >= 32 && *p <= 126) << id << "/" << lang << "/" << l << " byte " << int(*p);
        // A percent sign left in the output would mean a field that was not filled in.
        EXPECT_EQ(std::strstr(lines[l], "%"), nullptr);
      }
    }
}

TEST(Banners, TextsAndFields) {
  char lines[3][BANNER_LINE_CAP];
  // The seconds come before the amount in the arguments, although the amount is printed first
  // here. Swapping them would still compile, so the two values differ on purpose.
  BannerLines(0, 1, 45, 12, lines);
  EXPECT_STREQ(lines[0], "MISSION!");
  EXPECT_STREQ(lines[1], "DESTROY 12 TREES");
  EXPECT_STREQ(lines[2], "WITHIN 45 SECONDS.");
  BannerLines(2, 2, 30, 7, lines);  // the German slot keeps the Polish speed texts
  EXPECT_STREQ(lines[1], "UTRZYMUJ MAKSYMALNa 7 PReDKOsc");
  EXPECT_STREQ(lines[2], "TYlEM PRZEZ 30 SEKUND.");
  BannerLines(5, 5, 20, 0, lines);
  EXPECT_STREQ(lines[2], "RjKVERCBEN 20 MrSODPERCIG.");
  BannerLines(7, 3, 0, 0, lines);
  EXPECT_STREQ(lines[2], "NOVOU ZBRA'!");
  BannerLines(4, 4, 9, 0, lines);
  EXPECT_STREQ(lines[1], "UDRb MAXIMrLNU RtCHLOS[");
  // Bad ids are tried first, then bad languages with the valid id 0: language -1 in the first
  // round and 6 in the second. Either way the lines come back as empty strings, so the text of an
  // earlier call does not linger.
  for (int bad : {-1, 9}) {
    BannerLines(bad, 0, 1, 1, lines);
    EXPECT_STREQ(lines[0], "");
    BannerLines(0, bad == 9 ? 6 : -1, 1, 1, lines);
    EXPECT_STREQ(lines[2], "");
  }
}

TEST(AssetLists, TownDependentSlots) {
  struct Row {
    int map;
    const char *lamp, *hydrant, *t28, *t29, *t30;
  };
  // Towns 0 and 6 lie just outside the valid range: they keep the default lamp and hydrant but
  // have no trees. In towns 4 and 5 slot 29 holds tree9 and slot 30 holds tree8, so the file
  // numbers do not follow the slot order.
  const Row rows[] = {
      {1, "models/streetlamp/streetlamp.ms3d", "models/trashcan/hydrant.ms3d", "models/tree1/tree1.ms3d",
       "models/tree2/tree2.ms3d", "models/tree3/tree3.ms3d"},
      {2, "models/streetlamp/streetlamp2.ms3d", "models/trashcan/hydrant.ms3d", "models/tree4/tree4.ms3d",
       "models/tree5/tree5.ms3d", "models/tree6/tree6.ms3d"},
      {3, "models/streetlamp/streetlamp.ms3d", "models/trashcan/hydrant.ms3d", "models/tree1/tree1.ms3d",
       "models/tree2/tree2.ms3d", "models/tree3/tree3.ms3d"},
      {4, "models/streetlamp/streetlamp.ms3d", "models/trashcan/kaktus.ms3d", "models/tree7/tree7.ms3d",
       "models/tree9/tree9.ms3d", "models/tree8/tree8.ms3d"},
      {5, "models/streetlamp/streetlamp.ms3d", "models/trashcan/hydrant.ms3d", "models/tree7/tree7.ms3d",
       "models/tree9/tree9.ms3d", "models/tree8/tree8.ms3d"},
      {0, "models/streetlamp/streetlamp.ms3d", "models/trashcan/hydrant.ms3d", nullptr, nullptr, nullptr},
      {6, "models/streetlamp/streetlamp.ms3d", "models/trashcan/hydrant.ms3d", nullptr, nullptr, nullptr},
  };
  // strcmp must not be given a null pointer, so two nulls count as equal and a single null as
  // different before any text is compared.
  auto same = [](const char* a, const char* b) { return (!a && !b) || (a && b && std::strcmp(a, b) == 0); };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    EXPECT_TRUE(same(LevelModelPath(14, r.map), r.lamp));
    EXPECT_TRUE(same(LevelModelPath(15, r.map), r.hydrant));
    EXPECT_TRUE(same(LevelModelPath(28, r.map), r.t28));
    EXPECT_TRUE(same(LevelModelPath(29, r.map), r.t29));
    EXPECT_TRUE(same(LevelModelPath(30, r.map), r.t30));
    char grid[64];
    // Outside a town the grid texture and the three tree models drop out, which makes up the
    // difference of 4 loading steps.
    const bool town = r.map >= 1 && r.map <= 5;
    EXPECT_EQ(LevelTexturePath(58, r.map, grid, sizeof grid), town);
    if (town) {
      EXPECT_EQ(std::string(grid), "maps/map" + std::to_string(r.map) + "/grid.png");
    }
    EXPECT_EQ(TownMusicPath(r.map) != nullptr, town);
    // 111 textures and 119 models in a town, 4 steps fewer elsewhere.
    EXPECT_EQ(LoadingStepCount(r.map), town ? 230 : 226);
  }
  EXPECT_STREQ(TownMusicPath(3), "music/map03.ogg");
}

TEST(AssetLists, EverySlotOnceWithItsMode) {
  char path[64];
  std::set<std::string> files;
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) {
    ASSERT_TRUE(LevelTexturePath(s, 1, path, sizeof path)) << s;
    // insert reports false when the path is already in the set, which catches two slots that name
    // the same file.
    EXPECT_TRUE(files.insert(path).second) << "twice: " << path;
    const int mode = LevelTextureMode(s);
    EXPECT_TRUE(mode == 1 || mode == 2) << s;
  }
  EXPECT_EQ(files.size(), 111u);
  EXPECT_FALSE(LevelTexturePath(16, 1, path, sizeof path));
  EXPECT_FALSE(LevelTexturePath(128, 1, path, sizeof path));
  EXPECT_FALSE(LevelTexturePath(17, 1, path, 5));  // a short buffer is refused, not overrun
  // The picks sit where the lists change: both end slots, and 84 and 85, where the water number
  // (slot minus 75) goes from 09 to 10. They are read for town 3, not 1, so these files must not
  // depend on the town.
  const struct {
    int slot, mode;
    const char* file;
  } picks[] = {{17, 2, "gfx/frame.png"},          {24, 1, "gfx/shadowmap.png"},     {50, 2, "gfx/streetlight.png"},
               {54, 1, "gfx/weapons/rocket.png"}, {61, 2, "gfx/particle1.png"},     {73, 1, "gfx/textbkgd.png"},
               {75, 2, "gfx/water/caust00.jpg"},  {84, 2, "gfx/water/caust09.jpg"}, {85, 2, "gfx/water/caust10.jpg"},
               {90, 2, "gfx/water/caust15.jpg"},  {91, 1, "gfx/weapons/mine.png"},  {127, 1, "gfx/textbkgd2.png"}};
  for (const auto& p : picks) {
    ASSERT_TRUE(LevelTexturePath(p.slot, 3, path, sizeof path));
    EXPECT_STREQ(path, p.file);
    EXPECT_EQ(LevelTextureMode(p.slot), p.mode) << p.slot;
  }
  std::set<std::string> models;
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) {
    const char* m = LevelModelPath(s, 1);
    // This has to stop the test, because building a string from a null pointer on the next line is
    // undefined.
    ASSERT_NE(m, nullptr) << s;
    EXPECT_TRUE(models.insert(m).second) << "twice: " << m;
  }
  EXPECT_EQ(LevelModelPath(LEVEL_MODEL_COUNT, 1), nullptr);
  EXPECT_STREQ(LevelModelPath(0, 1), "models/vehicle00/vehicle.ms3d");
  EXPECT_STREQ(LevelModelPath(58, 1), "models/bonus/time/time.ms3d");
  EXPECT_STREQ(LevelModelPath(101, 1), "models/lamp up/klomb.ms3d");
  EXPECT_STREQ(LevelModelPath(118, 1), "models/part01/part4.ms3d");
}

TEST(AssetLists, EveryListedFileIsInTheGeneratedData) {
  const char* data = std::getenv("MAROVEL_DATA");
  // The check needs the data on disk, so it is skipped when the variable is unset or the folder
  // has no models directory.
  if (!data || !std::filesystem::exists(std::filesystem::path(data) / "models")) GTEST_SKIP() << "no generated data";
  const std::filesystem::path root(data);
  char path[64];
  for (int map = 1; map <= 5; ++map) {
    SCOPED_TRACE(map);
    for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s)
      if (LevelTexturePath(s, map, path, sizeof path)) {
        EXPECT_TRUE(std::filesystem::exists(root / path)) << path;
      }
    for (int s = 0; s < LEVEL_MODEL_COUNT; ++s)
      if (const char* m = LevelModelPath(s, map)) {
        EXPECT_TRUE(std::filesystem::exists(root / m)) << m;
      }
    EXPECT_TRUE(std::filesystem::exists(root / TownMusicPath(map)));
  }
  for (const char* menu : {"gfx/loading.png", "gfx/loadingb.png", "gfx/fonts/font.png", "gfx/fonts/fontsmall.png"})
    EXPECT_TRUE(std::filesystem::exists(root / menu)) << menu;
}

TEST(LoadingBar, RightEdgeAt640) {
  EXPECT_NEAR(LoadingBarRight(18, 640), 14.54f, 0.01f);    // after the first texture
  EXPECT_NEAR(LoadingBarRight(247, 640), 606.64f, 0.01f);  // after the last model
  // The count starts at 17 and a town adds 230 steps, which ends at the 247 used above. If a town
  // gains or loses an asset, both numbers have to move together.
  EXPECT_EQ(17 + LoadingStepCount(1), 247);
}

}  // namespace
