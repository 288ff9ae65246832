// The tutorial panel without GL: its text by time and language, its banner, its start and the freeze that a
// rampage brings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/town/tutorial.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

// Drives the tutorial's timer by hand, with no GL. StartTutorial sets czasdialogu, then
// AdvanceTutorial takes time off it, copies the text for the time left into dialogtext and returns
// whether the panel shows. All of this state is in globals, so the fixture resets it before each
// test, and a test jumps to a later moment by writing the timer itself. With ster false the timer
// runs on but the texts stay as they are.
class Tutorial : public ::testing::Test {
 protected:
  void SetUp() override {
    town_test::ClearWorld();
    // Allocated only when missing and kept between tests, so a test that swaps the pointer out has
    // to put it back.
    if (!dialogtext) dialogtext = NewDialogText(DIALOGTEXT_CAP);
    SetDialogText(" ");
    czasdialogu = 0;
    ster = true;
    plansza1text = false;
  }
};

TEST_F(Tutorial, TheTextOfTheHighestThresholdPassed) {
  // Lower bounds are exclusive: 421 still gives the first text but 420 the second, and 61 gives
  // the map text but 60 null. The last three rows use language numbers that have no texts.
  struct Case {
    float time;
    int lanver;
    const char* text;
  } cases[] = {
      {470, 1, "CONTROLS"},       {421, 0, "STEROWANIE"},   {420, 1, "WEAPON / SHOT"}, {361, 2, "WAFFE / SCHUSS"},
      {300.5f, 3, "RUpNu BRZDA"}, {241, 4, "ZMENA ZBRANE"}, {181, 5, "NITRO"},         {121, 1, "CAMERA"},
      {120, 2, "NITRO"},          {61, 1, "MAP"},           {61, 0, "MAPA"},           {60, 1, nullptr},
      {470, 9, nullptr},          {470, -1, nullptr},       {470, 6, nullptr},
  };
  for (const Case& c : cases) {
    const char* text = TutorialText(c.time, c.lanver);
    if (c.text)
      EXPECT_STREQ(text, c.text) << c.time << " in language " << c.lanver;
    else
      EXPECT_EQ(text, nullptr) << c.time << " in language " << c.lanver;
  }
}

TEST_F(Tutorial, StartsOnceInTownOneWithTheBannerThenRunsOut) {
  // Town 2 goes first to show that a refused call does not use up the one start.
  StartTutorial(2);
  EXPECT_EQ(czasdialogu, 0) << "only town 1";
  StartTutorial(1);
  EXPECT_EQ(czasdialogu, 480);
  EXPECT_TRUE(plansza1text);
  EXPECT_EQ(gdziedialogu, 1);
  EXPECT_EQ(ikonadialogu, 0);

  lanver = 0;
  // One step takes 480 to 479, still above 400, so the banner is set along with the text; xzmiany4
  // is half of the 800 passed in.
  EXPECT_TRUE(AdvanceTutorial(1, lanver, 800));
  EXPECT_STREQ(dialogtext, "STEROWANIE");
  EXPECT_EQ(wywaltekst, 8);
  EXPECT_EQ(czastextu, 300);
  EXPECT_EQ(xzmiany4, 400);

  czastextu = 0;
  czasdialogu = 62;
  lanver = 1;
  EXPECT_TRUE(AdvanceTutorial(1, lanver, 800));
  EXPECT_STREQ(dialogtext, "MAP");
  EXPECT_EQ(czastextu, 0) << "the banner only above 400";
  // 61 less 10 leaves 51, where no text applies, so dialogtext keeps its last value.
  EXPECT_FALSE(AdvanceTutorial(10, lanver, 800)) << "the panel hides at 60";
  EXPECT_STREQ(dialogtext, "MAP");
  for (int frame = 0; frame < 1000 && czasdialogu > 0; ++frame) AdvanceTutorial(1, lanver, 800);
  EXPECT_EQ(czasdialogu, 0);
  EXPECT_FALSE(ster) << "the texts stop once the timer has run out";

  StartTutorial(1);
  EXPECT_EQ(czasdialogu, 0) << "once per process";
  EXPECT_FALSE(AdvanceTutorial(1, lanver, 800));
}

TEST_F(Tutorial, ARampageFreezesThePanelsText) {
  lanver = 1;
  StartTutorial(1);
  AdvanceTutorial(1, lanver, 800);
  ASSERT_STREQ(dialogtext, "CONTROLS");
  ster = false;  // a rampage marker was collected
  czastextu = 0;
  // The steps take 479 down to 179, through later texts' ranges and, until 400, through the
  // banner's. Only ster keeps both unchanged.
  for (int frame = 0; frame < 300; ++frame) AdvanceTutorial(1, lanver, 800);
  EXPECT_LT(czasdialogu, 400);
  EXPECT_STREQ(dialogtext, "CONTROLS");
  EXPECT_EQ(czastextu, 0) << "nor the banner";
  EXPECT_TRUE(AdvanceTutorial(1, lanver, 800)) << "the panel still shows";
}

TEST_F(Tutorial, DialogTextIsWrittenBoundedAndNeverWhenMissing) {
  char long_text[DIALOGTEXT_CAP + 100];
  for (char& c : long_text) c = 'A';
  long_text[sizeof long_text - 1] = '\0';
  SetDialogText(long_text);
  EXPECT_EQ(std::strlen(dialogtext), static_cast<size_t>(DIALOGTEXT_CAP - 1));

  char* kept = dialogtext;
  dialogtext = nullptr;
  lanver = 1;
  StartTutorial(1);
  EXPECT_TRUE(AdvanceTutorial(1, lanver, 800)) << "the timer runs without a text buffer";
  // Nothing to assert: the call passes by returning without writing through the null pointer.
  SetDialogText("X");
  dialogtext = kept;
}

}  // namespace
