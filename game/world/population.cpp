// Town population: everything the level files do not place, drawn at random with rand() and bounded draws.
#include "game/world/population.h"

#include <cmath>
#include <cstdlib>

#include "game/present/shared.h"
#include "game/world/collision.h"
#include "game/world/level.h"
#include "game/world/main.h"

namespace {

// Counts the draws of one placement; refuses once the limit is passed.
class Draws {
 public:
  explicit Draws(long limit) : left_(limit) {}
  bool next() { return left_-- > 0; }

 private:
  long left_;
};

// A coordinate drawn as rand() % span + lo.
int draw(int span, int lo) { return std::rand() % span + lo; }

// True when `near` holds for any stop of any route.
template <typename Near>
bool any_stop(Near near) {
  for (int t = 0; t < iletras; ++t)
    for (int s = 0; s < nailebusstop[t]; ++s)
      if (near(trasa[t].bstop[s])) return true;
  return false;
}

// A stop closer than r to the point (x, z).
bool near_stop_radius(float x, float z, float r) {
  return any_stop([=](const przystanek& st) {
    return PointCollisionRadius2d(static_cast<float>(st.x), static_cast<float>(st.z), x, z, r);
  });
}

// A stop less than `half` from (x, z) along both axes.
bool near_stop_box(float x, float z, float half) {
  return any_stop([=](const przystanek& st) { return std::fabs(st.x - x) < half && std::fabs(st.z - z) < half; });
}

bool add_bush(int x, int z, int side) {
  if (bushes >= BUSH_CAP) return RefuseLevel("town %d needs more than %d bushes", map, BUSH_CAP);
  bush[bushes] = {static_cast<float>(x), static_cast<float>(z), side};
  ++bushes;
  return true;
}

// A bush on the block beside road cell (x, z) in direction (dx, dz) when the block is deep, on the second
// layer and has a tree within three cells.
bool bush_side(int x, int z, int dx, int dz, int side) {
  const int x1 = x + dx, z1 = z + dz;
  if (!IsBlock(x1, z1) || !IsBlock(x + 2 * dx, z + 2 * dz) || pole2[x1][z1] != 1) return true;
  if (!(IsTree(x1, z1) || IsTree(x + 2 * dx, z + 2 * dz) || IsTree(x + 3 * dx, z + 3 * dz))) return true;
  return add_bush(x1, z1, side);
}

bool add_lamp(float x, float z, float tkat, float slights, int strona) {
  if (ilelatarni >= LAMP_CAP)
    return RefuseLevel("town %d needs more than %d street lamps and signal posts", map, LAMP_CAP);
  latar& l = lamp[ilelatarni];
  l.x = x;
  l.z = z;
  l.tkat = tkat;
  l.spadlo = false;
  l.spada = 0;
  l.energy = 100;
  l.slights = slights;
  l.strona = strona;
  ++ilelatarni;
  return true;
}

bool lights_around(int x, int z) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dz = -1; dz <= 1; ++dz)
      if ((dx || dz) && HasLights(x + dx, z + dz)) return true;
  return false;
}

// Draws a straight road place for car i clear of cars 0..others-1 (skipping i). False when the draws run out.
bool find_car_place(int i, int others, long limit, float& px, float& pz, float& heading) {
  if (MAXPOLE <= 6) return false;
  Draws draws(limit);
  while (draws.next()) {
    const int x = draw(MAXPOLE - 6, 2), z = draw(MAXPOLE - 6, 2);
    if (!IsRoad(x, z)) continue;
    float cx = static_cast<float>(x), cz = static_cast<float>(z), h = 0;
    if (IsRoad(x - 1, z) && IsRoad(x + 1, z) && !IsRoad(x, z + 1) && !IsRoad(x, z - 1)) {
      if (std::rand() % 2) {
        h = 270;
        cz += 0.32f;
      } else {
        h = 90;
        cz -= 0.32f;
      }
    } else if (IsRoad(x, z - 1) && IsRoad(x, z + 1) && !IsRoad(x + 1, z) && !IsRoad(x - 1, z)) {
      if (std::rand() % 2) {
        h = 0;
        cx += 0.32f;
      } else {
        h = 180;
        cx -= 0.32f;
      }
    } else {
      continue;
    }
    bool clear = true;
    for (int j = 0; j < others && clear; ++j)
      if (j != i && std::fabs(cars[j].x - cx) < 0.5f && std::fabs(cars[j].z - cz) < 0.5f) clear = false;
    if (!clear) continue;
    px = cx;
    pz = cz;
    heading = h;
    return true;
  }
  return false;
}

// The new kind and fresh state of a car just placed.
void start_car(carop& c, float x, float z, float heading) {
  c.x = x;
  c.z = z;
  c.rotate = heading;
  c.y = 0.01f;
  c.rodzaj = std::rand() % 19;
  c.stanie = false;
  c.zakret = false;
  c.rozmiarx = CAR_HALF_WIDTH;
  c.rozmiarz = CarHalfLength(c.rodzaj);
  c.stoiczeka = 0;
  const int k = c.rodzaj;
  c.bron = k == 0 || k == 1 || k == 2 || k == 3 || k == 6 || k == 9;
  c.wqrzony = false;
  c.stanieglin = false;
  c.katbroni = 0;
  c.energy = 100;
  c.koniec = false;
  c.czasenergii = 0;
  c.jest = true;
  c.animexplode = false;
  c.leci = 0;
  c.podskok = 0;
}

// The kind of an ordinary pick-up, drawn in its fixed order.
int draw_pickup_kind() {
  int kind = std::rand() % 8;
  if (kind == 3 && std::rand() % 2 == 0) kind = 18;
  if (kind == 4 && std::rand() % 2 == 0) kind = 19;
  static const int kRare[6] = {10, 11, 12, 16, 17, 20};
  for (int rare : kRare)
    if (std::rand() % 15 == 0) kind = rare;
  if (std::rand() % 8 == 0) kind = 13;
  return kind;
}

}  // namespace

float CarHalfLength(int kind) {
  switch (kind) {
    case 0:
    case 5:
    case 9:
    case 12:
      return 0.17f;
    case 10:
    case 11:
    case 13:
    case 15:
      return 0.26f;
    case 18:
      return 0.32f;
    default:
      return 0.205f;
  }
}

bool place_bushes() {
  bushes = 0;
  for (int z = 3; z <= MAXPOLE - 4; ++z)
    for (int x = 3; x <= MAXPOLE - 4; ++x) {
      if (near_stop_radius(static_cast<float>(x), static_cast<float>(z), 2.0f) || !IsRoad(x, z)) continue;
      if (!bush_side(x, z, 1, 0, 2) || !bush_side(x, z, 0, 1, 1) || !bush_side(x, z, -1, 0, 0) ||
          !bush_side(x, z, 0, -1, 3))
        return false;
    }
  return true;
}

void odnowienie_pasazerow() {
  int k = 0;
  for (int r = 0; r < iletras && k < PRISONER_CAP; ++r)
    for (int s = 0; s < nailebusstop[r] && k < PRISONER_CAP; ++s) {
      const przystanek& st = trasa[r].bstop[s];
      int n = std::rand() % 11 + 1;
      if (n > PRISONER_CAP - k) n = PRISONER_CAP - k;  // the pool is full: the last stops get fewer figures or none
      for (int j = 0; j < n; ++j) {
        zbir& p = prisoner[k + j];
        p.x = st.x + 1 + 0.005f * (std::rand() % 150 - 300);
        p.z = st.z + 1 + 0.005f * (std::rand() % 150 - 300);
        p.kat = static_cast<float>(std::rand() % 360);
        p.typ = 0;
        p.jest = true;
        p.leci = false;
        p.lecistrzal = false;
        p.iley = 0.08f;
        p.jakijest = std::rand() % 3;
        static const int kRide[3] = {1, 3, 5};
        p.ilep = kRide[std::rand() % 3];
      }
      k += n;
    }
  iluzbirow = k;
}

void place_route_markers() {
  for (int r = 0; r < iletras; ++r) {
    found& f = znajdka[r];
    const przystanek& start = trasa[r].bstop[0];
    f.rodzaj = 14;
    f.x = static_cast<float>(start.poczx);
    f.z = static_cast<float>(start.poczz);
    f.y = 0.55f;
    f.zebrana = false;
    f.pokaz = 0;  // shown at once: a marker touched before this level start keeps no hiding time
    ziel[start.poczx][start.poczz].typ = 0;
  }
}

bool place_pickups() {
  for (int i = iletras; i < ZNAJDKI; ++i) {
    found& f = znajdka[i];
    Draws draws(POPULATION_DRAW_LIMIT);
    for (;;) {
      if (!draws.next()) return RefuseLevel("town %d has no room for pick-up %d of %d", map, i + 1, ZNAJDKI);
      const int x = draw(MAXPOLE - 4, 2), z = draw(MAXPOLE - 4, 2);
      bool crowded = false;
      for (int j = 0; j < i && !crowded; ++j)
        crowded = std::fabs(x - znajdka[j].x) < 1.5f && std::fabs(z - znajdka[j].z) < 1.5f;
      if (crowded || pole2[x][z] == 0 || IsTree(x, z) ||
          near_stop_box(static_cast<float>(x), static_cast<float>(z), 0.7f))
        continue;
      f.y = 0.55f;
      f.zebrana = false;
      f.pokaz = 0;
      f.rodzaj = draw_pickup_kind();
      if (f.rodzaj > 9 && !IsBlock(x, z)) continue;
      f.x = static_cast<float>(x);
      f.z = static_cast<float>(z);
      break;
    }
  }
  return true;
}

bool place_secrets() {
  if (ZNAJDKI < 1) return RefuseLevel("town %d has no pick-ups for its secrets", map);
  for (int n = 0; n < 5; ++n) {
    Draws draws(POPULATION_DRAW_LIMIT);
    int i = 0;
    do {
      if (!draws.next())
        return RefuseLevel("town %d has no pick-up for a secret besides its %d route markers", map, iletras);
      i = std::rand() % ZNAJDKI;
    } while (znajdka[i].rodzaj == 14);
    znajdka[i].rodzaj = 15;
  }
  return true;
}

void place_spray() {
  for (particle& p : part) {
    p.ile = (std::rand() % 20) * 0.001f + 0.01f;
    p.wznoszenie = false;
    p.x = p.defx = 212.55f;
    p.z = p.defz = 220.4f;
    p.y = 0;
    p.kat = static_cast<float>(std::rand() % 360);
    p.idzie = (std::rand() % 30) * 0.001f + 0.001f;
    p.rozmiar = (std::rand() % 60) * 0.0005f + 0.005f;
  }
}

bool place_leaves() {
  for (env& e : lisc) {
    Draws draws(POPULATION_DRAW_LIMIT);
    int x = 0, z = 0;
    do {
      if (!draws.next()) return RefuseLevel("town %d has no second-layer cell for its leaves", map);
      x = draw(MAXPOLE - 2, 1);
      z = draw(MAXPOLE - 2, 1);
    } while (pole2[x][z] == 0);
    e.x = x - 0.5f + (std::rand() % 100) * 0.01f;
    e.z = z - 0.5f + (std::rand() % 100) * 0.01f;
    e.jaki = std::rand() % 4;
    e.rot = static_cast<float>(std::rand() % 360);
  }
  return true;
}

void clear_snow() {
  for (snowflakes& s : snow) s.jest = false;
}

bool place_litter() {
  for (int i = 0; i < TRASH_CAP; ++i) {
    Draws draws(POPULATION_DRAW_LIMIT);
    for (;;) {
      if (!draws.next()) return RefuseLevel("town %d has no roadside cell for litter %d of %d", map, i + 1, TRASH_CAP);
      const int x = draw(MAXPOLE - 2, 1), z = draw(MAXPOLE - 2, 1);
      if (pole2[x][z] != 0) continue;
      float dx = 0, dz = 0;
      if (IsRoad(x + 1, z)) dx = 0.36f;
      if (IsRoad(x - 1, z)) dx = -0.36f;
      if (IsRoad(x, z - 1)) dz = -0.36f;
      if (IsRoad(x, z + 1)) dz = 0.36f;
      const bool road_beside = IsRoad(x + 1, z) || IsRoad(x - 1, z) || IsRoad(x, z - 1) || IsRoad(x, z + 1);
      const bool layer_all_round =
          pole2[x + 1][z] == 1 && pole2[x - 1][z] == 1 && pole2[x][z - 1] == 1 && pole2[x][z + 1] == 1;
      if (!road_beside || layer_all_round) continue;
      const float px = x + dx, pz = z + dz;
      bool crowded = false;
      for (int j = 0; j < i && !crowded; ++j) crowded = PointCollisionRadius2d(px, pz, trash[j].x, trash[j].z, 0.1f);
      if (crowded) continue;
      trash[i].x = px;
      trash[i].z = pz;
      trash[i].jest = true;
      trash[i].typ = std::rand() % 4;
      break;
    }
  }
  return true;
}

bool place_oil() {
  for (int i = 0; i < OIL_CAP; ++i) {
    Draws draws(POPULATION_DRAW_LIMIT);
    for (;;) {
      if (!draws.next()) return RefuseLevel("town %d has fewer than %d road cells for its oil", map, OIL_CAP);
      const int x = draw(MAXPOLE - 2, 1), z = draw(MAXPOLE - 2, 1);
      if (!IsRoad(x, z)) continue;
      bool taken = false;
      for (int j = 0; j < i && !taken; ++j) taken = oil[j].x == x && oil[j].z == z;
      if (taken) continue;
      oil[i].x = static_cast<float>(x);
      oil[i].z = static_cast<float>(z);
      break;
    }
    oil[i].size = (std::rand() % 100) * 0.002f + 0.2f;
    oil[i].kat = std::rand() % 360;
  }
  return true;
}

bool place_lamps() {
  ilelatarni = 0;
  for (int x = 0; x < MAXPOLE; ++x)
    for (int z = 0; z < MAXPOLE; ++z) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      if (IsBlock(x, z) && !lights_around(x, z)) {
        bool ok = true;
        if (!IsBlock(x + 1, z) && !IsBlock(x, z + 1) && !IsBlock(x + 1, z + 1))
          ok = add_lamp(fx + 0.45f, fz + 0.45f, 135, 0, 0);
        else if (!IsBlock(x - 1, z) && !IsBlock(x, z + 1) && !IsBlock(x - 1, z + 1))
          ok = add_lamp(fx - 0.45f, fz + 0.45f, 45, 0, 0);
        else if (!IsBlock(x - 1, z) && !IsBlock(x, z - 1) && !IsBlock(x - 1, z - 1))
          ok = add_lamp(fx - 0.45f, fz - 0.45f, 315, 0, 0);
        else if (!IsBlock(x + 1, z) && !IsBlock(x, z - 1) && !IsBlock(x + 1, z - 1))
          ok = add_lamp(fx + 0.45f, fz - 0.45f, 225, 0, 0);
        if (!ok) return false;
      }
      if (HasLights(x, z) && !IsBlock(x + 1, z) && !IsBlock(x - 1, z) && !IsBlock(x, z + 1) && !IsBlock(x, z - 1)) {
        if (!add_lamp(fx + 0.55f, fz + 0.55f, 180, 1, 1) || !add_lamp(fx - 0.55f, fz + 0.55f, 90, 1, 2) ||
            !add_lamp(fx - 0.55f, fz - 0.55f, 0, 1, 3) || !add_lamp(fx + 0.55f, fz - 0.55f, 270, 1, 4))
          return false;
      }
    }
  return true;
}

bool place_traffic() {
  for (int i = 0; i < ILEAUT; ++i) {
    float x = 0, z = 0, heading = 0;
    if (!find_car_place(i, i, POPULATION_DRAW_LIMIT, x, z, heading))
      return RefuseLevel("town %d has no straight road left for traffic car %d of %d", map, i + 1, ILEAUT);
    start_car(cars[i], x, z, heading);
    cars[i].kolbud = 0;
  }
  return true;
}

bool BusStartOfTown(int town, float* spots_x, float* spots_z, float* heading) {
  struct Start {
    float x, z, heading, dx, dz;
  };
  static const Start kStarts[5] = {
      {52.2f, 12.6f, 450, 0, 0.59f},  {13.9f, 37.0f, 360, -0.59f, 0}, {19.2f, 36.1f, 360, -0.59f, 0},
      {22.9f, 24.4f, 360, -0.59f, 0}, {2.9f, 47.7f, 270, 0, -0.59f},
  };
  if (town < 1 || town > 5) return false;
  const Start& s = kStarts[town - 1];
  for (int k = 0; k < DEPOT_SPOTS; ++k) {
    spots_x[k] = s.x + s.dx * k;
    spots_z[k] = s.z + s.dz * k;
  }
  *heading = s.heading;
  return true;
}

void set_bus_start() {
  float heading = 0;
  if (!BusStartOfTown(map, qcx, qcz, &heading)) return;
  car.defx = qcx[0];
  car.defz = qcz[0];
  car.speed = 0;
  car.y = 0.01f;
  car.model = 0;
  car.rotate = car.katnacz = heading;
  defrot = obrazrot = heading;
  car.mission = true;
  car.ladownosc = 80;
  for (int seat = 0; seat < 90; ++seat) {
    car.zaladowano[seat] = false;
    car.ilejedzie[seat] = 0;
  }
}

void reset_camera_and_goal() {
  kameray = -0.5f;
  lookupdown = 90;
  skretdolkamera = 90;
  kamerayzmiana = 90;
  target.jest = true;
  target.rozmiar = 0.3f;
  target.strona = true;
  iluzbirowzebrano = 0;
  splashscreen = 0;
}

bool PopulateTown() {
  if (MAXPOLE < LEVEL_MIN_SIDE || MAXPOLE > GRID_CAP)
    return RefuseLevel("town %d: side %d is outside %d..%d", map, MAXPOLE, LEVEL_MIN_SIDE, GRID_CAP);
  if (!place_bushes()) return false;
  odnowienie_pasazerow();
  place_route_markers();
  if (!place_pickups() || !place_secrets()) return false;
  place_spray();
  if (!place_leaves()) return false;
  clear_snow();
  if (!place_litter() || !place_oil() || !place_lamps() || !place_traffic()) return false;
  czyswiatlapolice = false;
  set_bus_start();
  reset_camera_and_goal();
  return true;
}

bool resetuj_auto(int i) {
  if (i < 0 || i >= ILEAUT || i >= CARS_CAP) return false;
  float x = 0, z = 0, heading = 0;
  if (!find_car_place(i, ILEAUT, RESPAWN_DRAW_LIMIT, x, z, heading)) return false;
  start_car(cars[i], x, z, heading);
  return true;
}

void generowanie_znajdek(float x, float z) {
  // A secret once found stays found: moving it back would count it twice.
  const auto qualifies = [](int j) {
    const found& f = znajdka[j];
    return f.rodzaj != 14 && !(f.rodzaj == 15 && f.zebrana) && !PointCollisionRadius2d(f.x, f.z, car.x, car.z, 2.0f);
  };
  const int count = ZNAJDKI < ZNAJDKA_CAP ? ZNAJDKI : ZNAJDKA_CAP;
  int candidates = 0;
  for (int j = 0; j < count; ++j) candidates += qualifies(j);
  if (candidates == 0) return;
  int picked = -1;
  Draws draws(POPULATION_DRAW_LIMIT);
  while (picked < 0 && draws.next()) {
    const int j = std::rand() % count;
    if (qualifies(j)) picked = j;
  }
  if (picked < 0) {  // practically never: take the first that qualifies
    for (int j = 0; j < count && picked < 0; ++j)
      if (qualifies(j)) picked = j;
  }
  found& f = znajdka[picked];
  f.zebrana = false;
  f.pokaz = 0;
  f.x = x;
  f.z = z;
  f.y = 1.05f;
}
