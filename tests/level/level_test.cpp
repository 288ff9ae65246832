// Level files: cell codes, lights, crossroads, trees, buildings, workshops, pairs, routes, line ends and limits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/world/level.h"
#include "game/world/main.h"
#include "tests/level/town_fixture.h"

using town_fixture::BuildingLine;
using town_fixture::Town;

namespace {

// Each test describes a town in memory, writes it out as level files in a scratch folder and lets
// ReadLevel parse them into global arrays and counters, which the test then inspects. Most tests
// go through Load, which writes and reads town 1; the route and missing-file tests call the steps
// separately so they can change a file in between. Those globals outlive a test, so several tests
// load a second town to see that nothing of the first remains. A refused load is judged by the
// text of LevelError. The fixture's rows are indexed [z][x], while the loaded grids are indexed
// [x][z].
std::string Root(const char* name) { return town_fixture::Scratch("level") + name + "/"; }

// Writes the town and reads it back as town 1.
bool Load(const Town& t, const char* name) {
  // A test may reuse a name within one run: Write reopens all four files for writing, so a later
  // town replaces the earlier one completely.
  const std::string root = town_fixture::Write(t, Root(name));
  return ReadLevel(root.c_str(), 1);
}

TEST(LevelCells, CodesCrossroadsAndLights) {
  Town t = Town::Blocks(8);
  // Row 1 of the strings is z = 1 and the character position is x, so the '3' at position 3 is
  // read back as pole[3][1].
  t.roads[1] = "10235a71";  // road, block, crossroad, signal crossroad, other digit, non-digit, other, block
  ASSERT_TRUE(Load(t, "codes")) << LevelError();
  EXPECT_EQ(MAXPOLE, 8);
  // Both counts follow from the side: 2 * 8 = 16 and 3 * 8 = 24.
  EXPECT_EQ(ILEAUT, 16);
  EXPECT_EQ(ZNAJDKI, 24);
  // Both crossroad codes and the letter become 0, while the digits 5 and 7 keep their own value;
  // only the '3' also sets lights.
  const int expected_typ[8] = {1, 0, 0, 0, 5, 0, 7, 1};
  const bool expected_lights[8] = {false, false, false, true, false, false, false, false};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(pole[x][1].typ, expected_typ[x]) << "x " << x;
    EXPECT_EQ(pole[x][1].lights, expected_lights[x]) << "x " << x;
  }
  // Plain and signal crossroads go into one list, here in order of x: entry 0 is (2, 1) and entry
  // 1 is (3, 1).
  ASSERT_EQ(liczcro, 2);
  EXPECT_EQ(crossr[0].x, 2);
  EXPECT_EQ(crossr[0].z, 1);
  EXPECT_EQ(crossr[1].x, 3);
  EXPECT_EQ(crossr[0].czas1, 0.0f);
  EXPECT_EQ(crossr[0].czas2, 50.0f);
  EXPECT_EQ(pole2[0][0], 1);

  // A second town clears the signals of the first, also outside its smaller square.
  Town small = Town::Blocks(7);
  ASSERT_TRUE(Load(small, "codes2")) << LevelError();
  EXPECT_FALSE(pole[3][1].lights);
  // The crossroad count starts again with each load; carried over, it would still be 2 here.
  EXPECT_EQ(liczcro, 0);
}

TEST(LevelTrees, KeptOnlyBetweenBlocks) {
  Town t = Town::Blocks(9);
  for (std::string& row : t.trees) row = "111111111";  // every cell: the edge rows and columns lose theirs
  // The road is at x = 6, z = 4, so the cells to check are (5, 4), (7, 4), (6, 3) and (6, 5).
  t.roads[4][6] = '0';                                 // the trees beside this road cell go
  t.trees[1][1] = '4';                                 // another digit stays as read and is no tree
  ASSERT_TRUE(Load(t, "trees")) << LevelError();
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(ziel[0][i].typ, 0);
    EXPECT_EQ(ziel[8][i].typ, 0);
    EXPECT_EQ(ziel[i][0].typ, 0);
    EXPECT_EQ(ziel[i][8].typ, 0);
  }
  EXPECT_EQ(ziel[5][4].typ, 0);  // one road neighbour each
  EXPECT_EQ(ziel[7][4].typ, 0);
  EXPECT_EQ(ziel[6][3].typ, 0);
  EXPECT_EQ(ziel[6][5].typ, 0);
  EXPECT_EQ(ziel[1][1].typ, 4);
  EXPECT_EQ(ziel[2][2].typ, 1);
  EXPECT_EQ(ziel[2][2].energy, 100.0f);
  EXPECT_FALSE(ziel[2][2].spadlo);
  // The greenery file holds no rotation, so the test can only hold the value to the range 0..359.
  EXPECT_GE(ziel[2][2].rot, 0);
  EXPECT_LT(ziel[2][2].rot, 360);
}

TEST(LevelTrees, VariantsFromTheTreesBelowAndBeside) {
  Town t = Town::Blocks(9);
  // Below means z + 1 and right means x + 1: the neighbours of (2, 2) are (2, 3) from trees[3][2]
  // and (3, 2) from trees[2][3]. Both present gives variant 1, only the lower one gives 2, and no
  // lower one gives 3.
  t.trees[2][2] = t.trees[3][2] = t.trees[2][3] = '1';  // (2, 2): a tree below and one to the right
  t.trees[2][5] = t.trees[3][5] = '1';                  // (5, 2): a tree below, none to the right
  t.trees[6][2] = '1';                                  // (2, 6): no tree below
  t.trees[6][7] = t.trees[7][7] = '1';                  // (7, 6): right neighbour is the empty edge
  ASSERT_TRUE(Load(t, "variants")) << LevelError();
  EXPECT_EQ(ziel[2][2].rodzaj, 1);
  EXPECT_EQ(ziel[5][2].rodzaj, 2);
  EXPECT_EQ(ziel[2][6].rodzaj, 3);
  EXPECT_EQ(ziel[7][6].rodzaj, 2);
  EXPECT_EQ(ziel[2][7].rodzaj, 3);  // the last row: nothing below it inside the town
  // Tree model slots 28..30 follow from the variant.
  for (int x = 0; x < 9; ++x)
    for (int z = 0; z < 9; ++z) {
      // The loop covers cells without a tree too, so the loader has to give every cell of the town
      // a variant from 1 to 3.
      EXPECT_GE(ziel[x][z].rodzaj, 1);
      EXPECT_LE(ziel[x][z].rodzaj, 3);
    }
}

TEST(LevelBuildings, ExampleLineAndSetUp) {
  Town t = Town::Blocks(20);
  t.roads[11][5] = '0';  // a road on the +x side of cell (4, 11)
  // The first line is spelled out to show that letters may follow the kind directly. File cells
  // count from 1, so 05 12 becomes x = 4 and y = 11, where y holds the z cell; size 03 and kind 05
  // are kept as written.
  t.buildings = {"05 12 03 05abcdef", BuildingLine(8, 8, 2, 14)};
  ASSERT_TRUE(Load(t, "example")) << LevelError();
  ASSERT_EQ(ILBUD, 2);
  const buda& b = domek[0];
  EXPECT_EQ(b.x, 4);
  EXPECT_EQ(b.y, 11);
  EXPECT_EQ(b.rozmiar, 3);
  EXPECT_EQ(b.typ, 5);
  EXPECT_EQ(b.rot, 3);
  EXPECT_TRUE(b.destr);
  EXPECT_EQ(b.energy, 100.0f);
  EXPECT_EQ(domek[1].typ, 14);
  // No road decides the rotation of this building, so only the range 0..3 can be expected.
  EXPECT_GE(domek[1].rot, 0);
  EXPECT_LE(domek[1].rot, 3);
  EXPECT_TRUE(workshop[0].jest);
  // The point lies 0.75 towards the road and 0.5 sideways from the cell: 4 + 0.75 = 4.75 and 11 -
  // 0.5 = 10.5.
  EXPECT_FLOAT_EQ(workshop[0].x, 4.75f);
  EXPECT_FLOAT_EQ(workshop[0].z, 10.5f);
  EXPECT_FALSE(workshop[1].jest);
}

TEST(LevelBuildings, WorkshopOnEachSide) {
  struct Case {
    const char* name;
    int road_dx, road_dz;    // road cells beside the workshop at (5, 5)
    int road2_dx, road2_dz;  // a second road side (0, 0 for none)
    float x, z;
    int rot;
    bool jest;
  };
  // From cell (5, 5) the point moves 0.75 towards the road, and the 0.5 sideways step turns with
  // the side: a road on +x gives (5.75, 4.5), one on -x gives (4.25, 5.5). The rotation is 0 for
  // -z, 1 for -x, 2 for +z and 3 for +x.
  const Case cases[] = {
      {"+x", 1, 0, 0, 0, 5.75f, 4.5f, 3, true},
      {"-x", -1, 0, 0, 0, 4.25f, 5.5f, 1, true},
      {"+z", 0, 1, 0, 0, 4.5f, 5.75f, 2, true},
      {"-z", 0, -1, 0, 0, 5.5f, 4.25f, 0, true},
      {"+x wins over -z", 0, -1, 1, 0, 5.75f, 4.5f, 3, true},
      {"no road", 0, 0, 0, 0, 0, 0, -1, false},
  };
  for (const Case& c : cases) {
    Town t = Town::Blocks(10);
    // An offset of (0, 0) means no road; without this test it would turn the workshop's own cell
    // into a road.
    if (c.road_dx || c.road_dz) t.roads[5 + c.road_dz][5 + c.road_dx] = '0';
    if (c.road2_dx || c.road2_dz) t.roads[5 + c.road2_dz][5 + c.road2_dx] = '0';
    t.buildings = {BuildingLine(6, 6, 3, 5)};
    ASSERT_TRUE(Load(t, "sides")) << c.name << ": " << LevelError();
    EXPECT_EQ(workshop[0].jest, c.jest) << c.name;
    // Without a road there is no point or rotation to compare, so the zeros and the -1 in the last
    // row are only fillers.
    if (!c.jest) continue;
    EXPECT_FLOAT_EQ(workshop[0].x, c.x) << c.name;
    EXPECT_FLOAT_EQ(workshop[0].z, c.z) << c.name;
    EXPECT_EQ(domek[0].rot, c.rot) << c.name;
  }
}

TEST(LevelBuildings, TenWorkshopsShareTheLastSlotAndEarlierTownsLeaveNone) {
  Town t = Town::Blocks(30);
  for (int i = 0; i < 10; ++i) {
    // Workshop i stands at x = 2 + 2 * i with its road one cell further. That road also touches
    // the -x side of the next workshop, so the expected +x point depends on +x being preferred.
    t.roads[2][2 + 2 * i + 1] = '0';  // road on the +x side of each
    t.buildings.push_back(BuildingLine(3 + 2 * i, 3, 3, 5));
  }
  ASSERT_TRUE(Load(t, "ten")) << LevelError();
  for (int k = 0; k <= 8; ++k) EXPECT_TRUE(workshop[k].jest) << k;
  EXPECT_FLOAT_EQ(workshop[8].x, 2 + 2 * 9 + 0.75f);  // the tenth wrote slot 8 last
  // Slot 9 exists in the array but must stay empty; the ninth and tenth workshops both go to slot
  // 8.
  EXPECT_FALSE(workshop[9].jest);

  Town next = Town::Blocks(10);
  next.buildings = {BuildingLine(2, 2, 1, 1)};
  ASSERT_TRUE(Load(next, "ten2")) << LevelError();
  for (const warsztat& w : workshop) EXPECT_FALSE(w.jest);
}

// A workshop in the last column of the largest town looks at no cell beyond the grid.
TEST(LevelBuildings, WorkshopProbesAtTheEdgeOfTheGrid) {
  Town t = Town::Blocks(70);
  t.roads[4][68] = '0';
  // In cells from 0 these are (69, 69), (69, 4) and (0, 0), so looking one cell further would
  // reach index 70 or -1. Only the middle one has a road, on its -x side, hence rotation 1.
  t.buildings = {BuildingLine(70, 70, 3, 5), BuildingLine(70, 5, 3, 5), BuildingLine(1, 1, 3, 5)};
  ASSERT_TRUE(Load(t, "edge")) << LevelError();
  EXPECT_FALSE(workshop[0].jest);
  // The first workshop found no road but still used up slot 0, so the second one is in slot 1.
  EXPECT_TRUE(workshop[1].jest);
  EXPECT_EQ(domek[1].rot, 1);
  EXPECT_FALSE(workshop[2].jest);
}

TEST(LevelBuildings, PairsAlongZAndX) {
  Town t = Town::Blocks(12);
  t.layer[3][5] = '0';  // (5, 3): second layer 0 two cells before (5, 5)
  t.roads[4][5] = '0';  // (5, 4): the road between
  t.layer[5][3] = '0';  // (3, 5): second layer 0 two cells before (5, 5) along x
  t.roads[5][4] = '0';
  t.layer[8][4] = '0';  // along x only: (6, 8) pairs with (4, 8)
  t.roads[8][5] = '0';
  // The buildings stand at (5, 5), (5, 3), (6, 8), (4, 8) and (7, 8). A pair needs the same kind,
  // size 1, a road between the two and second layer 0 under the partner.
  t.buildings = {BuildingLine(6, 6, 1, 1), BuildingLine(6, 4, 1, 1), BuildingLine(7, 9, 1, 2), BuildingLine(5, 9, 1, 2),
                 BuildingLine(8, 9, 2, 2)};
  ASSERT_TRUE(Load(t, "pairs")) << LevelError();
  // The building that keeps the pair gets its kind plus 5, so 1 becomes 6 and 2 becomes 7; the
  // partner's kind is negated to -1 or -2.
  EXPECT_EQ(domek[0].typ, 6);  // (5, 5) pairs along z first
  EXPECT_EQ(domek[0].rot, 0);
  EXPECT_EQ(domek[1].typ, -1);  // its partner at (5, 3)
  EXPECT_EQ(domek[2].typ, 7);   // (6, 8) along x
  EXPECT_EQ(domek[2].rot, 0);
  EXPECT_EQ(domek[3].typ, -2);  // partner (4, 8)
  EXPECT_EQ(domek[4].typ, 2);   // size 2 never pairs
}

TEST(LevelRoutes, ExampleFileAndStopsClearTrees) {
  Town t = Town::Blocks(12);
  t.trees[6][5] = '1';  // a tree on stop (5, 6)... kept between blocks until the stop removes it
  t.trees[4][4] = '1';
  t.routes = {};
  const std::string root = town_fixture::Write(t, Root("routes"));
  // This replaces the empty route file from Write before anything is read. It holds one route with
  // two stops: start 05 07 becomes (4, 6), and the stops 06 07 and 09 08 become (5, 6) and (8, 7).
  town_fixture::WriteFile(root + "maps/map1/buss1.txt", "01\n\n02\n05 07\n\n06 07\n09 08\n\n");
  ASSERT_TRUE(ReadLevel(root.c_str(), 1)) << LevelError();
  ASSERT_EQ(iletras, 1);
  EXPECT_EQ(nailebusstop[0], 2);
  EXPECT_EQ(trasa[0].bstop[0].poczx, 4);
  EXPECT_EQ(trasa[0].bstop[0].poczz, 6);
  EXPECT_EQ(trasa[0].bstop[0].x, 5);
  EXPECT_EQ(trasa[0].bstop[0].z, 6);
  EXPECT_EQ(trasa[0].bstop[1].x, 8);
  EXPECT_EQ(trasa[0].bstop[1].z, 7);
  EXPECT_FALSE(trasa[0].bstop[0].leci);
  EXPECT_EQ(ziel[5][6].typ, 0);  // the stop's tree is gone
  EXPECT_EQ(ziel[4][4].typ, 1);
  // Loading also sets the current target to the first stop of the first route and the stop index
  // to 0.
  EXPECT_EQ(target.x, 5.0f);
  EXPECT_EQ(target.z, 6.0f);
  EXPECT_EQ(ktorybusstop, 0);
}

// Records of a town after loading, for comparing two loads.
std::string Snapshot() {
  std::string s;
  auto add = [&s](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
  add(pole, sizeof pole);
  add(pole2, sizeof pole2);
  for (int x = 0; x < GRID_CAP; ++x)
    for (int z = 0; z < GRID_CAP; ++z) {
      // Tree and building rotations are left out because they can differ between two loads of the
      // same files; comparing whole records would then fail at random.
      add(&ziel[x][z].typ, sizeof(int));
      add(&ziel[x][z].rodzaj, sizeof(int));
    }
  for (int i = 0; i < ILBUD; ++i) {
    add(&domek[i].x, sizeof(int));
    add(&domek[i].y, sizeof(int));
    add(&domek[i].typ, sizeof(int));
    add(&domek[i].rozmiar, sizeof(int));
  }
  add(workshop, sizeof workshop);
  // Only the entries in use are copied, since slots past liczcro may hold crossroads of an earlier
  // town.
  add(crossr, sizeof(crossroad) * static_cast<size_t>(liczcro));
  add(trasa, sizeof trasa);
  add(nailebusstop, sizeof nailebusstop);
  s += std::to_string(MAXPOLE) + "/" + std::to_string(ILBUD) + "/" + std::to_string(iletras);
  return s;
}

TEST(LevelLineEnds, CrLfReadsLikeLf) {
  // Roads on every fifth row and column cross at 6 * 6 = 36 cells, so the comparison covers
  // crossroads, trees, routes and buildings together.
  Town t = Town::Grid(30, 5, 3);
  t.buildings = {BuildingLine(3, 3, 3, 5), BuildingLine(8, 8, 1, 1), BuildingLine(13, 2, 2, 4)};
  std::memset(trasa, 0, sizeof trasa);
  ASSERT_TRUE(Load(t, "lf")) << LevelError();
  EXPECT_EQ(iletras, 3);
  EXPECT_EQ(ILBUD, 3);
  EXPECT_GT(liczcro, 0);
  const std::string lf = Snapshot();
  t.crlf = true;
  // Clearing again makes the second load write the routes itself; otherwise routes left from the
  // first load would hide a failure to read them.
  std::memset(trasa, 0, sizeof trasa);
  ASSERT_TRUE(Load(t, "crlf")) << LevelError();
  EXPECT_TRUE(Snapshot() == lf);
}

TEST(LevelLimits, RefusedWithFileAndLimitNamed) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the edits capture nothing. Each edit breaks one
    // thing in a town that is otherwise valid.
    void (*edit)(Town&);
    const char* file;     // the file the message names
    const char* message;  // a part of the message
  };
  const Case cases[] = {
      {"side 71", [](Town& t) { t.side_field = "71"; }, "map1.txt", "outside 7..70"},
      {"side 6", [](Town& t) { t.side_field = "06"; }, "map1.txt", "outside 7..70"},
      {"side not a number", [](Town& t) { t.side_field = "x1"; }, "map1.txt", "not a number"},
      {"401 buildings", [](Town& t) { t.count_field = "401"; }, "map1.txt", "outside 0..400"},
      {"negative building count", [](Town& t) { t.count_field = "-01"; }, "map1.txt", "outside 0..400"},
      {"building at 00", [](Town& t) { t.buildings = {BuildingLine(0, 5, 1, 1)}; }, "map1b.txt", "outside"},
      {"building at 99", [](Town& t) { t.buildings = {BuildingLine(5, 99, 1, 1)}; }, "map1b.txt", "outside"},
      {"building past the side", [](Town& t) { t.buildings = {BuildingLine(13, 5, 1, 1)}; }, "map1b.txt", "outside"},
      {"fewer building lines than counted", [](Town& t) { t.count_field = "003"; }, "map1b.txt", "a building's x"},
      {"building file cut inside a line",
       [](Town& t) {
         t.buildings = {"02 02 01"};
         t.count_field = "001";
       },
       "map1b.txt", "a building's"},
      {"31 routes",
       [](Town& t) {
         t.routes.assign(31, town_fixture::Route{{2, 2}, {{3, 3}}});
       },
       "buss1.txt", "outside 0..30"},
      {"31 stops",
       [](Town& t) {
         t.routes = {town_fixture::Route{{2, 2}, std::vector<town_fixture::Cell>(31, {3, 3})}};
       },
       "buss1.txt", "outside 0..30"},
      {"stop at 00",
       [](Town& t) {
         t.routes = {town_fixture::Route{{2, 2}, {{0, 3}}}};
       },
       "buss1.txt", "outside the town"},
      {"stop at 99",
       [](Town& t) {
         t.routes = {town_fixture::Route{{2, 2}, {{3, 99}}}};
       },
       "buss1.txt", "outside the town"},
      {"start point at 00",
       [](Town& t) {
         t.routes = {town_fixture::Route{{0, 0}, {{3, 3}}}};
       },
       "buss1.txt", "outside the town"},
      {"grid cut short",
       [](Town& t) {
         t.roads.resize(5);
         t.layer.clear();
       },
       "map1.txt", "ends early"},
  };
  for (const Case& c : cases) {
    Town t = Town::Blocks(12);
    t.buildings = {BuildingLine(2, 2, 1, 1)};
    t.routes = {town_fixture::Route{{2, 2}, {{3, 3}}}};
    // The edit runs after the defaults so that it can replace them. Overriding side_field or
    // count_field changes only the written number, while the grids and building lines stay as they
    // are.
    c.edit(t);
    EXPECT_FALSE(Load(t, "limits")) << c.name;
    const std::string msg = LevelError();
    EXPECT_NE(msg.find(c.file), std::string::npos) << c.name << ": " << msg;
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.name << ": " << msg;
  }
}

TEST(LevelLimits, FourHundredBuildingsInTheLargestTown) {
  Town t = Town::Blocks(70);
  // Size 2 keeps neighbours from pairing. Seventy buildings fill a row and rows are 12 cells
  // apart, so the last one, i = 399, lands at x = 49, z = 60.
  for (int i = 0; i < 400; ++i) t.buildings.push_back(BuildingLine(1 + i % 70, 1 + i / 70 * 12, 2, i % 20));
  ASSERT_TRUE(Load(t, "b400")) << LevelError();
  EXPECT_EQ(ILBUD, 400);
  EXPECT_EQ(domek[399].x, 399 % 70);
  EXPECT_EQ(domek[399].y, 399 / 70 * 12);
  EXPECT_EQ(MAXPOLE, 70);
  EXPECT_EQ(ILEAUT, 140);
  EXPECT_EQ(ZNAJDKI, 210);
}

TEST(LevelLimits, SixHundredCrossroadsAndOneMore) {
  Town t = Town::Blocks(70);
  int placed = 0;
  for (int z = 0; z < 70 && placed < 600; ++z)
    for (int x = 0; x < 70 && placed < 600; ++x, ++placed) t.roads[z][x] = '2';
  ASSERT_TRUE(Load(t, "cross600")) << LevelError();
  EXPECT_EQ(liczcro, 600);
  t.roads[69][69] = '3';
  // The crossroad past the limit must fail the whole load rather than be dropped silently.
  EXPECT_FALSE(Load(t, "cross601"));
  EXPECT_NE(std::string(LevelError()).find("more than 600 crossroads"), std::string::npos) << LevelError();
}

TEST(LevelLimits, MissingFilesAndTowns) {
  Town t = Town::Blocks(10);
  const std::string root = town_fixture::Write(t, Root("missing"));
  std::remove((root + "maps/map1/map1t.txt").c_str());
  EXPECT_FALSE(ReadLevel(root.c_str(), 1));
  EXPECT_NE(std::string(LevelError()).find("map1t.txt is missing"), std::string::npos) << LevelError();
  // The scratch folder holds only town 1, so town 2 fails on its grid file, while town 6 is
  // refused by its number.
  EXPECT_FALSE(ReadLevel(root.c_str(), 2));
  EXPECT_NE(std::string(LevelError()).find("map2.txt is missing"), std::string::npos) << LevelError();
  EXPECT_FALSE(ReadLevel(root.c_str(), 6));
  EXPECT_NE(std::string(LevelError()).find("town 6"), std::string::npos) << LevelError();
  char path[32];
  EXPECT_FALSE(LevelFilePath("", 1, LEVEL_ROUTES, path, 8));  // no room
  ASSERT_TRUE(LevelFilePath("", 5, LEVEL_ROUTES, path, sizeof path));
  EXPECT_STREQ(path, "maps/map5/buss5.txt");
}

TEST(LevelRealTowns, AllFiveRead) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !*data) GTEST_SKIP() << "MAROVEL_DATA not set";
  const std::string root = std::string(data) + "/";
  for (int town = 1; town <= 5; ++town) {
    char path[1024];
    ASSERT_TRUE(LevelFilePath(root.c_str(), town, LEVEL_ROUTES, path, sizeof path));
    // The route file stands for the whole town: if it cannot be opened, the town is reported and
    // passed over, not counted as a failure.
    if (FILE* f = std::fopen(path, "rb"))
      std::fclose(f);
    else {
      std::printf("town %d: no level files under %s\n", town, data);
      continue;
    }
    EXPECT_TRUE(ReadLevel(root.c_str(), town)) << "town " << town << ": " << LevelError();
    EXPECT_GE(iletras, 1) << town;
  }
}

}  // namespace
