// Level files of a town: the grid file, the greenery file, the building file and the route file.
#include "game/world/level.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/world/main.h"
#include "game/world/textfield.h"

namespace {

// Holds one message at a time; a text longer than 511 characters is cut to fit.
char g_level_error[512] = "";

// An open level file with its name for the messages; closes itself.
class LevelInput {
 public:
  // Members are initialised in declaration order, so file_ is already opened when in_ is built on
  // it. After a failed open the pointer is null, and callers test open() before they read. The
  // path is kept as a pointer, so its text must outlive this object.
  explicit LevelInput(const char* path) : path_(path), file_(std::fopen(path, "rb")), in_(file_) {}
  ~LevelInput() {
    if (file_) std::fclose(file_);
  }
  // A copy would hold the same FILE pointer and close it a second time.
  LevelInput(const LevelInput&) = delete;
  LevelInput& operator=(const LevelInput&) = delete;

  bool open() const { return file_ != nullptr; }
  FieldReader& in() { return in_; }
  const char* path() const { return path_; }

  // A numeric field of n characters; refuses the level when the file ends or the field is no number.
  bool number(int n, int& value, const char* what) {
    switch (in_.number(n, value)) {
      case FieldStatus::ok:
        return true;
      case FieldStatus::end_of_file:
        return RefuseLevel("level file %s ends early (reading %s)", path_, what);
      case FieldStatus::not_a_number:
        break;
    }
    return RefuseLevel("level file %s: %s is not a number", path_, what);
  }

  // A number that must lie in lo..hi.
  bool bounded(int n, int& value, int lo, int hi, const char* what) {
    if (!number(n, value, what)) return false;
    if (value < lo || value > hi)
      return RefuseLevel("level file %s: %s %d is outside %d..%d", path_, what, value, lo, hi);
    return true;
  }

  // One grid character: its digit, 0 for any other character; false at the end of the file.
  bool cell(int& value) {
    int c = in_.get();
    // The end of the file is tested before the digit rule, which would otherwise turn a truncated
    // grid into zeros. MAXPOLE in the message is already the new side, because ReadGridFile sets
    // it before it reads a grid.
    if (c == EOF) return RefuseLevel("level file %s ends early (in a grid of side %d)", path_, MAXPOLE);
    value = (c >= '0' && c <= '9') ? c - '0' : 0;
    return true;
  }

  // Skips between fields; the end of the file there is not an error by itself (the next field reports it).
  void skip(int k = 1) { in_.skip(k); }

 private:
  const char* path_;
  std::FILE* file_;
  FieldReader in_;
};

bool inside(int x, int z) { return x >= 0 && z >= 0 && x < MAXPOLE && z < MAXPOLE; }

bool refuse_missing(const char* path) { return RefuseLevel("level file %s is missing or unreadable", path); }

// Reads MAXPOLE lines of MAXPOLE cells, each line and the grid followed by a skip; `store` takes each cell.
template <typename Store>
bool read_grid(LevelInput& f, Store store) {
  // Each text line is one z row, with x running along it. Cells passed to store before a failure
  // stay written.
  for (int z = 0; z < MAXPOLE; ++z) {
    for (int x = 0; x < MAXPOLE; ++x) {
      int v = 0;
      if (!f.cell(v)) return false;
      if (!store(x, z, v)) return false;
    }
    f.skip();
  }
  f.skip();
  return true;
}

// A cell coordinate written with two digits counting from 1: a tens digit then the units and a separator.
bool building_number(LevelInput& f, int& value, const char* what) {
  int tens = 0, units = 0;
  // The second field spans the units digit and the separator. Digits 1 and 2 give 12, which
  // ReadBuildingFile lowers to cell 11 for a coordinate but keeps as 12 for a size.
  if (!f.number(1, tens, what) || !f.number(2, units, what)) return false;
  value = 10 * tens + units;
  return true;
}

// The workshop spot beside building b on its first road side, with the building's facing.
void place_workshop(buda& b, warsztat& w) {
  const int x = b.x, y = b.y;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  // The first match wins, in the order +x, -x, +z, -z. A building at (10, 20) with roads at (11,
  // 20) and (10, 21) gets the spot (10.75, 19.5) and facing 3. With no road beside it, w is left
  // alone and b.rot keeps its random value.
  if (IsRoad(x + 1, y)) {
    w = {fx + 0.75f, fy - 0.5f, true};
    b.rot = 3;
  } else if (IsRoad(x - 1, y)) {
    w = {fx - 0.75f, fy + 0.5f, true};
    b.rot = 1;
  } else if (IsRoad(x, y + 1)) {
    w = {fx - 0.5f, fy + 0.75f, true};
    b.rot = 2;
  } else if (IsRoad(x, y - 1)) {
    w = {fx + 0.5f, fy - 0.75f, true};
    b.rot = 0;
  }
}

// Two digits of a route file counting from 1, as a cell of the town.
bool route_cell(LevelInput& f, int& x, int& z, const char* what) {
  if (!f.number(2, x, what) || !f.number(3, z, what)) return false;
  x -= 1;
  z -= 1;
  if (!inside(x, z))
    return RefuseLevel("level file %s: %s at cell (%d, %d) lies outside the town of side %d", f.path(), what, x, z,
                       MAXPOLE);
  return true;
}

}  // namespace

// The constant false result lets a reader refuse and leave in one return statement.
bool RefuseLevel(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(g_level_error, sizeof g_level_error, fmt, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", g_level_error);
  return false;
}

const char* LevelError() { return g_level_error; }

void ClearLevelError() { g_level_error[0] = '\0'; }

// The bounds test comes before the array access, so callers may ask about the neighbours of an
// edge cell.
int CellType(int x, int z) { return inside(x, z) ? pole[x][z].typ : -1; }
bool IsRoad(int x, int z) { return CellType(x, z) == 0; }
bool IsBlock(int x, int z) { return CellType(x, z) == 1; }
bool HasLights(int x, int z) { return inside(x, z) && pole[x][z].lights; }
bool IsTree(int x, int z) { return inside(x, z) && ziel[x][z].typ == 1; }

bool LevelFilePath(const char* root, int town, int which, char* out, size_t cap) {
  static const char* const kPatterns[LEVEL_FILE_COUNT] = {"%smaps/map%d/map%d.txt", "%smaps/map%d/map%dt.txt",
                                                          "%smaps/map%d/map%db.txt", "%smaps/map%d/buss%d.txt"};
  if (town < 1 || town > 5 || which < 0 || which >= LEVEL_FILE_COUNT || !out || cap == 0) return false;
  // The town number fills both the folder and the file name: town 3 with the greenery file gives
  // maps/map3/map3t.txt. snprintf returns the length the full path needs, so a result of cap or
  // more means the path was cut.
  const int n = std::snprintf(out, cap, kPatterns[which], root ? root : "", town, town);
  return n > 0 && static_cast<size_t>(n) < cap;
}

bool ReadGridFile(const char* path) {
  LevelInput f(path);
  if (!f.open()) return refuse_missing(path);
  int side = 0;
  if (!f.bounded(2, side, LEVEL_MIN_SIDE, GRID_CAP, "the town side")) return false;
  f.skip();
  int buildings = 0;
  if (!f.bounded(3, buildings, 0, DOMEK_CAP, "the building count")) return false;
  f.skip();
  // The side is set only after its range check, since it bounds every later grid index. At side 70
  // this gives 140 cars and 210 pick-ups, both within their arrays.
  MAXPOLE = side;
  ILEAUT = 2 * MAXPOLE;
  ZNAJDKI = 3 * MAXPOLE;
  ILBUD = buildings;

  // The grid pass sets lights only on crossroads, so signals of the previous town must be cleared
  // first.
  for (auto& column : pole)
    for (pola& p : column) p.lights = false;
  liczcro = 0;
  const bool roads = read_grid(f, [&f](int x, int z, int v) {
    // Digit 2 is a crossroad without signals and 3 one with them. Both are stored as type 0, so
    // IsRoad accepts them.
    if (v == 2 || v == 3) {
      if (liczcro >= CROSSR_CAP)
        return RefuseLevel("level file %s holds more than %d crossroads", f.path(), CROSSR_CAP);
      crossr[liczcro] = {x, z, 0.0f, 50.0f};
      ++liczcro;
      pole[x][z].lights = v == 3;
      v = 0;
    }
    pole[x][z].typ = v;
    return true;
  });
  if (!roads) return false;
  return read_grid(f, [](int x, int z, int v) {
    pole2[x][z] = v;
    return true;
  });
}

bool ReadGreeneryFile(const char* path) {
  LevelInput f(path);
  if (!f.open()) return refuse_missing(path);
  const bool trees = read_grid(f, [](int x, int z, int v) {
    ziele& t = ziel[x][z];
    t.typ = v;
    t.energy = 100;
    t.rot = std::rand() % 360;
    t.spada = 0;
    t.spadlo = false;
    // A tree survives only with blocks on all four sides. Cells outside the town are not blocks,
    // so a tree on the border is dropped. This needs the road layer from ReadGridFile.
    if (t.typ == 1 && !(IsBlock(x - 1, z) && IsBlock(x + 1, z) && IsBlock(x, z - 1) && IsBlock(x, z + 1))) t.typ = 0;
    return true;
  });
  if (!trees) return false;
  for (int x = 0; x < MAXPOLE; ++x)
    for (int z = 0; z < MAXPOLE; ++z) {
      // A separate pass, because it looks at z + 1 and x + 1, which the reading pass fills later.
      // Variant 3 has no tree at z + 1; with one there, 2 means no greenery at x + 1 and 1 means
      // some.
      int variant = 3;
      if (IsTree(x, z + 1)) {
        variant = 1;
        if (!inside(x + 1, z) || ziel[x + 1][z].typ == 0) variant = 2;
      }
      ziel[x][z].rodzaj = variant;
    }
  return read_grid(f, [](int x, int z, int v) {
    pole[x][z].water = v;
    return true;
  });
}

bool ReadBuildingFile(const char* path) {
  LevelInput f(path);
  if (!f.open()) return refuse_missing(path);
  // Loading only ever sets this flag, so workshops of the previous town would otherwise remain.
  for (warsztat& w : workshop) w.jest = false;
  int k = 0;
  for (int i = 0; i < ILBUD; ++i) {
    buda& b = domek[i];
    int x = 0, y = 0, size = 0, tens = 0, units = 0;
    char ignored[8];
    if (!building_number(f, x, "a building's x") || !building_number(f, y, "a building's z") ||
        !building_number(f, size, "a building's size") || !f.number(1, tens, "a building's kind") ||
        !f.number(1, units, "a building's kind"))
      return false;
    // These six characters are consumed to reach the line end; their content is not used.
    if (!f.in().raw(6, ignored, static_cast<int>(sizeof ignored)))
      return RefuseLevel("level file %s ends early (building %d of %d)", path, i + 1, ILBUD);
    f.skip();
    b.x = x - 1;
    b.y = y - 1;
    if (!inside(b.x, b.y))
      return RefuseLevel("level file %s: building %d at cell (%d, %d) lies outside the town of side %d", path, i + 1,
                         b.x, b.y, MAXPOLE);
    b.rozmiar = size;
    b.typ = 10 * tens + units;
    b.destr = true;
    b.truey = 0;
    b.zawalony = false;
    b.okreswzrostu = 0;
    b.zawala = false;
    b.energy = 100;
    b.cblend = 0;
    b.shake = 0;
    b.rot = std::rand() % 4;
    if (b.rozmiar == 3 && b.typ == 5) {
      place_workshop(b, workshop[k]);
      // The slot advances even when no road was found, so a slot in the middle can stay unused and
      // jest has to be tested.
      if (k < WORKSHOP_LAST_WRITTEN) ++k;
    }
  }
  // Pairing searches the whole list, so it waits until every building is loaded.
  PairBuildings();
  f.skip();
  return true;
}

void PairBuildings() {
  // Above 2 keeps the index three cells back, as in b.y - 3, at 0 or more.
  const auto in_bounds = [](const buda& b) { return b.x > 2 && b.x < MAXPOLE - 2 && b.y > 2 && b.y < MAXPOLE - 2; };
  for (int i = 0; i < ILBUD; ++i) {
    buda& b = domek[i];
    if (b.rozmiar != 1 || b.typ == 6 || b.typ == -1 || !in_bounds(b)) continue;
    // A building at (10, 20) starts a pair across the road at (10, 19) when layer two holds 0 at
    // (10, 18) and 1 at (10, 17). It becomes kind 6, and a size 1 building at (10, 18) becomes -1.
    if (pole2[b.x][b.y - 2] == 0 && pole2[b.x][b.y - 3] == 1 && IsRoad(b.x, b.y - 1)) {
      b.typ = 6;
      b.rot = 0;
      for (int j = 0; j < ILBUD; ++j)
        if (domek[j].rozmiar == 1 && domek[j].x == b.x && domek[j].y == b.y - 2) domek[j].typ = -1;
    }
  }
  for (int i = 0; i < ILBUD; ++i) {
    buda& b = domek[i];
    // Buildings marked in the first pass are skipped, so none of them starts a pair along x as
    // well.
    if (b.rozmiar != 1 || b.typ == 6 || b.typ == -1 || b.typ == 7 || b.typ == -2 || !in_bounds(b)) continue;
    if (pole2[b.x - 2][b.y] == 0 && pole2[b.x - 3][b.y] == 1 && IsRoad(b.x - 1, b.y)) {
      b.typ = 7;
      b.rot = 0;
      for (int j = 0; j < ILBUD; ++j)
        if (domek[j].rozmiar == 1 && domek[j].x == b.x - 2 && domek[j].y == b.y) domek[j].typ = -2;
    }
  }
}

bool ReadRouteFile(const char* path) {
  LevelInput f(path);
  if (!f.open()) return refuse_missing(path);
  int routes = 0;
  if (!f.bounded(2, routes, 0, TRASA_CAP, "the route count")) return false;
  f.skip(2);
  iletras = routes;
  for (int r = 0; r < iletras; ++r) {
    int stops = 0;
    if (!f.bounded(2, stops, 0, STOP_CAP, "a route's stop count")) return false;
    f.skip();
    int x = 0, z = 0;
    if (!route_cell(f, x, z, "a route's start point")) return false;
    // The start cell shares record 0 with the first stop; the loop below fills other fields and
    // leaves it intact.
    trasa[r].bstop[0].poczx = x;
    trasa[r].bstop[0].poczz = z;
    f.skip(2);
    for (int i = 0; i < stops; ++i) {
      if (!route_cell(f, x, z, "a stop")) return false;
      przystanek& s = trasa[r].bstop[i];
      s.x = x;
      s.z = z;
      s.leci = false;
      // Clears greenery from the stop's cell. ReadGreeneryFile must have run before, or it would
      // put the tree back.
      ziel[x][z].typ = 0;
      f.skip();
    }
    f.skip();
    nailebusstop[r] = stops;
  }
  target.x = static_cast<float>(trasa[0].bstop[0].x);
  target.z = static_cast<float>(trasa[0].bstop[0].z);
  ktorybusstop = 0;
  return true;
}

bool ReadLevel(const char* root, int town) {
  ClearLevelError();
  char paths[LEVEL_FILE_COUNT][1024];
  // All four paths are built before any file is opened, so a bad town number leaves the world
  // records untouched.
  for (int which = 0; which < LEVEL_FILE_COUNT; ++which)
    if (!LevelFilePath(root, town, which, paths[which], sizeof paths[which]))
      return RefuseLevel("no level files for town %d", town);
  // The order matters and the first failure stops the chain: the grid gives the side, roads and
  // building count, greenery needs the blocks, buildings need the roads and second layer, and
  // routes clear trees.
  return ReadGridFile(paths[LEVEL_GRID]) && ReadGreeneryFile(paths[LEVEL_GREENERY]) &&
         ReadBuildingFile(paths[LEVEL_BUILDINGS]) && ReadRouteFile(paths[LEVEL_ROUTES]);
}
