// Buildings on a fixture town: rams by the bus at the collapse speed and below it, the pair kinds, the fuel
// station's blast on every ram, police cars backing off or bringing a building down, rockets, coins, one
// collapse per frame, the collapse into the site model, regrowth near and far, the fade in camera 1, and the
// model tables against the generated towns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/present/loading.h"
#include "game/world/effects.h"
#include "game/world/level.h"
#include "tests/town_life/town_life.h"

namespace {

class Buildings : public ::testing::Test {
 protected:
  void SetUp() override {
    town_test::ClearWorld(20, 10, 10);
    town_seams::Reset();
    camera = 0;
    for (int& r : seetable) r = 6;
    life::Drawn<BuildingLook>().clear();
  }
  // A building of size 1 at cell (10, 8) with the bus driving into it from the south at speed v.
  static int Ram(int typ, float v, int rozmiar = 1) {
    const int i = town_test::AddBuilding(10, 8, rozmiar, typ);
    const BuildingSquare s = SquareOf(domek[i]);
    car.x = s.x;
    car.z = s.z + s.half + 0.2f;  // the bus's front reaches 0.07 into the square
    car.rotate = 0;
    car.speed = v;
    return i;
  }
  // Rams again as the next frame would: the driving lock over, the speed back.
  static void RamAgain(float v) {
    brakruchu = 0;
    car.speed = v;
    const BuildingSquare s = SquareOf(domek[0]);
    car.z = s.z + s.half + 0.2f;
    BuildingsPass(nullptr);
  }
};

TEST_F(Buildings, RamAtTheCollapseSpeedBringsItDownAtOnceJustBelowItTakesThreeRams) {
  struct Case {
    float speed;
    int rams;
  };
  for (const Case c : {Case{0.0271f, 1}, Case{0.027f, 3}}) {
    SCOPED_TRACE(c.speed);
    SetUp();
    rampage.czego = 2;
    Ram(0, c.speed);
    int rams = 0;
    while (!domek[0].zawala && rams < 10) {
      RamAgain(c.speed);
      ++rams;
    }
    EXPECT_EQ(rams, c.rams);
    EXPECT_EQ(stats.buildings, 1);
    EXPECT_EQ(gsts.buildings, 1);
    EXPECT_EQ(rampage.ilemamy, 1);
    EXPECT_EQ(expjest, 100);
    EXPECT_EQ(town_seams::calls.collisions, rams);
    EXPECT_EQ(town_seams::calls.restores, rams);  // the bus goes back to where the frame began
    EXPECT_NEAR(car.speed, -0.6f * c.speed, 1e-6);
    EXPECT_EQ(brakruchu, 15);
    EXPECT_NEAR(domek[0].energy, 100 - 34 * rams, 1e-4);
  }
}

TEST_F(Buildings, EveryRamPushesTheBusBackShakesAndFloorsTheEnergy) {
  Ram(0, 0.01f);
  domek[0].destr = false;
  domek[0].energy = -90;
  const float z = car.z;
  BuildingsPass(nullptr);
  EXPECT_EQ(domek[0].energy, -100);
  EXPECT_NEAR(car.z, z + 0.02f, 1e-5);  // back along +cos(0)
  EXPECT_NEAR(domek[0].shake, 5, 1e-4);
  EXPECT_FALSE(domek[0].zawala);  // not destructible
}

TEST_F(Buildings, PairKindsStandUpToTheBusAndGatesAlongZIgnoreTheTraffic) {
  struct Case {
    int typ;
    bool bus_brings_down, police_brings_down;
  };
  const Case cases[] = {{6, false, false}, {-1, false, false}, {7, false, true}, {-2, false, true}, {0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typ);
    SetUp();
    Ram(c.typ, 0.03f);
    BuildingsPass(nullptr);
    EXPECT_EQ(domek[0].zawala, c.bus_brings_down);
    EXPECT_EQ(brakruchu, 15);  // it still bounces the bus
    EXPECT_GT(domek[0].shake, 0);

    SetUp();
    const int b = town_test::AddBuilding(10, 8, 1, c.typ);
    const int p = town_test::AddCar(10, 8.2f, 0, POLICE_CAR);
    cars[p].wqrzony = true;
    cars[p].bron = true;
    camera = 0;
    car.x = 10;
    car.z = 11;  // 2.8 from the car: near, not touching
    StepNearCars();
    BuildingsPass(nullptr);
    EXPECT_EQ(domek[b].zawala, c.police_brings_down);
    EXPECT_EQ(cars[p].koniec, c.police_brings_down);
  }
}

TEST_F(Buildings, FuelStationBlastsAtTheBusOnEveryRamDestructibleOrNot) {
  for (bool destructible : {true, false}) {
    SCOPED_TRACE(destructible);
    SetUp();
    Ram(8, 0.01f);
    domek[0].destr = destructible;
    for (int k = 0; k < 3; ++k) RamAgain(0.01f);
    EXPECT_EQ(town_seams::calls.blasts, 3);
    EXPECT_EQ(town_seams::calls.blast_x, car.x);  // at the bus after its push-back
    EXPECT_EQ(town_seams::calls.blast_z, car.z);
    EXPECT_EQ(domek[0].zawala, destructible);  // 100 - 3 x 34 < 0
  }
  // A size-2 building of kind 8 is no fuel station.
  SetUp();
  Ram(8, 0.01f, 2);
  BuildingsPass(nullptr);
  EXPECT_EQ(town_seams::calls.blasts, 0);
}

TEST_F(Buildings, AngryPoliceBackOffNearTheWallAndBringItDownOnContact) {
  struct Case {
    const char* name;
    float offset;  // of the car from the building's centre along x
    int kind;
    bool angry;
    bool backs_off, collapses;
  };
  // Size 2 at (10, 8): centre (10.5, 8.5), half size 0.7; the car's half width 0.05.
  const Case cases[] = {
      {"touching", 0.7f, POLICE_CAR, true, true, true},
      {"within 0.3 of touching", 0.95f, POLICE_CAR, true, true, false},
      {"farther", 1.1f, POLICE_CAR, true, false, false},
      {"calm police", 0.7f, POLICE_CAR, false, false, false},
      {"angry other car", 0.7f, 3, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    rampage.czego = 1;
    const int b = town_test::AddBuilding(10, 8, 2, 0);
    const int p = town_test::AddCar(10.5f + c.offset, 8.5f, 0, c.kind);
    cars[p].wqrzony = c.angry;
    cars[p].bron = true;
    car.x = 14;
    car.z = 8.5f;
    StepNearCars();
    BuildingsPass(nullptr);
    EXPECT_EQ(cars[p].kolbud, c.backs_off ? 60 : 0);
    EXPECT_EQ(domek[b].zawala, c.collapses);
    EXPECT_EQ(stats.buildings, c.collapses ? 1 : 0);
    EXPECT_EQ(stats.cars, c.collapses ? 1 : 0);  // energy 100 - 100: wrecked
    EXPECT_EQ(rampage.ilemamy, c.collapses ? 1 : 0);
    EXPECT_EQ(cars[p].explode, c.collapses ? 200 : 0);
  }
}

TEST_F(Buildings, RocketsBringDownDestructibleBuildingsOnlyWithTheLauncher) {
  struct Case {
    bool launcher, destructible, collapses;
  };
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.launcher << c.destructible);
    SetUp();
    const int b = town_test::AddBuilding(10, 8, 1, 8);
    domek[b].destr = c.destructible;
    car.czyrocket = c.launcher;
    car.x = 14;
    rocket[4] = rockit{true, 10.5f, 8, 0, 0, 0, 0.1f};
    BuildingsPass(nullptr);
    EXPECT_EQ(domek[b].zawala, c.collapses);
    EXPECT_EQ(rocket[4].jest, !c.collapses);
    EXPECT_EQ(stats.shotsintarget, c.collapses ? 1 : 0);
    EXPECT_EQ(gsts.buildings, c.collapses ? 1 : 0);
    EXPECT_EQ(town_seams::calls.blasts, c.collapses ? 1 : 0);  // a fuel station
    if (c.collapses) {
      EXPECT_EQ(town_seams::calls.blast_x, 10.5f);
    }
  }
}

// Regression: the bus, a car and a rocket could each bring the same building down in one frame, counting it
// up to three times, wrecking the car and using up the rocket.
TEST_F(Buildings, ABuildingComesDownOncePerFrame) {
  rampage.czego = 2;
  car.czyrocket = true;
  const int b = Ram(0, 0.03f);
  const int p = town_test::AddCar(10.3f, 7.7f, 0, POLICE_CAR);
  cars[p].wqrzony = cars[p].bron = true;
  rocket[0] = rockit{true, 10, 7.9f, 0, 0, 0, 0.1f};
  StepNearCars();
  BuildingsPass(nullptr);
  EXPECT_TRUE(domek[b].zawala);
  EXPECT_EQ(stats.buildings, 1);
  EXPECT_EQ(gsts.buildings, 1);
  EXPECT_EQ(rampage.ilemamy, 1);
  EXPECT_FALSE(cars[p].koniec);
  EXPECT_EQ(cars[p].energy, 100);
  EXPECT_TRUE(rocket[0].jest);
  EXPECT_EQ(stats.shotsintarget, 0);
}

TEST_F(Buildings, CollapseSinksForOneHundredFiftyFramesThenShowsTheSiteOfItsSize) {
  for (int size = 1; size <= 5; ++size) {
    SCOPED_TRACE(size);
    SetUp();
    const int b = town_test::AddBuilding(9, 9, size, 0);
    car.x = 9;
    car.z = 9 + size + 1.0f;
    domek[b].zawala = true;
    int frames = 0;
    for (bool site = false; !site && frames < 300; ++frames) {
      life::Drawn<BuildingLook>().clear();
      BuildingsPass(life::Record<BuildingLook>);
      ASSERT_EQ(life::Drawn<BuildingLook>().size(), 1u);
      site = life::Drawn<BuildingLook>()[0].slot == BuildingSiteSlot(size);
      if (!site) {
        EXPECT_EQ(life::Drawn<BuildingLook>()[0].slot, BuildingModelSlot(size, 0));
      }
    }
    // 3 units at 0.02 per frame: 150 frames, one more where the float sum stops just short of -3.
    EXPECT_GE(frames, 151);
    EXPECT_LE(frames, 152);
    EXPECT_TRUE(domek[b].zawalony);
    EXPECT_FALSE(domek[b].zawala);
    EXPECT_EQ(domek[b].okreswzrostu, 200);
    EXPECT_EQ(town_seams::calls.collisions, 0);  // collapsed: the bus beside it passes
  }
}

TEST_F(Buildings, RegrowthRunsOnlyWhileTheBusKeepsFifteenAway) {
  const int b = town_test::AddBuilding(2, 2, 2, 1);
  domek[b].zawalony = true;
  domek[b].okreswzrostu = 200;
  domek[b].truey = -3;
  domek[b].energy = -30;
  car.x = 2;
  car.z = 16.9f;  // 14.9 from the corner
  for (int k = 0; k < 100; ++k) RegrowBuildings();
  EXPECT_EQ(domek[b].okreswzrostu, 200);
  car.z = 17;
  int frames = 0;
  while (domek[b].zawalony && frames < 1000) {
    RegrowBuildings();
    ++frames;
  }
  EXPECT_NEAR(frames, 500, 1);  // 50 units at 0.1 per frame
  EXPECT_EQ(domek[b].truey, 0);
  EXPECT_EQ(domek[b].energy, 100);
  while (domek[b].okreswzrostu > 0 && frames < 3000) {
    RegrowBuildings();
    ++frames;
  }
  EXPECT_EQ(domek[b].okreswzrostu, 0);
  EXPECT_NEAR(frames, 2000, 2);
  car.x = 2;
  car.z = 3;
  life::Drawn<BuildingLook>().clear();
  BuildingsPass(life::Record<BuildingLook>);
  EXPECT_EQ(life::Drawn<BuildingLook>()[0].slot, MDL_BUILDING05);  // its own model again
}

TEST_F(Buildings, ARebuiltBuildingCollidesAgainWhileStillDrawnAsASite) {
  const int b = Ram(0, 0.01f);
  domek[b].okreswzrostu = 149;
  BuildingsPass(life::Record<BuildingLook>);
  EXPECT_EQ(town_seams::calls.collisions, 1);
  EXPECT_EQ(life::Drawn<BuildingLook>()[0].slot, MDL_SITE1);
  SetUp();
  const int c = Ram(0, 0.01f);
  domek[c].okreswzrostu = 150;
  BuildingsPass(nullptr);
  EXPECT_EQ(town_seams::calls.collisions, 0);
}

TEST_F(Buildings, BuildingBetweenTheCameraOneEyeAndTheBusFades) {
  const int b = town_test::AddBuilding(10, 8, 1, 0);
  car.x = 10;
  car.z = 10;
  cam.x = -10;  // the eye stands at (10, 6.5), looking toward +z (rotx 180)
  cam.z = -6.5f;
  cam.rotx = 180;
  cam.roty = 0;
  for (int cam_no : {1, 0}) {
    camera = cam_no;
    for (int k = 0; k < 40; ++k) BuildingsPass(nullptr);
    EXPECT_NEAR(domek[b].cblend, cam_no == 1 ? 0.3f : 0, 1e-5) << "camera " << cam_no;
  }
  camera = 1;
  cam.rotx = 0;  // looking away
  domek[b].cblend = 0.1f;
  BuildingsPass(nullptr);
  EXPECT_NEAR(domek[b].cblend, 0.08f, 1e-5);
}

TEST_F(Buildings, FlyingCoinsTurnBackAtAStandingBuilding) {
  town_test::AddBuilding(10, 8, 1, 0);
  car.x = 14;
  coin[3] = coins{};
  coin[3].jest = true;
  coin[3].x = 10.55f;
  coin[3].z = 8;
  coin[3].kat = 200;
  coin[4] = coin[3];
  coin[4].x = 10.65f;
  BuildingsPass(nullptr);
  EXPECT_EQ(coin[3].kat, 20);
  EXPECT_EQ(coin[4].kat, 200);
}

TEST_F(Buildings, CollapsingBuildingRaisesDustByItsSize) {
  const int b = town_test::AddBuilding(9, 9, 3, 0);
  domek[b].zawala = true;
  car.x = 9;
  car.z = 13;
  fps = 30;  // every frame, rozmiar puffs
  BuildingsPass(nullptr);
  EXPECT_EQ(life::FlatsOfKind(FLAT_PUFF_LARGE), 3);
}

TEST_F(Buildings, ModelTablesLookUpSizeAndKindAndDrawNothingWithoutAnEntry) {
  EXPECT_EQ(BuildingModelSlot(1, 8), MDL_BUILDING27);
  EXPECT_EQ(BuildingModelSlot(3, 51), MDL_BUILDING14);
  EXPECT_EQ(BuildingModelSlot(5, 1), MDL_BUILDING28);
  for (int size : {0, 6, -1, 99}) {
    EXPECT_EQ(BuildingModelSlot(size, 0), -1) << size;
    EXPECT_EQ(BuildingSiteSlot(size), -1) << size;
  }
  EXPECT_EQ(BuildingModelSlot(1, -1), -1);  // a pair partner: the gate's model covers it
  EXPECT_EQ(BuildingModelSlot(4, 2), -1);
  // A size the loader let through draws nothing but still collides.
  const int b = Ram(0, 0.01f, 7);
  BuildingsPass(life::Record<BuildingLook>);
  ASSERT_EQ(life::Drawn<BuildingLook>().size(), 1u);
  EXPECT_EQ(life::Drawn<BuildingLook>()[b].slot, -1);
  EXPECT_EQ(town_seams::calls.collisions, 1);
}

TEST(GeneratedTowns, EveryBuildingOfTheFiveTownsHasAModelAndFuelStationsStandInTownsThreeAndFour) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !*data) GTEST_SKIP() << "no generated data (MAROVEL_DATA)";
  const std::string root = std::string(data) + "/";
  for (int town = 1; town <= 5; ++town) {
    SCOPED_TRACE(town);
    ASSERT_TRUE(ReadLevel(root.c_str(), town)) << LevelError();
    int fuel = 0;
    for (int i = 0; i < ILBUD; ++i) {
      const buda& b = domek[i];
      if (b.typ == -1 || b.typ == -2) continue;
      EXPECT_GE(BuildingModelSlot(b.rozmiar, b.typ), 0) << "size " << b.rozmiar << " kind " << b.typ;
      EXPECT_GE(BuildingSiteSlot(b.rozmiar), 0);
      if (b.rozmiar == 1 && b.typ == 8) ++fuel;
    }
    if (town == 3 || town == 4) {
      EXPECT_GT(fuel, 0);
    }
  }
}

}  // namespace
