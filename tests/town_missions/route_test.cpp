// The route run: boarding and flights, arrivals, alighting and paying, route and town completion, workshops,
// the arrow, and the passengers re-seeded at the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/present/shared.h"
#include "game/town/crash.h"
#include "game/town/passengers.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/world/controls.h"
#include "game/world/effects.h"
#include "game/world/main.h"
#include "game/world/population.h"
#include "tests/town_missions/mission_fixture.h"

using namespace mission_test;

namespace {

class RouteRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMissions();
    AddRoute({{10, 10}, {14, 10}, {18, 10}});
    AddRoute({{10, 20}, {14, 20}});
    target.x = 10;
    target.z = 10;
    StartRampage(RAMPAGE_ROUTE);
  }
};

TEST_F(RouteRun, BoardingTakesTheLowestFreeSeatOrThrowsFromAFullBus) {
  struct Case {
    const char* name;
    int taken;         // seats 0..taken-1 taken, and seat taken+1 too
    float fx, fz;      // the figure
    bool trailer;      // the trailer's rectangle at (10.5, 11.2)
    float brakruchu;   // stun after a hit
    BoardEvent event;  // what the touch does
    int seat;          // the seat taken (-1 none)
  };
  const Case cases[] = {
      {"lowest free seat", 2, 10.5f, 10.6f, false, 0, BOARD_TAKEN, 2},
      {"full bus throws", 10, 10.5f, 10.6f, false, 0, BOARD_THROWN, -1},
      {"stunned bus", 0, 10.5f, 10.6f, false, 1, BOARD_NONE, -1},
      {"beside the bus", 0, 10.7f, 10.5f, false, 0, BOARD_NONE, -1},
      {"at the trailer", 0, 10.5f, 11.2f, true, 0, BOARD_TAKEN, 0},
      {"where a trailer would be", 0, 10.5f, 11.2f, false, 0, BOARD_NONE, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 0; s < SEAT_CAP; ++s) car.zaladowano[s] = s < c.taken || s == c.taken + 1;
    czynaczepa = c.trailer;
    cxx = 10.5f;
    czz = 11.2f;
    brakruchu = c.brakruchu;
    zbir p{};
    p.x = c.fx;
    p.z = c.fz;
    p.jest = true;
    p.ilep = 3;
    EXPECT_EQ(BoardFigure(p), c.event);
    const int before = c.taken < 10 ? c.taken + 1 : 10;
    EXPECT_EQ(Riders(), before + (c.seat >= 0 ? 1 : 0));
    if (c.seat >= 0) {
      EXPECT_TRUE(car.zaladowano[c.seat]);
      EXPECT_EQ(car.ilejedzie[c.seat], 3);
    }
    EXPECT_EQ(p.leci, c.event != BOARD_NONE);
    if (c.event != BOARD_NONE) {
      EXPECT_EQ(p.typ, 2);
      EXPECT_TRUE(p.lecistrona);
      EXPECT_EQ(p.lecistrzal, c.event == BOARD_THROWN);
    }
  }
}

// A long frame used to turn the rising speed negative, so the figure rose or hung in the air for ever.
TEST(Flight, EveryFigureLandsWithinBoundedFrames) {
  for (float rt : {0.5f, 1.0f, 3.0f, 20.0f, 600.0f}) {
    SCOPED_TRACE(rt);
    zbir p{};
    p.jest = p.leci = p.lecistrona = true;
    p.iley = 0.08f;
    p.y = 0.01f;
    int frames = 0;
    while (FlyFigure(p, 0.01f, rt) == FLIGHT_GOING && frames < 5000) ++frames;
    EXPECT_LT(frames, 5000);
    EXPECT_LE(static_cast<float>(frames) * rt, 600 + 2 * rt) << "about a second of flight";
    EXPECT_FALSE(p.jest);
    EXPECT_TRUE(p.leci);
    EXPECT_TRUE(std::isfinite(p.y));
  }
}

TEST_F(RouteRun, FiguresFlyWithTheBusAndLandWithEffectsOnlyWhileItIsFull) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    for (bums& f : flats) f = bums{};
    iluzbirow = 0;
    for (int s = 0; s < SEAT_CAP; ++s) car.zaladowano[s] = full;
    const int i = AddFigure(10.4f, 10.6f, 1);
    car.x = car.z = 10.5f;
    PassengerRules();
    ASSERT_TRUE(prisoner[i].leci);
    EXPECT_EQ(Riders(), full ? 10 : 1);
    // The bus drives away from the stop: a rider keeps flying along with it (it used to hang in the air,
    // unseen and still present, once the bus was more than 1.0 from the stop); a thrown figure stays in place.
    for (int n = 0; n < 400 && prisoner[i].jest; ++n) {
      car.x += 0.01f;
      PassengerRules();
    }
    EXPECT_FALSE(prisoner[i].jest);
    EXPECT_EQ(FlatsOf(FLAT_FULL_BUS), full ? 1 : 0);
    EXPECT_EQ(FlatsOf(FLAT_PUFF_LARGE), full ? 1 : 0);
    if (full) {
      EXPECT_FLOAT_EQ(prisoner[i].x, 10.4f);
    }
    if (!full) {
      EXPECT_GT(prisoner[i].x, 11.0f) << "carried along with the bus";
    }
  }
}

TEST_F(RouteRun, OnlyFiguresAtTheCurrentRoutesStopsInsideTheWindowAreHandled) {
  const int here = AddFigure(14.3f, 10.2f);
  const int other_route = AddFigure(14.3f, 20.2f);
  const int off_window = AddFigure(18.2f, 10.2f);
  konx = 19;  // x must stay below konx - 1
  EXPECT_TRUE(FigureHandled(prisoner[here]));
  EXPECT_FALSE(FigureHandled(prisoner[other_route]));
  EXPECT_FALSE(FigureHandled(prisoner[off_window]));
  ktoratrasa = iletras;  // every route done
  EXPECT_FALSE(FigureHandled(prisoner[here]));
}

TEST_F(RouteRun, ArrivalNeedsTheBusAtRestCloseToTheTarget) {
  struct Case {
    float dx;      // bus centre (or trailer point) beside the target
    bool trailer;  // the distance is the trailer's; the bus stands 2 away
    float speed;
    bool arrives;
  };
  const Case cases[] = {
      {0.49f, false, 0, true}, {0.51f, false, 0, false},    {0.39f, true, 0, true},
      {0.41f, true, 0, false}, {0.1f, false, 1e-6f, false}, {0.1f, false, -1e-6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << (c.trailer ? " trailer" : "") << " speed " << c.speed);
    czynaczepa = c.trailer;
    car.x = c.trailer ? 12 : 10 + c.dx;
    car.z = 10;
    cxx = 10 + c.dx;
    czz = 10;
    car.speed = c.speed;
    EXPECT_EQ(BusAtTarget(), c.arrives);
  }
}

TEST_F(RouteRun, BrakingToRestArrivesInTheFrameTheSpeedReachesZero) {
  car.x = 10.3f;
  car.z = 10;
  car.speed = 0.004f;
  ControlInput in{};
  in.action[ACT_BRAKE] = true;
  int frames = 0;
  while (mamy == 0 && frames < 30) {
    const float before = car.speed;
    PlayControls(in);
    RouteRunRules();
    ++frames;
    if (mamy == 0) {
      EXPECT_NE(car.speed, 0.0f) << "at rest but not counted";
    }
    if (mamy == 1) {
      EXPECT_GT(before, 0.0f) << "the brake crossed 0 into reverse";
      EXPECT_EQ(car.speed, 0.0f);
    }
  }
  EXPECT_EQ(mamy, 1);
  EXPECT_EQ(ktorybusstop, 1);
  EXPECT_EQ(target.x, 14.0f);
  PlayControls(in);  // held on, the brake now reverses
  EXPECT_LT(car.speed, 0.0f);
}

TEST_F(RouteRun, RidersAlightWhenTheirStopsAreRiddenAndAllAtTheLastStop) {
  AddRoute({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
  ktoratrasa = 2;
  const int rides[3] = {1, 3, 5};
  for (int s = 0; s < 3; ++s) {
    car.zaladowano[s] = true;
    car.ilejedzie[s] = rides[s];
  }
  struct After {
    int riders;
    std::int64_t paid;
  };
  // Five stops: the one-stop rider leaves at the first, the three-stop rider at the third; the fifth is the
  // route's last stop, where the five-stop rider is paid off with the reward.
  const After after[] = {{2, 500}, {2, 500}, {1, 1000}, {1, 1000}, {0, 1000 + 500 + 12000}};
  for (const After& a : after) {
    ArriveAtStop();
    EXPECT_EQ(Riders(), a.riders) << "stop " << ktorybusstop;
    EXPECT_EQ(scores, a.paid) << "stop " << ktorybusstop;
  }
  EXPECT_EQ(ktoratrasa, 3);
}

TEST_F(RouteRun, TheLastStopPaysTheRewardAndEveryRider) {
  trudn = 2;
  ktorybusstop = 2;
  for (int s = 0; s < 4; ++s) {
    car.zaladowano[s] = true;
    car.ilejedzie[s] = 5;
  }
  const int flying = AddFigure(1, 1);
  prisoner[flying].leci = true;
  ArriveAtStop();
  EXPECT_FLOAT_EQ(car.zadow, 52.4f);
  EXPECT_EQ(rampage.ilemamy, 4);
  EXPECT_EQ(scores, 12000 + 4 * 500);
  EXPECT_EQ(Riders(), 0);
  EXPECT_FALSE(rampages);
  EXPECT_TRUE(odwiez);
  EXPECT_EQ(kroniki, 300);
  EXPECT_TRUE(rampage_result.success);
  EXPECT_EQ(rampage_result.reward, 12000);
  EXPECT_EQ(ktoratrasa, 1);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(car.ilerampagebusik, 1);
  EXPECT_EQ(target.x, 10.0f);
  EXPECT_EQ(target.z, 20.0f);
  EXPECT_FALSE(prisoner[flying].leci);
  EXPECT_TRUE(prisoner[flying].jest);
  EXPECT_EQ(splashscreen, 0.0f) << "a route is left";
  EXPECT_EQ(mamy, 1);
  EXPECT_FLOAT_EQ(rampage.time, 45.0f);

  // Satisfaction stops at 100.
  StartRampage(RAMPAGE_ROUTE);
  car.zadow = 99;
  car.zaladowano[0] = car.zaladowano[1] = true;
  ArriveAtStop();
  EXPECT_EQ(car.zadow, 100.0f);
}

TEST_F(RouteRun, TheLastRouteCompletesTheTownWithTheMedalOfItsSecrets) {
  struct Case {
    int secrets, medal;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {3, 2}, {5, 3}};  // no secret keeps the medal it had (1)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secrets);
    map = 3;
    car.medal3 = 1;
    car.secrets = c.secrets;
    splashscreen = 0;
    czyswiatlapolice = true;
    ktoratrasa = 1;
    ktorybusstop = 1;
    StartRampage(RAMPAGE_ROUTE);
    ArriveAtStop();
    EXPECT_EQ(car.medal3, c.medal);
    EXPECT_EQ(splashscreen, 300.0f);
    EXPECT_EQ(jakisplash, 3);
    EXPECT_FALSE(czyswiatlapolice);
    EXPECT_FALSE(rampages);
    EXPECT_EQ(ktoratrasa, iletras);
  }
}

// Past the last route ktoratrasa equals iletras: the completion, the arrow, the passengers, the markers and the
// restart read trasa[iletras] and nailebusstop[iletras], past the arrays in a town of 30 routes and a stale
// route in a smaller one.
TEST(RouteEnd, NoRouteIsReadPastTheLastOne) {
  for (int routes : {3, TRASA_CAP}) {
    SCOPED_TRACE(routes);
    ClearMissions(40, 5.5f, 5.5f);
    for (int r = 0; r < routes; ++r) AddRoute({{2 + r, 3}, {2 + r, 5}});
    if (routes < TRASA_CAP) {
      trasa[routes].bstop[0].x = 33;  // a stale route left by a bigger town
      nailebusstop[routes] = 7;
    }
    for (int r = 0; r < routes; ++r) AddPickup(PICKUP_ROUTE_MARKER, 2.0f + r, 3);
    ktoratrasa = routes - 1;
    ktorybusstop = 1;
    target.x = 2.0f + routes - 1;
    target.z = 5;
    StartRampage(RAMPAGE_ROUTE);
    ArriveAtStop();
    ASSERT_EQ(ktoratrasa, routes);
    EXPECT_EQ(target.x, 2.0f + routes - 1) << "the target stays";
    EXPECT_EQ(target.z, 5.0f);
    EXPECT_EQ(splashscreen, 300.0f);

    EXPECT_FALSE(AimArrow().shown);
    EXPECT_GE(doktorejmission, 0);
    EXPECT_LT(doktorejmission, ZNAJDKI);
    EXPECT_FALSE(AtCurrentRouteStop(2, 3));
    EXPECT_EQ(CurrentRouteStops(), 0);
    for (int i = 0; i < ZNAJDKI; ++i) EXPECT_FALSE(IsCurrentMarker(i)) << i;
    car.x = 2;
    car.z = 3;
    znajdka[0].y = 0;
    TakePickups();
    EXPECT_FALSE(rampages) << "no marker starts a run";
    znajdka[routes - 1].zebrana = true;
    const int seated = 4;
    car.zaladowano[seated] = true;
    RestartRoute();
    EXPECT_EQ(ktorybusstop, 0);
    EXPECT_TRUE(znajdka[routes - 1].zebrana);
    EXPECT_EQ(target.x, 2.0f + routes - 1);
    splashscreen = 0;
  }
}

TEST(Workshops, EveryWorkshopUpToSlotEightRepairsTheBusPassingOverIt) {
  struct Case {
    int slot;
    float dx;
    bool repairs;
  };
  const Case cases[] = {{0, 0.39f, true}, {8, 0.39f, true}, {8, 0.41f, false}, {9, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " at " << c.dx);
    ClearMissions();
    workshop[c.slot] = warsztat{10.5f + c.dx, 10.5f, true};
    car.damage = 20;
    car.speed = 0.02f;  // no speed condition
    RepairAtWorkshops();
    EXPECT_EQ(car.damage, c.repairs ? 100.0f : 20.0f);
  }
}

TEST(Arrow, PointsToTheNearestMarkerOrTheTargetAndReddensWithDistance) {
  ClearMissions(60, 10.5f, 10.5f);
  car.rotate = 0;  // the arrow stands 0.8 ahead, at (10.5, 9.7)
  AddRoute({{20, 10}, {30, 10}});
  AddRoute({{40, 40}});
  const int first = AddPickup(PICKUP_NITRO, 20, 10);
  const int far = AddPickup(PICKUP_ROUTE_MARKER, 25, 10);
  const int tie_first = AddPickup(PICKUP_ROUTE_MARKER, 20, 14);
  const int tie_second = AddPickup(PICKUP_ROUTE_MARKER, 20, 6);

  ArrowAim aim = AimArrow();
  EXPECT_TRUE(aim.shown);
  EXPECT_FLOAT_EQ(aim.x, 10.5f);
  EXPECT_FLOAT_EQ(aim.z, 9.7f);
  EXPECT_EQ(doktorejmission, tie_first) << "the first of equals";
  EXPECT_NEAR(aim.d, std::hypot(9.5f, 4.3f) / 10, 1e-5);
  EXPECT_NEAR(aim.angle, std::atan2(9.5f, 4.3f) * 180 / 3.14159265f, 1e-3);

  znajdka[tie_first].zebrana = true;
  AimArrow();
  EXPECT_EQ(doktorejmission, tie_second);
  znajdka[tie_second].zebrana = true;
  znajdka[far].zebrana = true;
  aim = AimArrow();
  EXPECT_EQ(doktorejmission, first) << "none left: pick-up 0";
  EXPECT_NEAR(aim.d, std::hypot(9.5f, 0.3f) / 10, 1e-5);

  // In a route run the arrow points to the target: green beside it, fully red from 10 away.
  StartRampage(RAMPAGE_ROUTE);
  target.x = 10.5f;
  target.z = 9.7f - 10;
  aim = AimArrow();
  EXPECT_TRUE(aim.shown);
  EXPECT_NEAR(aim.d, 1.0f, 1e-5);
  EXPECT_NEAR(std::fabs(aim.angle), 180.0f, 1e-3);
  target.z = 9.6f;
  EXPECT_NEAR(AimArrow().d, 0.01f, 1e-5);

  for (int kind : {RAMPAGE_TREES, RAMPAGE_CARS, RAMPAGE_BUILDINGS, RAMPAGE_FORWARD, RAMPAGE_REVERSE}) {
    rampage.czego = kind;
    EXPECT_FALSE(AimArrow().shown) << kind;
  }
}

TEST(Seeding, OneToElevenFiguresAroundEachStopOfEveryRoute) {
  ClearMissions(40, 5.5f, 5.5f);
  AddRoute({{5, 5}, {10, 5}, {15, 5}});
  AddRoute({{5, 20}, {10, 20}, {15, 20}, {20, 20}});
  const std::pair<int, int> stops[7] = {{5, 5}, {10, 5}, {15, 5}, {5, 20}, {10, 20}, {15, 20}, {20, 20}};
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::srand(seed);
    odnowienie_pasazerow();
    ASSERT_GE(iluzbirow, 7);
    ASSERT_LE(iluzbirow, 77);
    // The figures come stop by stop, in route order, 1 to 11 for each stop, each within -0.5 .. +0.245.
    int stop = 0, run = 0;
    for (int i = 0; i < iluzbirow; ++i) {
      const zbir& p = prisoner[i];
      const auto near = [&](int s) {
        const float dx = p.x - stops[s].first, dz = p.z - stops[s].second;
        return dx >= -0.5001f && dx <= 0.2451f && dz >= -0.5001f && dz <= 0.2451f;
      };
      if (!near(stop)) {
        ASSERT_GE(run, 1);
        ++stop;
        run = 0;
        ASSERT_LT(stop, 7);
        ASSERT_TRUE(near(stop)) << "figure " << i;
      }
      ++run;
      ASSERT_LE(run, 11);
      EXPECT_TRUE(p.jest && !p.leci && p.typ == 0);
    }
    EXPECT_EQ(stop, 6) << "every stop has its figures";
  }
}

}  // namespace
