// The bus's collision response, the area blast and the outcomes shared by the in-town modules.
#include "game/town/crash.h"

#include <cmath>
#include <cstdlib>

#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/cameras.h"
#include "game/town/rampage.h"
#include "game/town/weapons.h"
#include "game/world/collision.h"
#include "game/world/controls.h"
#include "game/world/effects.h"
#include "game/world/population.h"
#include "ulo/ulo_sound_openal.h"

// Works out what a bus collision costs and what an area blast destroys, and holds the outcomes
// other in-town modules share. Po_kolizji takes damage, may wreck the bus or spin it out, charges
// a running route, alerts police and takes score. totalexplode passes one point to a routine per
// kind of object, which filters by state and distance and then calls helpers such as BlastBuilding
// or WreckCar. Those helpers set the falling or flying state that keeps the object from being hit
// again, and update statistics, sounds and, for some kinds, the rampage count. The bus, score,
// rampage and sound globals are shared throughout.
bool slow_motion_muted = false;

namespace {

constexpr int kRouteRunSeats = 119;  // a failed route run empties seats 0..118
constexpr int kPoliceCar = 12;       // the traffic car kind of the police
constexpr float kPoliceAlert = 5.0f;
constexpr float kSpinOutSpeed = 0.017f;
constexpr int kCoinCap = 50;
constexpr float kBlastReach = 5.18f, kBlastCarReach = 5.15f, kBlastHit = 155;

// The special view after a crash: camera 0 with 40 degrees (the projection waits while the screen shakes).
void crash_view() {
  camera = CAMERA_LOW;
  if (expjest == 0) RequestPerspective(SPECIAL_VIEW_FOV);
  // Recorded even when the request above is skipped, so the 40 degree view is still known after
  // the shaking.
  defpersp = SPECIAL_VIEW_FOV;
}

// A flight of the bus starts at its heading.
void start_flight() {
  // Flipped at each start, so successive flights alternate sides.
  car.lecistrona = !car.lecistrona;
  car.leci = true;
  car.leciczas = 100;
  // Taken before spin_out turns car.rotate, so lecikat keeps the heading the bus had on impact.
  car.lecikat = car.rotate;
}

// The bus is wrecked: the crash view, the flight with speed 0, the respawn clock, a running rampage failed,
// the seats emptied.
void wreck() {
  // A nonzero dopowrotu also stops Po_kolizji from wrecking the bus a second time while the clock
  // runs.
  dopowrotu = 100;
  renderuj = 5;
  lewymyszy = false;
  crash_view();
  innakamera = 100;
  lecileci = false;
  start_flight();
  car.speed = 0;
  FailRampage();
  // FailRampage returns early without a rampage, so the seats are emptied here for that case too.
  EmptySeats();
}

// A spin-out: a flight that keeps the speed, the heading thrown by -40..-21 degrees, in slow motion.
void spin_out() {
  lecileci = true;
  start_flight();
  car.rotate += static_cast<float>(std::rand() % 20 - 40);
  crash_view();
  StartSlowMotion();
}

// Score and coins of a collision: 50 x trudn lost (not below 0) and 2 % of it thrown as coins, at most 50;
// nothing with a shield. A score already below 0 throws no coin.
void collision_cost() {
  if (car.force != 0) return;
  const std::int64_t loss = 50 * static_cast<std::int64_t>(trudn);
  // The amount really lost is fixed before the score changes, since coins come from it. With trudn
  // 2 the loss is 100: a score of 1000 drops to 900 and throws 2 coins, a score of 60 drops to 0
  // and throws 1.
  const std::int64_t v = scores < loss ? scores : loss;
  if (scores > 0) scores = scores > loss ? scores - loss : 0;
  int n = static_cast<int>(0.02 * static_cast<double>(v));
  if (n > kCoinCap) n = kCoinCap;
  if (n > 0) add_coin(n, car.x, car.z, 0);
}

// Buildings in cell order (x outer, z inner; by index within a cell), counted out per blast.
int cell_first[GRID_CAP * GRID_CAP + 1];
int building_order[DOMEK_CAP];

// Sorts the town's buildings on the square by cell into building_order; returns how many there are.
int buildings_in_cell_order() {
  const int side = MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP;
  const int count = ILBUD < DOMEK_CAP ? ILBUD : DOMEK_CAP;
  for (int& c : cell_first) c = 0;
  auto key = [side](const buda& b) {
    return b.x >= 0 && b.x < side && b.y >= 0 && b.y < side ? b.x * GRID_CAP + b.y : -1;
  };
  for (int i = 0; i < count; ++i)
    if (key(domek[i]) >= 0) ++cell_first[key(domek[i]) + 1];
  for (int k = 1; k <= GRID_CAP * GRID_CAP; ++k) cell_first[k] += cell_first[k - 1];
  // The last entry holds the total. No cell uses it as its own start, so the placing loop below
  // doesn't change it.
  const int placed = cell_first[GRID_CAP * GRID_CAP];
  for (int i = 0; i < count; ++i) {
    const int k = key(domek[i]);
    if (k >= 0) building_order[cell_first[k]++] = i;
  }
  return placed;
}

void blast_buildings(float x, float z) {
  const int n = buildings_in_cell_order();
  for (int k = 0; k < n; ++k) {
    buda& b = domek[building_order[k]];
    if (b.zawala || b.zawalony || !b.destr) continue;
    // Moves from the corner cell to the middle of the footprint: size 3 at cell 10 gives 10 + 1 =
    // 11, size 2 gives 10.5.
    const float half = static_cast<float>(b.rozmiar) * 0.5f - 0.5f;
    const float cx = static_cast<float>(b.x) + half, cz = static_cast<float>(b.y) + half;
    if (PointCollisionRadius2d(cx, cz, x, z, kBlastReach)) BlastBuilding(b, cx, cz);
  }
}

// The cells of the square that lie within reach of v along one axis: first and last, empty when first > last.
void cells_near(float v, int side, int& first, int& last) {
  first = 0;
  last = -1;
  // Written as a negated range so a NaN fails it too, and so that only values near the square are
  // turned into int below.
  if (!(v > -kBlastReach - 1 && v < static_cast<float>(side) + kBlastReach + 1)) return;
  // Rounded outward, so the span can hold cells beyond the reach and the caller must still test
  // the distance. For v = 10 it runs from floor(4.82) = 4 to ceil(15.18) = 16.
  const float low = std::floor(v - kBlastReach), high = std::ceil(v + kBlastReach);
  first = low < 0 ? 0 : static_cast<int>(low);
  last = high > static_cast<float>(side - 1) ? side - 1 : static_cast<int>(high);
}

void blast_trees(float x, float z) {
  const int side = MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP;
  int x0, x1, z0, z1;
  cells_near(x, side, x0, x1);
  cells_near(z, side, z0, z1);
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) {
      ziele& t = ziel[cx][cz];
      // Both grids and the plant itself must be of type 1, and a tree that is falling or down is
      // passed over, so it is counted once.
      if (pole[cx][cz].typ != 1 || pole2[cx][cz] != 1 || t.typ != 1 || t.spadlo || t.spada != 0) continue;
      const float fx = static_cast<float>(cx), fz = static_cast<float>(cz);
      if (!PointCollisionRadius2d(fx, fz, x, z, kBlastReach)) continue;
      t.energy -= kBlastHit;
      add_flats(FLAT_ZAP, 0, fx, fz, 0);
      // A tree with more than 155 energy survives, weakened, and can be felled by a later blast.
      if (t.energy > 0) continue;
      add_flats(FLAT_KRACH, 0, fx, fz, 0);
      FellTree(cx, cz);
    }
}

void blast_lamps(float x, float z) {
  const int count = ilelatarni < LAMP_CAP ? ilelatarni : LAMP_CAP;
  for (int i = 0; i < count; ++i) {
    latar& l = lamp[i];
    if (l.spadlo || l.spada != 0 || !PointCollisionRadius2d(l.x, l.z, x, z, kBlastReach)) continue;
    l.energy -= kBlastHit;
    add_flats(FLAT_ZAP, 0, l.x, l.z, 0);
    add_flats(FLAT_PONG, 0, l.x, l.z, 0);
    // Unlike a tree, a lamp falls whatever energy it has left.
    FellLamp(l);
  }
}

void blast_passengers(float x, float z) {
  if (!RouteRunActive()) return;
  const int count = iluzbirow < PRISONER_CAP ? iluzbirow : PRISONER_CAP;
  for (int i = 0; i < count; ++i) {
    zbir& p = prisoner[i];
    if (!p.jest || p.leci || !PointCollisionRadius2d(p.x, p.z, x, z, kBlastReach)) continue;
    ThrowFigure(p);
  }
}

void blast_cars(float x, float z) {
  const int count = ilememaut < CARS_CAP ? ilememaut : CARS_CAP;
  for (int k = 0; k < count; ++k) {
    // memaut holds indices into cars; an entry outside the array is skipped rather than followed.
    const int i = memaut[k];
    if (i < 0 || i >= CARS_CAP) continue;
    carop& c = cars[i];
    if (!c.jest || c.leci != 0 || c.podskok != 0 || !PointCollisionRadius2d(c.x, c.z, x, z, kBlastCarReach)) continue;
    add_flats(FLAT_ZAP, 0, c.x, c.z, 0);
    c.czasenergii = 100;
    c.energy -= kBlastHit;
    // The car is wrecked whatever energy remains. WreckCar makes leci nonzero, so the filter above
    // rejects the same car afterwards, and it leaves bron as it was for the test below.
    WreckCar(c);
    if (!c.bron) continue;
    scores += 10;
    scor = SCORE_PIC_10;
    add_flats(FLAT_SCORE, 0, c.x, c.z, 0);
  }
}

void empty_seats_below(int n) {
  for (int s = 0; s < n && s < SEAT_CAP; ++s) {
    car.zaladowano[s] = false;
    car.ilejedzie[s] = 0;
  }
}

}  // namespace

void Po_kolizji(bool restore) {
  // Kept from before wreck sets the speed to 0, because the route cost further down still needs
  // it.
  const float s = std::fabs(car.speed);
  skret = 0;
  // No damage while miga runs, with a shield or with cheat. With trudn 2 and speed 0.02 the loss
  // is 150 * 2 * 0.02 = 6.
  if (!(car.miga > 0) && car.force == 0 && !cheat) car.damage -= 150 * static_cast<float>(trudn) * s;
  // The bus is put back before anything else uses its place, so the police check and the thrown
  // coins work from the restored point.
  if (restore) {
    car.x = celownikx = memx;
    car.z = celownikz = memz;
  }
  if (car.damage < 0 && dopowrotu == 0) wreck();
  akcja += 4;
  // One chance in 20, and only going forward, as the signed speed is tested. A bus just wrecked
  // has speed 0 and is flying, so it can't also spin out.
  if (car.speed >= kSpinOutSpeed && !car.leci && std::rand() % 20 == 0 && !car.mamigac && !rampages) spin_out();

  // Counted after wreck, which empties the seats, so a wrecking collision adds no route cost.
  const int taken = TakenSeats();
  if (RouteRunActive()) {
    car.zadow -= 10 * static_cast<float>(trudn) * s * static_cast<float>(taken);
    if (car.zadow < 0) {
      car.zadow = 0;
      crash_view();
      innakamera = 100;
      FailRampage();
    }
  }

  const int count = ILEAUT < CARS_CAP ? ILEAUT : CARS_CAP;
  for (int i = 0; i < count; ++i) {
    carop& c = cars[i];
    // Searches the whole car table, not the near list. A police car within 5 becomes angry and
    // armed, two of the conditions for showing a beacon.
    if (c.rodzaj == kPoliceCar && c.jest && PointCollisionRadius2d(c.x, c.z, car.x, car.z, kPoliceAlert)) {
      c.wqrzony = true;
      c.bron = true;
    }
  }
  // Runs after a possible FailRampage, so the coins and the loss come from what the 500 penalty
  // left.
  collision_cost();

  if (RouteRunActive() && car.zadow <= 0) {
    car.damage = 100;
    car.mamigac = true;
    // While this lasts, the damage line at the top takes nothing from the bus.
    car.miga = 700;
    car.zadow = 50;
    PutBusAtSpot(car.model);
    RestartRoute();
  }
}

void totalexplode(float x, float z) {
  blast_buildings(x, z);
  blast_trees(x, z);
  blast_lamps(x, z);
  blast_passengers(x, z);
  blast_cars(x, z);
}

// All sounds are silenced first and the two slow-motion ones raised after; in the other order the
// loop would mute them as well.
void StartSlowMotion() {
  for (ULO_Sound& m : muzyka) ULO_SetVolume(m, 0);
  ULO_SetVolume(muzyka[SND_SLOW1], glosnosc);
  ULO_SetVolume(muzyka[SND_SLOW2], glosnosc);
  ULO_PlaySound(muzyka[SND_SLOW1]);
  slow_motion_muted = true;
}

// The town music is set after the loop, which would otherwise leave it at full instead of half
// volume.
void EndSlowMotion() {
  for (ULO_Sound& m : muzyka) ULO_SetVolume(m, glosnosc);
  ULO_SetVolume(muzyka[SND_TOWN_MUSIC], glosnosc * 0.5f);
  slow_motion_muted = false;
}

void RouteToFirstStop() {
  // Reset even when the route index is out of range; the target then stays where it was.
  ktorybusstop = 0;
  if (ktoratrasa < 0 || ktoratrasa >= iletras || ktoratrasa >= TRASA_CAP) return;
  if (ktoratrasa < ZNAJDKA_CAP) znajdka[ktoratrasa].zebrana = false;
  target.x = static_cast<float>(trasa[ktoratrasa].bstop[0].x);
  target.z = static_cast<float>(trasa[ktoratrasa].bstop[0].z);
}

void RestartRoute() {
  RouteToFirstStop();
  odnowienie_pasazerow();
}

void FailRampage() {
  // Makes a repeated call harmless: a wreck that has already failed the rampage doesn't cost
  // another 500.
  if (!rampages) return;
  rampages = false;
  // 700 becomes 200, and anything up to 500 becomes 0.
  scores = scores > 500 ? scores - 500 : 0;
  kroniki = 300;
  rampage_result.success = false;
  rampage_result.reward = 0;
  czyswiatlapolice = false;
  ULO_StopSound(muzyka[SND_POLICE]);
  empty_seats_below(SeatsInUse());
  if (rampage.czego == RAMPAGE_ROUTE) {
    // A route run clears seats 0..118 whatever the bus's own capacity, as far as SEAT_CAP allows.
    empty_seats_below(kRouteRunSeats);
    RestartRoute();
  }
}

// There is no check that a rampage is running, so each call pays the reward and it must be called
// once per success.
void RecordRampageSuccess() {
  scores += rampage.score;
  kroniki = 300;
  rampages = false;
  rampage_result.success = true;
  rampage_result.reward = rampage.score;
}

void CrashFlash() {
  if (niemabum == 0) add_flats(FLAT_BUM, car.speed * 33.3f, 0, 0, 0);
}

void BlastBuilding(buda& b, float cx, float cz) {
  b.zawala = true;
  // A nonzero expjest also makes crash_view hold back its projection request.
  expjest = 100;
  ULO_PlaySound(muzyka[SND_BUILDING]);
  add_flats(FLAT_EXPLODE, 0, cx, cz, 0);
  ULO_PlaySound(muzyka[SND_EXPLOSION]);
  add_parts(cx, 0.5f, cz, DEBRIS_BUILDING);
  ++stats.buildings;
  ++gsts.buildings;
  if (rampage.czego == RAMPAGE_BUILDINGS) ++rampage.ilemamy;
}

void WreckCar(carop& c) {
  ++stats.cars;
  ++gsts.cars;
  ULO_PlaySound(muzyka[SND_CAREXP]);
  // Any value other than 0 counts as flying for blast_cars, so this small height is enough to
  // start the flight.
  c.leci = 0.01f;
  c.koniec = true;
  if (c.bron) generowanie_znajdek(c.x, c.z);
  add_parts(c.x, 0.5f, c.z, DEBRIS_CAR);
  if (rampage.czego == RAMPAGE_CARS) ++rampage.ilemamy;
}

void FellTree(int x, int z) {
  if (x < 0 || x >= GRID_CAP || z < 0 || z >= GRID_CAP) return;
  ziele& t = ziel[x][z];
  t.spada = 90;
  // The fall direction follows the bus heading less narecznym: 30 and 10 give 110.
  t.kat = car.rotate - narecznym + 90;
  ++stats.trees;
  ++gsts.trees;
  ULO_PlaySound(muzyka[SND_TREE]);
  if (rampage.czego == RAMPAGE_TREES) ++rampage.ilemamy;
}

// Has no check of its own that the lamp still stands; blast_lamps tests that first, otherwise it
// would be counted twice.
void FellLamp(latar& l) {
  l.spada = 90;
  l.kat = car.rotate - narecznym + 90;
  ++stats.lamps;
  ++gsts.lamps;
  ULO_PlaySound(muzyka[SND_GONG]);
}

// Limits the capacity to 0..SEAT_CAP, so loops over the seat arrays stay inside them.
int SeatsInUse() {
  if (car.ladownosc <= 0) return 0;
  return car.ladownosc < SEAT_CAP ? car.ladownosc : SEAT_CAP;
}

void EmptySeats() { empty_seats_below(SeatsInUse()); }

int TakenSeats() {
  int n = 0;
  const int used = SeatsInUse();
  for (int s = 0; s < used; ++s)
    if (car.zaladowano[s]) ++n;
  return n;
}
