// Start-up and frame rules: argument scan, screen sizes, game clock, intro, counters, play clock, snapshot, lights.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/play/frame_rules.h"
#include "game/play/intro.h"
#include "game/play/menu_textures.h"
#include "game/present/font.h"

// Feeds hand-picked numbers to the start-up and per-frame rules and checks what comes back, with
// no window or sound opened. Rules with several cases run from a table, and the streamed input
// names the row that failed. Per-frame rules change counters through references or records, so
// consecutive calls in a test stand for consecutive frames and their order matters: each
// expectation builds on the state the previous call left.
TEST(StartUp, HiddenModeWordAnywhereInAnArgumentButNeverInTheProgramName) {
  struct Case {
    std::vector<const char*> argv;
    bool on;
  } cases[] = {
      {{"marovel"}, false},
      {{"quomblevik"}, false},  // argument 0 is the program
      {{"marovel", "quomblevik"}, true},
      {{"marovel", "--xquomblevikx"}, true},
      {{"marovel", "quomble"}, false},  // part of the word only
      {{"marovel", "a", "b", "1quomblevik"}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScanHiddenMode(static_cast<int>(c.argv.size()), c.argv.data()), c.on) << c.argv.back();
}

TEST(StartUp, ScreenSizeByResolutionIndex) {
  // Indexes 0, 5 and -3 lie outside the listed modes and fall back to 800 by 600, so a bad setting
  // still gives a usable size.
  const int table[][3] = {{0, 800, 600},   {1, 640, 480}, {2, 800, 600}, {3, 1024, 768},
                          {4, 1280, 1024}, {5, 800, 600}, {-3, 800, 600}};
  for (const auto& t : table) {
    int w = 0, h = 0;
    ScreenSizeOf(t[0], &w, &h);
    EXPECT_EQ(w, t[1]) << t[0];
    EXPECT_EQ(h, t[2]) << t[0];
  }
  EXPECT_FLOAT_EQ(MenuRestX(800), 184.0f);
}

TEST(StartUp, FontSizesFollowTheWidth) {
  // The small sizes equal the width divided by 40 with the fraction dropped: 1024 / 40 = 25.6
  // gives 25.
  const int table[][3] = {{640, 30, 16}, {800, 38, 20}, {1024, 49, 25}, {1280, 61, 32}};
  for (const auto& t : table) {
    EXPECT_EQ(FontMainSize(t[0]), t[1]) << t[0];
    EXPECT_EQ(FontSmallSize(t[0]), t[2]) << t[0];
  }
}

// The timing lines once read 0: the clock divided its counter in integers.
TEST(GameClock, KeepsSubMillisecondStepsAfterLongUptime) {
  const std::int64_t freq = 1000000;
  // Forty days is 3,456,000 seconds, where neighbouring float values lie 0.25 s apart. The origin
  // must therefore be subtracted in double before narrowing, or the 1500-tick step (0.0015 s)
  // would vanish.
  const std::int64_t start = freq * 86400LL * 40;  // forty days of uptime
  const double origin = GameSecondsOf(start, freq);
  EXPECT_NEAR(GameTimeOf(start + 1500, freq, origin), 0.0015f, 1e-6f);
  EXPECT_NEAR(GameTimeOf(start + 20, freq, origin), 0.00002f, 1e-7f);
  EXPECT_NEAR(GameTimeOf(start + 3 * freq, freq, origin), 3.0f, 1e-5f);
}

TEST(Intro, TakesFourHundredFortyFramesAtSixtyAndStopsBelowThreeFps) {
  float we = INTRO_START;
  int frames = 0;
  // The cap of 10000 ends the loop if the countdown never reaches zero, so a broken rule fails the
  // count below and does not hang the test.
  while (we > 0.0f && frames < 10000) {
    we = IntroAdvance(we, 60.0f, 1.0f);
    we = IntroAfterFrame(we, false);
    ++frames;
  }
  EXPECT_EQ(frames, 440);
  // The countdown drops by the frame factor, 300 - 20 = 280, but holds at exactly 3 fps.
  EXPECT_FLOAT_EQ(IntroAdvance(300.0f, 3.0f, 20.0f), 300.0f);
  EXPECT_FLOAT_EQ(IntroAdvance(300.0f, 3.5f, 20.0f), 280.0f);
  EXPECT_FLOAT_EQ(IntroAfterFrame(450.0f, true), 0.0f);  // Escape ends it after the frame drawn
}

TEST(Intro, PicturePairsByBand) {
  struct Case {
    float we;
    int first, second;
    // Inside a band alpha is the part of the value above the last full hundred, over 100: 549
    // gives 49 / 100 = 0.49. At 100 and below it is 0, so 95 does not give 0.95.
    float alpha;
  } cases[] = {
      {549.0f, TEX_MAKER_LOGO, TEX_MAKER_LOGO, 0.49f},
      {450.0f, TEX_MAKER_LOGO, TEX_LOGO, 0.5f},
      {350.0f, TEX_LOGO, TEX_PLAY, 0.5f},
      {250.0f, TEX_PLAY, TEX_TITLE, 0.5f},
      {110.0f, TEX_TITLE, TEX_SIMPLE, 0.1f},
      // A slow frame can jump from above 110 to 100 or below: the last pair still shows, "simple" in full.
      {95.0f, TEX_TITLE, TEX_SIMPLE, 0.0f},
      {-30.0f, TEX_TITLE, TEX_SIMPLE, 0.0f},
  };
  for (const Case& c : cases) {
    const IntroPair p = IntroPairAt(c.we);
    EXPECT_EQ(p.first, c.first) << c.we;
    EXPECT_EQ(p.second, c.second) << c.we;
    EXPECT_NEAR(p.alpha, c.alpha, 1e-4f) << c.we;
  }
  // The value 95 still has a picture pair to draw, and the intro ends only once that frame is
  // done.
  EXPECT_FLOAT_EQ(IntroAfterFrame(95.0f, false), 0.0f);
}

TEST(FrameCounters, StepAndWrap) {
  // The values fill the members in declaration order, so reordering the struct would change what
  // this test feeds in.
  FrameCounters c{0, 358, 0.5f, 0.0695f, 5.0f, 0};
  AdvanceFrameCounters(c, 1.0f);
  EXPECT_FLOAT_EQ(c.skyrotate, 0.01f);
  EXPECT_FLOAT_EQ(c.swiatlokoguta, 3.0f);  // 363 wraps
  EXPECT_FLOAT_EQ(c.niemabum, 0.0f);       // below 0 becomes 0
  EXPECT_NEAR(c.powieksz, 0.0005f, 1e-6f);
  // Unlike the 363 above, which keeps its overshoot of 3, this counter drops the 0.5 by which it
  // passed its limit.
  EXPECT_FLOAT_EQ(c.rotbud, -6.0f);  // 6.5 restarts at -6
  EXPECT_FLOAT_EQ(c.rottruebud, 36.0f);

  float horn = 0.5f, mainrotate = 358.0f;
  AdvanceTailCounters(horn, mainrotate, 1.0f);
  EXPECT_FLOAT_EQ(horn, 0.0f);
  EXPECT_FLOAT_EQ(mainrotate, 2.0f);
}

TEST(PlayClock, SecondsCarryIntoMinutesPerRecord) {
  statistics run{};
  globalstats profile{};
  // One frame at 60 fps adds 1/60: 0.99 + 0.0166667 = 1.0066667, so one second is carried and
  // 0.0066667 stays. The same tick moves the profile from 30 to 31, while each record carries its
  // own minutes.
  run.time = 0.99f;
  run.times = 59;
  run.timem = 2;
  profile.times = 30;
  profile.timem = 7;
  AdvancePlayClock(run, profile, 60.0f, 1.0f, 0.0f);
  EXPECT_EQ(run.times, 0);
  EXPECT_EQ(run.timem, 3);
  EXPECT_EQ(profile.times, 31);
  EXPECT_EQ(profile.timem, 7);
  EXPECT_NEAR(run.time, 0.0066667f, 1e-5f);

  // Stopped at a very low frame rate and while a splash shows.
  statistics still = run;
  AdvancePlayClock(run, profile, 2.0f, 30.0f, 0.0f);
  AdvancePlayClock(run, profile, 60.0f, 1.0f, 5.0f);
  // Comparing the whole record also catches a change to a field not named here.
  EXPECT_EQ(std::memcmp(&run, &still, sizeof run), 0);
}

TEST(Trigger, ReArmsWhenTheDelayRunsOut) {
  float opzn = 1.5f;
  bool used = true, shot = true;
  // The shot flag clears on the first step, while the used flag holds until the delay reaches 0.
  // The second step would give -0.5 and is clamped.
  AdvanceTrigger(opzn, used, shot, 1.0f);
  EXPECT_FLOAT_EQ(opzn, 0.5f);
  EXPECT_TRUE(used);
  EXPECT_FALSE(shot);
  AdvanceTrigger(opzn, used, shot, 1.0f);
  EXPECT_FLOAT_EQ(opzn, 0.0f);
  EXPECT_FALSE(used);
}

TEST(Snapshot, MeterPastSevenCountsDownToTheSnapshotPass) {
  float akcja = 9.0f;  // rose from 6 to 9 in one frame
  int renderuj = 0;
  SnapshotTrigger(akcja, renderuj, 1.0f);
  EXPECT_EQ(renderuj, 5);
  EXPECT_FLOAT_EQ(akcja, 0.0f);
  SnapshotCountdown(renderuj);  // the tail of the same pass
  // The count goes from 5 to 4 in the triggering pass, then through 3 and 2 to 1.
  for (int pass = 0; pass < 3; ++pass) SnapshotCountdown(renderuj);
  EXPECT_EQ(renderuj, 1);  // the snapshot pass
  SnapshotCountdown(renderuj);
  // A further call at 0 must leave it at 0, or the countdown would run negative.
  SnapshotCountdown(renderuj);
  EXPECT_EQ(renderuj, 0);

  akcja = 3.0f;
  SnapshotTrigger(akcja, renderuj, 2.0f);
  // Below the threshold the meter decays by 0.15 per unit of frame factor: 3 - 0.15 * 2 = 2.7.
  EXPECT_NEAR(akcja, 2.7f, 1e-5f);
  EXPECT_EQ(renderuj, 0);
}

TEST(TrafficLights, TimersWrapPastHundredAndStandStillAtFiveFps) {
  crossroad c[2] = {{0, 0, 99.95f, 50.0f}, {1, 1, 10.0f, 100.0f}};
  AdvanceTrafficLights(c, 2, 60.0f, 1.0f);
  // The timer adds 0.1 per unit of factor, and 100.05 restarts at 0 without keeping the 0.05.
  EXPECT_FLOAT_EQ(c[0].czas1, 0.0f);
  EXPECT_FLOAT_EQ(c[0].czas2, 50.1f);
  EXPECT_FLOAT_EQ(c[1].czas1, 10.1f);
  EXPECT_FLOAT_EQ(c[1].czas2, 0.0f);
  AdvanceTrafficLights(c, 2, 5.0f, 12.0f);
  EXPECT_FLOAT_EQ(c[1].czas1, 10.1f);
  AdvanceTrafficLights(c, 1, 6.0f, 10.0f);  // only the crossroads in use
  EXPECT_FLOAT_EQ(c[0].czas1, 1.0f);
  EXPECT_FLOAT_EQ(c[1].czas1, 10.1f);
}

TEST(Shake, RunsOutIntoThePlainFieldOfView) {
  float shake = 0.5f;
  EXPECT_EQ(ShakeFieldOfView(shake, 55, 1.0f, 4), 55);
  EXPECT_FLOAT_EQ(shake, 0.0f);
  shake = 3.0f;
  // 3 - 1 leaves 2, so the shake is still running and the offset is added: 55 + 4 = 59.
  EXPECT_EQ(ShakeFieldOfView(shake, 55, 1.0f, 4), 59);
  EXPECT_FLOAT_EQ(FrameFactor(30.0f, true), 2.0f);
  EXPECT_FLOAT_EQ(FrameFactor(30.0f, false), 1.0f);
}

TEST(UserPaths, NoPathFromAnUnsetFolderAndNoOverflow) {
  // The marker text shows that a refused path leaves the caller's buffer untouched, with not even
  // a partial path written.
  char out[64] = "kept";
  EXPECT_FALSE(UserFilePath(nullptr, "savegame", 0, out, sizeof out));
  EXPECT_FALSE(UserFilePath("", "savegame", 0, out, sizeof out));
  EXPECT_FALSE(UserFolderPath("", out, sizeof out));
  EXPECT_STREQ(out, "kept");
  const std::string longdir(200, 'd');
  EXPECT_FALSE(UserFilePath(longdir.c_str(), "stats", 3, out, sizeof out));
  EXPECT_STREQ(out, "kept");
  ASSERT_TRUE(UserFilePath("/home/u/.local/share", "stats", 3, out, sizeof out));
  EXPECT_STREQ(out, "/home/u/.local/share/Marovel/stats3.txt");
  ASSERT_TRUE(UserFolderPath("/x", out, sizeof out));
  EXPECT_STREQ(out, "/x/Marovel");
}

// The legend once printed whatever the buffer held before anything wrote it.
TEST(StartUp, DialogTextStartsEmpty) {
  char* text = NewDialogText(350);
  ASSERT_NE(text, nullptr);
  for (int i = 0; i < 350; ++i) ASSERT_EQ(text[i], 0) << i;
  // The caller owns the text and releases it with free, so it has to come from the C allocator.
  std::free(text);
}

TEST(MenuTextures, ReloadChangesOnlyTheTwoIntroPictures) {
  for (int s = 0; s < MENU_TEXTURE_COUNT; ++s) {
    // Every slot below the count needs a path in both sets, since strcmp must not get a null
    // pointer.
    const bool differs = std::strcmp(MenuTexturePath(s, false), MenuTexturePath(s, true)) != 0;
    EXPECT_EQ(differs, s == TEX_PLAY || s == TEX_MAKER_LOGO) << s;
    EXPECT_EQ(MenuTextureMode(s), (s == TEX_ROLE2 || s == TEX_ROLE) ? 1 : 2) << s;
  }
  EXPECT_STREQ(MenuTexturePath(TEX_PLAY, true), "gfx/mapsmini/side2.png");
  // A slot outside the table gives a null path or a mode of -1, which callers can tell from the
  // valid modes 1 and 2.
  EXPECT_EQ(MenuTexturePath(17, false), nullptr);
  EXPECT_EQ(MenuTextureMode(-1), -1);
}
