// Pause screen without a display: its seven lines in six languages, its layout and what opening it sets.
#include <gtest/gtest.h>

#include <string>

#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "game/world/pause.h"

namespace {

// Only shots and hits vary between tests, since the accuracy line is worked out from them; 3 of 9
// gives 33.3.
globalstats Counters(int shots, int hits) {
  globalstats g{};
  g.buildings = 12;
  g.cars = 5;
  g.trees = 40;
  g.lamps = 3;
  g.totalshots = shots;
  g.shotsintarget = hits;
  return g;
}

// Rows are indexed by language number. Texts are compared byte for byte, so the lower-case letters
// and the bracket inside words are part of what is expected.
TEST(PauseLines, SixLanguages) {
  const char* const expected[6][PAUSE_LINES] = {
      {"12 ZNISZCZONYCH BUDYNKoW", "5 ZNISZCZONYCH SAMOCHODoW", "40 ZNISZCZONYCH DRZEW", "3 ZNISZCZONYCH LATARNI",
       "9 ODDANYCH STRZAloW", "3 STRZAloW CELNYCH", "CELNOsc 33.3 PROCENT"},
      {"12 BUILDINGS DESTROYED", "5 CARS DESTROYED", "40 DESTROYED TREES", "3 STREET LAMPS DESTROYED", "9 SHOTS FIRED",
       "3 SHOTS HIT THE TARGET", "ACCURACY 33.3 PERCENT"},
      // The German trees and lamps lines read like the cars line.
      {"12 ZERSTxRTE GEBfUDE", "5 ZERSTxRTE FAHRZEUGE", "40 ZERSTxRTE FAHRZEUGE", "3 ZERSTxRTE FAHRZEUGE",
       "9 ABGEGEBENE SCHjSSE", "3 GETROFFENE SCHjSSE", "TREFFERQUOTE 33.3 PROZENT"},
      {"12 ZNIpENtCH BUDOV", "5 ZNIpENtCH VOZg", "40 ZNIpENtCH STROMg", "3 ZNIpENtCH POULIpNuCH SVuTILEN", "9 VtSTiELg",
       "3 PRECuZNuCH VtSTiELg", "PRECuZNOST 33.3 PROCENT"},
      {"12 ZNIpENtCH BUDOV", "5 ZNIpENtCH rUT", "40 ZNIpENtCH STROMOV", "3 ZNIpENtCH POULIpNuCH LrMP", "9 VtSTRELOV",
       "3 PRESNtCH VtSTRELOV", "PRESNOS[ 33.3 P"},
      {"12 MEGSEMMISuTETT wPjLETEK", "5 MEGSEMMISuTETT GwPKOCSIK", "40 MEGSEMMISuTETT FrK",
       "3 MEGSEMMISuTETT VILLANYOSZLOPOK", "9 LEADOTT LxVwSEK", "3 TALrLATOK", "TALrLAT ARrNY 33.3 SZrZALwK"},
  };
  for (int lang = 0; lang < 6; ++lang) {
    char lines[PAUSE_LINES][PAUSE_LINE_CAP];
    // The "7" is the fallback text for an unset language; it must not show up for languages 0 to
    // 5.
    PauseStatLines(lang, Counters(9, 3), "7", lines);
    for (int i = 0; i < PAUSE_LINES; ++i)
      EXPECT_STREQ(lines[i], expected[lang][i]) << "language " << lang << " line " << i;
  }
}

TEST(PauseLines, AccuracyWithoutShotsAndUnsetLanguage) {
  char lines[PAUSE_LINES][PAUSE_LINE_CAP];
  // With no shots there is nothing to divide by, and the line must still read 0.0. The next two
  // calls cover no hits and all hits.
  PauseStatLines(1, Counters(0, 0), "", lines);
  EXPECT_STREQ(lines[6], "ACCURACY 0.0 PERCENT");
  PauseStatLines(1, Counters(4, 0), "", lines);
  EXPECT_STREQ(lines[6], "ACCURACY 0.0 PERCENT");
  PauseStatLines(1, Counters(4, 4), "", lines);
  EXPECT_STREQ(lines[6], "ACCURACY 100.0 PERCENT");
  // No language chosen: every line repeats the last text formatted before (the reverse rampage count).
  PauseStatLines(9, Counters(9, 3), "17", lines);
  for (int i = 0; i < PAUSE_LINES; ++i) EXPECT_STREQ(lines[i], "17");
  // A language below the range falls back as well, and a null fallback text gives empty lines.
  PauseStatLines(-1, Counters(9, 3), nullptr, lines);
  EXPECT_STREQ(lines[0], "");
  // Counts as large as an int fit the line.
  globalstats big = Counters(2147483647, 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  big.lamps = -2147483647 - 1;
  // Language 5 has the longest lamps text in the table. With an 11-character count the line is 42
  // characters plus its terminator, and a cut line would fail the comparison.
  PauseStatLines(5, big, "", lines);
  EXPECT_STREQ(lines[3], "-2147483648 MEGSEMMISuTETT VILLANYOSZLOPOK");
}

TEST(PauseLayout, PositionsScaleWithTheScreen) {
  struct Case {
    int w, h;
    int shadow, count0, count5, county, line10, line0y, line6y;
  };
  const Case cases[] = {
      {640, 480, 1, 288, 608, 405, 255, 240, 96},
      {800, 600, 2, 360, 760, 507, 320, 300, 120},
      {1024, 768, 2, 460, 972, 648, 407, 384, 156},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PauseShadowOffset(c.w), c.shadow) << c.w;
    EXPECT_EQ(PauseCountX(0, c.w), c.count0) << c.w;
    EXPECT_EQ(PauseCountX(5, c.w), c.count5) << c.w;
    EXPECT_EQ(PauseCountY(c.h), c.county) << c.w;
    // Ten characters start left of the middle by half the text's width: 65 pixels at width 640, 80
    // at 800 and 105 at 1024.
    EXPECT_EQ(PauseLineX(c.w, 10), c.line10) << c.w;
    EXPECT_EQ(PauseLineY(0, c.h), c.line0y) << c.w;
    EXPECT_EQ(PauseLineY(6, c.h), c.line6y) << c.w;
  }
}

TEST(PauseEnter, OpensTheMenuOnItsOptionsSlide) {
  // These are globals shared with other code, so each starts at a value PauseEnter has to change;
  // one it left alone would fail below.
  menu = domenu = false;
  options = 1;
  zmianaopcji = wprawo = false;
  expjest = 30;
  czybudzik = true;
  budzikmuz = false;
  muzamenu = true;
  czystan = true;
  szPathsave[0] = '\0';  // no profile: no saved run
  // Set before the call because the slide's start is taken from it: half of 800 is the 400
  // expected in xzmiany4.
  width = 800;
  PauseEnter();
  EXPECT_TRUE(menu);
  EXPECT_TRUE(domenu);
  EXPECT_EQ(options, 2);
  EXPECT_TRUE(zmianaopcji);
  EXPECT_TRUE(wprawo);
  EXPECT_EQ(expjest, 0.0f);
  EXPECT_EQ(xzmiany4, 400.0f);
  EXPECT_FALSE(czybudzik);
  EXPECT_TRUE(budzikmuz);
  EXPECT_FALSE(muzamenu);
  EXPECT_FALSE(czystan);
}

}  // namespace
