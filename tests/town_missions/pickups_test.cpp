// Pick-ups and rampages: what each kind shows and gives in each state of play, rampage starts, progress,
// success and time-out, hidden markers and falling loot.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/present/shared.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/world/effects.h"
#include "game/world/main.h"
#include "game/world/population.h"
#include "tests/town_missions/mission_fixture.h"
#include "tests/town_support/world_fixture.h"

using namespace mission_test;

namespace {

// The states of play a pick-up is tried in.
enum Context { NO_RAMPAGE = 0, ROUTE_RUN = 1, OTHER_RAMPAGE = 2, WEAPONS_OWNED = 3, CONTEXTS = 4 };

// The town for one try: a route (its marker is pick-up 0), then pick-up 1 of `kind` under the bus.
int Prepare(int kind, Context context) {
  // The bus stands at (10.5, 10.5), so a pick-up at x 10.6 is within its reach, while the route's
  // own marker at (5, 5) stays out of the way.
  ClearMissions(30, 10.5f, 10.5f);
  AddRoute({{5, 5}, {8, 5}});
  AddPickup(PICKUP_ROUTE_MARKER, 5, 5);
  // A marker under test reuses pick-up 0 instead of adding a second one, because a marker belongs
  // to the route of the same index and there is only one route.
  const int i = kind == PICKUP_ROUTE_MARKER ? 0 : AddPickup(kind, 10.6f, 10.5f);
  if (kind == PICKUP_ROUTE_MARKER) {
    znajdka[0].x = 10.6f;
    znajdka[0].z = 10.5f;
  }
  doktorejmission = 0;
  if (context == ROUTE_RUN) StartRampage(RAMPAGE_ROUTE);
  if (context == OTHER_RAMPAGE) StartRampage(RAMPAGE_TREES);
  // Ownership is set in one context only, so the kinds that need a weapon can be told apart from
  // those that merely need no rampage.
  car.czyrail = car.czynuke = car.czymachine = context == WEAPONS_OWNED;
  // This has to follow StartRampage, which writes its own time. The values below sit just under
  // their limits, so that one pick-up shows the cap: 980 for the machine gun must end at 999, and
  // 98 mines at 99.
  rampage.time = 5;
  car.nitro = 70;
  car.damage = 90;
  car.rockets = 9;
  scores = 50;
  car.zadow = 90;
  car.rail = 48;
  car.nuke = 10;
  car.machine = 980;
  car.mines = 98;
  return i;
}

// The effect of `kind` after it was taken from the values Prepare left.
void CheckEffect(int kind) {
  // Each expected value follows from what Prepare set. Kinds without a case here pass unchecked,
  // so a new kind needs its own case to be tested.
  switch (kind) {
    case PICKUP_NITRO:
      EXPECT_EQ(car.nitro, 100.0f);
      break;
    case PICKUP_REPAIR:
      EXPECT_EQ(car.damage, 100.0f);
      break;
    case PICKUP_ROCKETS:
      EXPECT_EQ(car.rockets, 10);
      EXPECT_EQ(altbron, 2);
      EXPECT_EQ(altbroni, 100.0f);
      EXPECT_EQ(czywidachudbroni, 100.0f);
      break;
    case PICKUP_PLUS100:
      EXPECT_EQ(scores, 150);
      break;
    case PICKUP_MINUS100:
      // 50 - 100 would give -50, so this also proves the floor.
      EXPECT_EQ(scores, 0) << "not below 0";
      break;
    case PICKUP_SATISFACTION:
      EXPECT_EQ(car.zadow, 100.0f);
      break;
    case PICKUP_TIME:
      // 5 seconds left plus 10 given. The exact match also shows that TakePickups does not run the
      // rampage clock itself.
      EXPECT_EQ(rampage.time, 15.0f);
      EXPECT_EQ(FlatsOf(FLAT_SCORE), 1);
      EXPECT_EQ(FlatsOf(FLAT_RING), 1) << "one ring only";
      break;
    case PICKUP_RAIL:
      EXPECT_EQ(car.rail, 50);
      EXPECT_EQ(altbron, 3);
      break;
    case PICKUP_SHIELD:
      EXPECT_EQ(car.force, 200.0f);
      break;
    case PICKUP_SECRET:
      EXPECT_EQ(car.secrets, 1);
      break;
    case PICKUP_NUKE:
      EXPECT_EQ(car.nuke, 10);
      EXPECT_EQ(altbron, 5);
      break;
    case PICKUP_MACHINE:
      EXPECT_EQ(car.machine, 999);
      EXPECT_EQ(altbron, 4);
      break;
    case PICKUP_MINES:
      EXPECT_EQ(car.mines, 99);
      EXPECT_EQ(altbron, 6);
      break;
    default:
      break;
  }
}

TEST(Pickups, EveryKindInEveryStateOfPlay) {
  // Shown and taken in: no rampage, a route run, another rampage, no rampage with every weapon owned.
  struct Case {
    int kind;
    bool shown[CONTEXTS];
  };
  // A kind without a rule of its own is shown whenever no rampage runs, whether or not weapons are
  // owned.
  const bool plain[CONTEXTS] = {true, false, false, true};
  // A row with empty braces is only a placeholder for a kind that follows the plain rule; its
  // flags are not read.
  const Case cases[] = {
      {0, {}},
      {1, {}},
      {2, {}},
      {3, {}},
      {4, {}},
      {5, {false, true, false, false}},
      {6, {false, true, true, false}},
      {7, {false, false, false, true}},
      {8, {false, false, false, false}},
      {9, {false, false, false, false}},
      {10, {}},
      {11, {}},
      {12, {}},
      {13, {true, true, true, true}},
      {14, {}},
      {15, {}},
      {16, {}},
      {17, {}},
      {18, {false, false, false, true}},
      {19, {false, false, false, true}},
      {20, {}},
  };
  // A row's own flags count only if its kind is listed here, so giving a kind a special rule means
  // changing both the table and this list.
  const int special[] = {5, 6, 7, 8, 9, 13, 18, 19};
  for (const Case& c : cases) {
    bool is_special = false;
    for (int k : special) is_special = is_special || k == c.kind;
    for (int context = 0; context < CONTEXTS; ++context) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " context " << context);
      const bool shown = is_special ? c.shown[context] : plain[context];
      const int i = Prepare(c.kind, static_cast<Context>(context));
      // Read before TakePickups, since two of the contexts already have a rampage running and an
      // ordinary pick-up must neither start nor end one.
      const bool was_running = rampages;
      EXPECT_EQ(PickupAvailable(i), shown);
      TakePickups();
      // A negative result means that the kind starts no rampage and is taken like ordinary goods.
      const int starts = RampageOfPickup(c.kind);
      if (shown && starts >= 0) {
        EXPECT_TRUE(rampages);
        EXPECT_EQ(rampage.czego, starts);
        EXPECT_FALSE(znajdka[i].zebrana) << "a rampage marker is never taken";
        // The call that touches the marker also takes the first 0.01 step off its hiding time.
        EXPECT_EQ(znajdka[i].pokaz, MARKER_HIDDEN - 0.01f);
      } else {
        EXPECT_EQ(znajdka[i].zebrana, shown);
        EXPECT_EQ(rampages, was_running);
      }
      if (shown) CheckEffect(c.kind);
      // Prepare's 50 points must survive a hidden pick-up, which catches a score kind that pays
      // without being shown.
      if (!shown) {
        EXPECT_EQ(scores, 50);
      }
    }
  }
}

TEST(Pickups, OnlyTheCurrentRoutesMarkerStartsTheRun) {
  ClearMissions(30, 10.5f, 10.5f);
  AddRoute({{5, 5}, {8, 5}});
  AddRoute({{20, 5}, {22, 5}});
  // Marker 0 lies under the bus although route 1 is current, so only the route check can keep the
  // run from starting.
  AddPickup(PICKUP_ROUTE_MARKER, 10.6f, 10.5f);
  AddPickup(PICKUP_ROUTE_MARKER, 20, 20);
  doktorejmission = 0;  // left from the route just done
  ktoratrasa = 1;
  EXPECT_FALSE(IsCurrentMarker(0));
  EXPECT_TRUE(IsCurrentMarker(1));
  TakePickups();
  EXPECT_FALSE(rampages) << "route 0's marker starts nothing";
  // The marker is brought to the bus, 0.1 away on the other side; marker 0 is still in reach and
  // must still be ignored.
  znajdka[1].x = 10.4f;
  znajdka[1].z = 10.5f;
  TakePickups();
  ASSERT_TRUE(rampages);
  EXPECT_EQ(rampage.czego, RAMPAGE_ROUTE);
  EXPECT_EQ(rampage.time, 30.0f);
  EXPECT_EQ(car.zadow, 50.0f);
}

TEST(Rampages, StartValuesOfEveryKind) {
  struct Case {
    int kind, low, high;  // the goal's range
    float seconds_per_goal, seconds;
    int reward_per_goal, reward_extra;
  };
  // A goal of 6 trees gives 6 * 5 = 30 seconds and 6 * 500 - 2000 = 1000 points. Kinds with equal
  // low and high have a fixed goal, and a nonzero seconds field replaces the time per goal.
  const Case cases[] = {
      {RAMPAGE_TREES, 6, 11, 5, 0, 500, -2000},  {RAMPAGE_CARS, 5, 9, 10, 0, 500, 0},
      {RAMPAGE_BUILDINGS, 2, 4, 10, 0, 500, 0},  {RAMPAGE_ROUTE, 20, 20, 0, 30, 0, 12000},
      {RAMPAGE_FORWARD, 20, 20, 0, 40, 0, 2000}, {RAMPAGE_REVERSE, 20, 20, 0, 40, 0, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool seen_low = false, seen_high = false;
    // The goal is drawn at random, so many seeds are tried until both ends of its range have
    // turned up; checking the bounds alone would miss a range that is too narrow.
    for (unsigned seed = 1; seed < 60; ++seed) {
      ClearMissions();
      std::srand(seed);
      // Leftovers of an earlier rampage, which show what a start clears and what it must leave
      // alone.
      rampage.ilemamy = 7;
      maxspeeed = rearspeeed = 3;
      mamy = 4;
      StartRampage(c.kind);
      ASSERT_TRUE(rampages);
      ASSERT_GE(rampage.ile, c.low);
      ASSERT_LE(rampage.ile, c.high);
      seen_low = seen_low || rampage.ile == c.low;
      seen_high = seen_high || rampage.ile == c.high;
      const float seconds = c.seconds > 0 ? c.seconds : c.seconds_per_goal * static_cast<float>(rampage.ile);
      EXPECT_EQ(rampage.time, seconds);
      EXPECT_EQ(rampage.score, c.reward_per_goal * rampage.ile + c.reward_extra);
      EXPECT_EQ(rampage.ilemamy, 0);
      EXPECT_FALSE(ster);
      EXPECT_EQ(wywaltekst, c.kind);
      EXPECT_EQ(czastextu, 300.0f);
      EXPECT_EQ(iloscr, rampage.ile);
      const bool speed_kind = c.kind == RAMPAGE_FORWARD || c.kind == RAMPAGE_REVERSE;
      // The speed kinds put their goal into czasr; the others put the whole seconds of their time
      // there.
      EXPECT_EQ(czasr, speed_kind ? rampage.ile : static_cast<int>(rampage.time));
      EXPECT_EQ(maxspeeed, c.kind == RAMPAGE_FORWARD ? 0.0f : 3.0f);
      EXPECT_EQ(rearspeeed, c.kind == RAMPAGE_REVERSE ? 0.0f : 3.0f);
      EXPECT_EQ(mamy, c.kind == RAMPAGE_ROUTE ? 0 : 4);
    }
    EXPECT_TRUE(seen_low && seen_high);
  }
}

TEST(Pickups, LootInTheAirLandsBeforeItCanBeTaken) {
  ClearMissions();
  const int i = AddPickup(PICKUP_PLUS100, 10.5f, 10.5f);
  // At 0.01 a frame the fall from 1.05 takes 105 frames. The upper bound below leaves a frame for
  // float rounding.
  znajdka[i].y = 1.05f;
  int frames = 0;
  while (!znajdka[i].zebrana && frames < 500) {
    TakePickups();
    ++frames;
  }
  EXPECT_GE(frames, 106) << "105 frames to fall, taken after";
  EXPECT_LE(frames, 107);
  EXPECT_EQ(scores, 100);
}

TEST(Pickups, ATouchedMarkerHidesForAboutThirtyThreeSeconds) {
  // Both frame lengths must give the same real time: about 2000 frames at 1 and 1000 at 2 are each
  // 33.3 seconds at 60 frames a second.
  for (float rt : {1.0f, 2.0f}) {
    SCOPED_TRACE(rt);
    ClearMissions();
    g_rt = rt;
    const int i = AddPickup(PICKUP_CAR_RAMPAGE, 10.5f, 10.5f);
    TakePickups();
    ASSERT_TRUE(rampages);
    rampages = false;  // the rampage ended at once
    // The touching call above has already counted down once, so it is the first frame.
    int frames = 1;
    while (znajdka[i].pokaz > 0 && frames < 5000) {
      TakePickups();
      ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * rt / 60, 33.3f, 0.1f);
    // The call that ends the hiding does not start the rampage yet; the next one does.
    TakePickups();
    EXPECT_TRUE(rampages) << "back, and started again";
  }
}

TEST(Rampages, SuccessBeatsTheTimeOutOfTheSameFrame) {
  ClearMissions();
  StartRampage(RAMPAGE_CARS);
  scores = 100;
  // Both endings are due in this frame: the goal is met and the time left is shorter than one
  // frame. Testing the time first would cost points instead of paying the reward.
  rampage.ilemamy = rampage.ile;
  rampage.time = 0.001f;
  AdvanceRampage(1);
  EXPECT_FALSE(rampages);
  EXPECT_EQ(scores, 100 + rampage.score);
  EXPECT_TRUE(rampage_result.success);
  EXPECT_EQ(rampage_result.reward, rampage.score);
  EXPECT_EQ(car.ilerampageauta, 1);
  EXPECT_EQ(kroniki, 300.0f);
  EXPECT_EQ(defpersp, 55) << "no time-out";
}

// The time-out called gluPerspective in the 2D part of the frame; now it only asks for the field of view.
TEST(Rampages, TheTimeOutCostsFiveHundredAndRestartsTheRoute) {
  ClearMissions();
  AddRoute({{5, 5}, {8, 5}});
  AddPickup(PICKUP_ROUTE_MARKER, 5, 5);
  StartRampage(RAMPAGE_ROUTE);
  // The run is put halfway, at stop 1 with seats 0 and 3 taken, so that the return to stop 0, its
  // target at x 5 and the empty bus can all be seen.
  ktorybusstop = 1;
  target.x = 8;
  car.zaladowano[0] = car.zaladowano[3] = true;
  scores = 300;
  rampage.time = 0.01f;
  AdvanceRampage(1);
  EXPECT_FALSE(rampages);
  EXPECT_EQ(scores, 0) << "not below 0";
  EXPECT_EQ(kroniki, 300.0f);
  EXPECT_FALSE(rampage_result.success);
  EXPECT_EQ(camera, 0);
  EXPECT_EQ(defpersp, TIMEOUT_FOV);
  EXPECT_EQ(innakamera, 100.0f);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(target.x, 5.0f);
  EXPECT_EQ(Riders(), 0);

  // The result stays a failure while the pop-up shows; a new run's riders stay aboard.
  StartRampage(RAMPAGE_ROUTE);
  car.zaladowano[1] = true;
  // Fifty frames are less than a second of the new run's 30, so it cannot time out itself and
  // empty the bus that way.
  for (int frame = 0; frame < 50; ++frame) AdvanceRampage(1);
  EXPECT_EQ(Riders(), 1);
  EXPECT_FALSE(rampage_result.success);
}

// The result of a failed tree rampage read the live count, so it turned to a success as trees fell later.
TEST(Rampages, TheResultIsRecordedWhenTheRampageEnds) {
  ClearMissions();
  StartRampage(RAMPAGE_TREES);
  rampage.time = 0.01f;
  AdvanceRampage(1);
  ASSERT_FALSE(rampages);
  EXPECT_FALSE(rampage_result.success);
  rampage.ilemamy = rampage.ile + 1;  // trees felled after the time-out still count for kind 0
  AdvanceRampage(1);
  EXPECT_FALSE(rampage_result.success);
  // A failed rampage must not raise the count of finished ones either.
  EXPECT_EQ(car.ilerampagedrzewa, 0);
}

TEST(Rampages, ATopSpeedSecondCountsWhenItEndsOnARoadOfTheTown) {
  // Positions round to the nearest cell: z 9.8 is row 10, so x 20.2 lands on the block at [20][10]
  // while 10.2 is road. Truncating would turn x -0.7 into column 0 and count it inside the town.
  ClearMissions(70, 10.5f, 9.8f);
  pole[20][10] = pola{1, false, 0};  // a block
  struct Case {
    float x;
    bool counts;
  };
  for (const Case& c : {Case{20.2f, false}, Case{10.2f, true}, Case{-5, false}, Case{75, false}, Case{-0.7f, false}}) {
    SCOPED_TRACE(c.x);
    rampages = false;
    StartRampage(RAMPAGE_FORWARD);
    car.x = c.x;
    // Set after StartRampage, which zeroes it for this kind. A counted second resets it, and an
    // uncounted one is kept for the next road.
    maxspeeed = 1.5f;
    AdvanceRampage(1);
    EXPECT_EQ(rampage.ilemamy, c.counts ? 1 : 0);
    EXPECT_EQ(maxspeeed, c.counts ? 0.0f : 1.5f) << "the count waits for a road";
  }
  rampages = false;
  StartRampage(RAMPAGE_REVERSE);
  rearspeeed = 1.2f;
  car.x = 10.2f;
  AdvanceRampage(1);
  EXPECT_EQ(rampage.ilemamy, 1);
}

// The loot drop could bring back a secret already found, so it counted twice and passed the town's five.
TEST(Pickups, TheLootDropLeavesFoundSecretsAlone) {
  ClearMissions();
  car.x = car.z = 25;
  for (int k = 0; k < 5; ++k) AddPickup(PICKUP_SECRET, 2.0f + k, 2);
  // Already taken pick-ups are the ones the drop brings back, so the nitro added next is the only
  // rightful choice among the six.
  for (int k = 0; k < 5; ++k) znajdka[k].zebrana = true;
  const int nitro = AddPickup(PICKUP_NITRO, 8, 2);
  znajdka[nitro].zebrana = true;
  std::srand(3);
  // The choice is random, so many drops are made: enough to reach the nitro and to expose any
  // secret that could be drawn.
  for (int n = 0; n < 200; ++n) generowanie_znajdek(5, 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(znajdka[k].zebrana) << k;
    EXPECT_EQ(znajdka[k].x, 2.0f + k);
  }
  EXPECT_FALSE(znajdka[nitro].zebrana);
  EXPECT_EQ(znajdka[nitro].x, 5.0f);
  // An unfound secret may still be moved.
  znajdka[0].zebrana = false;
  for (int n = 0; n < 200; ++n) generowanie_znajdek(6, 6);
  // Which of the two is moved depends on the draw, so either one at x 6 will do.
  EXPECT_TRUE(znajdka[0].x == 6.0f || znajdka[nitro].x == 6.0f);
}

}  // namespace
