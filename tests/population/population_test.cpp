// Town population: invariants over generated towns, the placement rules, bounded draws, respawn and loot.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/present/shared.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/population.h"
#include "tests/level/town_fixture.h"

using town_fixture::BuildingLine;
using town_fixture::Town;

namespace {

bool Load(const Town& t, const char* name) {
  const std::string root = town_fixture::Write(t, town_fixture::Scratch("population") + name + "/");
  map = 1;
  return ReadLevel(root.c_str(), 1);
}

int CellOf(float v) { return static_cast<int>(std::floor(v + 0.5f + 1e-4f)); }

bool NearStop(float x, float z, float r) {
  for (int t = 0; t < iletras; ++t)
    for (int s = 0; s < nailebusstop[t]; ++s)
      if (std::hypot(trasa[t].bstop[s].x - x, trasa[t].bstop[s].z - z) < r) return true;
  return false;
}

int StopCount() {
  int n = 0;
  for (int t = 0; t < iletras; ++t) n += nailebusstop[t];
  return n;
}

float CarLength(int kind) {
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

// Bushes on deep second-layer blocks facing a road, away from the stops.
void CheckBushes() {
  ASSERT_GE(bushes, 0);
  ASSERT_LE(bushes, BUSH_CAP);
  for (int i = 0; i < bushes; ++i) {
    const int x = static_cast<int>(bush[i].x), z = static_cast<int>(bush[i].z);
    static const int kRoadDx[4] = {1, 0, -1, 0}, kRoadDz[4] = {0, -1, 0, 1};
    ASSERT_GE(bush[i].side, 0);
    ASSERT_LE(bush[i].side, 3);
    const int rx = x + kRoadDx[bush[i].side], rz = z + kRoadDz[bush[i].side];
    EXPECT_TRUE(IsBlock(x, z) && pole2[x][z] == 1 && IsRoad(rx, rz)) << "bush " << i;
    EXPECT_FALSE(NearStop(static_cast<float>(rx), static_cast<float>(rz), 2.0f)) << "bush " << i;
  }
}

// Waiting figures at the stops, within the pool.
void CheckPassengers() {
  const int stops = StopCount();
  EXPECT_GE(iluzbirow, stops < PRISONER_CAP ? stops : PRISONER_CAP);
  EXPECT_LE(iluzbirow, 11 * stops < PRISONER_CAP ? 11 * stops : PRISONER_CAP);
  for (int i = 0; i < iluzbirow; ++i) {
    const zbir& p = prisoner[i];
    bool at_stop = false;
    for (int t = 0; t < iletras && !at_stop; ++t)
      for (int s = 0; s < nailebusstop[t] && !at_stop; ++s) {
        const float dx = p.x - trasa[t].bstop[s].x, dz = p.z - trasa[t].bstop[s].z;
        at_stop = dx >= -0.5001f && dx <= 0.2451f && dz >= -0.5001f && dz <= 0.2451f;
      }
    EXPECT_TRUE(at_stop && p.jest && p.typ == 0 && (p.ilep == 1 || p.ilep == 3 || p.ilep == 5) && p.jakijest >= 0 &&
                p.jakijest <= 2)
        << "passenger " << i;
  }
}

// Route markers first, then pick-ups on free second-layer cells apart from each other, and the secrets.
void CheckPickUps() {
  int secrets = 0;
  for (int i = 0; i < ZNAJDKI; ++i) {
    const found& f = znajdka[i];
    EXPECT_FALSE(f.zebrana) << i;
    if (i < iletras) {
      EXPECT_EQ(f.rodzaj, 14) << "marker " << i;
      EXPECT_EQ(f.x, static_cast<float>(trasa[i].bstop[0].poczx));
      continue;
    }
    EXPECT_NE(f.rodzaj, 14) << i;
    secrets += f.rodzaj == 15;
    const int x = static_cast<int>(f.x), z = static_cast<int>(f.z);
    EXPECT_TRUE(x >= 2 && x <= MAXPOLE - 3 && z >= 2 && z <= MAXPOLE - 3) << i;
    EXPECT_NE(pole2[x][z], 0) << i;
    EXPECT_FALSE(IsTree(x, z)) << i;
    EXPECT_TRUE(f.rodzaj <= 9 || f.rodzaj == 15 || IsBlock(x, z)) << "pick-up " << i << " of kind " << f.rodzaj;
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(std::fabs(f.x - znajdka[j].x) < 1.5f && std::fabs(f.z - znajdka[j].z) < 1.5f) << i << " near " << j;
  }
  EXPECT_GE(secrets, 1);
  EXPECT_LE(secrets, 5);
}

// Leaves, litter beside the roads, oil on distinct road cells and the lamps.
void CheckGround() {
  for (const env& e : lisc) EXPECT_NE(pole2[CellOf(e.x)][CellOf(e.z)], 0);
  for (int i = 0; i < TRASH_CAP; ++i) {
    // The cell is the nearest whole point once the 0.36 step towards the road is taken back.
    bool found_cell = false;
    for (float dx : {0.0f, 0.36f, -0.36f})
      for (float dz : {0.0f, 0.36f, -0.36f}) {
        const float cx = trash[i].x - dx, cz = trash[i].z - dz;
        const int x = static_cast<int>(std::lround(cx)), z = static_cast<int>(std::lround(cz));
        if (std::fabs(cx - x) < 1e-4f && std::fabs(cz - z) < 1e-4f && pole2[x][z] == 0 &&
            (IsRoad(x + 1, z) || IsRoad(x - 1, z) || IsRoad(x, z + 1) || IsRoad(x, z - 1)))
          found_cell = true;
      }
    EXPECT_TRUE(found_cell) << "litter " << i;
    EXPECT_TRUE(trash[i].jest);
    EXPECT_TRUE(trash[i].typ >= 0 && trash[i].typ <= 3);
  }
  for (int i = 0; i < OIL_CAP; ++i) {
    EXPECT_TRUE(IsRoad(static_cast<int>(oil[i].x), static_cast<int>(oil[i].z))) << "oil " << i;
    EXPECT_GE(oil[i].size, 0.2f);
    EXPECT_LE(oil[i].size, 0.3981f);
    for (int j = 0; j < i; ++j) EXPECT_FALSE(oil[i].x == oil[j].x && oil[i].z == oil[j].z);
  }
  ASSERT_LE(ilelatarni, LAMP_CAP);
  for (int i = 0; i < ilelatarni; ++i) {
    const latar& l = lamp[i];
    EXPECT_EQ(l.energy, 100.0f) << "lamp " << i;
    // A street lamp stands 0.45 off the centre of its block towards an open corner, a signal post 0.55
    // off the centre of its signal crossroad.
    const bool post = l.slights != 0;
    const float off = post ? 0.55f : 0.45f;
    bool placed = false;
    for (float dx : {-off, off})
      for (float dz : {-off, off}) {
        const int x = static_cast<int>(std::lround(l.x - dx)), z = static_cast<int>(std::lround(l.z - dz));
        if (std::fabs(l.x - dx - x) >= 1e-4f || std::fabs(l.z - dz - z) >= 1e-4f) continue;
        const int cx = x + (dx > 0 ? 1 : -1), cz = z + (dz > 0 ? 1 : -1);  // the open corner
        placed = placed || (post ? HasLights(x, z) && l.strona >= 1 && l.strona <= 4
                                 : IsBlock(x, z) && !IsBlock(cx, cz) && l.strona == 0);
      }
    EXPECT_TRUE(placed) << (post ? "signal post " : "street lamp ") << i << " at " << l.x << ", " << l.z;
  }
}

// Cars on straight road in their lane, facing along it, apart from each other.
void CheckTraffic() {
  for (int i = 0; i < ILEAUT; ++i) {
    const carop& c = cars[i];
    const int h = static_cast<int>(c.rotate);
    ASSERT_TRUE(h == 0 || h == 90 || h == 180 || h == 270) << "car " << i;
    const bool along_x = h == 90 || h == 270;
    const float lane = along_x ? (h == 270 ? 0.32f : -0.32f) : (h == 0 ? 0.32f : -0.32f);
    const float cx = along_x ? c.x : c.x - lane, cz = along_x ? c.z - lane : c.z;
    const int x = static_cast<int>(std::lround(cx)), z = static_cast<int>(std::lround(cz));
    EXPECT_NEAR(cx, x, 1e-4) << "car " << i << " in its lane";
    EXPECT_NEAR(cz, z, 1e-4) << "car " << i << " in its lane";
    EXPECT_TRUE(IsRoad(x, z)) << "car " << i;
    const bool straight = along_x ? IsRoad(x - 1, z) && IsRoad(x + 1, z) && !IsRoad(x, z - 1) && !IsRoad(x, z + 1)
                                  : IsRoad(x, z - 1) && IsRoad(x, z + 1) && !IsRoad(x - 1, z) && !IsRoad(x + 1, z);
    EXPECT_TRUE(straight) << "car " << i << " faces along its road";
    EXPECT_TRUE(c.jest && !c.wqrzony && !c.koniec && c.energy == 100.0f) << i;
    EXPECT_FLOAT_EQ(c.rozmiarz, CarLength(c.rodzaj));
    const int k = c.rodzaj;
    EXPECT_EQ(c.bron, k == 0 || k == 1 || k == 2 || k == 3 || k == 6 || k == 9) << i;
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(std::fabs(c.x - cars[j].x) < 0.5f && std::fabs(c.z - cars[j].z) < 0.5f)
          << "car " << i << " on car " << j;
  }
}

// Where each kind of thing may stand, and the counts, after PopulateTown.
void CheckTown(const char* what) {
  SCOPED_TRACE(what);
  CheckBushes();
  CheckPassengers();
  CheckPickUps();
  CheckGround();
  CheckTraffic();
  EXPECT_EQ(car.model, 0);
  EXPECT_TRUE(car.mission);
  EXPECT_TRUE(target.jest);
  EXPECT_EQ(splashscreen, 0.0f);
}

Town StandardTown() {
  Town t = Town::Grid(40, 5, 3);
  t.buildings = {BuildingLine(3, 3, 3, 5), BuildingLine(8, 8, 1, 1)};
  return t;
}

TEST(Population, InvariantsOverAGeneratedTownWithSeveralSeeds) {
  ASSERT_TRUE(Load(StandardTown(), "standard")) << LevelError();
  for (unsigned seed : {1u, 7u, 2024u}) {
    cars[3].wqrzony = true;  // a hunting car of the previous town
    srand(seed);
    ASSERT_TRUE(PopulateTown()) << LevelError();
    CheckTown(("seed " + std::to_string(seed)).c_str());
    EXPECT_GT(bushes, 0);
    EXPECT_GT(ilelatarni, 0);
  }
}

TEST(Population, BushesStayAwayFromStopsAndLineDeepBlocks) {
  Town t = Town::Blocks(16);
  for (int z = 0; z < 16; ++z) t.roads[z][8] = '0';  // a road along z at x = 8
  t.trees[5][10] = t.trees[5][6] = '1';              // trees two cells into the blocks on both sides of (8, 5)
  t.routes = {town_fixture::Route{{9, 14}, {{9, 15}}}};
  ASSERT_TRUE(Load(t, "bushes")) << LevelError();
  ASSERT_TRUE(place_bushes());
  ASSERT_EQ(bushes, 2);
  EXPECT_EQ(bush[0].x, 9.0f);
  EXPECT_EQ(bush[0].side, 2);
  EXPECT_EQ(bush[1].x, 7.0f);
  EXPECT_EQ(bush[1].side, 0);
  EXPECT_EQ(bush[0].z, 5.0f);

  t.routes = {town_fixture::Route{{9, 7}, {{9, 7}}}};  // a stop at (8, 6): 1.0 from the road cell (8, 5)
  ASSERT_TRUE(Load(t, "bushes2")) << LevelError();
  ASSERT_TRUE(place_bushes());
  EXPECT_EQ(bushes, 0);
}

TEST(Population, SignalPostsOnlyWhereAllFourSidesAreOpen) {
  Town t = Town::Blocks(12);
  for (int i = 0; i < 12; ++i) {
    t.roads[5][i] = '0';
    t.roads[i][5] = '0';
  }
  t.roads[5][5] = '3';
  ASSERT_TRUE(Load(t, "posts")) << LevelError();
  ASSERT_TRUE(place_lamps());
  int posts = 0;
  for (int i = 0; i < ilelatarni; ++i)
    if (lamp[i].slights != 0) {
      ++posts;
      EXPECT_NEAR(std::fabs(lamp[i].x - 5), 0.55f, 1e-5);
      EXPECT_NEAR(std::fabs(lamp[i].z - 5), 0.55f, 1e-5);
    } else {
      // A street lamp at a corner of a block, never beside the signals.
      const int x = CellOf(lamp[i].x - (lamp[i].x > std::round(lamp[i].x) ? 0.45f : -0.45f));
      EXPECT_TRUE(IsBlock(x, CellOf(lamp[i].z - (lamp[i].z > std::round(lamp[i].z) ? 0.45f : -0.45f))));
    }
  EXPECT_EQ(posts, 4);
  EXPECT_EQ(lamp[ilelatarni - 1].energy, 100.0f);  // the last one placed is counted

  t.roads[6][5] = '1';  // a block on the +z side of the crossroad
  ASSERT_TRUE(Load(t, "posts2")) << LevelError();
  ASSERT_TRUE(place_lamps());
  for (int i = 0; i < ilelatarni; ++i) EXPECT_EQ(lamp[i].slights, 0.0f);
}

// Blocks in the last column of the largest town: the lamp pass looks at no cell past the grid.
TEST(Population, LampPassAtTheEdgeOfTheGrid) {
  Town t = Town::Blocks(70);
  for (int z = 0; z < 70; ++z) t.roads[z][68] = '0';
  ASSERT_TRUE(Load(t, "lampedge")) << LevelError();
  ASSERT_TRUE(place_lamps());
  EXPECT_GT(ilelatarni, 0);
}

// A town of lone blocks needs a lamp on every block: more than the pool holds.
TEST(Population, LampsPastThePoolRefuseTheTown) {
  Town t = Town::Blocks(70);
  for (int z = 0; z < 70; ++z)
    for (int x = 0; x < 70; ++x)
      t.roads[z][x] = x % 2 == 0 && z % 2 == 0 ? '1' : '0';  // lone blocks, each with four corners
  ASSERT_TRUE(Load(t, "checker")) << LevelError();
  EXPECT_FALSE(place_lamps());
  EXPECT_EQ(ilelatarni, LAMP_CAP);
  EXPECT_NE(std::string(LevelError()).find("more than 800"), std::string::npos) << LevelError();
}

// Thirty routes of thirty stops would ask for up to 9900 waiting figures: the pool of 2400 stops them.
TEST(Population, PassengersStopAtThePool) {
  Town t = Town::Blocks(40);
  t.routes.clear();
  for (int r = 0; r < 30; ++r) {
    town_fixture::Route route{{2, r + 2}, {}};
    for (int s = 0; s < 30; ++s) route.stops.push_back({s + 3, r + 3});
    t.routes.push_back(route);
  }
  ASSERT_TRUE(Load(t, "crowd")) << LevelError();
  srand(5);
  odnowienie_pasazerow();
  EXPECT_EQ(iluzbirow, PRISONER_CAP);
}

TEST(Population, NoRoomIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    void (*edit)(Town&);
    bool (*step)();
    const char* message;
  };
  const Case cases[] = {
      {"no second layer for pick-ups", [](Town& t) { t.layer.assign(40, std::string(40, '0')); }, place_pickups,
       "no room for pick-up"},
      {"no second layer for leaves", [](Town& t) { t.layer.assign(40, std::string(40, '0')); }, place_leaves, "leaves"},
      {"no roadside cell for litter", [](Town& t) { t.layer.assign(40, std::string(40, '1')); }, place_litter,
       "litter"},
      {"no road for oil", [](Town& t) { t.roads.assign(40, std::string(40, '1')); }, place_oil, "oil"},
      {"no straight road for traffic",
       [](Town& t) {
         t.roads.assign(40, std::string(40, '1'));
         for (int z = 2; z < 38; z += 2)
           for (int x = 2; x < 38; x += 2) t.roads[z][x] = '0';  // lone road cells: no straight piece
       },
       place_traffic, "traffic car 1 of 80"},
      {"only route markers for the secrets",
       [](Town& t) {
         t.routes.assign(30, town_fixture::Route{{3, 3}, {{4, 4}}});
         t.side_field = "07";
         t.roads.resize(7, std::string(7, '1'));
         for (auto* g : {&t.roads, &t.layer, &t.trees, &t.water}) {
           g->resize(7);
           for (std::string& row : *g) row.resize(7);
         }
       },
       [] {
         place_route_markers();
         return place_secrets();
       },
       "no pick-up for a secret"},
  };
  for (const Case& c : cases) {
    Town t = Town::Grid(40, 5, 2);
    c.edit(t);
    ASSERT_TRUE(Load(t, "noroom")) << c.name << ": " << LevelError();
    srand(3);
    EXPECT_FALSE(c.step()) << c.name;
    EXPECT_NE(std::string(LevelError()).find(c.message), std::string::npos) << c.name << ": " << LevelError();
  }
}

// The smallest side the draws allow works; a smaller one is refused instead of dividing by zero.
TEST(Population, SmallestSide) {
  Town t = Town::Blocks(7);
  for (int i = 0; i < 7; ++i) t.roads[3][i] = '0';
  t.routes = {town_fixture::Route{{2, 4}, {{3, 4}}}};
  ASSERT_TRUE(Load(t, "tiny")) << LevelError();
  srand(1);
  const bool ok = PopulateTown();  // too small for 21 pick-ups 1.5 apart: refused, never a hang
  EXPECT_FALSE(ok);
  EXPECT_NE(std::string(LevelError()).find("no room"), std::string::npos) << LevelError();
  MAXPOLE = 6;
  EXPECT_FALSE(PopulateTown());
  EXPECT_FALSE(resetuj_auto(0));
}

TEST(Population, PickUpKindsAndSecrets) {
  ASSERT_TRUE(Load(StandardTown(), "kinds")) << LevelError();
  int ordinary = 0, thirteen = 0;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    srand(seed);
    ASSERT_TRUE(PopulateTown()) << LevelError();
    for (int i = iletras; i < ZNAJDKI; ++i) {
      const int k = znajdka[i].rodzaj;
      EXPECT_TRUE((k >= 0 && k <= 13) || (k >= 15 && k <= 20)) << k;
      ordinary += k != 15;
      thirteen += k == 13;
    }
  }
  const double share = static_cast<double>(thirteen) / ordinary;
  EXPECT_GT(share, 0.07);  // about one in eight
  EXPECT_LT(share, 0.19);
}

TEST(Population, RespawnKeepsToStraightRoadAndClearOfCars) {
  ASSERT_TRUE(Load(StandardTown(), "respawn")) << LevelError();
  srand(11);
  ASSERT_TRUE(PopulateTown()) << LevelError();
  for (int n = 0; n < 200; ++n) {
    const int i = n % ILEAUT;
    cars[i].wqrzony = true;
    cars[i].koniec = true;
    ASSERT_TRUE(resetuj_auto(i));
    EXPECT_FALSE(cars[i].wqrzony);
    EXPECT_FALSE(cars[i].koniec);
    for (int j = 0; j < ILEAUT; ++j) {
      const bool close = std::fabs(cars[i].x - cars[j].x) < 0.5f && std::fabs(cars[i].z - cars[j].z) < 0.5f;
      ASSERT_FALSE(j != i && close) << "car " << i << " on car " << j;
    }
  }
  CheckTown("after respawns");

  // No straight road left: the car stays as it was.
  for (auto& column : pole)
    for (pola& p : column) p.typ = 1;
  const carop before = cars[0];
  EXPECT_FALSE(resetuj_auto(0));
  EXPECT_EQ(std::memcmp(&before, &cars[0], sizeof before), 0);
  EXPECT_FALSE(resetuj_auto(-1));
  EXPECT_FALSE(resetuj_auto(ILEAUT));
}

TEST(Population, LootNeverMovesMarkersOrPickUpsNearTheBus) {
  ZNAJDKI = 10;
  for (int i = 0; i < 10; ++i) znajdka[i] = found{static_cast<float>(i), 0, 0.55f, i < 3 ? 14 : 1, true, 5};
  car.x = 0;
  car.z = 0;
  srand(2);
  for (int n = 0; n < 50; ++n) {
    generowanie_znajdek(30, 40);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(znajdka[i].x, static_cast<float>(i)) << "marker moved";
    // pick-ups 3 and 4 lie within 2.0 of the bus at (0, 0) unless moved before
  }
  int moved = 0;
  for (int i = 3; i < 10; ++i)
    if (znajdka[i].x == 30 && znajdka[i].z == 40) {
      ++moved;
      EXPECT_FALSE(znajdka[i].zebrana);
      EXPECT_EQ(znajdka[i].pokaz, 0.0f);
      EXPECT_EQ(znajdka[i].y, 1.05f);
      EXPECT_EQ(znajdka[i].rodzaj, 1);
    }
  EXPECT_GE(moved, 1);

  // Nothing qualifies: the call returns and moves nothing.
  for (int i = 0; i < 10; ++i) znajdka[i] = found{0.5f, 0.5f, 0.55f, i < 5 ? 14 : 2, false, 0};
  const found before = znajdka[7];
  generowanie_znajdek(9, 9);
  EXPECT_EQ(znajdka[7].x, before.x);
  ZNAJDKI = 0;
  generowanie_znajdek(9, 9);
}

TEST(Population, BusStartAndDepotOfEachTown) {
  struct Case {
    int town;
    float x, z, heading, dx, dz;
  };
  const Case cases[] = {
      {1, 52.2f, 12.6f, 450, 0, 0.59f},  {2, 13.9f, 37.0f, 360, -0.59f, 0}, {3, 19.2f, 36.1f, 360, -0.59f, 0},
      {4, 22.9f, 24.4f, 360, -0.59f, 0}, {5, 2.9f, 47.7f, 270, 0, -0.59f},
  };
  for (const Case& c : cases) {
    map = c.town;
    car.model = 3;
    car.zaladowano[10] = true;
    set_bus_start();
    EXPECT_FLOAT_EQ(car.defx, c.x) << c.town;
    EXPECT_FLOAT_EQ(car.defz, c.z) << c.town;
    EXPECT_EQ(car.rotate, c.heading);
    EXPECT_EQ(car.katnacz, c.heading);
    EXPECT_EQ(defrot, c.heading);
    EXPECT_EQ(obrazrot, c.heading);
    EXPECT_EQ(car.model, 0);
    EXPECT_EQ(car.ladownosc, 80);
    EXPECT_FALSE(car.zaladowano[10]);
    for (int k = 0; k < DEPOT_SPOTS; ++k) {
      EXPECT_FLOAT_EQ(qcx[k], c.x + c.dx * k) << c.town << " spot " << k;
      EXPECT_FLOAT_EQ(qcz[k], c.z + c.dz * k) << c.town << " spot " << k;
    }
  }
  float x[DEPOT_SPOTS], z[DEPOT_SPOTS], h = 7;
  EXPECT_FALSE(BusStartOfTown(6, x, z, &h));
  EXPECT_EQ(h, 7.0f);
  map = 1;
}

// The five generated towns load and populate; the figures are printed for the record.
TEST(PopulationRealTowns, AllFiveLoadAndPopulate) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !*data) GTEST_SKIP() << "MAROVEL_DATA not set";
  const std::string root = std::string(data) + "/";
  for (int town = 1; town <= 5; ++town) {
    char path[1024];
    ASSERT_TRUE(LevelFilePath(root.c_str(), town, LEVEL_ROUTES, path, sizeof path));
    FILE* f = std::fopen(path, "rb");
    if (!f) {
      std::printf("town %d: no level files, skipped\n", town);
      continue;
    }
    std::fclose(f);
    map = town;
    srand(static_cast<unsigned>(town));
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadLevel(root.c_str(), town)) << LevelError();
    const auto t1 = std::chrono::steady_clock::now();
    ASSERT_TRUE(PopulateTown()) << "town " << town << ": " << LevelError();
    const auto t2 = std::chrono::steady_clock::now();
    std::printf(
        "town %d: side %d, %d buildings, %d routes, %d bushes, %d lamps, %d passengers; "
        "read %.2f ms, populated %.2f ms\n",
        town, MAXPOLE, ILBUD, iletras, bushes, ilelatarni, iluzbirow,
        std::chrono::duration<double, std::milli>(t1 - t0).count(),
        std::chrono::duration<double, std::milli>(t2 - t1).count());
    CheckTown(("town " + std::to_string(town)).c_str());
    // The bus starts on the road, and every parking spot of the depot is on the road.
    for (int k = 0; k < DEPOT_SPOTS; ++k)
      EXPECT_TRUE(IsRoad(CellOf(qcx[k]), CellOf(qcz[k]))) << "town " << town << " spot " << k;
  }
  map = 1;
}

}  // namespace
