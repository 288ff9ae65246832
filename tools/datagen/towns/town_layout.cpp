// Town layouts: road lines, the depot, blocks with buildings, workshops and parks, trees and bus routes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/datagen/common/files.h"
#include "tools/datagen/towns/town.h"

namespace datagen {

DATAGEN_BUILD_TAG("towns");
namespace towns {

namespace {

// Deterministic random numbers for the layout.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 11);
  }
  int upto(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(float p) { return (next() % 10000) < p * 10000; }
};

// A town's plan: road lines, the share of parks, building sizes and kinds, signals and routes.
struct Plan {
  std::vector<int> xs, zs;    // x of roads along z, z of roads along x (first and last are the frame)
  int cuts;                   // interior road pieces taken out
  int splits;                 // extra road pieces across large blocks
  float parks;                // share of blocks kept green
  float density;              // share of block cells built on in a built block
  int size_weight[5];         // weights of sizes 1..5
  std::vector<int> kinds[6];  // kinds in use per size (1..5)
  float lights;               // share of four-way crossings with signals
  int routes, stops;          // routes and stops per route
  int workshops;
};

Plan plan_of(int n) {
  Plan p;
  switch (n) {
    case 1:  // the city: a dense grid of streets, flats, offices and shops
      p.xs = {3, 9, 15, 21, 27, 33, 39, 45, 51, 58};
      p.zs = {3, 9, 19, 25, 31, 38, 44, 51, 58};
      p.cuts = 4;
      p.splits = 3;
      p.parks = 0.08f;
      p.density = 0.9f;
      p.size_weight[0] = 1;
      p.size_weight[1] = 5;
      p.size_weight[2] = 7;
      p.size_weight[3] = 2;
      p.size_weight[4] = 1;
      p.kinds[1] = {0, 1, 2, 3, 4, 5, 54};
      p.kinds[2] = {0, 1, 2, 3, 5, 6, 8};
      p.kinds[3] = {0, 1, 2, 3, 6, 7, 51};
      p.kinds[4] = {0, 1};
      p.kinds[5] = {1};
      p.lights = 0.6f;
      p.routes = 4;
      p.stops = 7;
      p.workshops = 3;
      break;
    case 2:  // the snowy village: wide blocks, houses and many trees
      p.xs = {4, 17, 25, 33, 42, 50, 59};
      p.zs = {4, 12, 21, 29, 36, 46, 54, 60};
      p.cuts = 3;
      p.splits = 4;
      p.parks = 0.3f;
      p.density = 0.55f;
      p.size_weight[0] = 8;
      p.size_weight[1] = 5;
      p.size_weight[2] = 2;
      p.size_weight[3] = 0;
      p.size_weight[4] = 0;
      p.kinds[1] = {0, 4, 5, 54, 1};
      p.kinds[2] = {2, 7, 1, 5};
      p.kinds[3] = {51, 6, 1};
      p.lights = 0.3f;
      p.routes = 3;
      p.stops = 7;
      p.workshops = 2;
      break;
    case 3:  // the suburb by the works: factories, depots and rows of houses
      p.xs = {3, 8, 13, 22, 28, 35, 41, 48, 54, 60};
      p.zs = {3, 10, 17, 23, 29, 35, 43, 50, 56, 60};
      p.cuts = 5;
      p.splits = 2;
      p.parks = 0.15f;
      p.density = 0.7f;
      p.size_weight[0] = 3;
      p.size_weight[1] = 6;
      p.size_weight[2] = 4;
      p.size_weight[3] = 1;
      p.size_weight[4] = 1;
      p.kinds[1] = {0, 2, 3, 5, 8};
      p.kinds[2] = {4, 0, 3, 1, 7};
      p.kinds[3] = {4, 3, 2};
      p.kinds[4] = {0};
      p.kinds[5] = {0};
      p.lights = 0.45f;
      p.routes = 4;
      p.stops = 6;
      p.workshops = 3;
      break;
    case 4:  // the desert town: far-apart streets, low houses, sand and cacti
      p.xs = {6, 14, 27, 36, 45, 56};
      p.zs = {6, 15, 23, 33, 42, 52};
      p.cuts = 2;
      p.splits = 5;
      p.parks = 0.3f;
      p.density = 0.45f;
      p.size_weight[0] = 7;
      p.size_weight[1] = 4;
      p.size_weight[2] = 1;
      p.size_weight[3] = 0;
      p.size_weight[4] = 0;
      p.kinds[1] = {5, 8, 1, 4};
      p.kinds[2] = {3, 6, 7};
      p.kinds[3] = {1, 6};
      p.lights = 0.25f;
      p.routes = 3;
      p.stops = 6;
      p.workshops = 2;
      break;
    default:  // the seaside resort: hotels, villas and palms
      p.xs = {4, 10, 18, 26, 33, 41, 49, 57};
      p.zs = {3, 10, 17, 25, 32, 39, 52, 59};
      p.cuts = 3;
      p.splits = 4;
      p.parks = 0.2f;
      p.density = 0.6f;
      p.size_weight[0] = 3;
      p.size_weight[1] = 5;
      p.size_weight[2] = 4;
      p.size_weight[3] = 1;
      p.size_weight[4] = 1;
      p.kinds[1] = {1, 4, 5, 0};
      p.kinds[2] = {6, 7, 8, 5};
      p.kinds[3] = {7, 2, 1, 6};
      p.kinds[4] = {1};
      p.kinds[5] = {1};
      p.lights = 0.4f;
      p.routes = 4;
      p.stops = 6;
      p.workshops = 3;
      break;
  }
  return p;
}

struct Builder {
  Town t;
  int n;
  Plan p;
  Rng rng;
  bool road[kMaxSide][kMaxSide] = {};
  bool keep[kMaxSide][kMaxSide] = {};  // depot cells and lines that must stay
  bool layby[kMaxSide][kMaxSide] = {};
  int owner[kMaxSide][kMaxSide];  // building index per cell or -1
  Builder(int town) : n(town), p(plan_of(town)), rng(1000 + town) {
    for (auto& c : owner)
      for (int& v : c) v = -1;
  }
  bool in(int x, int z) const { return x >= 0 && z >= 0 && x < kSide && z < kSide; }
  bool isroad(int x, int z) const { return in(x, z) && road[x][z]; }
  int neighbours(int x, int z) const {
    return isroad(x - 1, z) + isroad(x + 1, z) + isroad(x, z - 1) + isroad(x, z + 1);
  }

  void lines() {
    const int x0 = p.xs.front(), x1 = p.xs.back(), z0 = p.zs.front(), z1 = p.zs.back();
    for (int x : p.xs)
      for (int z = z0; z <= z1; ++z) road[x][z] = true;
    for (int z : p.zs)
      for (int x = x0; x <= x1; ++x) road[x][z] = true;
    // The depot: its spots and change points are road. The parked buses stand in a lay-by beside a
    // through road, so that traffic passes them; the change points lie on that road or in the lay-by.
    float sx[6], sz[6], cx[6], cz[6];
    depot_points(n, sx, sz, cx, cz);
    for (int k = 0; k < 6; ++k)
      for (auto c : {std::make_pair(sx[k], sz[k]), std::make_pair(cx[k], cz[k])}) {
        const int x = cell_of(c.first), z = cell_of(c.second);
        if (!road[x][z]) layby[x][z] = true;
        road[x][z] = keep[x][z] = true;
      }
    // The lay-by reaches one cell past the last spots, so that no lamp corner lands on a change point.
    const Depot& d = depot(n);
    const int ax = d.dx != 0 ? 1 : 0, az = d.dz != 0 ? 1 : 0;
    bool grow[kMaxSide][kMaxSide] = {};
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z)
        if (layby[x][z])
          for (int s : {-1, 1})
            if (in(x + s * ax, z + s * az) && !road[x + s * ax][z + s * az]) grow[x + s * ax][z + s * az] = true;
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z)
        if (grow[x][z]) road[x][z] = layby[x][z] = keep[x][z] = true;
  }

  // Takes out a piece of an interior line between two crossings, when the network stays sound.
  void cut() {
    for (int tries = 0, done = 0; tries < 200 && done < p.cuts; ++tries) {
      const bool along_z = rng.chance(0.5f);
      const auto& a = along_z ? p.xs : p.zs;
      const auto& b = along_z ? p.zs : p.xs;
      const int li = 1 + rng.upto(static_cast<int>(a.size()) - 2), si = rng.upto(static_cast<int>(b.size()) - 1);
      const int line = a[li], from = b[si] + 1, to = b[si + 1] - 1;
      bool ok = true;
      for (int v = from - 1; v <= to + 1 && ok; ++v) {
        const int x = along_z ? line : v, z = along_z ? v : line;
        if (keep[x][z]) ok = false;
        for (int d = -2; d <= 2; ++d) {
          const int ax = along_z ? line + d : v, az = along_z ? v : line + d;
          if (in(ax, az) && layby[ax][az]) ok = false;
        }
      }
      if (!ok) continue;
      for (int v = from; v <= to; ++v) road[along_z ? line : v][along_z ? v : line] = false;
      if (!sound()) {
        for (int v = from; v <= to; ++v) road[along_z ? line : v][along_z ? v : line] = true;
        continue;
      }
      ++done;
    }
  }

  // Adds a road piece across a wide block, from one road to the parallel one.
  void split() {
    for (int tries = 0, done = 0; tries < 400 && done < p.splits; ++tries) {
      const bool along_z = rng.chance(0.5f);
      const auto& a = along_z ? p.xs : p.zs;
      const auto& b = along_z ? p.zs : p.xs;
      const int ai = rng.upto(static_cast<int>(a.size()) - 1), bi = rng.upto(static_cast<int>(b.size()) - 1);
      if (a[ai + 1] - a[ai] < 11) continue;
      const int line = (a[ai] + a[ai + 1]) / 2;
      bool ok = true;
      for (int v = b[bi]; v <= b[bi + 1] && ok; ++v)
        for (int d = -2; d <= 2; ++d) {
          const int x = along_z ? line + d : v, z = along_z ? v : line + d;
          if (in(x, z) && (layby[x][z] || (keep[x][z] && d == 0))) ok = false;
          if (d != 0 && v != b[bi] && v != b[bi + 1] && in(x, z) && road[x][z] && std::abs(d) == 1) ok = false;
        }
      if (!ok) continue;
      // Both ends must meet a road.
      const int ex0 = along_z ? line : b[bi], ez0 = along_z ? b[bi] : line;
      const int ex1 = along_z ? line : b[bi + 1], ez1 = along_z ? b[bi + 1] : line;
      if (!isroad(ex0, ez0) || !isroad(ex1, ez1)) continue;
      for (int v = b[bi]; v <= b[bi + 1]; ++v) road[along_z ? line : v][along_z ? v : line] = true;
      ++done;
    }
  }

  // Every road cell has two road neighbours and the roads form one network.
  bool sound() const {
    int cells = 0, sx = -1, sz = -1;
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z)
        if (road[x][z]) {
          if (neighbours(x, z) < 2) return false;
          ++cells;
          sx = x;
          sz = z;
        }
    std::vector<std::pair<int, int>> stack{{sx, sz}};
    bool seen[kMaxSide][kMaxSide] = {};
    seen[sx][sz] = true;
    int reached = 0;
    while (!stack.empty()) {
      auto [x, z] = stack.back();
      stack.pop_back();
      ++reached;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& e : d)
        if (isroad(x + e[0], z + e[1]) && !seen[x + e[0]][z + e[1]]) {
          seen[x + e[0]][z + e[1]] = true;
          stack.push_back({x + e[0], z + e[1]});
        }
    }
    return reached == cells;
  }

  int weighted_size() {
    int total = 0;
    for (int w : p.size_weight) total += w;
    int r = rng.upto(total);
    for (int s = 0; s < 5; ++s) {
      if (r < p.size_weight[s]) return s + 1;
      r -= p.size_weight[s];
    }
    return 1;
  }

  bool free_square(int x, int z, int s) const {
    for (int i = x; i < x + s; ++i)
      for (int j = z; j < z + s; ++j)
        if (!in(i, j) || road[i][j] || owner[i][j] >= 0 || i < 2 || j < 2 || i > kSide - 3 || j > kSide - 3)
          return false;
    return true;
  }

  void put(int x, int z, int s, int typ) {
    const int index = static_cast<int>(t.buildings.size());
    t.buildings.push_back({x, z, s, typ});
    for (int i = x; i < x + s; ++i)
      for (int j = z; j < z + s; ++j) owner[i][j] = index;
  }

  // Block rectangles: maximal runs of non-road cells between road lines.
  void blocks(std::vector<std::array<int, 4>>& out) const {
    bool seen[kMaxSide][kMaxSide] = {};
    for (int x = 2; x < kSide - 2; ++x)
      for (int z = 2; z < kSide - 2; ++z) {
        if (road[x][z] || seen[x][z] || !isroad(x - 1, z) || !isroad(x, z - 1)) continue;
        int x1 = x, z1 = z;
        while (x1 + 1 < kSide && !road[x1 + 1][z]) ++x1;
        while (z1 + 1 < kSide && !road[x][z1 + 1]) ++z1;
        for (int i = x; i <= x1; ++i)
          for (int j = z; j <= z1; ++j) seen[i][j] = true;
        out.push_back({x, z, x1, z1});
      }
  }

  void workshops() {
    // A 3 x 3 workshop at the north-west corner of a block whose west side is a road.
    std::vector<std::array<int, 4>> bl;
    blocks(bl);
    int placed = 0;
    for (int tries = 0; tries < 200 && placed < p.workshops; ++tries) {
      const auto& b = bl[rng.upto(static_cast<int>(bl.size()))];
      const int x = b[0], z = b[1] + rng.upto(std::max(1, b[3] - b[1] - 1));
      if (b[2] - b[0] < 3 || z + 2 > b[3] || !free_square(x, z, 3) || !isroad(x - 1, z) || !isroad(x - 1, z + 1))
        continue;
      bool clear = true;
      for (int j = z - 1; j <= z + 2; ++j)
        if (keep[x - 1][j] || neighbours(x - 1, j) > 2) clear = false;
      if (!clear) continue;
      put(x, z, 3, 5);
      ++placed;
    }
  }

  void fill() {
    std::vector<std::array<int, 4>> bl;
    blocks(bl);
    // Each block gets a share of the building budget by its area; street fronts first.
    int area = 0;
    for (const auto& b : bl) area += (b[2] - b[0] + 1) * (b[3] - b[1] + 1);
    const int budget = 370 - static_cast<int>(t.buildings.size());
    for (const auto& b : bl) {
      const bool park = rng.chance(p.parks);
      const int share = budget * (b[2] - b[0] + 1) * (b[3] - b[1] + 1) / std::max(1, area);
      int placed = 0;
      for (int pass = 0; pass < 2; ++pass)
        for (int z = b[1]; z <= b[3]; ++z)
          for (int x = b[0]; x <= b[2]; ++x) {
            if (owner[x][z] >= 0 || placed >= share) continue;
            const bool edge = x == b[0] || x == b[2] || z == b[1] || z == b[3];
            if (pass == 0 && !edge) continue;
            if (park ? !rng.chance(0.06f) : !rng.chance(pass == 0 ? p.density : p.density * 0.4f)) continue;
            int s = park ? 1 : weighted_size();
            while (s > 1 && (p.kinds[s].empty() || !free_square(x, z, s))) --s;
            if (!free_square(x, z, s) || p.kinds[s].empty()) continue;
            const auto& k = p.kinds[s];
            int typ = k[rng.upto(static_cast<int>(k.size()))];
            if (typ == 8 && rng.chance(0.7f)) typ = k[0];  // few fuel stations: they blow up when rammed
            put(x, z, s, typ);
            ++placed;
          }
    }
  }

  // Removes buildings the loader would pair with a partner that is not a lone size-1 house.
  void mend_pairs() {
    for (int round = 0; round < 5000; ++round) {
      World w;
      w.side = kSide;
      for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z) {
          w.typ[x][z] = road[x][z] ? 0 : 1;
          w.pole2[x][z] = owner[x][z] >= 0 ? 0 : 1;
        }
      std::vector<Building> bs = t.buildings;
      auto roadat = [&](int x, int z) { return in(x, z) && road[x][z]; };
      auto inside = [&](const Building& b) { return 2 < b.x && b.x < kSide - 2 && 2 < b.y && b.y < kSide - 2; };
      for (auto& b : bs)
        if (b.size == 1 && b.typ != 6 && b.typ != -1 && inside(b) && w.pole2[b.x][b.y - 2] == 0 &&
            w.pole2[b.x][b.y - 3] == 1 && roadat(b.x, b.y - 1)) {
          b.typ = 6;
          for (auto& q : bs)
            if (q.size == 1 && q.x == b.x && q.y == b.y - 2) q.typ = -1;
        }
      for (auto& b : bs)
        if (b.size == 1 && b.typ != 6 && b.typ != -1 && b.typ != 7 && b.typ != -2 && inside(b) &&
            w.pole2[b.x - 2][b.y] == 0 && w.pole2[b.x - 3][b.y] == 1 && roadat(b.x - 1, b.y)) {
          b.typ = 7;
          for (auto& q : bs)
            if (q.size == 1 && q.x == b.x - 2 && q.y == b.y) q.typ = -2;
        }
      int bad = -1;
      for (size_t i = 0; i < bs.size() && bad < 0; ++i) {
        const Building& b = bs[i];
        auto find = [&](int x, int z, int typ) {
          for (const auto& q : bs)
            if (q.size == 1 && q.x == x && q.y == z && q.typ == typ) return true;
          return false;
        };
        if (b.typ == 6 && !find(b.x, b.y - 2, -1)) bad = static_cast<int>(i);
        if (b.typ == 7 && !find(b.x - 2, b.y, -2)) bad = static_cast<int>(i);
        if (b.typ == -1 && !find(b.x, b.y + 2, 6)) bad = static_cast<int>(i);
        if (b.typ == -2 && !find(b.x + 2, b.y, 7)) bad = static_cast<int>(i);
      }
      if (bad < 0) return;
      t.buildings.erase(t.buildings.begin() + bad);
      for (auto& c : owner)
        for (int& v : c) v = -1;
      for (size_t i = 0; i < t.buildings.size(); ++i) {
        const Building& b = t.buildings[i];
        for (int x = b.x; x < b.x + b.size; ++x)
          for (int z = b.y; z < b.y + b.size; ++z) owner[x][z] = static_cast<int>(i);
      }
    }
  }

  void trees() {
    for (int x = 1; x < kSide - 1; ++x)
      for (int z = 1; z < kSide - 1; ++z) {
        if (road[x][z] || owner[x][z] >= 0) continue;
        if (n == 5 && x >= kShore) continue;  // beach and sea
        if (isroad(x - 1, z) || isroad(x + 1, z) || isroad(x, z - 1) || isroad(x, z + 1)) continue;
        const float share = n == 4 ? 0.25f : n == 2 ? 0.7f : 0.55f;
        if (rng.chance(share)) t.tree[x][z] = 1;
      }
  }

  bool crossing_near(int x, int z, int r) const {
    for (int i = x - r; i <= x + r; ++i)
      for (int j = z - r; j <= z + r; ++j)
        if (in(i, j) && road[i][j] && neighbours(i, j) > 2) return true;
    return false;
  }

  bool straight(int x, int z) const {
    if (!isroad(x, z)) return false;
    const bool ax = isroad(x - 1, z) && isroad(x + 1, z) && !isroad(x, z - 1) && !isroad(x, z + 1);
    const bool az = isroad(x, z - 1) && isroad(x, z + 1) && !isroad(x - 1, z) && !isroad(x + 1, z);
    return ax || az;
  }

  void routes() {
    std::vector<Spot> used;
    float sx[6], sz[6], cx[6], cz[6];
    depot_points(n, sx, sz, cx, cz);
    auto clear = [&](int x, int z) {
      if (!straight(x, z) || crossing_near(x, z, 2) || x < 3 || z < 3 || x > kSide - 4 || z > kSide - 4) return false;
      for (int k = 0; k < 6; ++k)
        if (std::abs(cell_of(sx[k]) - x) + std::abs(cell_of(sz[k]) - z) < 4 ||
            std::abs(cell_of(cx[k]) - x) + std::abs(cell_of(cz[k]) - z) < 4)
          return false;
      for (const auto& b : t.buildings)
        if (b.size == 3 && b.typ == 5 && std::abs(b.x - 1 - x) + std::abs(b.y - z) < 4) return false;
      for (const auto& u : used)
        if (std::abs(u.x - x) + std::abs(u.z - z) < 4) return false;
      return true;
    };
    for (int r = 0; r < p.routes; ++r) {
      Route route;
      Spot at{cell_of(sx[0]), cell_of(sz[0])};
      for (int s = 0; s < p.stops; ++s) {
        // Next stop: a clear straight cell 6 to 16 cells from the last one.
        Spot best{-1, -1};
        for (int tries = 0; tries < 4000; ++tries) {
          const int x = 3 + rng.upto(kSide - 6), z = 3 + rng.upto(kSide - 6);
          const int d = std::abs(x - at.x) + std::abs(z - at.z);
          if (d < 6 || d > 16 + tries / 200 || !clear(x, z)) continue;
          best = {x, z};
          break;
        }
        if (best.x < 0) break;
        route.stops.push_back(best);
        used.push_back(best);
        at = best;
      }
      if (route.stops.size() < 2) continue;
      // The start marker: a road cell a little before the first stop.
      const Spot f = route.stops.front();
      route.start = f;
      for (int tries = 0; tries < 4000; ++tries) {
        const int x = f.x - 4 + rng.upto(9), z = f.z - 4 + rng.upto(9);
        if (!isroad(x, z) || (x == f.x && z == f.z) || keep[x][z] || neighbours(x, z) > 2 || x < 2 || z < 2 ||
            x > kSide - 3 || z > kSide - 3)
          continue;
        bool apart = true;
        for (const auto& u : used)
          if (std::abs(u.x - x) + std::abs(u.z - z) < 2) apart = false;
        if (!apart) continue;
        route.start = {x, z};
        break;
      }
      t.routes.push_back(route);
    }
  }

  void finish() {
    for (int x = 0; x < kSide; ++x)
      for (int z = 0; z < kSide; ++z) {
        int d = road[x][z] ? kRoad : kBlock;
        if (road[x][z] && !layby[x][z] && neighbours(x, z) > 2) {
          bool by_layby = false;
          for (auto e : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1), std::make_pair(0, -1)})
            if (in(x + e.first, z + e.second) && layby[x + e.first][z + e.second]) by_layby = true;
          if (!by_layby) d = neighbours(x, z) == 4 && rng.chance(p.lights) ? kLights : kCross;
        }
        t.grid[x][z] = d;
        t.pole2[x][z] = owner[x][z] >= 0 ? 0 : 1;
        t.water[x][z] = 0;
      }
  }
};

}  // namespace

Town make_town(int n) {
  Builder b(n);
  b.lines();
  b.cut();
  b.split();
  b.workshops();
  b.fill();
  b.mend_pairs();
  b.trees();
  b.routes();
  b.finish();
  b.t.side = kSide;
  return b.t;
}

}  // namespace towns
}  // namespace datagen
