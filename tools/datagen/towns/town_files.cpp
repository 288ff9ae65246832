// The four level files of a town: writing them, and reading them back field by field as the game does.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/datagen/common/files.h"
#include "tools/datagen/towns/town.h"

namespace datagen {

// Writes a Town as four fixed-width text files and reads them back into a World by counting
// characters, not by looking for separators. Writer and reader must therefore agree on widths,
// spaces and blank lines, since one extra character shifts the later fields of that file. Reading
// goes grid, greenery, buildings, routes: the later steps need the side, road cells and second
// layer from the grid file, and the routes clear trees that the greenery step kept. The fixed
// depot positions also live here.
DATAGEN_BUILD_TAG("towns");
namespace towns {

namespace {

const Depot kDepots[5] = {
    {52.2f, 12.6f, 450, 0, 0.59f},  {13.9f, 37.0f, 360, -0.59f, 0}, {19.2f, 36.1f, 360, -0.59f, 0},
    {22.9f, 24.4f, 360, -0.59f, 0}, {2.9f, 47.7f, 270, 0, -0.59f},
};

// Pads to at least two characters; a value above 99 would come out wider and break the fixed
// columns.
std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// One text line per z with x running along it, then a blank line that read_grid consumes. Cells
// must be 0..9 to stay one character wide.
void grid(std::ostream& o, const int g[kMaxSide][kMaxSide], int n) {
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) o << static_cast<char>('0' + g[x][z]);
    o << '\n';
  }
  o << '\n';
}

// Binary mode keeps each line end a single LF; read_town rejects files that contain a CR.
bool save(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}

// Fixed-width field reader over a file's text; a line end of CR LF counts as one character.
struct Fields {
  std::string s;
  size_t p = 0;
  // Sticky: once a read runs past the end it stays set, so callers can parse on and test it once.
  bool short_read = false;
  std::string take(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      if (p >= s.size()) {
        short_read = true;
        return out;
      }
      if (s[p] == '\r' && p + 1 < s.size() && s[p + 1] == '\n') ++p;
      out += s[p++];
    }
    return out;
  }
  // Leading blanks are accepted, so "  7" gives 7; a field without a number gives 0.
  int num(int n) {
    int v = 0;
    std::sscanf(take(n).c_str(), "%d", &v);
    return v;
  }
  void skip(int n = 1) { take(n); }
  int digit() {
    std::string c = take(1);
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
  }
};

bool load(const std::string& path, Fields& f) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  f.s = ss.str();
  return true;
}

void read_grid(Fields& f, int out[kMaxSide][kMaxSide], int n) {
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) out[x][z] = f.digit();
    f.skip();
  }
  f.skip();
}

}  // namespace

// The town must be 1..5; the index is not checked.
const Depot& depot(int town) { return kDepots[town - 1]; }

// For town 1 the heading of 450 degrees has sine 1 and cosine 0, so spot 0 at (52.2, 12.6) gets
// its change point at (51.44, 12.6); spot 1 lies at z 13.19.
void depot_points(int town, float sx[6], float sz[6], float cx[6], float cz[6]) {
  const Depot& d = depot(town);
  const float h = d.heading * 3.14159265f / 180;
  for (int k = 0; k < 6; ++k) {
    sx[k] = d.x + d.dx * k;
    sz[k] = d.z + d.dz * k;
    cx[k] = sx[k] - 0.76f * std::sin(h);
    cz[k] = sz[k] - 0.76f * std::cos(h);
  }
}

bool write_town(const Town& t, int n, const std::string& dir) {
  const std::string N = std::to_string(n);
  std::ostringstream g, tr, b, r;
  g << two(t.side) << '\n';
  char count[8];
  // Three characters, space padded, to match num(3) in read_grid_file: 42 buildings give " 42".
  std::snprintf(count, sizeof count, "%3d", static_cast<int>(t.buildings.size()));
  g << count << '\n';
  grid(g, t.grid, t.side);
  grid(g, t.pole2, t.side);
  grid(tr, t.tree, t.side);
  grid(tr, t.water, t.side);
  // Cells are 0-based in memory and 1-based in the files, so x 11 is written as 12 and the reader
  // subtracts 1 again.
  for (const Building& x : t.buildings)
    b << two(x.x + 1) << ' ' << two(x.y + 1) << ' ' << two(x.size) << ' ' << two(x.typ) << " 00 00\n";
  b << '\n';
  r << two(static_cast<int>(t.routes.size())) << "\n\n";
  for (const Route& x : t.routes) {
    r << two(static_cast<int>(x.stops.size())) << '\n';
    r << two(x.start.x + 1) << ' ' << two(x.start.z + 1) << "\n\n";
    for (const Spot& s : x.stops) r << two(s.x + 1) << ' ' << two(s.z + 1) << '\n';
    r << '\n';
  }
  return save(dir + "/map" + N + ".txt", g.str()) && save(dir + "/map" + N + "t.txt", tr.str()) &&
         save(dir + "/map" + N + "b.txt", b.str()) && save(dir + "/buss" + N + ".txt", r.str());
}

namespace {

// Grid file: side, building count, the first grid with its crossroads, the second layer.
bool read_grid_file(Fields& g, World& w, std::string& error) {
  w.side = g.num(2);
  g.skip();
  // Must come before any grid is read, because side bounds the loops over arrays of kMaxSide.
  if (w.side < 5 || w.side > kMaxSide) {
    error = "side out of range";
    return false;
  }
  const int side = w.side;
  w.declared_buildings = g.num(3);
  g.skip();
  int digits[kMaxSide][kMaxSide];
  read_grid(g, digits, side);
  for (int z = 0; z < side; ++z)
    for (int x = 0; x < side; ++x) {
      int d = digits[x][z];
      // Crossings are roads too: they go into the crossroads list and become 0, so that road_at
      // sees them.
      if (d == 2 || d == 3) {
        w.crossroads.push_back({x, z});
        w.lights[x][z] = d == 3;
        d = 0;
      }
      w.typ[x][z] = d;
    }
  read_grid(g, w.pole2, side);
  return true;
}

bool inside(const World& w, int x, int z) { return x >= 0 && z >= 0 && x < w.side && z < w.side; }
bool road_at(const World& w, int x, int z) { return inside(w, x, z) && w.typ[x][z] == 0; }

// Greenery: a tree stays only with blocks on all four sides; then the tree variants.
void read_greenery(Fields& tr, World& w) {
  const int side = w.side;
  read_grid(tr, w.tree, side);
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) w.raw_tree[x][z] = w.tree[x][z];
  // Cells outside the town do not count as blocks, so trees on the border are removed.
  auto block = [&](int x, int z) { return inside(w, x, z) && w.typ[x][z] == 1; };
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z)
      if (!(block(x - 1, z) && block(x + 1, z) && block(x, z - 1) && block(x, z + 1))) w.tree[x][z] = 0;
  auto treeat = [&](int x, int z) { return inside(w, x, z) ? w.tree[x][z] : 0; };
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      // 3 without a tree at z + 1; with one there, 2 if x + 1 has no tree and 1 if it has. This
      // runs before read_routes clears trees at stops, so those removals do not change the
      // variants.
      w.variant[x][z] = 3;
      if (treeat(x, z + 1) == 1) w.variant[x][z] = treeat(x + 1, z) == 0 ? 2 : 1;
    }
  int water[kMaxSide][kMaxSide];
  // The digits are not kept, but reading them makes a file without its second grid count as short.
  read_grid(tr, water, side);
}

// Building file: the lines, the workshop spots, then the pairs the loader makes.
void read_buildings(Fields& b, World& w) {
  const int side = w.side;
  w.workshops.assign(9, {0, 0, false});
  int k = 0;
  for (int i = 0; i < w.declared_buildings; ++i) {
    Building x;
    // Tens and units are read apart, the units together with the following space: "12 " gives 10 +
    // 2 - 1 = 11.
    x.x = b.num(1) * 10;
    x.x += b.num(2) - 1;
    x.y = b.num(1) * 10;
    x.y += b.num(2) - 1;
    x.size = b.num(1) * 10;
    x.size += b.num(2);
    x.typ = b.num(1) * 10;
    x.typ += b.num(1);
    b.take(6);
    b.skip();
    if (x.size == 3 && x.typ == 5) {
      World::Workshop& s = w.workshops[k];
      if (road_at(w, x.x + 1, x.y))
        s = {x.x + 0.75f, x.y - 0.5f, true};
      else if (road_at(w, x.x - 1, x.y))
        s = {x.x - 0.75f, x.y + 0.5f, true};
      else if (road_at(w, x.x, x.y + 1))
        s = {x.x - 0.5f, x.y + 0.75f, true};
      else if (road_at(w, x.x, x.y - 1))
        s = {x.x + 0.5f, x.y - 0.75f, true};
      // The slot advances even when no road adjoins the workshop, leaving that slot unset. From
      // the ninth workshop on, slot 8 is reused.
      if (k < 8) ++k;
    }
    w.buildings.push_back(x);
  }
  auto& bs = w.buildings;
  // The lower bound of 3 keeps the look-ups at x - 3 and y - 3 inside the grid.
  auto pairable = [&](const Building& x) { return 2 < x.x && x.x < side - 2 && 2 < x.y && x.y < side - 2; };
  // A size-1 house at (10, 10) becomes kind 6 when (10, 9) is road, the second layer is 0 at (10,
  // 8) and 1 at (10, 7); a size-1 building at (10, 8) becomes -1. Builder::mend_pairs repeats
  // these rules, so change both together.
  for (auto& x : bs)
    if (x.size == 1 && x.typ != 6 && x.typ != -1 && pairable(x) && w.pole2[x.x][x.y - 2] == 0 &&
        w.pole2[x.x][x.y - 3] == 1 && road_at(w, x.x, x.y - 1)) {
      x.typ = 6;
      for (auto& p : bs)
        if (p.size == 1 && p.x == x.x && p.y == x.y - 2) p.typ = -1;
    }
  // The same test towards lower x, run second so that houses already paired along y are left out.
  for (auto& x : bs)
    if (x.size == 1 && x.typ != 6 && x.typ != -1 && x.typ != 7 && x.typ != -2 && pairable(x) &&
        w.pole2[x.x - 2][x.y] == 0 && w.pole2[x.x - 3][x.y] == 1 && road_at(w, x.x - 1, x.y)) {
      x.typ = 7;
      for (auto& p : bs)
        if (p.size == 1 && p.x == x.x - 2 && p.y == x.y) p.typ = -2;
    }
  b.skip();
}

// Route file: per route its stop count, start point and stops; a stop removes the tree on its cell.
void read_routes(Fields& r, World& w) {
  const int routes = r.num(2);
  r.skip(2);
  for (int i = 0; i < routes && !r.short_read; ++i) {
    Route x;
    const int c = r.num(2);
    r.skip();
    x.start.x = r.num(2) - 1;
    // Three characters: the separating space and two digits.
    x.start.z = r.num(3) - 1;
    r.skip(2);
    for (int s = 0; s < c; ++s) {
      Spot p;
      p.x = r.num(2) - 1;
      p.z = r.num(3) - 1;
      r.skip();
      if (inside(w, p.x, p.z)) w.tree[p.x][p.z] = 0;
      x.stops.push_back(p);
    }
    r.skip();
    w.routes.push_back(x);
  }
}

}  // namespace

// Lists in w are appended to, so pass a fresh World. On false it may be partly filled.
bool read_town(const std::string& dir, int n, World& w, std::string& error) {
  const std::string N = std::to_string(n);
  Fields g, tr, b, r;
  if (!load(dir + "/map" + N + ".txt", g) || !load(dir + "/map" + N + "t.txt", tr) ||
      !load(dir + "/map" + N + "b.txt", b) || !load(dir + "/buss" + N + ".txt", r)) {
    error = "a level file is missing";
    return false;
  }
  for (const std::string* s : {&g.s, &tr.s, &b.s, &r.s})
    if (s->find('\r') != std::string::npos) {
      error = "CR in a level file";
      return false;
    }
  if (!read_grid_file(g, w, error)) return false;
  read_greenery(tr, w);
  read_buildings(b, w);
  read_routes(r, w);
  if (g.short_read || tr.short_read || b.short_read || r.short_read) {
    error = "a level file is shorter than its counts";
    return false;
  }
  return true;
}

}  // namespace towns
}  // namespace datagen
