// The weapons: hit-scan shots and their reach, the nuke, rockets in flight, mines and the police alert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/present/shared.h"
#include "game/town/buildings.h"
#include "game/town/rampage.h"
#include "game/town/weapons.h"
#include "game/world/effects.h"
#include "game/world/main.h"
#include "tests/town_missions/mission_fixture.h"
#include "tests/town_support/world_fixture.h"

using namespace mission_test;

namespace {

// Car kind given to AddCar as its last argument. Cars of this kind turn hostile at gunfire nearby,
// and gain their gun only from the hit-scan weapons, not from the nuke.
constexpr int kPolice = 12;

// A standing tree on block cell (x, z).
void Tree(int x, int z) {
  // Must also stand a felled tree up again: ShotsToFellATreeByWeapon replants the same cell for
  // each weapon.
  pole[x][z] = pola{1, false, 0};
  pole2[x][z] = 1;
  town_test::PlantTree(x, z);
}

// True as soon as spada leaves zero, so a test can ask right after the hit, with no frame of the
// fall run.
bool TreeDown(int x, int z) { return ziel[x][z].spada != 0 || ziel[x][z].spadlo; }

class Weapons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the bus at x 10, z 12, so a target at (10, 10) lies two cells ahead on the ray.
    ClearMissions(30, 10, 12);
    katbroni = 0;  // the ray runs toward -z from the bus
    // A fixed seed gives each test the same random numbers, whichever tests ran before it.
    std::srand(7);
  }
};

TEST_F(Weapons, ShotsToFellATreeByWeapon) {
  struct Case {
    int weapon, shots;
  };
  // A tree starts at energy 100. The pistol takes 35 a hit: 65, 30, then below zero on the third.
  // The rail takes 55: 45, then below zero on the second.
  for (const Case c : {Case{WEAPON_PISTOL, 3}, Case{WEAPON_RAIL, 2}, Case{WEAPON_MACHINE, 4}}) {
    SCOPED_TRACE(c.weapon);
    Tree(10, 10);
    stats = statistics{};
    gsts = globalstats{};
    int shots = 0;
    // The cap of 10 ends the loop if a weapon never fells the tree, so the count fails instead of
    // the test hanging.
    while (!TreeDown(10, 10) && shots < 10) {
      HitScanRay(c.weapon);
      ++shots;
    }
    EXPECT_EQ(shots, c.shots);
    EXPECT_EQ(stats.shotsintarget, c.shots);
    EXPECT_EQ(stats.trees, 1);
    EXPECT_EQ(gsts.trees, 1);
  }
}

TEST_F(Weapons, TheRayReachesAboutFiveCells) {
  struct Case {
    float distance;
    bool car;  // the target is a car, else a tree
    bool hit;
  };
  // 40 steps of 0.13 end at 5.2; a tree is hit within 0.18 of a step, a car within 0.15.
  const Case cases[] = {
      {5.1f, false, true}, {5.3f, false, true}, {5.4f, false, false}, {5.3f, true, true}, {5.4f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << (c.car ? " car" : " tree"));
    // The target stays at z 5 and the bus moves back from it. At 5.3 the last step stops 0.1
    // short, inside both hit distances; at 5.4 it stops 0.2 short, outside both. The call also has
    // to zero the hit count between cases.
    ClearMissions(30, 10, 5 + c.distance);
    katbroni = 0;
    if (c.car) {
      // AddCar alone is not enough: each test here that adds cars also lists them with NearList
      // before it runs a weapon rule.
      NearList({town_test::AddCar(10, 5, 0)});
    } else {
      Tree(10, 5);
    }
    HitScanRay(WEAPON_PISTOL);
    EXPECT_EQ(stats.shotsintarget, c.hit ? 1 : 0);
    if (c.car) {
      EXPECT_EQ(cars[0].energy, c.hit ? 65.0f : 100.0f);
    }
    if (!c.car) {
      EXPECT_EQ(ziel[10][5].energy, c.hit ? 65.0f : 100.0f);
    }
  }
}

TEST_F(Weapons, AStepHittingATreeAndACarCountsTwiceAndStopsTheRay) {
  Tree(10, 10);
  Tree(10, 9);  // behind: the ray stops before it
  // The car stands 0.05 nearer the bus than the tree, so one step of the ray can lie within reach
  // of both. Placed farther apart, the first one hit would shield the other.
  NearList({town_test::AddCar(10, 10.05f, 0, 5)});
  HitScanRay(WEAPON_RAIL);
  EXPECT_EQ(stats.shotsintarget, 2);
  EXPECT_EQ(ziel[10][10].energy, 45.0f);
  EXPECT_EQ(cars[0].energy, 45.0f);
  EXPECT_EQ(ziel[10][9].energy, 100.0f);
  EXPECT_TRUE(cars[0].wqrzony);
  EXPECT_FALSE(cars[0].bron) << "kind 5 carries no gun";
  // Only armed cars pay. This one is angered by the hit but has no gun, so the ten points are not
  // given.
  EXPECT_EQ(scores, 0);
}

TEST_F(Weapons, HittingAnArmedCarPaysTenPerHitAndWrecksItAtZero) {
  const int police = town_test::AddCar(10, 10, 0, kPolice);
  NearList({police});
  // Each hit takes 35, so the energy runs 65, 30, then below zero: three hits pay 3 * 10 = 30, and
  // the third wrecks the car.
  for (int hit = 1; hit <= 3; ++hit) HitScanRay(WEAPON_PISTOL);
  EXPECT_EQ(scores, 30);
  EXPECT_TRUE(cars[police].bron) << "the hit-scan weapons arm a police car";
  EXPECT_TRUE(cars[police].koniec);
  EXPECT_EQ(stats.cars, 1);
}

TEST_F(Weapons, PedestriansAreShotOnlyInARouteRunWithAFreeSeat) {
  // The route is there in all three cases, so only the running rampage and the seats decide the
  // outcome.
  AddRoute({{10, 10}});
  struct Case {
    bool route_run, full;
    bool thrown;
  };
  for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.route_run << c.full);
    iluzbirow = 0;
    scores = 50;
    const int p = AddFigure(10, 10.05f);
    rampages = false;
    if (c.route_run) StartRampage(RAMPAGE_ROUTE);
    // The ten seats are set together: a case has either no free seat or ten.
    for (int s = 0; s < 10; ++s) car.zaladowano[s] = c.full;
    HitScanRay(WEAPON_PISTOL);
    EXPECT_EQ(prisoner[p].leci, c.thrown);
    EXPECT_EQ(scores, c.thrown ? -50 : 50) << "a thrown figure costs 100, below 0 too";
    if (c.thrown) {
      EXPECT_TRUE(prisoner[p].lecistrzal);
    }
  }
}

// Distances are from the bus at (10, 12). The tree 5 away falls and the one 6 away stands; the car
// at 5.2 and the lamp at 5.5 are spared, which pins the edge of the reach just past 5.
TEST_F(Weapons, TheNukeFellsAndWrecksEverythingInReachOnce) {
  car.nuke = 2;
  bron = WEAPON_NUKE;
  strzal = true;
  Tree(10, 8);   // 4 away
  Tree(10, 17);  // 5 away
  Tree(16, 12);  // 6 away
  const int lamp_near = town_test::AddLamp(13, 12);
  const int lamp_far = town_test::AddLamp(10, 17.5f);
  const int armed = town_test::AddCar(12, 12, 0, 0);
  const int police = town_test::AddCar(8, 12, 0, kPolice);
  const int far_car = town_test::AddCar(10, 17.2f, 0, 0);
  NearList({armed, police, far_car});
  const int house = town_test::AddBuilding(12, 14, 1, 0);
  // Opens the block window wide enough to hold all the targets, so that distance alone decides
  // what is spared.
  poczxb = 1;
  konxb = 29;
  poczzb = 1;
  konzb = 29;
  FireWeaponRules();
  EXPECT_EQ(car.nuke, 1);
  EXPECT_EQ(stats.totalshots, 1);
  // Two trees, a lamp, two cars and a building are hit, yet the count rises by one, which keeps
  // hits comparable with the single shot counted above.
  EXPECT_EQ(stats.shotsintarget, 1) << "once per nuke";
  EXPECT_TRUE(TreeDown(10, 8));
  EXPECT_TRUE(TreeDown(10, 17));
  EXPECT_FALSE(TreeDown(16, 12));
  EXPECT_EQ(lamp[lamp_near].spada, 90.0f);
  EXPECT_EQ(lamp[lamp_far].spada, 0.0f);
  EXPECT_TRUE(cars[armed].koniec);
  EXPECT_TRUE(cars[police].koniec);
  EXPECT_TRUE(cars[police].wqrzony);
  EXPECT_FALSE(cars[police].bron) << "the nuke leaves a police car unarmed";
  EXPECT_FALSE(cars[far_car].koniec);
  // The police car is wrecked too but pays nothing, because the nuke does not arm it first as a
  // pistol hit would.
  EXPECT_EQ(scores, 10) << "the armed car's reward";
  EXPECT_TRUE(domek[house].zawala);
  EXPECT_EQ(stats.buildings, 1);
  EXPECT_EQ(expjest, 100.0f);
  int smoke = 0;
  for (const warszpart& w : wsparts) smoke += w.jest;
  EXPECT_GT(smoke, 0);
  EXPECT_EQ(car.damage, 100.0f) << "the nuke spares the bus";

  // The smoke rises and is gone above 10.
  for (int frame = 0; frame < 250; ++frame) NukeSmokeRules();
  smoke = 0;
  for (const warszpart& w : wsparts) smoke += w.jest;
  EXPECT_EQ(smoke, 0);
}

TEST_F(Weapons, RocketsFillTheirPoolAndTheLastSwitchesToThePistol) {
  car.czyrocket = true;
  car.rockets = 12;
  bron = WEAPON_ROCKETS;
  strzal = true;
  // Twelve rockets against a pool of ten: shots one to ten each take a slot and a rocket. The
  // eleventh leaves both the stock and the shot count alone. The calls follow each other directly,
  // so FireWeaponRules itself does not wait for opzn to run down.
  for (int shot = 0; shot < 11; ++shot) FireWeaponRules();
  int flying = 0;
  for (const rockit& r : rocket) flying += r.jest;
  EXPECT_EQ(flying, ROCKET_CAP);
  EXPECT_EQ(car.rockets, 2) << "the eleventh shot finds no free rocket";
  EXPECT_EQ(stats.totalshots, 10);
  EXPECT_EQ(opzn, 50.0f);
  // Frees the pool first; with no free slot the last rocket would not leave, and the switch to the
  // pistol would not be reached.
  for (rockit& r : rocket) r.jest = false;
  car.rockets = 1;
  FireWeaponRules();
  EXPECT_EQ(car.rockets, 0);
  EXPECT_EQ(bron, WEAPON_PISTOL);
}

TEST_F(Weapons, ARocketLivesOneHundredFramesAndFliesFartherAtALowFrameRate) {
  car.czyrocket = true;
  float reach[2] = {0, 0};
  const float rates[2] = {1, 2};
  for (int k = 0; k < 2; ++k) {
    ClearMissions(30, 10, 12);
    // Set again because ClearMissions has just reset the world, and rockets do not move without
    // the launcher.
    car.czyrocket = true;
    g_rt = rates[k];
    rocket[0] = rockit{true, 10, 12, 0, 0, 0, ROCKET_START_SPEED};
    int frames = 0;
    while (rocket[0].jest && frames < 500) {
      RocketRules();
      ++frames;
    }
    // The life is counted in frames, whatever g_rt is, while the distance of each frame scales
    // with it. Doubling g_rt therefore keeps 101 frames and doubles the reach.
    EXPECT_EQ(frames, 101) << "g_rt " << rates[k];
    reach[k] = 12 - rocket[0].z;
  }
  EXPECT_NEAR(reach[1], 2 * reach[0], 1e-3);
  EXPECT_GT(reach[0], 5.5f);
  EXPECT_LT(reach[0], 6.1f);
}

TEST_F(Weapons, ARocketHitsACarAndStillFellsTheTreeItMeets) {
  car.czyrocket = true;
  Tree(10, 10);
  const int c = town_test::AddCar(10, 10.02f, 0, 3);
  // At half energy a single rocket has to be enough to wreck the car.
  cars[c].energy = 50;
  NearList({c});
  // Starts 0.04 from the car and 0.06 from the tree, so both are met in the first call.
  rocket[0] = rockit{true, 10, 10.06f, 0, 0, 0, ROCKET_START_SPEED};
  RocketRules();
  EXPECT_FALSE(rocket[0].jest);
  EXPECT_TRUE(cars[c].koniec);
  EXPECT_EQ(cars[c].podskok, 2.0f);
  EXPECT_TRUE(TreeDown(10, 10));
  // The car and the tree count separately, though one rocket struck both.
  EXPECT_EQ(stats.shotsintarget, 2);
  // Without the launcher rockets stand still.
  car.czyrocket = false;
  rocket[1] = rockit{true, 5, 5, 0, 0, 0, ROCKET_START_SPEED};
  RocketRules();
  EXPECT_EQ(rocket[1].z, 5.0f);
}

TEST_F(Weapons, MinesLieBehindTheBusOrItsTrailerAndTheHundredAndFirstIsSpent) {
  struct Case {
    int model;
    float x, z;  // where the mine lies, the bus at (10, 12) heading 90, the trailer straight behind
  };
  // Heading 90 faces -x, so behind the bus means a larger x. Models 4 and 5 pull a trailer, which
  // moves the mine from 0.55 to 0.76 behind.
  for (const Case& c : {Case{0, 10.55f, 12}, Case{4, 10.76f, 12}, Case{5, 10.76f, 12}}) {
    SCOPED_TRACE(c.model);
    // Empties the pool so that the new mine lands in slot 0, the one checked below.
    for (miny& m : mine) m = miny{};
    car.model = c.model;
    car.rotate = car.katnacz = 90;
    car.mines = 2;
    bron = WEAPON_MINES;
    strzal = true;
    FireWeaponRules();
    EXPECT_EQ(car.mines, 1);
    ASSERT_TRUE(mine[0].jest);
    EXPECT_NEAR(mine[0].x, c.x, 1e-4);
    EXPECT_NEAR(mine[0].z, c.z, 1e-4);
  }
  // Fills the pool with mines at x 1. A mine laid now would carry an x near 10, so the loop below
  // shows that no slot was overwritten. Unlike a rocket, the mine is still taken from the stock.
  for (miny& m : mine) m = miny{true, 1, 1};
  car.mines = 5;
  FireWeaponRules();
  EXPECT_EQ(car.mines, 4);
  for (const miny& m : mine) EXPECT_EQ(m.x, 1.0f);
  EXPECT_EQ(opzn, 0.0f);
  // Laying a mine is not a shot: it adds nothing to the total and starts no firing delay.
  EXPECT_EQ(stats.totalshots, 0);
}

TEST_F(Weapons, PoliceTurnHostileAtGunfireButNotAtAMine) {
  const int police = town_test::AddCar(12, 12, 0, kPolice);
  const int far = town_test::AddCar(16, 12, 0, kPolice);
  NearList({police, far});
  car.mines = 1;
  bron = WEAPON_MINES;
  strzal = true;
  FireWeaponRules();
  EXPECT_FALSE(cars[police].wqrzony);
  bron = WEAPON_PISTOL;
  // The shot goes toward +z and hits neither car, so the near one, 2 away, turns hostile from the
  // gunfire itself. The one 6 away stays calm.
  katbroni = 180;  // away from the cars
  FireWeaponRules();
  EXPECT_TRUE(cars[police].wqrzony);
  EXPECT_TRUE(cars[police].bron);
  EXPECT_FALSE(cars[far].wqrzony);
  EXPECT_EQ(stats.totalshots, 1);
  EXPECT_EQ(opzn, 15.0f);
}

TEST_F(Weapons, ALaidMineWrecksTheCarsOnItAndHurtsTheBus) {
  const int a = town_test::AddCar(5, 5, 0, 0);
  const int b = town_test::AddCar(5.1f, 5, 0, 4);
  NearList({a, b});
  // Halfway between the two cars, 0.05 from each, so one mine reaches both.
  mine[0] = miny{true, 5.05f, 5};
  mine[1] = miny{true, 10.1f, 12};  // under the bus
  // Makes wrecked cars count toward the rampage goal; the two wrecks show up in ilemamy.
  rampage.czego = RAMPAGE_CARS;
  MineRules();
  EXPECT_TRUE(cars[a].koniec);
  EXPECT_TRUE(cars[b].koniec) << "one mine wrecks every car on it";
  EXPECT_EQ(rampage.ilemamy, 2);
  EXPECT_FALSE(mine[0].jest);
  EXPECT_FALSE(mine[1].jest);
  EXPECT_EQ(car.damage, 90.0f);
  // One explosion picture in all, although two mines went off and two cars were wrecked.
  EXPECT_EQ(FlatsOf(FLAT_CAR_EXPLOSION), 1);
}

TEST_F(Weapons, CoinsBounceAndVanishAfterTwoHundredUnits) {
  for (float rt : {1.0f, 2.0f}) {
    g_rt = rt;
    coin[0] = coins{true, true, 5, 0.12f, 5, 0, 10, 0, 0, 0, 0};
    int frames = 0;
    float low = 1, high = 0;
    while (coin[0].jest && frames < 1000) {
      CoinRules();
      low = std::fmin(low, coin[0].y);
      high = std::fmax(high, coin[0].y);
      ++frames;
    }
    // 200 / 1 + 1 = 201 frames, and 200 / 2 + 1 = 101. The life is measured in units of g_rt,
    // unlike a rocket's, which is counted in frames.
    EXPECT_EQ(frames, static_cast<int>(200 / rt) + 1) << rt;
    EXPECT_LT(high, 0.38f);
    EXPECT_GT(low, -0.02f);
    EXPECT_LT(coin[0].z, 5.0f) << "heading 0 moves toward -z";
  }
}

}  // namespace
