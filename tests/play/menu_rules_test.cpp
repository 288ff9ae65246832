// Menu rules: layout, cursor bounds, latches, the right button, slides, every options line, credits, texts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "game/play/credits.h"
#include "game/play/menu_rules.h"
#include "game/play/menu_texts.h"
#include "game/world/main.h"

namespace {
// Starts from a zeroed MenuInput, so fields it does not take, such as right_press, right_release
// and act_right, stay false. The mouse and action tests below set those by hand. The arguments run
// up, down, right, left, accept: right comes before left.
MenuInput Held(bool up, bool down, bool right, bool left, bool accept) {
  MenuInput in{};
  in.up = up;
  in.down = down;
  in.right = right;
  in.left = left;
  in.accept = accept;
  return in;
}
const MenuInput kNone{};
}  // namespace

TEST(MenuLayout, TextMetricsAtEightHundred) {
  EXPECT_EQ(MenuAdvance(800), 11);
  EXPECT_EQ(MenuShadow(800), 2);
  // Eight letters of 11 pixels are 88 wide, so the line starts half of that left of its centre:
  // 184 - 44 = 140.
  EXPECT_EQ(MenuLineX(184.0f, 8, 11), 140);  // "NEW GAME" at rest
  // Sixteen letters are 176 wide. The arrow stands half of that (88), 8 more pixels and two
  // advances (22) left of the centre, which gives 66; the right arrow mirrors it at 302.
  EXPECT_EQ(MenuArrowLeftX(184.0f, 16, 11), 184 - 88 - 8 - 22);
  EXPECT_EQ(MenuArrowRightX(184.0f, 16, 11), 184 + 88 + 8 + 22);
}

TEST(MainPage, CursorBounds) {
  // Rows hold the item, the flag and the expected item. The flag opens item 0: from 1 the cursor
  // stays at 1 without it and reaches 0 with it.
  const int up[][3] = {{1, 0, 1}, {1, 1, 0}, {0, 1, 0}, {5, 0, 4}, {2, 0, 1}};
  for (const auto& t : up) EXPECT_EQ(MenuCursorUp(t[0], t[1] != 0), t[2]) << t[0] << " " << t[1];
  // Going down, the flag opens item 8. Without it the cursor stops at 7.
  const int down[][3] = {{7, 0, 7}, {7, 1, 8}, {8, 1, 8}, {3, 0, 4}};
  for (const auto& t : down) EXPECT_EQ(MenuCursorDown(t[0], t[1] != 0), t[2]) << t[0] << " " << t[1];
}

TEST(MainPage, HeldKeysActOncePerPress) {
  MainPageModel m{1, 1, 1, false, false, {}};
  MainPageResult r = MainPageInput(m, Held(false, true, false, false, false));
  EXPECT_EQ(m.opcja, 2);
  EXPECT_EQ(r.selects, 1);
  // The same held key over five more frames must not move the cursor. r keeps the last frame's
  // result, so selects must be back at 0 by then.
  for (int frame = 0; frame < 5; ++frame) r = MainPageInput(m, Held(false, true, false, false, false));
  EXPECT_EQ(m.opcja, 2);
  EXPECT_EQ(r.selects, 0);
  // A frame without keys releases the latch, so the next press counts again and takes opcja from 2
  // to 3.
  MainPageInput(m, kNone);
  MainPageInput(m, Held(false, true, false, false, false));
  EXPECT_EQ(m.opcja, 3);

  // Space held selects once; it must be released before the next accept.
  EXPECT_EQ(MainPageInput(m, Held(false, false, false, false, true)).accepted, 3);
  // The result is -1 when nothing is accepted, because item numbers start at 0.
  EXPECT_EQ(MainPageInput(m, Held(false, false, false, false, true)).accepted, -1);
  MainPageInput(m, kNone);
  EXPECT_EQ(MainPageInput(m, Held(false, false, false, false, true)).accepted, 3);
}

TEST(MainPage, DifficultyAndTownSteps) {
  // Starts on item 3 with difficulty 1 and town 1. On item 3 the side keys step trudn, on item 8
  // they step map.
  MainPageModel m{3, 1, 1, false, true, {}};
  const MenuInput right = Held(false, false, true, false, false), left = Held(false, false, false, true, false);
  // Three presses take trudn from 1 to 4. The other three must leave it there, so the loop checks
  // the step and the limit together.
  for (int i = 0; i < 6; ++i) {
    MainPageInput(m, right);
    MainPageInput(m, kNone);
  }
  EXPECT_EQ(m.trudn, 4);
  for (int i = 0; i < 6; ++i) {
    MainPageInput(m, left);
    MainPageInput(m, kNone);
  }
  EXPECT_EQ(m.trudn, 1);
  m.opcja = 8;
  // Four presses take map from 1 to 5, and the remaining three press against the limit.
  for (int i = 0; i < 7; ++i) {
    MainPageInput(m, right);
    MainPageInput(m, kNone);
  }
  EXPECT_EQ(m.map, 5);
  m.opcja = 2;  // other items: the side keys change nothing
  MainPageInput(m, right);
  EXPECT_EQ(m.map, 5);
  EXPECT_EQ(m.trudn, 1);
}

TEST(MainPage, RightButtonRaisesOncePerPressEventUntilItsRelease) {
  MainPageModel m{3, 1, 1, false, false, {}};
  MenuInput press{}, release{};
  press.right_press = true;
  release.right_release = true;
  MainPageInput(m, press);
  MainPageInput(m, press);  // the same press seen again does nothing
  EXPECT_EQ(m.trudn, 2);
  // Unlike the held keys, an empty frame does not free the right button. The next press still
  // counts as the old one and trudn stays at 2 until an input carries right_release.
  MainPageInput(m, kNone);
  MainPageInput(m, press);
  EXPECT_EQ(m.trudn, 2);
  MainPageInput(m, release);
  MainPageInput(m, press);
  EXPECT_EQ(m.trudn, 3);
}

TEST(PageSlide, OutToTheRightChangePageAndBackToRest) {
  // On page 1, item 4 leads to page 2 and item 5 to page 3. Item 2 has no page of its own, so page
  // 1 slides out and comes back. Pages 2 and 3 return to page 1.
  struct Case {
    int options, opcja, page_after;
  } cases[] = {{1, 4, 2}, {1, 5, 3}, {2, 0, 1}, {3, 1, 1}, {1, 2, 1}};
  for (const Case& c : cases) {
    SlideModel s{true, true, 184.0f, c.options, c.opcja};
    int frames = 0;
    // SlideStep clears zmianaopcji when the slide is over. The cap of 1000 frames turns a slide
    // that does not end into a failed check instead of a hang.
    while (s.zmianaopcji && frames < 1000) {
      SlideStep(s, 800, 1.0f);
      ++frames;
    }
    EXPECT_EQ(s.options, c.page_after) << c.options << " " << c.opcja;
    EXPECT_FLOAT_EQ(s.xzmiany, 184.0f);
    // The direction flag must be back to true at rest, as the next slide starts by moving out to
    // the right.
    EXPECT_TRUE(s.wprawo);
    EXPECT_LT(frames, 40);
  }
  // With zmianaopcji false a step must change nothing, even when the position is away from the
  // rest position of 184.
  SlideModel still{false, true, 300.0f, 1, 4};
  SlideStep(still, 800, 1.0f);
  EXPECT_FLOAT_EQ(still.xzmiany, 300.0f);
}

TEST(OptionsPage, EveryLineStepsWithinItsLimits) {
  const OptionValues base{1, true, 2, false, 0.5f, 0.5f, false, true};
  // The language line steps over 2: 1 goes up to 3 and 3 goes down to 1. The on/off lines do not
  // wrap: left switches on and right switches off. Resolution stays within 1 to 4, gamma and
  // volume within 0 to 1, and OPT_BACK has no value to change.
  struct Case {
    int line, dir;
    OptionValues start;
    OptionValues expect;
  } cases[] = {
      {OPT_LANGUAGE, +1, {1, true, 2, false, 0.5f, 0.5f, false, true}, {3, true, 2, false, 0.5f, 0.5f, false, true}},
      {OPT_LANGUAGE, -1, {3, true, 2, false, 0.5f, 0.5f, false, true}, {1, true, 2, false, 0.5f, 0.5f, false, true}},
      {OPT_LANGUAGE, +1, {5, true, 2, false, 0.5f, 0.5f, false, true}, {5, true, 2, false, 0.5f, 0.5f, false, true}},
      {OPT_LANGUAGE, -1, {0, true, 2, false, 0.5f, 0.5f, false, true}, {0, true, 2, false, 0.5f, 0.5f, false, true}},
      {OPT_INSETS, +1, base, {1, false, 2, false, 0.5f, 0.5f, false, true}},
      {OPT_RESOLUTION, +1, {1, true, 4, false, 0.5f, 0.5f, false, true}, {1, true, 4, false, 0.5f, 0.5f, false, true}},
      {OPT_RESOLUTION, -1, {1, true, 1, false, 0.5f, 0.5f, false, true}, {1, true, 1, false, 0.5f, 0.5f, false, true}},
      {OPT_RESOLUTION, +1, base, {1, true, 3, false, 0.5f, 0.5f, false, true}},
      {OPT_SCREEN, -1, base, {1, true, 2, true, 0.5f, 0.5f, false, true}},
      {OPT_GAMMA, +1, base, {1, true, 2, false, 0.6f, 0.5f, false, true}},
      {OPT_GAMMA, +1, {1, true, 2, false, 1.0f, 0.5f, false, true}, {1, true, 2, false, 1.0f, 0.5f, false, true}},
      {OPT_GAMMA, -1, {1, true, 2, false, 0.0f, 0.5f, false, true}, {1, true, 2, false, 0.0f, 0.5f, false, true}},
      {OPT_VOLUME, -1, {1, true, 2, false, 0.5f, 0.1f, false, true}, {1, true, 2, false, 0.5f, 0.0f, false, true}},
      {OPT_VOLUME, +1, {1, true, 2, false, 0.5f, 1.0f, false, true}, {1, true, 2, false, 0.5f, 1.0f, false, true}},
      {OPT_CLOUDS, -1, base, {1, true, 2, false, 0.5f, 0.5f, true, true}},
      {OPT_CELL, +1, base, {1, true, 2, false, 0.5f, 0.5f, false, false}},
      {OPT_BACK, +1, base, base},
  };
  for (const Case& c : cases) {
    OptionValues v = c.start;
    OptionStep(v, c.line, c.dir);
    // Each case compares all eight fields, so a line that also disturbs a neighbouring value fails
    // here.
    EXPECT_EQ(v.lanver, c.expect.lanver) << c.line;
    EXPECT_EQ(v.komiksoweokienka, c.expect.komiksoweokienka) << c.line;
    EXPECT_EQ(v.rozdz, c.expect.rozdz) << c.line;
    EXPECT_EQ(v.fullscreen, c.expect.fullscreen) << c.line;
    EXPECT_FLOAT_EQ(v.gamma, c.expect.gamma) << c.line;
    EXPECT_FLOAT_EQ(v.glosnosc, c.expect.glosnosc) << c.line;
    EXPECT_EQ(v.clouds, c.expect.clouds) << c.line;
    EXPECT_EQ(v.cell, c.expect.cell) << c.line;
  }
}

// Stepping down from 0.4 by tenths once gave 0.29999..., stored as "02" while the page read 30.
TEST(OptionsPage, TenthStepsStayOnTheTenthTheyShow) {
  float g = 0.4f;
  g = TenthStep(g, -1);
  // The cast drops the fraction, so a value slightly under 0.3 would give 2. The step must land on
  // a float that still yields 3 when multiplied by ten.
  EXPECT_EQ(static_cast<int>(10.0f * g), 3);
  float v = 0.0f;
  for (int i = 0; i < 7; ++i) v = TenthStep(v, +1);
  EXPECT_EQ(static_cast<int>(10.0f * v), 7);
}

// A value from the options file beyond the page's limits jumped to the far limit on one press (a stored
// volume of 1.3 went to 1.0 on the left key): each key keeps only the limit on its own side.
TEST(OptionsPage, StoredValuesBeyondTheLimitsStepByATenth) {
  struct Case {
    int line, dir;
    float start, expect;
  } cases[] = {
      {OPT_VOLUME, -1, 1.3f, 1.2f},  {OPT_VOLUME, +1, 1.3f, 1.0f}, {OPT_VOLUME, +1, -0.3f, -0.2f},
      {OPT_VOLUME, -1, -0.3f, 0.0f}, {OPT_GAMMA, -1, 1.3f, 1.2f},  {OPT_GAMMA, +1, 1.3f, 1.0f},
      {OPT_GAMMA, +1, -0.3f, -0.2f}, {OPT_GAMMA, -1, -0.3f, 0.0f}, {OPT_GAMMA, -1, 9.9f, 9.8f},
  };
  for (const Case& c : cases) {
    OptionValues v{1, true, 2, false, 0.5f, 0.5f, false, true};
    // A reference into v, so setting the start value and reading the outcome both reach the field
    // that OptionStep changes.
    float& value = c.line == OPT_GAMMA ? v.gamma : v.glosnosc;
    value = c.start;
    OptionStep(v, c.line, c.dir);
    EXPECT_FLOAT_EQ(value, c.expect) << "line " << c.line << " from " << c.start << " by " << c.dir;
  }
}

TEST(OptionsPage, ArrowsShowWhereAKeyChangesTheValue) {
  // Values are parked at their ends: language 5, resolution 1, gamma 0 and volume 1 each leave one
  // arrow. A switch that is on shows the right arrow, one that is off shows the left.
  const OptionValues v{5, true, 1, false, 0.0f, 1.0f, false, true};
  struct Case {
    int line;
    bool left, right;
  } cases[] = {{OPT_LANGUAGE, true, false}, {OPT_INSETS, false, true}, {OPT_RESOLUTION, false, true},
               {OPT_SCREEN, true, false},   {OPT_GAMMA, false, true},  {OPT_VOLUME, true, false},
               {OPT_CLOUDS, true, false},   {OPT_CELL, false, true},   {OPT_BACK, false, false}};
  for (const Case& c : cases) {
    // Both start as true, so OptionArrows has to write false itself; leaving an output untouched
    // would fail, on OPT_BACK for both.
    bool l = true, r = true;
    OptionArrows(v, c.line, &l, &r);
    EXPECT_EQ(l, c.left) << c.line;
    EXPECT_EQ(r, c.right) << c.line;
  }
}

TEST(OptionsPage, InputSelectsAtLimitsReportsChangesAndBacksOnlyFromLineEight) {
  OptionsModel m{0, {1, true, 2, false, 0.5f, 0.5f, false, true}, {}};
  OptionsResult r = OptionsPageInput(m, Held(true, false, false, false, false));
  EXPECT_EQ(m.opcja2, 0);
  EXPECT_EQ(r.selects, 1);  // the select sound plays at the limit too
  OptionsPageInput(m, kNone);
  m.opcja2 = 4;
  r = OptionsPageInput(m, Held(false, false, true, false, false));
  EXPECT_TRUE(r.gamma_changed);
  // The right key shares the prawymyszy latch, so an empty frame has to follow before a side key
  // is tried again.
  EXPECT_TRUE(m.l.prawymyszy);
  OptionsPageInput(m, kNone);
  m.opcja2 = 5;
  r = OptionsPageInput(m, Held(false, false, false, true, false));
  EXPECT_TRUE(r.volume_changed);
  EXPECT_FLOAT_EQ(m.v.glosnosc, 0.4f);
  r = OptionsPageInput(m, Held(false, false, false, false, true));
  EXPECT_FALSE(r.back);
  EXPECT_FALSE(m.l.ret);
  m.opcja2 = 8;
  r = OptionsPageInput(m, Held(false, false, false, false, true));
  EXPECT_TRUE(r.back);
  EXPECT_FALSE(OptionsPageInput(m, Held(false, false, false, false, true)).back);
  MenuInput mouse{};
  mouse.right_press = true;
  m.opcja2 = 2;
  OptionsPageInput(m, mouse);  // the right button changes nothing here
  EXPECT_EQ(m.v.rozdz, 2);
}

TEST(Credits, TableHeadingsAndBlankLines) {
  // Fills the global table danaa, which the checks below read directly.
  FillCredits();
  EXPECT_STREQ(danaa[0].name, "MAROVEL");
  EXPECT_STREQ(danaa[2].name, "CREATED BY:");
  EXPECT_STREQ(danaa[3].name, "TALGRENIX");
  EXPECT_STREQ(danaa[9].name, "PROJECT LEADER, CODE & 3D:");
  EXPECT_STREQ(danaa[25].name, "TESTERS:");
  EXPECT_STREQ(danaa[33].name, "TRANSLATIONS:");
  EXPECT_STREQ(danaa[40].name, "TO OUR GIRLFRIENDS AND WIVES");
  EXPECT_EQ(std::strncmp(danaa[45].name, "TO ", 3), 0);
  EXPECT_STREQ(danaa[48].name, "THANK YOU FOR PLAYING");
  EXPECT_STREQ(danaa[50].name, "TALGRENIX");
  for (int q : {1, 5, 8, 11, 14, 17, 20, 21, 24, 26, 32, 34, 37, 38, 41, 43, 46, 47, 51, 53})
    EXPECT_STREQ(danaa[q].name, "") << q;
  // Lines below CREDITS_LINES may be empty but not null. The assertion stops the test before the
  // character loop would follow a null pointer.
  for (int q = 0; q < CREDITS_LINES; ++q) {
    ASSERT_NE(danaa[q].name, nullptr) << q;
    // Lower-case bytes print national letters: the credits use capitals only.
    for (const char* p = danaa[q].name; *p; ++p) EXPECT_FALSE(std::islower(static_cast<unsigned char>(*p))) << q;
  }
  // Entries past the last line stay null up to the table's capacity, which tells them from blank
  // lines.
  for (int q = CREDITS_LINES; q < DANAA_CAP; ++q) EXPECT_EQ(danaa[q].name, nullptr);
}

TEST(Credits, ScrollFadeAndCup) {
  float y = 0.0f;
  for (int frame = 0; frame < 60; ++frame) y = CreditsScroll(y, 600, 1.0f);
  EXPECT_NEAR(y, 36.0f, 1e-3f);  // 36 pixels a second at a height of 600
  // A frame adds 36 / 60 = 0.6 here, which would give 10000.5; the scroll stops at 10000.
  EXPECT_FLOAT_EQ(CreditsScroll(9999.9f, 600, 1.0f), 10000.0f);
  EXPECT_EQ(CreditsLineY(300.0f, 600, 2), 240);
  // Full strength lies between 0.1 and 0.35 of the height, 60 to 210 pixels at 600, so 200 is
  // inside.
  EXPECT_FLOAT_EQ(CreditsLineAlpha(200.0f, 600, 0), 1.0f);
  EXPECT_NEAR(CreditsLineAlpha(220.0f, 600, 0), 0.5f, 1e-4f);  // 10 pixels above 0.35 height
  EXPECT_NEAR(CreditsLineAlpha(50.0f, 600, 0), 0.5f, 1e-4f);   // 10 pixels below 0.1 height
  // Pairs of count and texture slot, taken on both sides of each change: 1 to 7 give 104, 8 to 13
  // give 103, 14 and 15 give 102. Zero gives -1, no slot.
  const int cups[][2] = {{0, -1}, {1, 104}, {7, 104}, {8, 103}, {13, 103}, {14, 102}, {15, 102}};
  for (const auto& c : cups) EXPECT_EQ(CupTextureSlot(c[0]), c[1]) << c[0];
}

TEST(MenuTexts, ByLanguageAndValue) {
  EXPECT_STREQ(MenuItemText(ITEM_NEW, 1), "NEW GAME");
  // Lower-case bytes stand for national letters, so the mixed case is exact and must not be
  // tidied. Language 2, which the options line steps over, gets Polish here.
  EXPECT_STREQ(MenuItemText(ITEM_PROFILE, 2), "ZMIEn PROFIL");
  EXPECT_STREQ(MenuItemText(ITEM_BACK, 5), "VISSZA");
  EXPECT_STREQ(DifficultyText(4, 1), "ARE YOU CRAZY?");
  EXPECT_STREQ(DifficultyText(2, 0), "TRUDNOsc GRY: sREDNIA");
  EXPECT_STREQ(ResolutionText(2, 1), "RESOLUTION 800X600");
  EXPECT_STREQ(ResolutionText(4, 3), "ROZLudENu 1280X1024");
  // This is a printf format, not finished text: the caller supplies an int. VolumeFormat below
  // needs a floating-point value.
  EXPECT_STREQ(TownFormat(5), "%d VrROS");
  EXPECT_STREQ(LanguageName(3), "pEdTINA");
  EXPECT_STREQ(RestartNotice(2), "DEUTSCH");
  EXPECT_STREQ(VolumeFormat(0), "GlOsNOsc %.0f");
  // No language chosen yet: nothing is printed.
  EXPECT_STREQ(MenuItemText(ITEM_NEW, 9), "");
  EXPECT_STREQ(ProfileTitle(9), "");
  // Difficulties start at 1, so 0 yields an empty string rather than null.
  EXPECT_STREQ(DifficultyText(0, 1), "");
}
