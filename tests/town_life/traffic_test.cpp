// Traffic driving on the plus town: the near-car list, queues and rams between cars, anger spreading among
// the police, cars stopping and honking for a slow bus, red lights, straight driving with the heading snap,
// turns at road ends, dead ends and probes past the town's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/effects.h"
#include "tests/town_life/town_life.h"

namespace {

class Traffic : public ::testing::Test {
 protected:
  void SetUp() override {
    life::PlusTown(6, 2.5f);  // the bus parked on a block, within 9 of every cell
    life::WideView();
  }
  // One frame of the traffic steps as the in-game frame runs them (the combat pass aside).
  static void Frame() {
    StepNearCars();
    StepTrafficPairs();
    StepTrafficNearBus();
  }
};

TEST_F(Traffic, NearCarListHoldsEveryNearCarInIndexOrderAliveOrNot) {
  town_test::AddCar(1, 0, 90);
  town_test::AddCar(30, 30, 0);  // far
  const int dead = town_test::AddCar(4, 2, 0);
  cars[dead].jest = false;
  StepNearCars();
  ASSERT_EQ(ilememaut, 2);
  EXPECT_EQ(memaut[0], 0);
  EXPECT_EQ(memaut[1], dead);
  // Camera 1 looks ahead of the bus: near means closer than 7 to (bus x - 4, bus z).
  camera = 1;
  car.x = 11.9f;
  car.z = 0;
  StepNearCars();
  ASSERT_EQ(ilememaut, 2);
  EXPECT_EQ(memaut[0], 0);  // 6.9 from (7.9, 0)
  EXPECT_EQ(memaut[1], dead);
  car.x = 12.1f;
  StepNearCars();
  EXPECT_EQ(ilememaut, 1);
}

TEST_F(Traffic, ACarQueuesBehindAnotherAndDrivesOnWhenTheRoadAheadClears) {
  const int front = town_test::AddCar(4, 6.0f, 0);
  const int back = town_test::AddCar(4, 6.3f, 0);  // rectangles 0.24 long each, 0.06 apart
  cars[front].stanie = true;                       // the front car waits (say, for the bus)
  StepTrafficPairs();
  EXPECT_TRUE(cars[back].stanie);
  cars[front].z = 5.0f;  // it has moved on
  StepTrafficPairs();
  EXPECT_FALSE(cars[back].stanie);
  EXPECT_FALSE(cars[front].stanie);
}

TEST_F(Traffic, TwoCarsFacingEachOtherInOneLaneStayQueued) {
  const int a = town_test::AddCar(4, 6.0f, 0);
  const int b = town_test::AddCar(4, 5.7f, 180);
  for (int k = 0; k < 50; ++k) Frame();
  EXPECT_TRUE(cars[a].stanie);
  EXPECT_TRUE(cars[b].stanie);
  EXPECT_EQ(cars[a].z, 6.0f);
  EXPECT_EQ(cars[b].z, 5.7f);
}

TEST_F(Traffic, QueuesWaitOnRemovedCarsToo) {
  const int gone = town_test::AddCar(4, 6.0f, 0);
  const int back = town_test::AddCar(4, 6.3f, 0);
  cars[back].stanie = true;
  cars[gone].jest = false;
  StepTrafficPairs();
  EXPECT_TRUE(cars[back].stanie);
}

TEST_F(Traffic, AnArmedAngryCarRamsInsteadOfQueueingButNotIntoThePolice) {
  struct Case {
    const char* name;
    int victim_kind;
    bool armed, angry;
    float victim_bounce;
    bool rams;
  };
  const Case cases[] = {
      {"armed and angry", 3, true, true, 0, true},
      {"into a police car", POLICE_CAR, true, true, 0, false},
      {"angry, unarmed", 3, false, true, 0, false},
      {"armed, calm", 3, true, false, 0, false},
      {"victim already bouncing", 3, true, true, 1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int q = town_test::AddCar(4, 6.3f, 0);
    const int w = town_test::AddCar(4, 6.0f, 0, c.victim_kind);
    cars[q].bron = c.armed;
    cars[q].wqrzony = c.angry;
    cars[w].podskok = c.victim_bounce;
    cars[w].stanie = true;
    StepTrafficPairs();
    EXPECT_EQ(cars[q].stanie, !c.rams);
    if (c.rams) {
      EXPECT_EQ(cars[w].podskok, 2.0f);
      EXPECT_EQ(cars[w].ilepodskok, 0.3f);
      EXPECT_TRUE(cars[w].katpodskoku == 90 || cars[w].katpodskoku == -90);
      EXPECT_EQ(life::FlatsOfKind(FLAT_BUM), 1);
    }
  }
}

TEST_F(Traffic, AngerSpreadsToPoliceCarsWithinTwoEvenOnesThatDoNotExist) {
  const int angry = town_test::AddCar(1, 0, 90, POLICE_CAR);
  cars[angry].wqrzony = cars[angry].bron = true;
  const int absent = town_test::AddCar(2.9f, 0, 90, POLICE_CAR);
  cars[absent].jest = false;
  const int far = town_test::AddCar(5, 0, 90, POLICE_CAR);  // 2.1 from the car that turns angry
  const int civil = town_test::AddCar(2, 0, 90, 3);
  StepTrafficPairs();
  EXPECT_TRUE(cars[absent].wqrzony && cars[absent].bron);
  EXPECT_FALSE(cars[far].wqrzony);
  EXPECT_FALSE(cars[civil].wqrzony);
}

TEST_F(Traffic, ASlowBusStopsTheCarsItTouchesWithOneHornPer150) {
  car.x = 4;
  car.z = 6.6f;
  car.rotate = 0;
  car.speed = 0.005f;
  const int a = town_test::AddCar(4, 6.05f, 0);
  const int b = town_test::AddCar(4.2f, 7.1f, 180);
  life::RandCounter draws(7);
  StepNearCars();
  StepTrafficNearBus();
  EXPECT_TRUE(cars[a].staniekolizja);
  EXPECT_TRUE(cars[b].staniekolizja);
  EXPECT_EQ(horn, 150);
  EXPECT_EQ(draws.Drawn(), 1);  // one horn picked for both cars
  // With the horn still sounding a further stop stays silent.
  horn = 40;
  cars[a].staniekolizja = false;
  StepTrafficNearBus();
  EXPECT_TRUE(cars[a].staniekolizja);
  EXPECT_EQ(horn, 40);
  // A bus at 0.012 stops nobody.
  cars[a].staniekolizja = false;
  car.speed = 0.012f;
  StepTrafficNearBus();
  EXPECT_FALSE(cars[a].staniekolizja);
  // A car stopped by the bus drives on once the bus is 2.0 away.
  car.z = 9.0f;  // 1.92 from b, 2.95 from a
  cars[a].staniekolizja = true;
  StepTrafficPairs();
  EXPECT_TRUE(cars[b].staniekolizja);
  EXPECT_FALSE(cars[a].staniekolizja);
  car.z = 9.2f;
  StepTrafficPairs();
  EXPECT_FALSE(cars[b].staniekolizja);
}

TEST_F(Traffic, NoCarMovesAtFiveFramesPerSecondThoughStopsAreStillUpdated) {
  const int a = town_test::AddCar(4, 6.0f, 0);
  car.x = 4.05f;
  car.z = 3;
  car.speed = 0;
  fps = 5;
  const int b = town_test::AddCar(4, 3.5f, 180);
  Frame();
  EXPECT_EQ(cars[a].z, 6.0f);
  EXPECT_TRUE(cars[b].staniekolizja);
  fps = 5.5f;
  Frame();
  EXPECT_LT(cars[a].z, 6.0f);
}

TEST_F(Traffic, BounceBackOfASlowCollisionIsAppliedAfterTheHonkPass) {
  car.speed = 0.01f;
  StepTrafficPairs();  // clears the flags
  bus_bounce_back = true;
  StepTrafficNearBus();
  EXPECT_NEAR(car.speed, -0.004f, 1e-7);
  EXPECT_EQ(brakruchu, 5);
  StepTrafficPairs();
  EXPECT_FALSE(bus_bounce_back);
  EXPECT_FALSE(slow_bus_collision);
}

TEST_F(Traffic, RedLightsStopCarsOnlyAtExactAxisHeadings) {
  struct Case {
    float x, z, heading, czas1, czas2;
    bool waits;
  };
  // Crossroad (4, 4). A car 0.8 from its centre has its point 0.5 ahead inside the cell, 0.15 ahead not.
  const Case cases[] = {
      {4, 4.8f, 0, 20, 80, true},       // heading 0 uses czas1
      {4, 4.8f, 360, 20, 80, true},     // 360 as 0
      {4, 4.8f, 0, 80, 20, false},      // czas2 is the other direction's
      {4, 4.8f, 0, 70, 20, false},      // 70 is green
      {4, 4.8f, 0.5f, 20, 20, false},   // turning through: not on an axis
      {4, 3.2f, 180, 20, 80, true},     //
      {4.8f, 4, 90, 80, 20, true},      // heading 90 uses czas2
      {3.2f, 4, 270, 80, 69.9f, true},  //
      {4, 5.2f, 0, 20, 20, false},      // 0.5 ahead not yet in the cell
      {4, 4.6f, 0, 20, 20, false},      // 0.15 ahead already in it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " heading " << c.heading);
    SetUp();
    crossr[0].czas1 = c.czas1;
    crossr[0].czas2 = c.czas2;
    const int i = town_test::AddCar(c.x, c.z, c.heading);
    EXPECT_EQ(RedLightAhead(cars[i]), c.waits);
    const float x = cars[i].x, z = cars[i].z;
    DriveCar(cars[i]);
    EXPECT_EQ(cars[i].x == x && cars[i].z == z, c.waits);
    // Angry cars drive through red.
    SetUp();
    crossr[0].czas1 = c.czas1;
    crossr[0].czas2 = c.czas2;
    const int a = town_test::AddCar(c.x, c.z, c.heading);
    cars[a].wqrzony = true;
    DriveCar(cars[a]);
    EXPECT_FALSE(cars[a].x == c.x && cars[a].z == c.z);
  }
}

TEST_F(Traffic, EveryCrossroadsTimersCountEvenWithoutSignals) {
  crossr[1] = crossroad{4, 0, 20, 20};  // the T at the top edge, no signals
  liczcro = 2;
  const int i = town_test::AddCar(4, 0.8f, 0);
  EXPECT_TRUE(RedLightAhead(cars[i]));
}

TEST_F(Traffic, StraightDrivingMovesThreeHundredthsAndSnapsTheHeading) {
  struct Case {
    float heading, snapped;
  };
  const Case cases[] = {
      {5, 0},   {-5, 360},  {355, 360}, {350.5f, 360}, {350, 350}, {359.9f, 360}, {360, 360}, {10, 10},
      {95, 90}, {185, 180}, {265, 270}, {45, 45},      {370, 10},  {-100, 260},   {280, 280},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapHeading(c.heading), c.snapped) << c.heading;

  // Regression: a car bumped in reverse from heading 0 drove on at 355 for good.
  const int i = town_test::AddCar(4, 7, -5);
  DriveCar(cars[i]);
  EXPECT_EQ(cars[i].rotate, 360);
  const float x = cars[i].x, z = cars[i].z;
  g_rt = 2;
  DriveCar(cars[i]);
  EXPECT_EQ(cars[i].x, x);
  EXPECT_NEAR(cars[i].z, z - 0.06f, 1e-5);  // 0.03 per 1/60 s along -z
}

struct TurnCase {
  const char* name;
  float x, z, heading;
  int turn;
  float final_heading;
  int frames;
  float dx, dz;  // displacement over the turn
};

TEST_F(Traffic, TurnsRunPerFrameNinetyDegreesUpInThirtyFramesDownInFifteen) {
  // The T at the top edge: a car on column 4 heading 0 reaches the edge road, both sides open.
  const TurnCase cases[] = {
      {"side A: up", 4, 0.45f, 0, 1, 90, 30, -0.784f, -0.744f},    // 30 steps of 0.04: 1.2 driven
      {"side B: down", 4, 0.45f, 0, 2, -90, 15, 0.151f, -0.136f},  // 15 steps of 0.015: 0.225 driven
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (float rt : {1.0f, 3.0f}) {
      SetUp();
      g_rt = rt;
      const int i = town_test::AddCar(c.x, c.z, c.heading);
      carop& a = cars[i];
      a.zakret = true;
      // rand() & 3 == 0 picks side A when both are open: find seeds for both choices.
      unsigned seed = 1;
      for (;; ++seed) {
        std::srand(seed);
        if (((std::rand() & 3) == 0) == (c.turn == 1)) break;
      }
      std::srand(seed);
      int frames = 0;
      do {
        DriveCar(a);
        ++frames;
      } while (a.skret != 0 && frames < 100);
      EXPECT_EQ(frames, c.frames);
      EXPECT_EQ(a.rotate, c.final_heading);
      EXPECT_FALSE(a.zakret);
      EXPECT_EQ(a.ilosczakret, 0);
      EXPECT_NEAR(a.x - c.x, c.dx, 0.002f);
      EXPECT_NEAR(a.z - c.z, c.dz, 0.002f);
    }
  }
}

TEST_F(Traffic, ARoadEndWithOneOpenSideTurnsThatWayWithoutADraw) {
  // The top road's right end, heading 270 (toward +x): side A (z + 1) is a block, side B (z - 1) outside.
  const int i = town_test::AddCar(7.6f, 0, 270);
  cars[i].zakret = true;
  life::RandCounter draws(3);
  EXPECT_EQ(ChooseTurn(cars[i]), 0);
  EXPECT_EQ(draws.Drawn(), 0);
  // The crossing road's blind end at x 1, heading 90 (toward -x): blocks on both sides.
  const int j = town_test::AddCar(1.4f, 4, 90);
  cars[j].zakret = true;
  EXPECT_EQ(ChooseTurn(cars[j]), 0);
  // Column 4 heading 0 into the crossing with one arm closed: the open one, without a draw.
  const int k = town_test::AddCar(4, 4.45f, 0);
  cars[k].zakret = true;
  pole[3][4].typ = 1;
  life::RandCounter none(5);
  EXPECT_EQ(ChooseTurn(cars[k]), 2);  // B, x + 1
  EXPECT_EQ(none.Drawn(), 0);
  pole[3][4].typ = 0;
  pole[5][4].typ = 1;
  EXPECT_EQ(ChooseTurn(cars[k]), 1);  // A, x - 1
  EXPECT_EQ(cars[k].ilosczakret, 180);
}

TEST_F(Traffic, DeadEndAndOffAxisRoadEndsLeaveTheCarStanding) {
  // The crossing road ends blind at x 1: a car heading 90 (toward -x) drives up to it and stands for good.
  const int i = town_test::AddCar(3, 4, 90);
  for (int k = 0; k < 300; ++k) DriveCar(cars[i]);
  EXPECT_TRUE(cars[i].zakret);
  EXPECT_EQ(cars[i].skret, 0);
  EXPECT_NEAR(cars[i].x, 1.5f, 0.031f);
  const float x = cars[i].x;
  for (int k = 0; k < 10; ++k) DriveCar(cars[i]);
  EXPECT_EQ(cars[i].x, x);
  // Regression: a car at a road end with a heading off the axes (after a push or a chase) has no turn row.
  const int j = town_test::AddCar(4, 0.45f, 33);
  cars[j].zakret = true;
  for (int k = 0; k < 10; ++k) DriveCar(cars[j]);
  EXPECT_EQ(cars[j].skret, 0);
  EXPECT_EQ(cars[j].x, 4);
  EXPECT_EQ(cars[j].z, 0.45f);
}

// Regression: truncating a probe at -0.7 + 0.5 gave cell 0, and points past the town read cells beyond it.
TEST_F(Traffic, ProbesOutsideTheTownSquareAreNoRoad) {
  ASSERT_TRUE(RoadCellAt(0, 0));
  EXPECT_FALSE(RoadCellAt(-0.7f, 0));
  EXPECT_FALSE(RoadCellAt(0, -0.6f));
  EXPECT_TRUE(RoadCellAt(8.4f, 0));
  EXPECT_FALSE(RoadCellAt(8.6f, 0));  // cell 9 is past MAXPOLE
  pole[9][0].typ = 0;                 // an old town's road beyond the square
  EXPECT_FALSE(RoadCellAt(8.6f, 0));
  EXPECT_FALSE(RoadCellAt(-1e30f, 0));
  EXPECT_FALSE(RoadCellAt(std::nanf(""), 0));
  EXPECT_FALSE(RoadCellAt(1e30f, 1e30f));
}

TEST_F(Traffic, ACarPushedOffTheTownStopsAtTheEdgeWithoutReadingPastIt) {
  const int i = town_test::AddCar(-2, 0, 90);  // pushed off the top road's left end
  for (int k = 0; k < 20; ++k) DriveCar(cars[i]);
  EXPECT_TRUE(cars[i].zakret);
  EXPECT_EQ(cars[i].skret, 0);
  const int j = town_test::AddCar(4, 8.3f, 180);  // column 4 runs off the bottom edge
  for (int k = 0; k < 40; ++k) DriveCar(cars[j]);
  EXPECT_TRUE(cars[j].zakret);
  EXPECT_LT(cars[j].z, 8.5f);
}

}  // namespace
