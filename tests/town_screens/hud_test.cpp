// The HUD without GL: satisfaction segments, the weapon panel, the score runner, the result text, and the radar's
// cells and icons on small fixture grids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/town/hud.h"
#include "game/town/map.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

class Hud : public ::testing::Test {
 protected:
  void SetUp() override { town_test::ClearWorld(20, 10, 10); }
};

TEST_F(Hud, SatisfactionShowsOneToFiveSegments) {
  const float cases[][2] = {{0, 1}, {19.9f, 1}, {20, 1}, {40, 2}, {50, 2}, {99, 4}, {100, 5}};
  for (const auto& c : cases) EXPECT_EQ(SatisfactionSegments(c[0]), c[1]) << c[0];
}

TEST_F(Hud, WeaponPanelFadesInAndOut) {
  const float cases[][2] = {{100, 0}, {95, 0.5f}, {90, 1}, {50, 1}, {10, 1}, {5, 0.5f}, {0.5f, 0.05f}};
  for (const auto& c : cases) EXPECT_NEAR(WeaponPanelAlpha(c[0]), c[1], 1e-5) << c[0];
}

TEST_F(Hud, TheWeaponShownItsIconAndItsCountByOwnership) {
  car.rockets = 3;
  car.rail = 10;
  car.machine = 100;
  car.nuke = 7;
  car.mines = 5;
  struct Case {
    int weapon;
    bool owned;
    float alpha;        // -1: the panel's fade colour stays
    const char* count;  // null: nothing printed (the text stays)
  } cases[] = {
      {1, true, -1, nullptr},    {2, true, -1, "3"},  {2, false, -1, nullptr},   {3, true, 1, "10"},
      {3, false, 0.2f, nullptr}, {4, true, 1, "100"}, {4, false, 0.2f, nullptr}, {5, true, 1, "7"},
      {5, false, 0.2f, nullptr}, {6, false, 1, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("weapon " + std::to_string(c.weapon) + (c.owned ? " owned" : " not owned"));
    car.czyrocket = car.czyrail = car.czymachine = car.czynuke = c.owned;
    EXPECT_FLOAT_EQ(WeaponIconAlpha(c.weapon), c.alpha);
    char text[16] = "kept";
    EXPECT_EQ(WeaponCountText(c.weapon, text, sizeof text), c.count != nullptr);
    EXPECT_STREQ(text, c.count ? c.count : "kept");
  }
  EXPECT_EQ(WeaponShown(4, 2, 0), 4);
  EXPECT_EQ(WeaponShown(4, 2, 50), 2) << "the weapon just picked up while altbroni runs";
  EXPECT_EQ(WeaponShown(7, 2, 0), 0) << "a weapon outside 1..6 shows nothing";
  EXPECT_EQ(WeaponShown(1, -3, 10), 0);
  EXPECT_EQ(WeaponShown(0, 6, 0), 0);
}

TEST_F(Hud, TheScoreRunsTowardTheTrueScoreAndSnaps) {
  struct Case {
    double shown;
    long long scores;
    float g_rt;
    double after;
  } cases[] = {
      {0, 1000, 1, 25},      {1000, 0, 1, 975},     {0, 1000, 4, 100},     {960, 1000, 1, 1000},
      {1049, 1000, 1, 1000}, {1050, 1000, 1, 1000}, {1076, 1000, 1, 1051}, {500, 500, 1, 500},
  };
  for (const Case& c : cases) {
    double shown = c.shown;
    AdvanceScoreShown(shown, c.scores, c.g_rt);
    EXPECT_DOUBLE_EQ(shown, c.after) << c.shown << " toward " << c.scores;
  }
}

// The pop-up judged success from live fields in every frame: a failed tree rampage turned into "+N!" as trees
// fell after it. It shows the record made when the rampage ended.
TEST_F(Hud, TheResultShowsTheRecordNotTheLiveRampage) {
  char text[16];
  rampage_result = RampageResult{false, 0};
  rampage.czego = 0;
  rampage.ile = 6;
  rampage.ilemamy = 9;  // trees kept falling after the time ran out
  odwiez = true;
  ResultText(rampage_result, text, sizeof text);
  EXPECT_STREQ(text, "-500!");
  rampage_result = RampageResult{true, 12000};
  rampage.czego = 3;
  rampage.ilemamy = 4;  // a completed route run with fewer passengers than its goal
  ResultText(rampage_result, text, sizeof text);
  EXPECT_STREQ(text, "+12000!");
}

bool NearBus(int q, int w, float bx, float bz) {
  const float dx = bx - static_cast<float>(q), dz = bz - static_cast<float>(w);
  return std::sqrt(dx * dx + dz * dz) < 9;
}

TEST_F(Hud, RadarCellsStrictlyWithinNineOfTheBus) {
  std::vector<std::string> rows(20, std::string(20, '0'));
  town_test::SetGrid(rows);
  RadarCell cells[RADAR_CELLS];
  const int n = RadarCells(10, 10, cells);
  int expected = 0;
  for (int q = 0; q < 20; ++q)
    for (int w = 0; w < 20; ++w) expected += NearBus(q, w, 10, 10);
  EXPECT_EQ(n, expected);
  bool nine_away = false, eight_away = false;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(cells[i].looks, RADAR_ROAD | RADAR_WHITE | RADAR_RED);
    nine_away = nine_away || (cells[i].q == 19 && cells[i].w == 10);
    eight_away = eight_away || (cells[i].q == 18 && cells[i].w == 10);
  }
  EXPECT_FALSE(nine_away) << "a cell exactly 9 away is left out";
  EXPECT_TRUE(eight_away);
  EXPECT_EQ(cells[0].q, 2) << "drawn in column order; column 1 is 9 away at best";

  // The route run's target stop shows in its own colour.
  rampages = true;
  rampage.czego = 3;
  iletras = 1;
  nailebusstop[0] = 2;
  trasa[0].bstop[1].x = 12;
  trasa[0].bstop[1].z = 9;
  ktorybusstop = 1;
  const int m = RadarCells(10, 10, cells);
  int targets = 0;
  for (int i = 0; i < m; ++i)
    if (cells[i].looks & RADAR_TARGET) {
      ++targets;
      EXPECT_EQ(cells[i].q, 12);
      EXPECT_EQ(cells[i].w, 9);
      EXPECT_FALSE(cells[i].looks & RADAR_ROAD);
    }
  EXPECT_EQ(targets, 1);
}

// The radar held its cells to 0..MAXPOLE: beyond the +x and +z edges it read the row and column just outside
// the town (left zero by the loader: road, second layer 0) and drew a false red band there. Outside cells take
// the nearest border cell on all four sides.
TEST_F(Hud, CellsOutsideTheTownTakeTheNearestBorderCellOnAllFourSides) {
  town_test::ClearWorld(9, 4.5f, 4.5f);
  std::vector<std::string> rows(9, std::string(9, '1'));
  for (std::string& row : rows) row[0] = '0';  // the first column is road
  rows[8] = std::string(9, '0');               // and so is the last row
  town_test::SetGrid(rows);
  for (int k = 0; k < GRID_CAP; ++k) {  // what the loader leaves beyond the town
    pole[9][k] = pola{0, false, 0};
    pole2[9][k] = 0;
    pole[k][9] = pola{0, false, 0};
    pole2[k][9] = 0;
  }
  RadarCell cells[RADAR_CELLS];
  const int n = RadarCells(4.5f, 4.5f, cells);
  auto clamp = [](int v) { return v < 0 ? 0 : (v > 8 ? 8 : v); };
  int shown = 0;
  for (int q = -6; q < 14; ++q)
    for (int w = -6; w < 14; ++w) {
      if (!NearBus(q, w, 4.5f, 4.5f)) continue;
      const bool road = clamp(q) == 0 || clamp(w) == 8;
      bool listed = false;
      for (int i = 0; i < n; ++i)
        if (cells[i].q == q && cells[i].w == w) listed = true;
      EXPECT_EQ(listed, road) << "cell " << q << ", " << w;
      shown += road;
    }
  EXPECT_EQ(n, shown);

  // A town of the grid's full side reads no cell past the grid.
  town_test::ClearWorld(GRID_CAP, 69.5f, 69.5f);
  EXPECT_EQ(RadarCells(69.5f, 69.5f, cells), 0);
  EXPECT_EQ(RadarCells(-3, 80, cells), 0);
}

TEST_F(Hud, IconsBeyondTheRadarStandOnItsRimTowardTheirThing) {
  const RadarSpot near = RadarIconSpot(14, 10, 14.2f, 10.7f, 10.5f, 10.5f);
  EXPECT_EQ(near.px, 14);
  EXPECT_EQ(near.pz, 10);
  const RadarSpot east = RadarIconSpot(22, 10, 22.5f, 10.5f, 10.5f, 10.5f);
  EXPECT_NEAR(east.px, 19.5f, 1e-4);
  EXPECT_NEAR(east.pz, 10.5f, 1e-4);
  const RadarSpot south = RadarIconSpot(10, -5, 10.5f, -5, 10.5f, 10.5f);
  EXPECT_NEAR(south.px, 10.5f, 1e-4);
  EXPECT_NEAR(south.pz, 0.5f, 1e-4) << "10 cells along z";

  const RadarFrame f = RadarFrameOf(12.75f, 3.25f);
  EXPECT_EQ(f.begx, 2);
  EXPECT_EQ(f.begz, -7);
  EXPECT_FLOAT_EQ(f.translx, -0.75f);
  EXPECT_FLOAT_EQ(f.translz, -0.25f);
}

}  // namespace
