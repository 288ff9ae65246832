// Comic insets without GL: when a snapshot is taken, where it shows, how long it shows and the cool-down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "game/town/insets.h"

namespace {

// Only renderuj 1 asks for a snapshot, and a cool-down of 0.25 blocks it just as 500 does. The
// time starts at 0 in each case, so no older inset can show and show has to equal capture.
TEST(Insets, CapturedOnlyInTheSnapshotFrameAfterTheCoolDown) {
  struct Case {
    int renderuj;
    float cool_down;
    bool capture;
  } cases[] = {{1, 0, true}, {0, 0, false}, {2, 0, false}, {5, 0, false}, {1, 0.25f, false}, {1, 500, false}};
  for (const Case& c : cases) {
    // AdvanceInset changes both timers through references, so each case needs its own copies.
    float cool = c.cool_down, time = 0;
    const InsetFrame f = AdvanceInset(true, c.renderuj, 1, cool, time);
    EXPECT_EQ(f.capture, c.capture) << "renderuj " << c.renderuj << " cool-down " << c.cool_down;
    EXPECT_EQ(f.show, c.capture);
  }
}

// The time left landed on 0 exactly at 60 frames per second and was only ended below 0: the snapshot's texture
// was never deleted, one lost texture per inset.
TEST(Insets, ShowsFor200UnitsThenCoolsDownFor500AndItsTextureGoes) {
  float cool = 0, time = 0;
  InsetFrame f = AdvanceInset(true, 1, 1, cool, time);
  ASSERT_TRUE(f.capture);
  EXPECT_EQ(f.time, 200) << "the first frame shows the full time";
  EXPECT_EQ(time, 199);
  EXPECT_EQ(cool, 499) << "held at 500 while it shows, then counted";
  int shown = 1, deletions = 0;
  // The limit of 400 ends the loop even if the time never reaches 0, so the test then fails on its
  // counts instead of hanging.
  for (int frame = 0; frame < 400 && time > 0; ++frame) {
    // Every fifth frame asks for another snapshot, which has to be refused while one shows.
    f = AdvanceInset(true, frame % 5 == 0 ? 1 : 0, 1, cool, time);
    EXPECT_FALSE(f.capture) << "no new inset while one shows";
    shown += f.show;
    deletions += f.delete_texture;
  }
  // The capturing call showed the first frame and left 199. Another 199 calls of one unit each
  // bring the time to 0, and the last of them still shows: 1 + 199 = 200.
  EXPECT_EQ(shown, 200);
  EXPECT_EQ(deletions, 1) << "its texture goes when the time reaches 0";
  EXPECT_EQ(time, 0);
  // Each showing frame sets the cool-down back to 500 and then takes one off, so it stands at 499
  // after the last one. The loop below needs 499 calls, and the call that counts 1 down to 0 still
  // refuses, because the capture is decided before the counting.
  EXPECT_EQ(cool, 499);
  int cooling = 0;
  while (cool > 0 && cooling < 1000) {
    f = AdvanceInset(true, 1, 1, cool, time);
    EXPECT_FALSE(f.capture);
    ++cooling;
  }
  EXPECT_EQ(cooling, 499);
  EXPECT_TRUE(AdvanceInset(true, 1, 1, cool, time).capture) << "the next inset once the cool-down is exactly 0";

  // A long last frame ends it below 0 just the same.
  cool = 0;
  // A step of 9 from 5 would give -4. The time is held at 0 and the deletion is still reported in
  // that call.
  time = 5;
  f = AdvanceInset(true, 0, 9, cool, time);
  EXPECT_TRUE(f.delete_texture);
  EXPECT_EQ(time, 0);
}

TEST(Insets, WithTheOptionOffNothingRunsNotEvenTheCoolDown) {
  float cool = 0, time = 0;
  const InsetFrame off = AdvanceInset(false, 1, 1, cool, time);
  EXPECT_FALSE(off.capture || off.show || off.delete_texture);
  cool = 250;
  time = 50;
  AdvanceInset(false, 0, 1, cool, time);
  EXPECT_EQ(cool, 250);
  EXPECT_EQ(time, 50);
}

TEST(Insets, NeverInTheBottomLeftQuarter) {
  std::set<std::pair<int, int>> quarters, draws;
  // Reseeding with the same value lets NewInsetPlace repeat the four draws made here. That works
  // only while it draws in this order: the two sides, the tilt, the scale.
  for (unsigned seed = 1; seed < 400; ++seed) {
    std::srand(seed);
    const int d1 = std::rand() % 2, d2 = std::rand() % 2, tilt = std::rand() % 20, scale = std::rand() % 4;
    draws.insert({d1, d2});
    std::srand(seed);
    const InsetPlace p = NewInsetPlace(800);
    EXPECT_EQ(p.pozws1, d1);
    // The pair (0, 0) is the bottom-left quarter and becomes (0, 1), the top-left one. The other
    // three pairs stay as drawn.
    EXPECT_EQ(p.pozws2, d1 == 0 && d2 == 0 ? 1 : d2);
    EXPECT_EQ(p.rotws, tilt);
    // The largest draw, 3, gives 800 * 3 * 0.006 = 14.4 pixels, the growth used in the corner test
    // below.
    EXPECT_FLOAT_EQ(p.scalws, 800 * scale * 0.006f);
    quarters.insert({static_cast<int>(p.pozws1), static_cast<int>(p.pozws2)});
  }
  // Without this check the set of quarters could look right merely because (0, 0) was never drawn.
  EXPECT_EQ(draws.size(), 4u) << "every pair of draws came up";
  EXPECT_EQ(quarters, (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}));
}

TEST(Insets, FrameAndSnapshotCornersAndTheCopiedRegion) {
  const InsetPlace right_bottom{1, 0, 7, 0};
  const InsetCorners c = InsetCornersOf(right_bottom, 800, 600);
  // Corners are given as left, top, right, bottom, with y counted upwards. The frame lies 24
  // pixels outside the snapshot on every side, and the tilt of 7 does not enter the numbers.
  const float snapshot[4] = {440, 240, 720, 24}, frame[4] = {416, 264, 744, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(c.snapshot[i], snapshot[i]) << i;
    EXPECT_FLOAT_EQ(c.frame[i], frame[i]) << i;
  }
  const InsetCorners big = InsetCornersOf(InsetPlace{0, 1, 0, 14.4f}, 800, 600);
  // Here the left and top quarter moves the corners by half a window, from 440 to 40 and from 240
  // to 540, and the scale then pushes each edge outwards by 14.4.
  EXPECT_FLOAT_EQ(big.snapshot[0], 40 - 14.4f);
  EXPECT_FLOAT_EQ(big.snapshot[1], 540 + 14.4f);
  EXPECT_FLOAT_EQ(big.snapshot[2], 320 + 14.4f);
  EXPECT_FLOAT_EQ(big.snapshot[3], 324 - 14.4f);

  // The region starts at an eighth of each side and spans five eighths: 800 / 8 = 100 and 800 * 5
  // / 8 = 500. It leaves one eighth free at the left and bottom and two eighths at the right and
  // top.
  const InsetRegion r = InsetRegionOf(800, 600);
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.y, 75);
  EXPECT_EQ(r.w, 500);
  EXPECT_EQ(r.h, 375);
  const InsetRegion odd = InsetRegionOf(1280, 1024);
  EXPECT_EQ(odd.x, 160);
  EXPECT_EQ(odd.y, 128);
  EXPECT_EQ(odd.w, 800);
  EXPECT_EQ(odd.h, 640);
}

}  // namespace
