// The maps without GL: the marks the radar and the town map show, the bus off the map and its return, the map's
// origin and the legend's lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "game/town/map.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

// Every test starts from the same small town of side 20 with the bus at (10, 10), and changes only
// the globals it is about. The marks, the return and the route marker all read these globals
// directly.
class Maps : public ::testing::Test {
 protected:
  void SetUp() override {
    town_test::ClearWorld(20, 10, 10);
    // One route of two stops with its start marker, pick-up 0.
    iletras = 1;
    nailebusstop[0] = 2;
    trasa[0].bstop[0].x = 3;
    trasa[0].bstop[0].z = 4;
    trasa[0].bstop[1].x = 15;
    trasa[0].bstop[1].z = 4;
    ZNAJDKI = 3;
    // Pick-up 0 lies on the whole cell (6, 7) and has 14 in its fourth field. Pick-up 1 differs in
    // both respects, with x at 9.5 and a 3 there, and the route marker test relies on each
    // difference.
    znajdka[0] = found{6, 7, 0, 14, false, 0};
    znajdka[1] = found{9.5f, 2, 0, 3, false, 0};
    docelowy = 0;
    doktorejmission = 0;
  }
};

TEST_F(Maps, MarksInDrawingOrderWithTheirKindsAndConditions) {
  workshop[0] = warsztat{12.7f, 5.2f, true};
  workshop[3] = warsztat{2.1f, 2.9f, true};
  workshop[8] = warsztat{12.2f, 5.9f, true};  // the last slot the loader writes
  workshop[9] = warsztat{4, 4, true};         // never a workshop of the town
  workshop[5] = warsztat{7, 7, false};
  car.maxmodel = 1;
  car.defx = 17.6f;
  car.defz = 1.2f;

  TownMark m[TOWN_MARKS_CAP];
  int n = TownMarks(0, 19, m);
  ASSERT_EQ(n, 5);
  // The marks come with q increasing, whatever their kind, and positions are cut down to their
  // cell: 12.7, 5.2 gives (12, 5). Workshop 5 is missing because its flag is false.
  const int expected[5][3] = {{MARK_WORKSHOP, 2, 2},
                              {MARK_ROUTE_MARKER, 6, 7},
                              {MARK_WORKSHOP, 12, 5},
                              {MARK_WORKSHOP, 12, 5},
                              {MARK_DEPOT, 17, 1}};
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(m[i].kind, expected[i][0]) << i;
    EXPECT_EQ(m[i].q, expected[i][1]) << i;
    EXPECT_EQ(m[i].w, expected[i][2]) << i;
  }
  EXPECT_FLOAT_EQ(m[2].x, 12.7f) << "workshop 0 before workshop 8 at one cell, with its own position";
  EXPECT_FLOAT_EQ(m[4].z, 1.2f);

  // The range 3 to 16 drops the workshop at (2, 2) and the depot at (17, 1), leaving the marker
  // and the two workshops that share a cell.
  EXPECT_EQ(TownMarks(3, 16, m), 3) << "only cells inside the range";

  // In a route run: the target stop instead of the marker.
  rampages = true;
  // A czego of 3 is the route run. Stop 1 of route 0 lies at (15, 4), which is the target looked
  // for below.
  rampage.czego = 3;
  ktorybusstop = 1;
  n = TownMarks(0, 19, m);
  bool target = false, marker = false;
  for (int i = 0; i < n; ++i) {
    target = target || (m[i].kind == MARK_TARGET_STOP && m[i].q == 15 && m[i].w == 4);
    marker = marker || m[i].kind == MARK_ROUTE_MARKER;
  }
  EXPECT_TRUE(target);
  EXPECT_FALSE(marker);
  // Another rampage: neither; a stop index past the route: no target.
  rampage.czego = 0;
  // The route has two stops, so index 2 is the first one past its end.
  ktorybusstop = 2;
  n = TownMarks(0, 19, m);
  for (int i = 0; i < n; ++i) EXPECT_NE(m[i].kind, MARK_ROUTE_MARKER);
  rampage.czego = 3;
  for (int i = 0; i < TownMarks(0, 19, m); ++i) EXPECT_NE(m[i].kind, MARK_TARGET_STOP);
  // The town has one route, so route 31 is not one of its own. The stop index is set back to 0,
  // which would be valid, so that only the route index can be what rules the target out.
  ktoratrasa = 31;
  ktorybusstop = 0;
  for (int i = 0; i < TownMarks(0, 19, m); ++i) EXPECT_NE(m[i].kind, MARK_TARGET_STOP);
}

TEST_F(Maps, TheRouteMarkerShownAndOnlyWhereItLiesOnAWholeCell) {
  // Index 1 fails because its pick-up has another kind, 3 is the first index past the town's three
  // pick-ups, and -1 and ZNAJDKA_CAP lie outside the array. All of them give 0, the same value as
  // pick-up 0 itself.
  const struct { int doktorejmission, shown; } cases[] = {{0, 0}, {1, 0}, {2, 0}, {-1, 0}, {3, 0}, {ZNAJDKA_CAP, 0}};
  for (const auto& c : cases) {
    doktorejmission = c.doktorejmission;
    EXPECT_EQ(RouteMarkerShown(), c.shown) << c.doktorejmission;
  }
  // Index 2 gave 0 in the table above and is accepted once its pick-up has 14 in the fourth field.
  znajdka[2] = found{8, 8, 0, 14, false, 0};
  doktorejmission = 2;
  EXPECT_EQ(RouteMarkerShown(), 2);

  TownMark m[TOWN_MARKS_CAP];
  // The mark follows docelowy and not doktorejmission, which still names pick-up 2 on a whole
  // cell.
  docelowy = 1;  // a pick-up off the whole cells
  EXPECT_EQ(TownMarks(0, 19, m), 0);
  docelowy = 7;  // not a pick-up of this town
  EXPECT_EQ(TownMarks(0, 19, m), 0);
}

// The distance tells how far the bus is past one edge, while send_back looks at every edge. At
// (-7, 20.5) the z edge is tested last and gives 0.5, yet the bus is sent back because it is 7
// past the left edge. The limit is strict: exactly 6 does not send it back.
TEST_F(Maps, DistanceBeyondTheEdgeAndWhenTheBusIsSentBack) {
  struct Case {
    const char* what;
    float x, z;
    bool off;
    float distance;
    bool back;
  } cases[] = {
      {"inside", 10, 10, false, 0, false},
      {"on the edge", 20, 0, false, 0, false},
      {"3 beyond the left edge", -3, 10, true, 3, false},
      {"6.0 beyond", -6, 10, true, 6, false},
      {"6.1 beyond", -6.1f, 10, true, 6.1f, true},
      {"beyond +z", 10, 26.5f, true, 6.5f, true},
      {"corner: x > side counts over z < 0", 23, -5, true, 3, false},
      {"corner: z > side counts last", -2, 21, true, 1, false},
      // The last test decides the noise; the return looks at both edges: this bus drove away for ever.
      {"escape past a corner", -7, 20.5f, true, 0.5f, true},
      {"escape the other way", 21, -30, true, 1, true},
  };
  for (const Case& c : cases) {
    const OffMap m = OffMapOf(c.x, c.z, 20);
    EXPECT_EQ(m.off, c.off) << c.what;
    EXPECT_NEAR(m.distance, c.distance, 1e-4) << c.what;
    EXPECT_EQ(m.send_back, c.back) << c.what;
  }
}

TEST_F(Maps, NoiseThickensUpToFourCells) {
  // The count is 100 points per column for each cell of distance, with the distance capped at 4:
  // 100 * 800 * 3 = 240000, and 6.5 cells give the same 320000 as 4.
  EXPECT_EQ(NoisePointCount(800, 3), 240000);
  EXPECT_EQ(NoisePointCount(640, 3), 300 * 640);
  EXPECT_EQ(NoisePointCount(800, 4), 320000);
  EXPECT_EQ(NoisePointCount(800, 6.5f), 320000);
  EXPECT_EQ(NoisePointCount(1280, 9), 512000);
  // The product is 0.8 here, and a loop running while its index is below 0.8 still makes one pass,
  // so the count rounds up.
  EXPECT_EQ(NoisePointCount(800, 0.00001f), 1) << "every count below the product";
  EXPECT_EQ(NoisePointCount(800, 0), 0);
}

TEST_F(Maps, ReturnWithNoRampageOnlyStopsTheBusAndEmptiesTheSeats) {
  // memx and memz hold the place the bus is put back to. The camera target celownikx and celownikz
  // has to move with it.
  memx = 0.5f;
  memz = 9;
  car.x = -6.2f;
  car.z = 9.1f;
  car.speed = 0.02f;
  scores = 800;
  for (int s = 0; s < 5; ++s) {
    car.zaladowano[s] = true;
    car.ilejedzie[s] = 3;
  }
  // The seat array is longer than the bus's seats, so this entry shows that the emptying stops
  // after the tenth.
  car.zaladowano[12] = true;  // beyond the bus's 10 seats: not a seat of this bus
  ReturnBusToTown();
  EXPECT_EQ(car.x, 0.5f);
  EXPECT_EQ(car.z, 9);
  EXPECT_EQ(celownikx, 0.5f);
  EXPECT_EQ(celownikz, 9);
  EXPECT_EQ(car.speed, 0);
  EXPECT_EQ(dopowrotu, 100);
  EXPECT_EQ(scores, 800);
  EXPECT_EQ(kroniki, 0);
  for (int s = 0; s < 10; ++s) {
    EXPECT_FALSE(car.zaladowano[s]);
    EXPECT_EQ(car.ilejedzie[s], 0);
  }
  EXPECT_TRUE(car.zaladowano[12]);
}

TEST_F(Maps, ReturnFailsARunningRampageWithTheScoreFlooredAtZero) {
  rampages = true;
  rampage.czego = 0;
  // Failing costs 500 points: 300 - 500 would be -200, so the score stops at 0. The second run
  // below has enough and goes from 2000 to 1500.
  scores = 300;
  ReturnBusToTown();
  EXPECT_FALSE(rampages);
  EXPECT_EQ(scores, 0);
  // kroniki is the time left for the result pop-up, which StepBannerResult counts down. It is not
  // the number of points lost, although the two are equal here.
  EXPECT_EQ(kroniki, 300);
  EXPECT_FALSE(rampage_result.success);

  // A route run restarts its route and re-seeds the stops.
  rampages = true;
  rampage.czego = 3;
  scores = 2000;
  ktorybusstop = 1;
  // These values stand for a run under way: the marker collected, stop 1 next and the target at
  // its x of 15. The return has to undo all three, so the target ends at stop 0, (3, 4), and the
  // marker can be collected again.
  znajdka[0].zebrana = true;
  target.x = 15;
  iluzbirow = 0;
  ReturnBusToTown();
  EXPECT_EQ(scores, 1500);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_FALSE(znajdka[0].zebrana);
  EXPECT_EQ(target.x, 3);
  EXPECT_EQ(target.z, 4);
  EXPECT_GE(iluzbirow, 2);
}

TEST_F(Maps, OriginAndLegend) {
  const MapOrigin o = MapOriginOf(800, 600, 67);
  EXPECT_FLOAT_EQ(o.x, 700);
  EXPECT_FLOAT_EQ(o.y, 516);
  const char* english[4] = {"MISSION START", "BUS STOP", "PARKING", "WORKSHOP"};
  // The first argument is the language, with the numbering of lanver, and the second is the line
  // of the legend from 0 to 3.
  for (int line = 0; line < 4; ++line) EXPECT_STREQ(LegendLine(1, line), english[line]);
  EXPECT_STREQ(LegendLine(0, 0), "START MISJI");
  EXPECT_STREQ(LegendLine(2, 3), "WARSZTAT");
  EXPECT_STREQ(LegendLine(3, 2), "PARKOVIdTw");
  EXPECT_STREQ(LegendLine(4, 3), "DIEL'A");
  EXPECT_STREQ(LegendLine(5, 0), "KjLDETwS KEZDETE");
  EXPECT_EQ(LegendLine(9, 0), nullptr) << "a language not yet chosen leaves the text as it was";
  EXPECT_EQ(LegendLine(-1, 0), nullptr);
  EXPECT_EQ(LegendLine(1, 4), nullptr);
}

}  // namespace
