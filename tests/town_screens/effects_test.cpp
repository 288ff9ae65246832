// Effects without GL: the flat effects' life and pictures, the water column, the damage smoke, the snow, and the
// blur and comic-frame clocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/town/effects.h"
#include "game/world/effects.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

// The effect pools are globals, so the world is cleared before each test. The bus stands at (10.5,
// 10.5), the centre that the snow test's limits are built around.
class Effects : public ::testing::Test {
 protected:
  void SetUp() override { town_test::ClearWorld(20, 10.5f, 10.5f); }

  // Builds an effect of age 0 at (3, 4). The place is not zero, so a test can see it being cleared
  // or replaced.
  static bums Flat(int kind, float czas, float rozmiar, float rozmiarmax) {
    bums f{};
    f.rodzaj = kind;
    f.czas = czas;
    f.rozmiar = rozmiar;
    f.rozmiarmax = rozmiarmax;
    f.x = 3;
    f.z = 4;
    return f;
  }
};

// Shared by the three counting functions below, which stand in for drawing. A test has to zero it
// before each count.
int drawn = 0;
void CountFlat(const bums&) { ++drawn; }
void CountParticle(const particle&) { ++drawn; }
void CountFlake(const snowflakes&) { ++drawn; }

TEST_F(Effects, EveryKindAgesAndGrowsAtItsOwnRate) {
  // Relies on the kinds being consecutive numbers from FLAT_BUM to FLAT_CAR_EXPLOSION.
  for (int kind = FLAT_BUM; kind <= FLAT_CAR_EXPLOSION; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    bums f = Flat(kind, 100, 0.05f, 5);
    AgeFlat(f, 2, 0, 0);
    // Over 2 units the remaining life falls by 1.6 a unit, while alpha, the age, rises by 1 a
    // unit.
    EXPECT_FLOAT_EQ(f.czas, 100 - 3.2f);
    EXPECT_FLOAT_EQ(f.alpha, 2);
    // Also for 2 units: 0.02 a unit for kinds up to FLAT_ZAP and 0.001 for later ones. The ring
    // adds 0.05 a unit, which its largest size does not stop.
    const float growth = (kind <= FLAT_ZAP ? 0.04f : 0.002f) + (kind == FLAT_RING ? 0.1f : 0);
    EXPECT_FLOAT_EQ(f.rozmiar, 0.05f + growth);

    bums full = Flat(kind, 100, 5, 5);  // at its largest size it grows no more (the ring still spreads)
    AgeFlat(full, 1, 0, 0);
    EXPECT_FLOAT_EQ(full.rozmiar, kind == FLAT_RING ? 5.05f : 5.0f);
  }
}

TEST_F(Effects, AnEffectReachingZeroIsFreedInThatFrameAndTheScreechFollowsTheBus) {
  // 1.6 is exactly one unit's loss, so the life lands on zero and the place is cleared in the same
  // call.
  bums f = Flat(FLAT_BUM, 1.6f, 0.1f, 1);
  AgeFlat(f, 1, 0, 0);
  EXPECT_EQ(f.czas, 0);
  EXPECT_EQ(f.x, 0);
  EXPECT_EQ(f.z, 0);

  bums s = Flat(FLAT_SCREECH, 100, 1.45f, 1.45f);
  AgeFlat(s, 1, 7.5f, 2.25f);
  // The screech sits 0.3 below the given position on both axes, whatever place it had before.
  EXPECT_FLOAT_EQ(s.x, 7.2f);
  EXPECT_FLOAT_EQ(s.z, 1.95f);
}

TEST_F(Effects, TheSnapshotFrameFreezesEveryEffectAndDrawsNone) {
  flats[0] = Flat(FLAT_PUFF, 10, 0.05f, 0.05f);
  flats[5] = Flat(FLAT_SCORE, 150, 0.001f, 0.1f);
  flats[6] = Flat(FLAT_SCORE, 0, 0.001f, 0.1f);  // a free slot is neither drawn nor aged
  // GrowPopups runs this cool-down: 3 falls to 2 in the snapshot frame and to 1 in the next, and a
  // step of 5 then stops at 0.
  flatscreech = 3;
  const bums before0 = flats[0], before5 = flats[5];

  drawn = 0;
  AgeFlats(1, 1, CountFlat);
  GrowPopups(1, 1, CountFlat);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(flats[0].czas, before0.czas);
  EXPECT_EQ(flats[5].czas, before5.czas);
  EXPECT_EQ(flats[5].rozmiar, before5.rozmiar);
  EXPECT_FLOAT_EQ(flatscreech, 2) << "the screech cool-down runs in every frame";

  AgeFlats(0, 1, CountFlat);
  EXPECT_EQ(drawn, 2) << "pass 1 hands pop-ups to its drawing too (which skips them)";
  EXPECT_FLOAT_EQ(flats[5].czas, 148.4f) << "pop-ups age in pass 1";
  EXPECT_EQ(flats[6].alpha, 0);
  drawn = 0;
  GrowPopups(0, 1, CountFlat);
  EXPECT_EQ(drawn, 1);
  // 0.001 comes from AgeFlats and 0.004 from GrowPopups, so a frame that ran just one of them
  // would grow the pop-up at the wrong rate.
  EXPECT_FLOAT_EQ(flats[5].rozmiar, before5.rozmiar + 0.001f + 0.004f) << "grown in both passes";
  // The pop-up is still alive here, so the call also shows that a null drawing function is
  // accepted.
  GrowPopups(0, 5, nullptr);
  EXPECT_EQ(flatscreech, 0) << "never below 0";
}

TEST_F(Effects, FadeInOverTheFirstTwentyUnitsExceptPuffs) {
  // Below age 20 the result is age / 20, from then on czas / 25: 50 / 25 = 2, so it can exceed 1.
  // FLAT_PUFF and FLAT_PUFF_LARGE use the second formula from the start, but FLAT_PUFF_SMALL fades
  // in like the others.
  struct Case {
    int kind;
    float alpha, czas, expected;
  } cases[] = {
      {FLAT_BUM, 10, 50, 0.5f},    {FLAT_BUM, 19, 50, 0.95f},      {FLAT_BUM, 20, 50, 2.0f},
      {FLAT_PUFF, 10, 10, 0.4f},   {FLAT_PUFF_LARGE, 0, 40, 1.6f}, {FLAT_PUFF_SMALL, 0, 40, 0},
      {FLAT_SCORE, 5, 150, 0.25f},
  };
  for (const Case& c : cases) {
    bums f = Flat(c.kind, c.czas, 0, 0);
    f.alpha = c.alpha;
    EXPECT_FLOAT_EQ(FlatAlpha(f), c.expected) << "kind " << c.kind << " age " << c.alpha;
  }
}

TEST_F(Effects, EachKindShowsItsPictureAndStrayValuesShowNone) {
  // For the large and small puffs, random picks one of three pictures, 0 to 2, and other values
  // give -1. A score of 999 falls back to the time picture while -1 shows none, so the two ends
  // are treated differently.
  struct Case {
    int kind;
    float random;
    int score;
    int slot;
  } cases[] = {
      {FLAT_BUM, 0, 0, TEX_BUM},
      {FLAT_PUFF, 0, 0, TEX_PUFF},
      {FLAT_SCREECH, 0, 0, TEX_SCREECH},
      {FLAT_PUFF_LARGE, 0, 0, TEX_PUFF_LARGE},
      {FLAT_PUFF_LARGE, 1, 0, TEX_PUFF_LARGE2},
      {FLAT_PUFF_SMALL, 2, 0, TEX_PUFF_LARGE3},
      {FLAT_PUFF_SMALL, 3, 0, -1},
      {FLAT_PUFF_LARGE, -1, 0, -1},
      {FLAT_KRACH, 0, 0, TEX_KRACH},
      {FLAT_EXPLODE, 0, 0, TEX_EXPLODE},
      {FLAT_RING, 0, 0, TEX_BACKG},
      {FLAT_PONG, 0, 0, TEX_PONG},
      {FLAT_SHOT, 0, 0, TEX_SHOTPART},
      {FLAT_SWISH, 0, 0, TEX_WWUUSH},
      {FLAT_ZAP, 0, 0, TEX_ZAP},
      {FLAT_SMOKE1, 0, 0, TEX_SMOKE1},
      {FLAT_SMOKE2, 0, 0, TEX_SMOKE2},
      {FLAT_FULL_BUS, 0, 0, TEX_SNOWFLAKE},
      {FLAT_CAR_EXPLOSION, 0, 0, TEX_EXPLOSION001},
      {FLAT_SCORE, 0, SCORE_PIC_MINE, TEX_WEAPON_MINE},
      {FLAT_SCORE, 0, SCORE_PIC_100, TEX_SCORE100},
      {FLAT_SCORE, 0, SCORE_PIC_250, TEX_SCORE250},
      {FLAT_SCORE, 0, SCORE_PIC_500, TEX_SCORE500},
      {FLAT_SCORE, 0, SCORE_PIC_1000, TEX_SCORE1000},
      {FLAT_SCORE, 0, SCORE_PIC_2000, TEX_SCORE2000},
      {FLAT_SCORE, 0, SCORE_PIC_10, TEX_SCORE10},
      {FLAT_SCORE, 0, SCORE_PIC_TIME, TEX_MINUS10S},
      {FLAT_SCORE, 0, 999, TEX_MINUS10S},
      {FLAT_SCORE, 0, -1, -1},
      {0, 0, 0, -1},
      {18, 0, 0, -1},
      {-5, 0, 0, -1},
  };
  for (const Case& c : cases) {
    bums f = Flat(c.kind, 10, 0, 0);
    f.random = c.random;
    f.rodzajscore = c.score;
    EXPECT_EQ(FlatPictureSlot(f), c.slot) << "kind " << c.kind << " random " << c.random << " score " << c.score;
  }
}

TEST_F(Effects, WaterClimbsFallsAndRestartsAtItsSourceInTheDrawOrder) {
  particle p{};
  p.defx = 8;
  p.defz = 9;
  p.x = 8;
  p.z = 9;
  p.kat = 90;  // drifting along +x
  p.ile = 0.05f;
  p.idzie = 0.02f;
  p.y = 0.39f;
  MoveWaterParticle(p, 1);
  EXPECT_TRUE(p.wznoszenie) << "above 0.4 it falls";
  // 0.39 + 0.05 = 0.44. The climb is added in full before the turn, so the height may pass 0.4 by
  // one step.
  EXPECT_FLOAT_EQ(p.y, 0.44f);
  EXPECT_FLOAT_EQ(p.ile, 0.0495f);
  EXPECT_NEAR(p.x, 8.002f, 1e-5) << "climbing drifts at a tenth of its speed";
  EXPECT_NEAR(p.z, 9, 1e-5);

  // Low enough for the next falling step to pass the ground. x is moved off the source so that its
  // return to 8 can be seen.
  p.y = 0.01f;
  p.x = 8.5f;
  std::srand(77);
  // Draws the four numbers in the order the code must use them, then reseeds so that
  // MoveWaterParticle gets the same ones. Swapping two draws there would change the values and
  // fail the checks below.
  const int speed = std::rand() % 30, climb = std::rand() % 20, direction = std::rand() % 360, size = std::rand() % 60;
  std::srand(77);
  MoveWaterParticle(p, 1);
  EXPECT_FALSE(p.wznoszenie);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.z, 9);
  EXPECT_FLOAT_EQ(p.idzie, speed * 0.001f + 0.001f);
  EXPECT_FLOAT_EQ(p.ile, climb * 0.001f + 0.01f);
  EXPECT_FLOAT_EQ(p.kat, static_cast<float>(direction));
  EXPECT_FLOAT_EQ(p.rozmiar, size * 0.0005f + 0.005f);
}

TEST_F(Effects, TheColumnRunsOnlyInTheWindowAndNotUnderTheBus) {
  // Both edges are excluded: 5 and 15 are outside, so the column runs strictly between poczx and
  // konx - 1.
  poczx = 5;
  konx = 16;
  poczz = 5;
  konz = 16;
  for (particle& p : part) {
    p = particle{};
    p.x = p.defx = 12;
    p.z = p.defz = 12;
    p.ile = 0.01f;
  }
  struct Case {
    const char* what;
    float px, bus_x;
    bool runs;
  } cases[] = {
      {"inside, bus away", 12, 10.5f, true},
      {"bus standing on the hydrant", 12, 12.05f, false},
      {"at konx - 1 (outside)", 15, 10.5f, false},
      {"at poczx (outside)", 5, 10.5f, false},
  };
  for (const Case& c : cases) {
    // Only particle 1 is moved, so its place decides for the whole column, which is drawn
    // completely or not at all. It is set anew in each case because running the column moves the
    // particles.
    part[1].x = c.px;
    car.x = c.bus_x;
    car.z = 12;
    EXPECT_EQ(WaterColumnRuns(), c.runs) << c.what;
    drawn = 0;
    RunWaterColumn(1, CountParticle);
    EXPECT_EQ(drawn, c.runs ? PART_CAP : 0) << c.what;
  }
}

// Damage counts down from 100, the healthy bus. For model 0, 30 and 20 give light smoke and 10
// gives heavy; model 5 already smokes heavily at 50, where model 0 shows nothing even at 40.
TEST_F(Effects, DamageSmokeByDamageAndModel) {
  struct Case {
    float damage;
    int model;
    bool light, heavy;
  } cases[] = {
      {30, 0, true, false}, {20, 0, true, false}, {40, 0, false, false},
      {10, 0, false, true}, {50, 5, false, true}, {100, 0, false, false},
  };
  for (const Case& c : cases) {
    for (bums& f : flats) f = bums{};
    std::srand(5);
    // Smoke appears by chance, so many frames are run to make each expected kind turn up.
    for (int frame = 0; frame < 200; ++frame) {
      DamageSmoke(c.damage, c.model);
      for (bums& f : flats) f.czas = 0;  // keep the pool free: only the kinds count
    }
    bool light = false, heavy = false;
    // Only czas was zeroed, so rodzaj still tells which kinds were started.
    for (const bums& f : flats) {
      light = light || f.rodzaj == FLAT_SMOKE1;
      heavy = heavy || f.rodzaj == FLAT_SMOKE2;
    }
    EXPECT_EQ(light, c.light) << "damage " << c.damage << " model " << c.model;
    EXPECT_EQ(heavy, c.heavy) << "damage " << c.damage << " model " << c.model;
  }
  std::srand(9);
  // Notes the first number after the seed. If DamageSmoke drew one, the next call to rand would
  // return the second instead.
  const int next = std::rand();
  std::srand(9);
  DamageSmoke(100, 0);
  EXPECT_EQ(std::rand(), next) << "a healthy bus draws no random number";
}

TEST_F(Effects, SnowFallsAroundTheBusInTownTwoOnly) {
  std::srand(3);
  const int next = std::rand();
  std::srand(3);
  drawn = 0;
  FallSnow(1, 1, CountFlake);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(std::rand(), next) << "no draws outside town 2";
  for (const snowflakes& s : snow) EXPECT_FALSE(s.jest);

  std::srand(3);
  int present = 0;
  for (int frame = 0; frame < 40; ++frame) FallSnow(2, 1, CountFlake);
  for (const snowflakes& s : snow) {
    if (!s.jest) continue;
    ++present;
    // The flakes stay within 2 of the bus at 10.5; the small allowance covers rounding at the
    // lower edge.
    EXPECT_GE(s.x, 8.5f - 1e-4f);
    EXPECT_LT(s.x, 12.5f);
    EXPECT_GE(s.z, 8.5f - 1e-4f);
    EXPECT_LT(s.z, 12.5f);
    EXPECT_LE(s.y, 2);
    // Flakes start at height 2. Losing 0.01 a frame for 40 frames leaves 1.6, just above this
    // limit.
    EXPECT_GT(s.y, 1.59f);
  }
  EXPECT_GT(present, 300) << "each free flake comes with a chance of one in thirty a frame";

  snowflakes s{};
  s.jest = true;
  s.y = 0.005f;
  // The return value says whether to draw and jest whether the slot is still taken; they differ in
  // the landing frame.
  EXPECT_TRUE(MoveSnowflake(s, 0, 0, 1)) << "drawn in the frame it lands";
  EXPECT_FALSE(s.jest);
}

TEST_F(Effects, BlurOnlyAboveTopSpeedAndTheComicFrameSlidesWhileTheFrameRateAllows) {
  EXPECT_EQ(BlurShift(800, 0.022f, 0.022f), 0);
  // Below top speed the shift is negative, which has to be read as no blur.
  EXPECT_LT(BlurShift(800, 0.01f, 0.022f), 0);
  // 0.01 above top speed gives 0.3 * 800 * 0.01 = 2.4.
  EXPECT_NEAR(BlurShift(800, 0.032f, 0.022f), 2.4f, 1e-3);

  // From 250 up the frame does not move; below that it shifts 5 for each unit: (250 - 100) * 5 =
  // 750.
  const float offsets[][2] = {{450, 0}, {250, 0}, {249, 5}, {100, 750}, {0, 1250}};
  for (const auto& o : offsets) EXPECT_FLOAT_EQ(ComicFrameOffset(o[0]), o[1]) << o[0];

  float frame = 450;
  EXPECT_FALSE(AdvanceComicFrame(frame, 1, 60));
  EXPECT_EQ(frame, 450) << "at 1 frame per second it stands still";
  EXPECT_TRUE(AdvanceComicFrame(frame, 60, 1));
  EXPECT_EQ(frame, 445);
  frame = 3;
  EXPECT_TRUE(AdvanceComicFrame(frame, 60, 1));
  // 3 - 5 is held at 0. That step still reports true, and only the next call, starting from 0,
  // reports false.
  EXPECT_EQ(frame, 0);
  EXPECT_FALSE(AdvanceComicFrame(frame, 60, 1));
  int frames = 0;
  // The loop counts the calls that return true: 450 / 5 = 90, of which 40 bring the frame down to
  // 250 and 50 bring it to 0.
  for (frame = 450; AdvanceComicFrame(frame, 60, 1);) ++frames;
  EXPECT_EQ(frames, 90) << "40 frames covering the screen, 50 sliding";
}

TEST_F(Effects, SpritesAndPopUpsTurnTowardTheCamera) {
  BillboardTurn t = BillboardAngles(0, 1, 1, 0, 0, 0);
  // The first point is 1 above the second and 1 away from it along z, hence a pitch of 45. In the
  // second case both are level and the pitch is 0.
  EXPECT_NEAR(t.yaw, -180, 1e-4);
  EXPECT_NEAR(t.pitch, 45, 1e-4);
  t = BillboardAngles(1, 0, 0, 0, 0, 0);
  EXPECT_NEAR(t.yaw, -90, 1e-4);
  EXPECT_NEAR(t.pitch, 0, 1e-4);
  EXPECT_EQ(PopupTurn(-30, 1), -30);
  // 0 and 2 add a quarter turn, -30 + 90 = 60, while 1 leaves the angle alone.
  EXPECT_EQ(PopupTurn(-30, 2), 60);
  EXPECT_EQ(PopupTurn(-30, 0), 60);
}

}  // namespace
