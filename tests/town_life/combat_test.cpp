// Traffic combat on the plus town: wrecks flying off with their reward, respawns, the police chase, bounces at
// any frame rate, the gunman's reach and shot, the gunfire wreck with and without a route run, and the bus
// colliding with cars.
#include <gtest/gtest.h>

#include <cmath>

#include "game/present/loading.h"
#include "game/world/effects.h"
#include "tests/town_life/town_life.h"

namespace {

class Combat : public ::testing::Test {
 protected:
  void SetUp() override {
    life::PlusTown(4, 6);
    life::WideView();
    life::Drawn<CarLook>().clear();
  }
  static void Pass() {
    StepNearCars();
    life::Drawn<CarLook>().clear();
    TrafficPass(life::Record<CarLook>);
  }
  // An armed angry car at (x, z) heading h, its gun ready.
  static int Gunman(float x, float z, float h, int kind = 3) {
    const int i = town_test::AddCar(x, z, h, kind);
    cars[i].bron = cars[i].wqrzony = true;
    return i;
  }
  // The bus at distance d from (x, z) along the bearing b (the bearing of the car from the bus).
  static void BusAtBearing(float x, float z, float b, float d) {
    car.x = x - d * SinDeg(b);
    car.z = z - d * CosDeg(b);
  }
};

TEST_F(Combat, CarModelsByKindAndNoneForAnUnknownKind) {
  EXPECT_EQ(CarModelSlot(0), MDL_VEHICLE01);
  EXPECT_EQ(CarModelSlot(12), MDL_VEHICLE13);
  EXPECT_EQ(CarModelSlot(13), MDL_VEHICLE20);
  EXPECT_EQ(CarModelSlot(18), MDL_VEHICLE15);
  EXPECT_EQ(CarModelSlot(19), -1);
  EXPECT_EQ(CarModelSlot(-1), -1);
}

TEST_F(Combat, WreckFliesUpForAboutOneHundredTenFramesThenGoesWithTheRewardOfAnArmedAngryCar) {
  for (bool hostile : {true, false}) {
    SCOPED_TRACE(hostile);
    SetUp();
    const int i = town_test::AddCar(2, 4, 90);
    cars[i].leci = 0.01f;
    cars[i].bron = cars[i].wqrzony = hostile;
    scores = 100;
    int frames = 0;
    while (cars[i].jest && frames < 500) {
      Pass();
      ++frames;
      if (frames == 1) {
        ASSERT_EQ(life::Drawn<CarLook>().size(), 1u);
        EXPECT_TRUE(life::Drawn<CarLook>()[0].wreck);
        EXPECT_FALSE(life::Drawn<CarLook>()[0].body);
        EXPECT_TRUE(cars[i].animexplode);
        EXPECT_EQ(life::FlatsOfKind(FLAT_CAR_EXPLOSION), 1);
      }
    }
    EXPECT_EQ(frames, 109);  // 0.01 x 1.05^109 > 2
    EXPECT_EQ(scores, hostile ? 2100 : 100);
    if (hostile) {
      EXPECT_EQ(scor, SCORE_PIC_2000);
    }
  }
}

TEST_F(Combat, RemovedCarComesBackAfterTwoHundredOnlyWhileTheBusIsNearButEightAway) {
  const int i = town_test::AddCar(4, 2, 0);
  cars[i].jest = false;
  car.x = 4;
  car.z = 2 + 8.5f;
  for (int k = 0; k < 200; ++k) Pass();
  EXPECT_FALSE(cars[i].jest);
  Pass();
  EXPECT_TRUE(cars[i].jest);
  EXPECT_FALSE(cars[i].wqrzony);
  EXPECT_EQ(cars[i].energy, 100);
  // Within 8 it waits, however long.
  SetUp();
  const int j = town_test::AddCar(4, 2, 0);
  cars[j].jest = false;
  car.x = 4;
  car.z = 9.9f;
  for (int k = 0; k < 400; ++k) Pass();
  EXPECT_FALSE(cars[j].jest);
  EXPECT_GE(cars[j].stoiczeka, 400);
}

TEST_F(Combat, AngryPoliceChaseTheBusCatchItWithinOneAndLetGoAtOnePointSeven) {
  const int i = town_test::AddCar(4, 2, 0, POLICE_CAR);
  cars[i].wqrzony = cars[i].bron = true;
  car.x = 1;
  car.z = 0;
  car.speed = 0.02f;  // too fast to stop it, too far to collide
  int frames = 0;
  while (!cars[i].stanieglin && frames < 2000) {
    StepNearCars();
    TrafficPass(nullptr);
    ++frames;
  }
  ASSERT_TRUE(cars[i].stanieglin);
  EXPECT_LT(std::hypot(cars[i].x - car.x, cars[i].z - car.z), 1.0f);
  const float b = BearingFromBus(cars[i].x, cars[i].z);
  EXPECT_NEAR(cars[i].rotate, b, 12 + 4);  // heading at the bus
  // Caught: it stands while the bus stays within 1.7, then hunts again.
  const float x = cars[i].x, z = cars[i].z;
  car.x = cars[i].x + 1.65f;
  car.z = cars[i].z;
  Pass();
  EXPECT_TRUE(cars[i].stanieglin);
  EXPECT_EQ(cars[i].x, x);
  EXPECT_EQ(cars[i].z, z);
  car.x = cars[i].x + 1.75f;
  Pass();
  EXPECT_FALSE(cars[i].stanieglin);
}

TEST_F(Combat, APoliceCarThatRanIntoABuildingBacksOffTurningTwoPerFrame) {
  const int i = town_test::AddCar(4, 2, 0, POLICE_CAR);
  cars[i].wqrzony = true;  // unarmed: no gunman to turn its heading back into 0..360
  cars[i].kolbud = 3;
  g_rt = 2;
  car.x = 1;
  car.z = 0;
  StepNearCars();
  TrafficPass(nullptr);
  EXPECT_EQ(cars[i].rotate, -2);        // per frame
  EXPECT_EQ(cars[i].kolbud, 1);         // by g_rt
  EXPECT_NEAR(cars[i].z, 2.02f, 1e-4);  // 0.01 g_rt backwards
  TrafficPass(nullptr);
  EXPECT_EQ(cars[i].kolbud, 0);
}

// Regression: a frame long enough (g_rt above 28) took the bounce timer below 0, leaving the car counted as
// bouncing for the rams and the blast for good.
TEST_F(Combat, KnockedCarBouncesAndLandsAtAnyFrameRate) {
  for (float rt : {0.06f, 1.0f, 10.0f, 300.0f}) {
    SCOPED_TRACE(rt);
    SetUp();
    g_rt = rt;
    const int i = town_test::AddCar(4, 2, 0);
    cars[i].podskok = 2;
    cars[i].ilepodskok = 0.3f;
    cars[i].katpodskoku = 90;
    int frames = 0;
    bool rose = false;
    while ((cars[i].podskok != 0 || cars[i].y != 0.01f) && frames < 5000) {
      StepNearCars();
      TrafficPass(nullptr);
      ASSERT_TRUE(std::isfinite(cars[i].y));
      ASSERT_GE(cars[i].podskok, 0);
      rose = rose || cars[i].y > 0.01f;
      ++frames;
    }
    EXPECT_EQ(cars[i].podskok, 0);
    EXPECT_EQ(cars[i].y, 0.01f);
    EXPECT_TRUE(rose);
    EXPECT_GT(cars[i].x, 4);  // slid sideways along (sin 90, cos 90)
  }
}

TEST_F(Combat, ABounceSlidesOnlyWhereNoOtherNearCarStands) {
  const int i = town_test::AddCar(4, 2, 0);
  cars[i].podskok = 2;
  cars[i].ilepodskok = 0.3f;
  cars[i].katpodskoku = 90;
  town_test::AddCar(4.1f, 2, 0);  // beside it toward +x
  StepNearCars();
  TrafficPass(nullptr);
  EXPECT_EQ(cars[i].x, 4);
}

struct Reach {
  float heading, bearing;
  bool in_reach;
  float katbroni;
};

TEST_F(Combat, TheGunCoversNinetyDegreesEitherSideOfTheHeadingWithoutWrapping) {
  const Reach cases[] = {
      {0, 45, true, 45},     {0, 300, false, 90},    {0, 89, true, 89},     {0, 100, false, 90},
      {180, 120, true, 120}, {180, 280, false, 270}, {350, 300, true, 300}, {-20, 300, true, 300},
      {10, 350, false, 100},  // 20 degrees off the heading across 0: out of reach, the gun does not wrap
      {0, 0, false, 90},      // dead ahead the bearing reads 360: out of reach too
  };
  for (const Reach& c : cases) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " bearing " << c.bearing);
    SetUp();
    const int i = Gunman(4, 2, c.heading);
    BusAtBearing(4, 2, c.bearing, 1.5f);
    EXPECT_EQ(AimGunman(cars[i]), c.in_reach);
    EXPECT_NEAR(cars[i].katbroni, c.katbroni, 0.01f);
  }
}

TEST_F(Combat, AGunmanInReachFiresEveryHundredAndHitsTheBus) {
  trudn = 3;
  const int i = Gunman(4, 2, 0);
  BusAtBearing(4, 2, 20, 1.5f);
  Pass();
  ASSERT_EQ(life::Drawn<CarLook>().size(), 1u);
  EXPECT_TRUE(life::Drawn<CarLook>()[0].gunman);
  EXPECT_TRUE(life::Drawn<CarLook>()[0].shot);
  EXPECT_EQ(car.damage, 100 - 4 * 3);
  EXPECT_EQ(cars[i].czasstrzalu, 100);
  EXPECT_EQ(life::FlatsOfKind(FLAT_SHOT), 2);
  for (int k = 0; k < 99; ++k) Pass();
  EXPECT_EQ(car.damage, 88);
  Pass();
  EXPECT_EQ(car.damage, 76);
  // Out of range (2.0) or out of reach: no shot.
  SetUp();
  Gunman(4, 2, 0);
  BusAtBearing(4, 2, 20, 2.05f);
  Pass();
  EXPECT_FALSE(life::Drawn<CarLook>()[0].shot);
  SetUp();
  Gunman(4, 2, 0);
  BusAtBearing(4, 2, 200, 1.5f);
  Pass();
  EXPECT_FALSE(life::Drawn<CarLook>()[0].shot);
  EXPECT_FALSE(life::Drawn<CarLook>()[0].gunman);
  EXPECT_EQ(car.damage, 100);
}

TEST_F(Combat, ACarInTheLineOfFireTakesTheShotWithoutLosingEnergy) {
  const int i = Gunman(4, 2, 0);
  BusAtBearing(4, 2, 5, 1.8f);  // nearly straight ahead along -z
  const int j = town_test::AddCar(3.8f, 1.0f, 0);
  Pass();
  EXPECT_EQ(cars[j].czasenergii, 100);
  EXPECT_EQ(cars[j].energy, 100);
  EXPECT_EQ(car.damage, 100);
  EXPECT_EQ(cars[i].czasstrzalu, 100);
  EXPECT_EQ(life::FlatsOfKind(FLAT_ZAP), 1);
  ASSERT_TRUE(life::Drawn<CarLook>()[0].shot);
  EXPECT_NEAR(life::Drawn<CarLook>()[0].shot_z0, 1.0f, 0.2f);  // the line starts where the trace ended
}

TEST_F(Combat, BlinkingShieldedOrInvulnerableBusTakesNoGunfireDamage) {
  struct Case {
    const char* name;
    float miga, force;
    bool cheat_on;
  };
  const Case cases[] = {{"blinking", 10, 0, false}, {"shield", 0, 50, false}, {"hidden mode", 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Gunman(4, 2, 0);
    BusAtBearing(4, 2, 20, 1.5f);
    car.miga = c.miga;
    car.force = c.force;
    cheat = c.cheat_on;
    Pass();
    EXPECT_TRUE(life::Drawn<CarLook>()[0].shot);  // still drawn and heard
    EXPECT_EQ(car.damage, 100);
  }
}

class GunfireWreck : public Combat {
 protected:
  void SetUp() override {
    Combat::SetUp();
    Gunman(4, 2, 0);
    BusAtBearing(4, 2, 20, 1.5f);
    car.damage = 2;
    iletras = 1;
    nailebusstop[0] = 2;
    trasa[0].bstop[0].x = 3;
    trasa[0].bstop[0].z = 7;
    ZNAJDKI = 5;
    for (int k = 0; k < ZNAJDKI; ++k) znajdka[k].zebrana = true;
    car.zaladowano[3] = true;
    car.ilejedzie[3] = 2;
    scores = 1000;
    defpersp = 55;
  }
};

TEST_F(GunfireWreck, WithoutARouteRunTheBusStandsInTheCrashViewWithEmptySeats) {
  Pass();
  EXPECT_LT(car.damage, 0);
  EXPECT_EQ(dopowrotu, 100);
  EXPECT_EQ(innakamera, 100);
  EXPECT_EQ(camera, 0);
  EXPECT_EQ(defpersp, 40);
  EXPECT_TRUE(view_request.perspective);
  EXPECT_EQ(view_request.fov, 40);
  EXPECT_FALSE(car.zaladowano[3]);
  EXPECT_EQ(car.ilejedzie[3], 0);
  EXPECT_FALSE(car.leci);   // no flight
  EXPECT_GT(iluzbirow, 0);  // the waiting passengers re-seeded
  EXPECT_EQ(scores, 1000);
  EXPECT_EQ(kroniki, 0);
  EXPECT_TRUE(znajdka[0].zebrana);
  // A second shot while the respawn is pending wrecks nothing more.
  view_request = ViewRequest{};
  cars[0].czasstrzalu = 0;
  Pass();
  EXPECT_EQ(dopowrotu, 100);
  EXPECT_FALSE(view_request.perspective);
}

TEST_F(GunfireWreck, DuringARouteRunTheRunFailsAndTheRouteStartsAgain) {
  rampages = true;
  rampage.czego = 3;
  ktoratrasa = 0;
  ktorybusstop = 1;
  Pass();
  EXPECT_FALSE(rampages);
  EXPECT_EQ(scores, 500);
  EXPECT_EQ(kroniki, 300);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_FALSE(znajdka[0].zebrana);
  EXPECT_EQ(target.x, 3);
  EXPECT_EQ(target.z, 7);
}

// Regression: the gunfire wreck took 500 points and restarted the route whenever the last rampage had been a
// route run, running or not.
TEST_F(GunfireWreck, AFinishedRouteRunOrAnotherRampageIsLeftAlone) {
  rampages = false;
  rampage.czego = 3;
  ktorybusstop = 1;
  Pass();
  EXPECT_EQ(scores, 1000);
  EXPECT_EQ(kroniki, 0);
  EXPECT_EQ(ktorybusstop, 1);
  SetUp();
  rampages = true;
  rampage.czego = 0;
  Pass();
  EXPECT_TRUE(rampages);
  EXPECT_EQ(scores, 1000);
}

// Regression: after the town's last route the restart read route ktoratrasa past the routes (trasa[30] with
// 30 routes) and un-collected an ordinary pick-up.
TEST_F(GunfireWreck, AfterTheLastRouteTheRestartTouchesNoRouteAndNoPickUp) {
  for (int routes : {1, TRASA_CAP}) {
    SCOPED_TRACE(routes);
    SetUp();
    iletras = routes;
    ktoratrasa = routes;
    rampages = true;
    rampage.czego = 3;
    target.x = 5;
    target.z = 5;
    Pass();
    EXPECT_FALSE(rampages);
    EXPECT_EQ(ktorybusstop, 0);
    EXPECT_TRUE(znajdka[1].zebrana);
    EXPECT_EQ(target.x, 5);
  }
}

TEST_F(GunfireWreck, WhileTheScreenShakesTheCrashViewWaitsForTheShake) {
  expjest = 30;
  Pass();
  EXPECT_EQ(camera, 0);
  EXPECT_EQ(defpersp, 40);
  EXPECT_FALSE(view_request.perspective);
}

TEST_F(Combat, ASlowBumpStopsTheFirstCarOnlyAFastHitKnocksEveryCar) {
  car.x = 4;
  car.z = 6;
  car.rotate = 0;
  const int a = town_test::AddCar(4.05f, 5.68f, 0);  // both just ahead of the bus, side by side
  const int b = town_test::AddCar(3.95f, 5.68f, 0);
  car.speed = 0.01f;
  slow_bus_collision = bus_bounce_back = false;
  StepNearCars();
  TrafficPass(nullptr);
  EXPECT_TRUE(cars[a].stanie && cars[a].staniekolizja);
  EXPECT_EQ(cars[a].energy, 85);
  EXPECT_EQ(cars[b].energy, 100);
  EXPECT_TRUE(slow_bus_collision);
  EXPECT_TRUE(bus_bounce_back);
  EXPECT_EQ(town_seams::calls.collisions, 1);

  SetUp();
  car.x = 4;
  car.z = 6;
  const int c = town_test::AddCar(4.05f, 5.68f, 0);
  const int d = town_test::AddCar(3.95f, 5.68f, 0);
  car.speed = 0.02f;
  slow_bus_collision = bus_bounce_back = false;
  StepNearCars();
  TrafficPass(nullptr);
  EXPECT_EQ(cars[c].podskok, 2);
  EXPECT_EQ(cars[d].podskok, 2);
  EXPECT_EQ(cars[c].energy, 80);
  EXPECT_EQ(cars[c].rotate, 20);  // turned by speed x 1000
  EXPECT_FALSE(bus_bounce_back);
  EXPECT_EQ(town_seams::calls.collisions, 2);
}

TEST_F(Combat, ABumpThatTakesTheLastEnergyWrecksTheCarAndDropsLootWhenArmed) {
  car.x = 4;
  car.z = 6;
  rampage.czego = 1;
  ZNAJDKI = 3;
  const int a = town_test::AddCar(4.05f, 5.68f, 0);
  cars[a].energy = 15;
  cars[a].bron = true;
  car.speed = 0.01f;
  StepNearCars();
  TrafficPass(nullptr);
  EXPECT_TRUE(cars[a].koniec);
  EXPECT_EQ(cars[a].leci, 0.01f);
  EXPECT_EQ(stats.cars, 1);
  EXPECT_EQ(gsts.cars, 1);
  EXPECT_EQ(rampage.ilemamy, 1);
  int loot = 0;
  for (int k = 0; k < ZNAJDKI; ++k) loot += znajdka[k].x == cars[a].x && znajdka[k].z == cars[a].z;
  EXPECT_EQ(loot, 1);
}

TEST_F(Combat, CarsOutsideTheWidenedTerrainWindowOrNotNearAreLeftAlone) {
  const int i = town_test::AddCar(4, 2, 0);
  cars[i].leci = 0.01f;
  terrain_window = ViewWindow{10, 20, 10, 20};  // the car lies 2 or more below it
  StepNearCars();
  TrafficPass(life::Record<CarLook>);
  EXPECT_TRUE(life::Drawn<CarLook>().empty());
  EXPECT_EQ(cars[i].leci, 0.01f);
  // Inside the window widened by 2 but not by 1: handled, not drawn.
  terrain_window = ViewWindow{5, 20, 3, 20};
  cars[i].leci = 0;
  cars[i].podskok = 2;
  cars[i].ilepodskok = 0.3f;
  TrafficPass(life::Record<CarLook>);
  ASSERT_EQ(life::Drawn<CarLook>().size(), 1u);
  EXPECT_FALSE(life::Drawn<CarLook>()[0].body);
  EXPECT_LT(cars[i].podskok, 2);
}

TEST_F(Combat, BeaconsShowOverAngryArmedPoliceCarsNearTheBus) {
  const int p = town_test::AddCar(4, 2, 0, POLICE_CAR);
  cars[p].wqrzony = cars[p].bron = true;
  EXPECT_TRUE(ShowsBeacon(cars[p]));
  cars[p].bron = false;
  EXPECT_FALSE(ShowsBeacon(cars[p]));
  cars[p].bron = true;
  cars[p].leci = 0.5f;
  EXPECT_FALSE(ShowsBeacon(cars[p]));
  cars[p].leci = 0;
  car.z = 10.1f;  // 8.1 away
  EXPECT_FALSE(ShowsBeacon(cars[p]));
  const int c = town_test::AddCar(4, 5, 0, 3);
  cars[c].wqrzony = cars[c].bron = true;
  EXPECT_FALSE(ShowsBeacon(cars[c]));
}

}  // namespace
