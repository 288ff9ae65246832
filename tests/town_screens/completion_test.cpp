// The town-complete splash without GL: its timer and keys, the medal column and the cup, the texts and their
// places, the game end with the saved run; and every picture these screens use in its texture slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_textures.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/town/completion.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

TEST(Splash, TheTimerFallsTo100AndWaits) {
  float t = 300;
  int frames = 0;
  while (t > 100 && frames < 100) {
    t = SplashTimerAfter(t, 1);
    ++frames;
  }
  // The timer loses 5 a unit: 300 - 40 * 5 = 100.
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(SplashTimerAfter(t, 1), 100);
  // A frame of a whole second took the timer from 300 to 0 and the splash ended without a key, in a town
  // whose routes are all done: it waits at 100 however long the frame.
  EXPECT_EQ(SplashTimerAfter(300, 60), 100);
  // A plain step would give 97; the result is held at 100.
  EXPECT_EQ(SplashTimerAfter(102, 1), 100);
}

TEST(Splash, ReturnCountsBelow200) {
  // Preset to true, so that only the key and the timer decide here.
  bool released = true;
  EXPECT_FALSE(SplashEnds(false, true, 205, released));
  // The limit is strict: at exactly 200 Return does not count yet.
  EXPECT_FALSE(SplashEnds(false, true, 200, released));
  EXPECT_TRUE(SplashEnds(false, true, 195, released));
  // With no key down the splash stays, even with the timer at its resting value.
  EXPECT_FALSE(SplashEnds(false, false, 100, released));

  float t = 300;
  int frame = 0;
  // Return needs no release, unlike accept: held from the first frame, it still ends the splash
  // once the timer allows.
  released = false;
  while (frame < 100) {
    ++frame;
    // The timer moves before the keys are read. Frame 20 brings exactly 200, which is not enough,
    // and frame 21 brings 195. Reading the keys first would give 22.
    t = SplashTimerAfter(t, 1);
    if (SplashEnds(false, true, t, released)) break;
  }
  EXPECT_EQ(frame, 21) << "Return held ends it in the splash's 21st frame";
}

// Space is both accept and nitro: held as the last stop was reached, it ended the splash in the frame it
// appeared, so the medals were never seen. It counts once it has been let go during the splash.
TEST(Splash, HeldSpaceWaitsForAFreshPress) {
  bool released = false;
  for (int frame = 0; frame < 50; ++frame) EXPECT_FALSE(SplashEnds(true, false, 300, released)) << frame;
  // The one call with the key up ends nothing but sets released, which the caller has to keep
  // between frames.
  EXPECT_FALSE(SplashEnds(false, false, 250, released));
  EXPECT_TRUE(released);
  // At 240 Return would still be refused; the limit of 200 does not apply to accept.
  EXPECT_TRUE(SplashEnds(true, false, 240, released)) << "a fresh press ends it at any time";
}

// Grade 3 shows TEX_MEDAL1 and grade 1 shows TEX_MEDAL3, so the numbers run opposite ways. Without
// a medal, a town up to the current map gets the circle and a later one gets nothing (-1), unless
// the run is finished. Grades above 3 count as 3, negative ones as none.
TEST(Splash, MedalColumnAndCupWithGradesHeldToThree) {
  struct Case {
    int town, medal, map;
    bool koniec;
    int slot;
  } cases[] = {
      {1, 1, 1, false, TEX_MEDAL3}, {2, 2, 1, false, TEX_MEDAL2},   {3, 3, 1, false, TEX_MEDAL1},
      {1, 4, 1, false, TEX_MEDAL1}, {1, 999, 1, false, TEX_MEDAL1},  // a saved field of three digits
      {2, 0, 2, false, TEX_CIRCLE}, {2, 0, 3, false, TEX_CIRCLE},   {3, 0, 2, false, -1},
      {5, 0, 1, true, TEX_CIRCLE},  {4, -2, 5, false, TEX_CIRCLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MedalColumnSlot(c.town, c.medal, c.map, c.koniec), c.slot)
        << "town " << c.town << " medal " << c.medal << " map " << c.map << (c.koniec ? " finished" : "");

  autos a{};
  a.medal1 = a.medal2 = a.medal3 = a.medal4 = a.medal5 = 3;
  EXPECT_EQ(CupOf(a), 15);
  a.medal1 = 999;
  a.medal2 = 4;
  a.medal3 = -5;
  // 999 and 4 are held to 3 and -5 to 0, so the sum is 3 + 3 + 0 + 3 + 3 = 12.
  EXPECT_EQ(CupOf(a), 12);
}

TEST(Splash, TitlesAndStatisticsAsStoredAndPlacedOnTheCentre) {
  // The arguments are the kind of splash, the town and the language. Kind 3 changes its title in
  // town 5, kind 5 has one title whatever the town, and kind 4 has none. An unknown language gives
  // an empty string, not a null pointer.
  EXPECT_STREQ(SplashTitle(3, 4, 1), "NEXT CITY!");
  EXPECT_STREQ(SplashTitle(3, 5, 1), "YOU MADE IT!");
  EXPECT_STREQ(SplashTitle(5, 1, 1), "FINISH!");
  EXPECT_STREQ(SplashTitle(3, 1, 0), "NASTePNE MIASTO!");
  EXPECT_STREQ(SplashTitle(3, 5, 2), "DU HAST ES GESCHAFFT!");
  // The lower-case letter is part of the stored text, which is compared exactly as it stands.
  EXPECT_STREQ(SplashTitle(5, 3, 5), "VwGE!");
  EXPECT_STREQ(SplashTitle(3, 1, 9), "");
  EXPECT_STREQ(SplashTitle(4, 1, 1), "");

  // 800 x 600: advance 16; "NEXT CITY!" at x = 400 - 80 = 320, y = trunc(0.55 * 600) = 330.
  EXPECT_EQ(FontMainAdvance(800), 16);
  // The last argument is the share of the line's width that lies left of the centre: 10 letters *
  // 16 * 0.5 = 80.
  EXPECT_EQ(SplashLineX(400, 10, FontMainAdvance(800), 0.5f), 320);
  EXPECT_EQ(static_cast<int>(0.55f * 600), 330);
  EXPECT_EQ(static_cast<int>(0.005f * 800), 4) << "the shadow at (324, 326)";
  // 20 * 16 * 0.45 = 144, and 400 - 144 = 256, so this line sits slightly right of centre.
  EXPECT_EQ(SplashLineX(400, 20, 16, 0.45f), 256) << "the time line";

  statistics s{};
  s.buildings = 3;
  s.cars = 12;
  s.trees = 7;
  s.lamps = 1;
  s.timem = 2;
  s.times = 5;
  char lines[SPLASH_STAT_LINES][SPLASH_LINE_CAP];
  // No shots have been fired yet, so the accuracy line must print 0.0 without dividing by zero.
  SplashStatLines(s, 1, lines);
  const char* english[SPLASH_STAT_LINES] = {"3 BUILDINGS DESTROYED",    "12 CARS DESTROYED", "7 DESTROYED TREES",
                                            "1 STREET LAMPS DESTROYED", "0 SHOTS FIRED",     "0 SHOTS HIT THE TARGET",
                                            "ACCURACY 0.0 PERCENT",     "TIME 2M 5S"};
  for (int i = 0; i < SPLASH_STAT_LINES; ++i) EXPECT_STREQ(lines[i], english[i]) << i;

  s.totalshots = 3;
  s.shotsintarget = 1;
  SplashStatLines(s, 5, lines);
  // The number stands in the middle here and at the start of the next line: each language places
  // its own numbers, so the text cannot be built by adding a fixed ending.
  EXPECT_STREQ(lines[6], "TALrLAT ARrNY 33.3 SZrZALwK");
  EXPECT_STREQ(lines[7], "2M 5S IDkBEN");
  SplashStatLines(s, 0, lines);
  EXPECT_STREQ(lines[0], "3 ZNISZCZONYCH BUDYNKoW");
  EXPECT_STREQ(lines[6], "CELNOsc 33.3 PROCENT");
  // shotsintarget is still 1, so this is the case of a hit with no shot to divide by.
  s.totalshots = 0;
  EXPECT_EQ(Accuracy(s), 0) << "hits without shots count as none";
  // The buffers still hold the Polish lines, so an unknown language has to overwrite them with
  // empty text rather than leave them.
  SplashStatLines(s, 9, lines);
  for (int i = 0; i < SPLASH_STAT_LINES; ++i) EXPECT_STREQ(lines[i], "") << i;

  // Written as a subtraction because 2147483648 does not fit an int. With its sign the number
  // takes 11 characters, and the time line gets two extreme numbers at once.
  s.buildings = -2147483647 - 1;
  s.timem = 2147483647;
  s.times = -2147483647 - 1;
  SplashStatLines(s, 3, lines);
  EXPECT_STREQ(lines[0], "-2147483648 ZNIpENtCH BUDOV") << "the longest number fits";
}

// Returns the lines without their line ends. A file that cannot be opened gives an empty list,
// which the size checks then report.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Splash, AfterTheFifthTownTheGameEndsOnTheCreditsWithTheCup) {
  town_test::ClearWorld();
  // The process id keeps test runs at the same time out of each other's files.
  const std::string dir = "/tmp/marovel-splash-" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  // Both save paths must point into the temporary directory before EndSplash runs, because it
  // writes to them.
  std::snprintf(szPathsave, PATH_CAP, "%s/savegame0.txt", dir.c_str());
  std::snprintf(szPathstats, PATH_CAP, "%s/stats0.txt", dir.c_str());
  std::FILE* f = std::fopen(szPathsave, "w");
  ASSERT_NE(f, nullptr);
  std::fputs("998\n", f);  // no run saved before
  std::fclose(f);

  // Town 5 with splash kind 3 is the end of the game. The fields below get values that differ from
  // those expected afterwards, so each check proves a change.
  map = 5;
  splashscreen = 100;
  jakisplash = 3;
  iletras = 4;
  ktoratrasa = 4;
  menu = false;
  options = 1;
  ret = false;
  car.medal1 = car.medal2 = car.medal3 = car.medal4 = car.medal5 = 3;
  EndSplash();
  EXPECT_EQ(splashscreen, 0);
  EXPECT_EQ(target.x, 1200);
  EXPECT_EQ(target.z, 1200);
  EXPECT_EQ(iletras, 0);
  EXPECT_EQ(ktoratrasa, 0);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(domenu);
  EXPECT_EQ(options, 3);
  EXPECT_EQ(puchar, 15);
  EXPECT_EQ(map, 1);
  EXPECT_TRUE(car.koniec);
  EXPECT_FALSE(czystan) << "checked before the run was saved";
  // The key that ended the splash would have left the credits page in the same pass, taking the cup with it.
  EXPECT_TRUE(ret);
  const std::vector<std::string> run = Lines(szPathsave);
  // An ASSERT, since the checks below index up to 27 and would read past the end of a shorter
  // file.
  ASSERT_EQ(run.size(), 28u);
  EXPECT_EQ(run[25], "1") << "line 26: town 1";
  EXPECT_EQ(run[27], "1") << "line 28: finished";
  EXPECT_EQ(run[11], "003");
  EXPECT_EQ(Lines(szPathstats).size(), 9u);
  EXPECT_EQ(SavedRunExists(szPathsave), 1);
  // The files go first, because rmdir removes only an empty directory.
  std::remove(szPathsave);
  std::remove(szPathstats);
  rmdir(dir.c_str());
}

// The pictures of these screens by the slots they are drawn from.
TEST(Splash, EveryPictureOfTheseScreensIsInItsSlot) {
  const struct {
    int slot;
    const char* picture;
  } level[] = {
      {TEX_PARTICLE1, "gfx/particle1.png"},
      {TEX_BUM, "gfx/bum.png"},
      {TEX_PUFF, "gfx/puff.png"},
      {TEX_SCREECH, "gfx/screech.png"},
      {TEX_PUFF_LARGE, "gfx/puff large.png"},
      {TEX_PUFF_LARGE2, "gfx/puff large2.png"},
      {TEX_PUFF_LARGE3, "gfx/puff large3.png"},
      {TEX_KRACH, "gfx/krach.png"},
      {TEX_EXPLODE, "gfx/explode.png"},
      {TEX_BACKG, "gfx/backg.png"},
      {TEX_PONG, "gfx/pong.png"},
      {TEX_SHOTPART, "gfx/shotpart.png"},
      {TEX_WWUUSH, "gfx/wwuush.png"},
      {TEX_ZAP, "gfx/zap.png"},
      {TEX_SMOKE1, "gfx/smoke1.png"},
      {TEX_SMOKE2, "gfx/smoke2.png"},
      {TEX_SNOWFLAKE, "gfx/snowflake.png"},
      {TEX_EXPLOSION001, "gfx/explosion/001.png"},
      {TEX_WEAPON_MINE, "gfx/weapons/mine.png"},
      {TEX_SCORE100, "gfx/100.png"},
      {TEX_SCORE250, "gfx/250.png"},
      {TEX_SCORE500, "gfx/500.png"},
      {TEX_SCORE1000, "gfx/1000.png"},
      {TEX_SCORE2000, "gfx/2000.png"},
      {TEX_SCORE10, "gfx/10.png"},
      {TEX_MINUS10S, "gfx/-10s.png"},
      {TEX_FRAME, "gfx/frame.png"},
      {TEX_CARFRAME, "gfx/carframe.png"},
      {TEX_COMICFRAME, "gfx/comicframe.png"},
      {TEX_ZADOWHUD, "gfx/zadowhud.png"},
      {TEX_PANEL2, "gfx/panel2.png"},
      {TEX_TIMER_BACKGROUND, "gfx/timer_background.png"},
      {TEX_TIMER_LONG, "gfx/timer_long.png"},
      {TEX_WEAPONHUD, "gfx/weaponhud.png"},
      {TEX_WEAPON_PISTOL, "gfx/weapons/pistol.png"},
      {TEX_WEAPON_ROCKET, "gfx/weapons/rocket.png"},
      {TEX_WEAPON_UFOGUN, "gfx/weapons/ufogun.png"},
      {TEX_WEAPON_MACHINE, "gfx/weapons/machine.png"},
      {TEX_WEAPON_NUKE, "gfx/weapons/nuke.png"},
      {TEX_MAP, "gfx/map.png"},
      {TEX_PANEL1, "gfx/panel1.png"},
      {TEX_PANEL_NITRO, "gfx/panel-nitro.png"},
      {TEX_PANEL_DAMAGE, "gfx/panel-damage.png"},
      {TEX_WARSZMINI, "gfx/warszmini.png"},
      {TEX_BUSMINI, "gfx/busmini.png"},
      {TEX_ZAJMINI, "gfx/zajmini.png"},
      {TEX_MAPBACKGROUND, "gfx/mapbackground.png"},
      {TEX_RED_POINT_X, "gfx/red_point_x.png"},
      {TEX_ARROW, "gfx/arrow.png"},
      {TEX_MEDAL3, "gfx/medal3.png"},
      {TEX_MEDAL2, "gfx/medal2.png"},
      {TEX_MEDAL1, "gfx/medal1.png"},
      {TEX_CIRCLE, "gfx/circle.png"},
  };
  for (const auto& l : level) {
    // Cleared for each row, so that a failed lookup cannot pass with the path of the row before.
    char path[128] = "";
    EXPECT_TRUE(LevelTexturePath(l.slot, 1, path, sizeof path)) << l.picture;
    EXPECT_STREQ(path, l.picture) << "slot " << l.slot;
  }
  // These two slots are looked up through the menu's own function, not the level's.
  EXPECT_STREQ(MenuTexturePath(TEX_SIMPLE, true), "gfx/mapsmini/simple.png");
  EXPECT_STREQ(MenuTexturePath(TEX_ROLE, true), "gfx/role.png");
}

}  // namespace
