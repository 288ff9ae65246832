// Test helper: small towns written as level files into a scratch folder, read back by the level loader.
#ifndef TESTS_LEVEL_TOWN_FIXTURE_H
#define TESTS_LEVEL_TOWN_FIXTURE_H

#include <unistd.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace town_fixture {

// One stop or start point of a route, in file cells (counting from 1).
struct Cell {
  int x, z;
};
struct Route {
  Cell start;
  std::vector<Cell> stops;
};

// A town as its four level files hold it. Grids are `side` strings of `side` characters, row z = line z.
struct Town {
  int side = 0;
  std::vector<std::string> roads, layer, trees, water;
  std::vector<std::string> buildings;  // building lines without their line end
  std::vector<Route> routes;
  std::string side_field;   // the side as written (default two digits of side)
  std::string count_field;  // the building count as written (default three digits)
  bool crlf = false;

  // A town of side n: blocks everywhere, second layer 1, no trees, water 0.
  static Town Blocks(int n) {
    Town t;
    t.side = n;
    t.roads.assign(n, std::string(n, '1'));
    t.layer.assign(n, std::string(n, '1'));
    t.trees.assign(n, std::string(n, '0'));
    t.water.assign(n, std::string(n, '0'));
    return t;
  }

  // A grid of roads on every `step`-th row and column (crossroads '2' where they cross, '3' every second
  // one), blocks between them with second layer 1, roads with second layer 0, a tree on every block cell
  // whose x and z are both odd (the loader keeps those between four blocks), and `route_count` routes of
  // three stops on road cells.
  static Town Grid(int n, int step, int route_count) {
    Town t = Blocks(n);
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        const bool rx = x % step == 0, rz = z % step == 0;
        if (rx || rz) {
          t.roads[z][x] = rx && rz ? ((x / step + z / step) % 2 ? '3' : '2') : '0';
          t.layer[z][x] = '0';
        } else if (x % 2 && z % 2) {
          t.trees[z][x] = '1';
        }
      }
    for (int r = 0; r < route_count; ++r) {
      const int row = step * (1 + r % ((n - 1) / step));  // a road row inside the town
      Route route{{2 + r, row + 1}, {{3 + r, row + 1}, {6 + r, row + 1}, {row + 1, 2 + r}}};
      t.routes.push_back(route);
    }
    return t;
  }

  std::string Grids(const std::vector<std::string>& a, const std::vector<std::string>& b) const {
    const std::string nl = crlf ? "\r\n" : "\n";
    std::string s;
    for (const std::string& line : a) s += line + nl;
    s += nl;
    for (const std::string& line : b) s += line + nl;
    s += nl;
    return s;
  }

  std::string GridFile() const {
    const std::string nl = crlf ? "\r\n" : "\n";
    char head[64];
    std::snprintf(head, sizeof head, "%02d", side);
    std::string s = (side_field.empty() ? std::string(head) : side_field) + nl;
    std::snprintf(head, sizeof head, "%03d", static_cast<int>(buildings.size()));
    s += (count_field.empty() ? std::string(head) : count_field) + nl;
    return s + Grids(roads, layer);
  }

  std::string GreeneryFile() const { return Grids(trees, water); }

  std::string BuildingFile() const {
    const std::string nl = crlf ? "\r\n" : "\n";
    std::string s;
    for (const std::string& line : buildings) s += line + nl;
    return s + nl;
  }

  std::string RouteFile() const {
    const std::string nl = crlf ? "\r\n" : "\n";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(routes.size()));
    std::string s = buf + nl + nl;
    for (const Route& r : routes) {
      std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(r.stops.size()));
      s += buf + nl;
      std::snprintf(buf, sizeof buf, "%02d %02d", r.start.x, r.start.z);
      s += buf + nl + nl;
      for (const Cell& c : r.stops) {
        std::snprintf(buf, sizeof buf, "%02d %02d", c.x, c.z);
        s += buf + nl;
      }
      s += nl;
    }
    return s;
  }
};

// A building line: cell (x, z) and size counted from 1 as the file writes them, the kind, six ignored
// characters.
inline std::string BuildingLine(int x, int z, int size, int kind) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d %02d %02d %02d 00 00", x, z, size, kind);
  return buf;
}

inline void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

// A fresh scratch folder for this test process, ending in '/'.
inline std::string Scratch(const char* name) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/marovel-" + name + "-" +
                    std::to_string(static_cast<long>(getpid())) + "/";
  mkdir(dir.c_str(), 0755);
  return dir;
}

// Writes the town's four files as town `town` under root ("<root>maps/mapN/..."); returns root.
inline std::string Write(const Town& t, const std::string& root, int town = 1) {
  const std::string maps = root + "maps/";
  const std::string dir = maps + "map" + std::to_string(town) + "/";
  mkdir(root.c_str(), 0755);
  mkdir(maps.c_str(), 0755);
  mkdir(dir.c_str(), 0755);
  const std::string n = std::to_string(town);
  WriteFile(dir + "map" + n + ".txt", t.GridFile());
  WriteFile(dir + "map" + n + "t.txt", t.GreeneryFile());
  WriteFile(dir + "map" + n + "b.txt", t.BuildingFile());
  WriteFile(dir + "buss" + n + ".txt", t.RouteFile());
  return root;
}

}  // namespace town_fixture

#endif
