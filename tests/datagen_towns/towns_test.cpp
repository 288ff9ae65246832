// Town generator: the reader follows the fixed-width level format, every generated town keeps the
// rules, and each rule of the check catches the fault it is about.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "tools/datagen/towns/town.h"

namespace {

using namespace datagen::towns;

// Tests the town generator by passing towns through files, so that writer, reader and check are
// exercised together. The main path is problems_of: write_town fills a fresh directory, read_town
// loads it into a World, and check_town lists what is wrong, with an empty string meaning a good
// town. The reader is also tested alone, on a small town typed in by hand and on damaged files.
// For the check, a table of faults each alters its own copy of a good town and names a phrase that
// must turn up in the reported problems.
std::string temp_dir() {
  char tmpl[] = "/tmp/towns_test_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

// Replaces a file that is already there, which the last test needs when it writes buss2.txt twice.
// Binary mode keeps the line ends exactly as given.
void put(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Writes a town, reads it back as the game does and returns the check's problems joined by newlines.
std::string problems_of(const Town& t, int n) {
  const std::string dir = temp_dir();
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(write_town(t, n, dir));
  World w;
  std::string error;
  // A refusal by the reader comes back as text too, so a caller comparing with "" sees it as a
  // failure just like a problem found by the check.
  if (!read_town(dir, n, w, error)) return error;
  std::vector<std::string> out;
  check_town(w, n, out);
  std::string all;
  for (const auto& p : out) all += p + "\n";
  return all;
}

// A 7 x 7 town whose files are written by hand: the reader's fields, crossroads, tree removal and
// variants, the workshop spot and the route coordinates.
TEST(TownReader, ReadsTheFixedWidthFieldsAsTheLoader) {
  const std::string dir = temp_dir();
  // Text columns are x and text rows are z: the 2 in the third row, fourth column is the crossroad
  // at (3, 2), and the 0s around it are its road arms.
  put(dir + "/map1.txt",
      "07\n  2\n"
      "1110111\n1110111\n0002000\n1110111\n1110111\n1111111\n1111111\n\n"
      "1111111\n1111111\n1111111\n1111111\n1111111\n1111111\n1111111\n\n");
  // Trees at (1, 1), (5, 4), (4, 5) and (5, 5), again with x as the column.
  put(dir + "/map1t.txt",
      "0000000\n0100000\n0000000\n0000000\n0000010\n0000110\n0000000\n\n"
      "0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n0000000\n\n");
  // A workshop whose corner (4, 0) has roads on its -x side, and a size-1 house.
  put(dir + "/map1b.txt", "05 01 03 05 00 00\n01 05 01 02 00 00\n\n");
  // One route with two stops: start 05 07, then stops 06 08 and 09 08, all counted from 1 in the
  // file.
  put(dir + "/buss1.txt", "01\n\n02\n05 07\n\n06 08\n09 08\n\n");
  World w;
  std::string error;
  ASSERT_TRUE(read_town(dir, 1, w, error)) << error;
  EXPECT_EQ(w.side, 7);
  // ASSERT on the count, since the next lines index the vector; the same goes for buildings,
  // routes and stops below.
  ASSERT_EQ(w.crossroads.size(), 1u);
  EXPECT_EQ(w.crossroads[0].x, 3);
  EXPECT_EQ(w.crossroads[0].z, 2);
  // The mark 2 ends up as an entry in crossroads, while the cell itself reads 0.
  EXPECT_EQ(w.typ[3][2], 0);
  EXPECT_FALSE(w.lights[3][2]);
  // (1, 1) touches the road at (1, 2): removed; (5, 4), (4, 5) and (5, 5) keep blocks all round.
  EXPECT_EQ(w.tree[1][1], 0);
  EXPECT_EQ(w.tree[5][4], 1);
  EXPECT_EQ(w.tree[4][5], 1);
  EXPECT_EQ(w.tree[5][5], 1);
  // Below is z + 1 and right is x + 1, so (5, 4) has the tree at (5, 5) below it and the empty
  // cell (6, 4) to its right. For (4, 5) the cell below, (4, 6), is empty, and the tree to its
  // right at (5, 5) does not change the result.
  EXPECT_EQ(w.variant[5][4], 2);  // a tree below, none to the right
  EXPECT_EQ(w.variant[4][5], 3);  // no tree below
  ASSERT_EQ(w.buildings.size(), 2u);
  // The file counts cells from 1, so 05 01 becomes (4, 0); size 3 and kind 5 are taken as written.
  EXPECT_EQ(w.buildings[0].x, 4);
  EXPECT_EQ(w.buildings[0].y, 0);
  EXPECT_EQ(w.buildings[0].size, 3);
  EXPECT_EQ(w.buildings[0].typ, 5);
  ASSERT_TRUE(w.workshops[0].set);
  // The x is 0.75 before the corner, 4 - 0.75 = 3.25, and the z is half a cell along, 0 + 0.5.
  EXPECT_FLOAT_EQ(w.workshops[0].x, 3.25f);  // road at (3, 0): spot on the -x side
  EXPECT_FLOAT_EQ(w.workshops[0].z, 0.5f);
  ASSERT_EQ(w.routes.size(), 1u);
  EXPECT_EQ(w.routes[0].start.x, 4);
  EXPECT_EQ(w.routes[0].start.z, 6);
  ASSERT_EQ(w.routes[0].stops.size(), 2u);
  // 09 08 becomes (8, 7), which lies outside the 7 x 7 grid: the reader is expected to pass stops
  // on without a range check.
  EXPECT_EQ(w.routes[0].stops[1].x, 8);
  EXPECT_EQ(w.routes[0].stops[1].z, 7);
}

// Every town the generator makes passes the whole check, and making it twice gives the same files.
TEST(TownGenerator, FiveTownsKeepEveryRuleAndRepeat) {
  for (int n = 1; n <= 5; ++n) {
    const Town t = make_town(n);
    EXPECT_EQ(problems_of(t, n), "") << "town " << n;
    const std::string a = temp_dir(), b = temp_dir();
    ASSERT_TRUE(write_town(t, n, a));
    // The town is made again instead of reusing t, so a generator that depends on leftover state
    // would show up as differing files.
    ASSERT_TRUE(write_town(make_town(n), n, b));
    // The % stands for the town number: for town 3, /map%t.txt becomes /map3t.txt.
    for (const char* f : {"/map%.txt", "/map%t.txt", "/map%b.txt", "/buss%.txt"}) {
      std::string name = f;
      name.replace(name.find('%'), 1, std::to_string(n));
      EXPECT_EQ(slurp(a + name), slurp(b + name)) << name;
      // The reader refuses carriage returns, so the writer must not produce them.
      EXPECT_EQ(slurp(a + name).find('\r'), std::string::npos);
    }
  }
}

// Finds a cell of town t that satisfies pred, scanning from the middle outwards.
bool find_cell(const Town& t, const std::function<bool(int, int)>& pred, int& fx, int& fz) {
  // Returns the match with the lowest x, then the lowest z. The margin of 4 keeps the neighbours
  // that the predicates look at, up to 3 cells away, inside the town.
  for (int x = 4; x < t.side - 4; ++x)
    for (int z = 4; z < t.side - 4; ++z)
      if (pred(x, z)) {
        fx = x;
        fz = z;
        return true;
      }
  // fx and fz are left untouched here, so callers must assert the result before using them.
  return false;
}

// Crossroad and signal cells count as road too, as anything but a block does.
bool is_road(const Town& t, int x, int z) { return t.grid[x][z] != kBlock; }
// Accepts only roads running along x: road on both x sides and none on either z side. The cell
// must be plain road, not a crossing.
bool straight_road(const Town& t, int x, int z) {
  return t.grid[x][z] == kRoad && is_road(t, x - 1, z) && is_road(t, x + 1, z) && !is_road(t, x, z - 1) &&
         !is_road(t, x, z + 1);
}
// Free on both layers: pole2 is 1 where no building is recorded, and there is no tree.
bool free_block(const Town& t, int x, int z) { return t.grid[x][z] == kBlock && t.pole2[x][z] == 1 && !t.tree[x][z]; }

// apply damages a copy of the good town, and expect is a part of the message looked for. Further
// messages are allowed, since one change may break more than one rule.
struct Fault {
  const char* name;
  std::function<void(Town&)> apply;
  const char* expect;
};

// Each fault breaks one rule of a good town; the check names it.
TEST(TownCheck, CatchesEachBrokenRule) {
  const Fault faults[] = {
      {"road on the outer ring",
       [](Town& t) {
         for (int z = 10; z < 20; ++z) t.grid[1][z] = kRoad;
       },
       "outer rings"},
      {"dead end",
       [](Town& t) {
         // Two straight cells in a row are needed: once (x, z) is a block, (x + 1, z) keeps only
         // its neighbour at x + 2 and becomes the dead end.
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return straight_road(t, a, b) && straight_road(t, a + 1, b); }, x, z));
         t.grid[x][z] = kBlock;
       },
       "dead end"},
      {"two-cell-wide road",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t,
             [&](int a, int b) {
               // The two cells at b + 1 complete a 2 x 2 square of road. The blocks at b + 2 make
               // sure the square does not also join another road.
               return straight_road(t, a, b) && straight_road(t, a + 1, b) && free_block(t, a, b + 1) &&
                      free_block(t, a + 1, b + 1) && t.grid[a][b + 2] == kBlock && t.grid[a + 1][b + 2] == kBlock;
             },
             x, z));
         t.grid[x][z + 1] = t.grid[x + 1][z + 1] = kRoad;
       },
       "wider than one cell"},
      {"signals at a T",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t,
             [&](int a, int b) {
               // The sum of the four comparisons is the number of road arms; 3 makes it a T.
               return t.grid[a][b] == kCross &&
                      (is_road(t, a - 1, b) + is_road(t, a + 1, b) + is_road(t, a, b - 1) + is_road(t, a, b + 1)) == 3;
             },
             x, z));
         t.grid[x][z] = kLights;
       },
       "signals without road"},
      {"tree by a road",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return free_block(t, a, b) && is_road(t, a + 1, b); }, x, z));
         t.tree[x][z] = 1;
       },
       "tree the loader removes"},
      {"building on a road",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return straight_road(t, a, b); }, x, z));
         // pole2 is cleared together with adding the building, so the two layers agree and the
         // road underneath is what is wrong.
         t.buildings.push_back({x, z, 1, 0});
         t.pole2[x][z] = 0;
       },
       "building on a road"},
      {"second layer under no building",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return free_block(t, a, b); }, x, z));
         t.pole2[x][z] = 0;
       },
       "second layer"},
      {"kind without a model", [](Town& t) { t.buildings[t.buildings.size() / 2].typ = 9; }, "no model"},
      {"depot cell blocked",
       [](Town& t) {
         // depot(1) belongs to the good town, which is make_town(1). The blocked cell is two
         // further along z than the depot's own cell.
         const Depot& d = depot(1);
         t.grid[cell_of(d.x)][cell_of(d.z) + 2] = kBlock;
       },
       "depot cell"},
      {"stop on a crossing",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return t.grid[a][b] == kCross; }, x, z));
         t.routes[0].stops[1] = {x, z};
       },
       "not on a straight road cell"},
      {"too many stops",
       [](Town& t) {
         t.routes[0].stops.resize(30, t.routes[0].stops[0]);
         t.routes.assign(8, t.routes[0]);
       },
       "too many stops"},
      {"route start on a block",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return free_block(t, a, b); }, x, z));
         t.routes[1].start = {x, z};
       },
       "route start not on a road"},
      {"junction without its mark",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t, [&](int a, int b) { return t.grid[a][b] == kCross; }, x, z));
         // The arms of the junction stay as they are; only its mark is lost.
         t.grid[x][z] = kRoad;
       },
       "junction without crossroad mark"},
      {"a second road network",
       [](Town& t) {
         int x, z;
         ASSERT_TRUE(find_cell(
             t,
             [&](int a, int b) {
               // Asks for a 5 x 5 area of blocks, one cell wider on each side than the 3 x 3 ring
               // built below, so the ring touches no other road.
               for (int i = a - 1; i <= a + 3; ++i)
                 for (int j = b - 1; j <= b + 3; ++j)
                   if (t.grid[i][j] != kBlock) return false;
               return true;
             },
             x, z));
         for (int i = 0; i < 3; ++i)
           for (int j = 0; j < 3; ++j)
             if (i != 1 || j != 1) t.grid[x + i][z + j] = kRoad;
       },
       "not one network"},
      {"workshop walled in",
       [](Town& t) {
         for (const Building& b : t.buildings)
           if (b.size == 3 && b.typ == 5) {
             t.grid[b.x - 1][b.y] = kBlock;
             return;
           }
         FAIL() << "no workshop";
       },
       "workshop"},
      {"two stops on one cell", [](Town& t) { t.routes[0].stops[1] = t.routes[0].stops[0]; }, "stops too close"},
      {"too many buildings", [](Town& t) { t.buildings.resize(401, t.buildings[0]); }, "more than 400 buildings"},
      {"no room for the pick-ups",
       [](Town& t) {
         // With the second layer cleared everywhere, no cell is left for a pick-up.
         for (int x = 0; x < t.side; ++x)
           for (int z = 0; z < t.side; ++z) t.pole2[x][z] = 0;
       },
       "no room for the pick-ups"},
  };
  const Town good = make_town(1);
  for (const Fault& f : faults) {
    // A fresh copy for each fault, so that faults do not add up.
    Town t = good;
    // A failed ASSERT inside apply leaves only the lambda; the loop goes on to the check below
    // with the town as it then stands.
    f.apply(t);
    const std::string found = problems_of(t, 1);
    EXPECT_NE(found.find(f.expect), std::string::npos) << f.name << ":\n" << found;
  }
}

// A level file with CR LF line ends is refused, and a file shorter than its counts too.
TEST(TownReader, RefusesCarriageReturnsAndShortFiles) {
  const Town t = make_town(2);
  const std::string dir = temp_dir();
  ASSERT_TRUE(write_town(t, 2, dir));
  std::string text = slurp(dir + "/buss2.txt");
  // Half the text ends before the entries that its counts announce.
  put(dir + "/buss2.txt", text.substr(0, text.size() / 2));
  World w;
  std::string error;
  EXPECT_FALSE(read_town(dir, 2, w, error));
  std::string crlf;
  // Built from the full text read before the cut, so the line ends are the only difference from a
  // good file.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  put(dir + "/buss2.txt", crlf);
  World w2;
  EXPECT_FALSE(read_town(dir, 2, w2, error));
  // The message must name CR, which shows that the file was refused for its line ends and not for
  // something else.
  EXPECT_NE(error.find("CR"), std::string::npos);
}

}  // namespace
