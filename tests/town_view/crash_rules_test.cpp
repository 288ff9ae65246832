// The collision response, the area blast and the shared outcomes as rules on a small fixture town.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/town/bus.h"
#include "game/town/cameras.h"
#include "game/town/crash.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"

namespace {

// Checks what a collision (Po_kolizji), a blast (totalexplode) and the shared failure steps
// (FailRampage, RestartRoute, EmptySeats) do to a small town held in globals. A scenario starts
// from CrashWorld, or from BlastTown when it needs a building, then sets its fields, makes the
// call and reads the outcome. A collision may charge damage, score and satisfaction and may end in
// a wreck, a spin-out or a failed run. A failed run empties the seats and, for the rampage kind
// kRouteRun, also restarts the route; kinds 0, 1 and 2 count trees, cars and buildings in the
// blasts.
constexpr int kRouteRun = 3;

// The two routes begin at different stops, (4, 5) and (7, 8), so target shows which one was
// restarted. lewymyszy starts true and slow_motion_muted false, the opposite of what a wreck and a
// spin-out leave, so those changes are visible.
void CrashWorld() {
  town_test::ClearWorld(20, 10, 10);
  car.rotate = 450;
  for (int k = 0; k < DEPOT_SPOTS; ++k) {
    qcx[k] = 2.0f + static_cast<float>(k);
    qcz[k] = 15;
  }
  defrot = 90;
  iletras = 2;
  trasa[0].bstop[0] = przystanek{0, 0, 4, 5, 0, false};
  trasa[1].bstop[0] = przystanek{0, 0, 7, 8, 0, false};
  nailebusstop[0] = nailebusstop[1] = 1;
  ZNAJDKI = 10;
  lewymyszy = true;
  slow_motion_muted = false;
}

int CoinsFlying() {
  int n = 0;
  for (const coins& c : coin) n += c.jest ? 1 : 0;
  return n;
}

// Fills the seats from 0 upward without a bound of its own; the caller must keep n within the seat
// array.
void Board(int n) {
  for (int s = 0; s < n; ++s) {
    car.zaladowano[s] = true;
    car.ilejedzie[s] = 3;
  }
}

// At difficulty 4 and speed 0.02 the damage is 4 x 0.02 x 150 = 12, whatever the direction. The
// score loses 50 per difficulty level, 200 here, and one coin flies per 50 lost. The loss stops at
// 0, but a score already negative stays as it is. A shield spares both damage and score, while
// blinking and the hidden mode spare the damage alone. Forward driving at 0.02 appears only with a
// rampage, because without one it could start a random spin-out.
TEST(Collision, DamageSatisfactionScoreAndCoinsByCase) {
  struct Case {
    const char* what;
    int trudn;
    float speed, miga, force;
    bool cheat;
    int rampage_kind;  // -1: no rampage
    int passengers;
    std::int64_t score;
    float damage_after, zadow_after;
    std::int64_t score_after;
    int coins;
  } cases[] = {
      {"standing still", 1, 0, 0, 0, false, kRouteRun, 5, 1000, 100, 50, 950, 1},
      {"difficulty 4 at 0.02", 4, -0.02f, 0, 0, false, -1, 0, 1000, 88, 50, 800, 4},
      {"difficulty 4 at 0.02 on a route run", 4, 0.02f, 0, 0, false, kRouteRun, 5, 1000, 88, 46, 800, 4},
      {"shield", 4, -0.02f, 0, 10, false, -1, 0, 1000, 100, 50, 1000, 0},
      {"blinking", 4, -0.02f, 100, 0, false, -1, 0, 1000, 100, 50, 800, 4},
      {"hidden mode", 4, -0.02f, 0, 0, true, -1, 0, 1000, 100, 50, 800, 4},
      {"score 30", 1, 0, 0, 0, false, -1, 0, 30, 100, 50, 0, 0},
      {"score below 0 after a blast", 1, 0, 0, 0, false, -1, 0, -50, 100, 50, -50, 0},
  };
  for (const Case& c : cases) {
    CrashWorld();
    trudn = c.trudn;
    car.speed = c.speed;
    car.miga = c.miga;
    car.force = c.force;
    cheat = c.cheat;
    rampages = c.rampage_kind >= 0;
    rampage.czego = c.rampage_kind < 0 ? 0 : c.rampage_kind;
    car.zadow = 50;
    Board(c.passengers);
    scores = c.score;
    akcja = 1;
    skret = 0.7f;
    Po_kolizji(false);
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(car.damage, c.damage_after, 1e-4);
    EXPECT_NEAR(car.zadow, c.zadow_after, 1e-4);
    EXPECT_EQ(scores, c.score_after);
    EXPECT_EQ(CoinsFlying(), c.coins);
    EXPECT_EQ(akcja, 5.0f);
    EXPECT_EQ(skret, 0.0f);
    EXPECT_FALSE(car.leci);
  }
}

// The flag decides whether the frame-start position is restored. When it is, the aim lands on the
// bus itself and does not keep its former offset.
TEST(Collision, RestorePutsTheBusAndTheAimBackAtTheFrameStart) {
  CrashWorld();
  memx = 8;
  memz = 9;
  car.x = 8.2f;
  celownikx = 9.5f;
  Po_kolizji(true);
  EXPECT_EQ(car.x, 8.0f);
  EXPECT_EQ(car.z, 9.0f);
  EXPECT_EQ(celownikx, 8.0f);
  EXPECT_EQ(celownikz, 9.0f);
  car.x = 8.2f;
  Po_kolizji(false);
  EXPECT_EQ(car.x, 8.2f);
}

// The hit takes 0.02 x 150 = 3 from a damage value of 1, which wrecks the bus. The last row has a
// respawn already pending: the bus must not be wrecked again, and the wait must stay at 40 rather
// than start over at 100.
TEST(Collision, AWreckStartsTheCrashViewTheFlightAndTheRespawnAndFailsARunningRampage) {
  struct Case {
    int rampage_kind;  // -1 none
    float shake;
    float respawn_pending;
    bool route_restarts, wrecked;
  } cases[] = {{-1, 0, 0, false, true},
               {0, 0, 0, false, true},  // a rampage of another kind fails without a route restart
               {kRouteRun, 0, 0, true, true},
               {-1, 12, 0, false, true},  // shaking: the projection is left to the frame head
               {-1, 0, 40, false, false}};
  for (const Case& c : cases) {
    CrashWorld();
    rampages = c.rampage_kind >= 0;
    rampage.czego = c.rampage_kind < 0 ? 1 : c.rampage_kind;
    expjest = c.shake;
    dopowrotu = c.respawn_pending;
    car.damage = 1;
    car.speed = 0.02f;
    car.lecistrona = false;
    scores = 2000;
    ktoratrasa = 1;
    ktorybusstop = 3;
    znajdka[1].zebrana = true;
    Board(8);
    // Set as though a spin-out were under way, to show that a wreck takes over and clears the
    // spin-out flag.
    lecileci = true;
    Po_kolizji(false);
    SCOPED_TRACE(testing::Message() << "rampage " << c.rampage_kind << " shake " << c.shake);
    EXPECT_EQ(car.leci, c.wrecked);
    if (!c.wrecked) {
      EXPECT_EQ(dopowrotu, 40.0f);
      continue;
    }
    EXPECT_EQ(dopowrotu, 100.0f);
    EXPECT_EQ(renderuj, 5);
    EXPECT_FALSE(lewymyszy);
    EXPECT_EQ(camera, CAMERA_LOW);
    EXPECT_EQ(defpersp, 40);
    EXPECT_EQ(view_request.perspective, c.shake == 0);
    EXPECT_EQ(innakamera, 100.0f);
    EXPECT_FALSE(lecileci);
    EXPECT_TRUE(car.lecistrona);
    EXPECT_EQ(car.leciczas, 100.0f);
    EXPECT_EQ(car.lecikat, 450.0f);
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(TakenSeats(), 0);
    EXPECT_FALSE(rampages);
    const bool failed = c.rampage_kind >= 0;
    EXPECT_EQ(kroniki, failed ? 300.0f : 0.0f);
    // A failed rampage costs 500 on top of the 50 for the hit, so 2000 drops to 1450 instead of
    // 1950.
    EXPECT_EQ(scores, failed ? 2000 - 500 - 50 : 2000 - 50);
    EXPECT_EQ(ktorybusstop, c.route_restarts ? 0 : 3);
    EXPECT_EQ(znajdka[1].zebrana, !c.route_restarts);
  }
}

TEST(Collision, NoSpinOutWhileReversingDuringARampageOrInAFlight) {
  struct Case {
    const char* what;
    float speed;
    bool rampage, flying;
    bool may_spin;
  } cases[] = {{"forward", 0.03f, false, false, true},
               {"just below the spin speed", 0.0169f, false, false, false},
               {"reversing", -0.03f, false, false, false},
               {"rampage", 0.03f, true, false, false},
               {"flight", 0.03f, false, true, false}};
  for (const Case& c : cases) {
    std::srand(3);
    int spins = 0;
    // The spin-out is a matter of chance, so one call proves nothing. 400 tries from a fixed seed
    // must show at least one where it is allowed and none where it is not. Each try starts from a
    // fresh world, because damage and flight flags would otherwise build up.
    for (int k = 0; k < 400; ++k) {
      CrashWorld();
      car.speed = c.speed;
      rampages = c.rampage;
      rampage.czego = 0;
      car.leci = c.flying;
      car.lecistrona = false;
      Po_kolizji(false);
      // lecistrona is cleared before the call and a wreck sets it too, but one hit at 0.03 costs
      // only 4.5 damage, so here it can only mean a spin-out. The heading turns by 21 to 40
      // degrees and the speed is kept.
      if (car.lecistrona) {
        ++spins;
        EXPECT_TRUE(lecileci);
        EXPECT_TRUE(slow_motion_muted);
        EXPECT_GE(car.rotate, 450 - 40.0f);
        EXPECT_LE(car.rotate, 450 - 21.0f);
        EXPECT_EQ(camera, CAMERA_LOW);
        EXPECT_EQ(defpersp, 40);
        EXPECT_NEAR(car.speed, c.speed, 1e-7);
      }
    }
    EXPECT_EQ(spins > 0, c.may_spin) << c.what << ": " << spins;
  }
}

// The loss is 4 x 0.02 x 50 = 4, which would take satisfaction from 1 to -3. That fails the run,
// and the value is then held at 0.
TEST(Collision, SatisfactionBelowZeroFailsTheRunAndAtZeroSendsTheBusBackToItsSpot) {
  CrashWorld();
  rampages = true;
  rampage.czego = kRouteRun;
  trudn = 4;
  car.speed = -0.02f;
  car.zadow = 1;
  Board(5);
  ktoratrasa = 0;
  ktorybusstop = 2;
  scores = 600;
  Po_kolizji(false);
  EXPECT_FALSE(rampages);
  EXPECT_EQ(car.zadow, 0.0f);
  EXPECT_EQ(camera, CAMERA_LOW);
  EXPECT_EQ(innakamera, 100.0f);
  EXPECT_EQ(kroniki, 300.0f);
  EXPECT_EQ(scores, 0);  // 600 - 500 - the collision's 100 is not below 0
  EXPECT_EQ(TakenSeats(), 0);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(target.x, 4.0f);

  // Standing still costs no satisfaction, so it stays at exactly 0. This is the other branch: the
  // rampage goes on and the bus is returned whole to its depot spot, with satisfaction back at 50.
  for (int model : {2, 8}) {
    CrashWorld();
    rampages = true;
    rampage.czego = kRouteRun;
    car.speed = 0;
    car.zadow = 0;
    car.model = model;
    ktorybusstop = 2;
    Po_kolizji(false);
    EXPECT_TRUE(rampages) << model;
    EXPECT_EQ(car.damage, 100.0f);
    EXPECT_TRUE(car.mamigac);
    EXPECT_EQ(car.miga, 700.0f);
    EXPECT_EQ(car.zadow, 50.0f);
    EXPECT_EQ(car.x, qcx[model < 6 ? model : 5]) << model;  // a saved run's model past 5 takes spot 5
    EXPECT_EQ(car.rotate, 90.0f);
    EXPECT_EQ(celownikx, car.x);
    EXPECT_EQ(ktorybusstop, 0);
    EXPECT_GT(iluzbirow, 0);  // the route restart re-seeds the waiting passengers
  }
}

// The two police cars stand 4.9 and 5.1 from the bus, one on each side of the limit. The others
// are close enough but must be left alone, one for being of another kind and one because its slot
// is no longer in use.
TEST(Collision, PoliceCarsWithinFiveStartHunting) {
  CrashWorld();
  const int near_police = town_test::AddCar(10, 14.9f, 0, 12);
  const int far_police = town_test::AddCar(10, 15.1f, 0, 12);
  const int near_car = town_test::AddCar(10, 11, 0, 3);
  const int gone_police = town_test::AddCar(10, 11, 0, 12);
  cars[gone_police].jest = false;
  Po_kolizji(false);
  EXPECT_TRUE(cars[near_police].wqrzony);
  EXPECT_TRUE(cars[near_police].bron);
  EXPECT_FALSE(cars[far_police].wqrzony);
  EXPECT_FALSE(cars[near_car].wqrzony);
  EXPECT_FALSE(cars[gone_police].wqrzony);
}

// The blast's fixture: a building of size 3 at (10, 10) (centre 11, 11), trees, lamps, passengers and cars.
struct BlastTown {
  // Index of the building in domek, which the tests use to read it or to make it indestructible.
  int building;
  // The world is cleared first, since clearing it after the grid and the building were set would
  // undo them. Creating a new BlastTown is thus also the reset between cases.
  BlastTown() {
    CrashWorld();
    std::vector<std::string> rows(20, std::string(20, '0'));
    town_test::SetGrid(rows);
    building = town_test::AddBuilding(10, 10, 3, 1);
  }
};

TEST(Blast, BuildingsCollapseWhenTheirCentreLiesCloserThan518) {
  const struct {
    float x;
    bool collapses;
  } cases[] = {{11 + 5.17f, true}, {11 + 5.19f, false}, {11 - 5.17f, true}};
  for (const auto& c : cases) {
    BlastTown t;
    rampage.czego = 2;
    totalexplode(c.x, 11);
    EXPECT_EQ(domek[t.building].zawala, c.collapses) << c.x;
    EXPECT_EQ(stats.buildings, c.collapses ? 1 : 0);
    EXPECT_EQ(gsts.buildings, c.collapses ? 1 : 0);
    EXPECT_EQ(rampage.ilemamy, c.collapses ? 1 : 0);
    EXPECT_EQ(expjest, c.collapses ? 100.0f : 0.0f);
  }
  // The blast sits on the centre of the first building, so only its destr flag can spare it. A
  // building that has already collapsed must not start again or be counted twice.
  BlastTown t;
  domek[t.building].destr = false;
  const int collapsed = town_test::AddBuilding(12, 10, 1, 1);
  domek[collapsed].zawalony = true;
  const int off_square = town_test::AddBuilding(25, 10, 1, 1);
  totalexplode(11, 11);
  EXPECT_FALSE(domek[t.building].zawala);
  EXPECT_FALSE(domek[collapsed].zawala);
  EXPECT_FALSE(domek[off_square].zawala);
  EXPECT_EQ(stats.buildings, 0);
}

// Cells are visited by rising x and, within one x, by rising z. The buildings are created in
// another order, (9, 12), (8, 14), (8, 13), so a walk by building index would put z = 12 into slot
// 0 and fail.
TEST(Blast, BuildingsAreVisitedInCellOrder) {
  BlastTown t;
  // The fixture's own building is kept standing, so that it does not take one of the effect slots
  // checked below.
  domek[t.building].destr = false;
  const int later = town_test::AddBuilding(9, 12, 1, 1);
  const int earlier = town_test::AddBuilding(8, 14, 1, 1);
  const int first = town_test::AddBuilding(8, 13, 1, 1);
  rampage.czego = 2;
  totalexplode(9, 12);
  EXPECT_TRUE(domek[later].zawala && domek[earlier].zawala && domek[first].zawala);
  // Each collapse puts a big explosion into the first free effect slot: (8, 13), (8, 14), (9, 12) in turn.
  EXPECT_EQ(flats[0].z, 13.0f);
  EXPECT_EQ(flats[1].z, 14.0f);
  EXPECT_EQ(flats[2].z, 12.0f);
}

// One blast takes 155 energy. A tree with 200 keeps 45 and stands; the default 100 is used up and
// the tree falls. Without the second layer the tree is not touched at all and still has 100. A
// lamp falls even with 500. The fall angle is the heading less narecznym plus 90, here 535.
TEST(Blast, TreesNeedTheSecondLayerAndTheirEnergyLampsFallAtAnyEnergy) {
  BlastTown t;
  domek[t.building].destr = false;
  pole[12][10] = pola{1, false, 0};
  pole2[12][10] = 1;
  town_test::PlantTree(12, 10);
  pole[13][10] = pola{1, false, 0};
  pole2[13][10] = 0;
  town_test::PlantTree(13, 10);  // a tree on a block without the second layer
  pole[11][10] = pola{1, false, 0};
  pole2[11][10] = 1;  // a block without a tree
  pole[12][12] = pola{1, false, 0};
  pole2[12][12] = 1;
  town_test::PlantTree(12, 12);
  ziel[12][12].energy = 200;  // survives one blast
  const int strong_lamp = town_test::AddLamp(13, 13);
  lamp[strong_lamp].energy = 500;
  const int far_lamp = town_test::AddLamp(19, 19);
  const int fallen_lamp = town_test::AddLamp(12, 12);
  lamp[fallen_lamp].spadlo = true;
  rampage.czego = 0;
  car.rotate = 450;
  narecznym = 5;
  totalexplode(10, 10);
  EXPECT_EQ(ziel[12][10].spada, 90.0f);
  EXPECT_EQ(ziel[12][10].kat, 450 - 5 + 90.0f);
  EXPECT_EQ(ziel[13][10].spada, 0.0f);
  EXPECT_EQ(ziel[13][10].energy, 100.0f);
  EXPECT_EQ(ziel[12][12].spada, 0.0f);
  EXPECT_EQ(ziel[12][12].energy, 45.0f);
  EXPECT_EQ(stats.trees, 1);
  EXPECT_EQ(gsts.trees, 1);
  EXPECT_EQ(rampage.ilemamy, 1);
  EXPECT_EQ(lamp[strong_lamp].spada, 90.0f);
  EXPECT_EQ(lamp[far_lamp].spada, 0.0f);
  EXPECT_EQ(lamp[fallen_lamp].spada, 0.0f);
  EXPECT_EQ(stats.lamps, 1);
}

TEST(Blast, PassengersAreThrownOnlyDuringARouteRun) {
  for (bool run : {false, true}) {
    BlastTown t;
    prisoner[0] = zbir{};
    prisoner[0].x = 11;
    prisoner[0].z = 11;
    prisoner[0].jest = true;
    prisoner[1] = prisoner[0];
    // This copy must be skipped. Each thrown passenger costs 100, so the score ends at -50 with
    // one thrown and would be -150 if the flying one were charged again.
    prisoner[1].leci = true;  // already flying
    iluzbirow = 2;
    rampages = run;
    rampage.czego = kRouteRun;
    scores = 50;
    totalexplode(10, 10);
    EXPECT_EQ(prisoner[0].leci, run);
    EXPECT_EQ(prisoner[0].lecistrzal, run);
    EXPECT_EQ(prisoner[0].typ, run ? 2 : 0);
    EXPECT_EQ(scores, run ? -50 : 50);  // the blast may take the score below 0
  }
}

// The blast reads cars through the first ilememaut entries of memaut, so a car 1 away that is not
// listed keeps its energy. A listed car drops from 100 to 100 - 155 = -55. Cars in a bounce are
// passed over, and 5.16 is already out of range. Two cars are wrecked but only the armed one pays,
// hence 10 points.
TEST(Blast, OnlyCarsOfTheNearListAreWreckedAndArmedOnesPayTen) {
  BlastTown t;
  const int listed = town_test::AddCar(10, 11, 0, 3);
  const int unlisted = town_test::AddCar(11, 10, 0, 3);
  const int armed = town_test::AddCar(9, 10, 0, 12);
  cars[armed].bron = true;
  const int bouncing = town_test::AddCar(10, 9, 0, 3);
  cars[bouncing].podskok = 1;
  const int beyond = town_test::AddCar(15.16f, 10, 0, 3);
  memaut[0] = listed;
  memaut[1] = armed;
  memaut[2] = bouncing;
  memaut[3] = beyond;
  memaut[4] = CARS_CAP + 3;  // a stale entry is skipped
  ilememaut = 5;
  rampage.czego = 1;
  scores = 0;
  totalexplode(10, 10);
  EXPECT_TRUE(cars[listed].koniec);
  EXPECT_EQ(cars[listed].leci, 0.01f);
  EXPECT_EQ(cars[listed].energy, -55.0f);
  EXPECT_EQ(cars[listed].czasenergii, 100.0f);
  EXPECT_FALSE(cars[unlisted].koniec);
  EXPECT_EQ(cars[unlisted].energy, 100.0f);
  EXPECT_TRUE(cars[armed].koniec);
  EXPECT_FALSE(cars[bouncing].koniec);
  EXPECT_FALSE(cars[beyond].koniec);
  EXPECT_EQ(stats.cars, 2);
  EXPECT_EQ(gsts.cars, 2);
  EXPECT_EQ(rampage.ilemamy, 2);
  EXPECT_EQ(scores, 10);
  EXPECT_EQ(scor, 6);
}

// The fine of 500 stops the score at 0 when only 300 is there. Failing another kind of rampage
// empties the seats but leaves the stop where it was.
TEST(SharedOutcomes, RampageFailureAndRouteRestart) {
  CrashWorld();
  FailRampage();  // no rampage: nothing happens
  EXPECT_EQ(kroniki, 0.0f);
  rampages = true;
  rampage.czego = 0;
  scores = 300;
  ktorybusstop = 2;
  Board(4);
  FailRampage();
  EXPECT_FALSE(rampages);
  EXPECT_EQ(scores, 0);
  EXPECT_EQ(kroniki, 300.0f);
  EXPECT_FALSE(rampage_result.success);
  EXPECT_EQ(ktorybusstop, 2);
  EXPECT_EQ(TakenSeats(), 0);

  CrashWorld();
  rampages = true;
  rampage.czego = kRouteRun;
  ktoratrasa = 1;
  ktorybusstop = 2;
  znajdka[1].zebrana = true;
  car.ladownosc = 10;
  // The capacity is only 10, yet seats 0 to 118 are emptied and seat 119 stays taken: clearing
  // reaches past the current capacity, so passengers left from a larger bus do not remain in those
  // seats.
  for (int s = 0; s < 130; ++s) car.zaladowano[s] = true;
  FailRampage();
  EXPECT_FALSE(car.zaladowano[118]);
  EXPECT_TRUE(car.zaladowano[119]);
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_FALSE(znajdka[1].zebrana);
  EXPECT_EQ(target.x, 7.0f);
  EXPECT_GT(iluzbirow, 0);

  // Regression: with every route done (ktoratrasa == iletras) the restart read the route past the last one.
  CrashWorld();
  iletras = TRASA_CAP;
  ktoratrasa = TRASA_CAP;
  ktorybusstop = 5;
  // Marker value: it survives only if no route's first stop was copied into the target. The stop
  // index still has to return to 0.
  target.x = -3;
  znajdka[TRASA_CAP].zebrana = true;
  RestartRoute();
  EXPECT_EQ(ktorybusstop, 0);
  EXPECT_EQ(target.x, -3.0f);
  EXPECT_TRUE(znajdka[TRASA_CAP].zebrana);

  CrashWorld();
  // Both the count and the clearing must stop at SEAT_CAP, or they would run 40 entries past the
  // seat array.
  car.ladownosc = SEAT_CAP + 40;  // capacity past the seats of the record
  for (bool& s : car.zaladowano) s = true;
  EXPECT_EQ(TakenSeats(), SEAT_CAP);
  EmptySeats();
  EXPECT_EQ(TakenSeats(), 0);
}

}  // namespace
