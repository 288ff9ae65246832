// The rules a town keeps so that the game loads it, populates it and drives it: checked on what the
// loader reads, including a run of the population draws with several seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/datagen/common/files.h"
#include "tools/datagen/towns/town.h"

namespace datagen {

// Examines one loaded town and adds a message to the caller's list for each problem it meets,
// going on to the next check instead of stopping at the first. check_town builds a single Check,
// whose methods share the World, its side length and the depot data. depot_rules has to run before
// roads and lamps, because it fills the on_depot cells and depot points that those two read. The
// last step repeats the random placement of pick-ups, leaves, litter and cars for four fixed
// seeds, which shows whether a layout leaves enough room for them.
DATAGEN_BUILD_TAG("towns");
namespace towns {

namespace {

// Building kinds that have a model, by size class.
bool has_model(int size, int typ) {
  // The outer index is the size itself, so entry 0 stays empty. For example, size 1 accepts kind
  // 54, while size 4 accepts only kinds 0 and 1.
  static const std::vector<int> kinds[6] = {
      {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 54}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 51}, {0, 1}, {0, 1}};
  if (size < 1 || size > 5) return false;
  for (int k : kinds[size])
    if (k == typ) return true;
  return false;
}

// The runtime's small random generator, reseeded per trial.
struct Rand {
  // Unsigned, so the multiplication wraps modulo 2^32 as the sequence requires; a signed state
  // would overflow.
  uint32_t s;
  int operator()() {
    s = s * 214013u + 2531011u;
    // Gives 0 to 32767. From seed 1 the state becomes 2745024, and its upper half yields 41.
    return static_cast<int>((s >> 16) & 0x7fff);
  }
};

// Keeps references to the world and the problem list, so both must outlive it.
struct Check {
  const World& w;
  int n;
  std::vector<std::string>& out;
  int side;
  // Set by depot_rules. Until then no cell counts as depot, and roads() would report the lay-by as
  // too wide a road.
  bool on_depot[kMaxSide][kMaxSide] = {};
  // Two points for each of the six depot spots, in fractional map coordinates that cell_of turns
  // into cells. They hold no values until depot_rules calls depot_points.
  float sx[6], sz[6], cx[6], cz[6];

  Check(const World& world, int town, std::vector<std::string>& problems)
      : w(world), n(town), out(problems), side(world.side) {}

  // Only records the message. The caller runs on, so code that can't continue after a problem
  // needs its own return or continue.
  void fail(const std::string& s) { out.push_back("map" + std::to_string(n) + ": " + s); }
  static std::string at(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }
  // Guards the array accesses: road() and block() go through it and are both false beyond the
  // edge, so neighbour tests need no bounds checks of their own.
  bool in(int x, int z) const { return x >= 0 && z >= 0 && x < side && z < side; }
  bool road(int x, int z) const { return in(x, z) && w.typ[x][z] == 0; }
  bool block(int x, int z) const { return in(x, z) && w.typ[x][z] == 1; }
  // Adds four booleans, giving 0 to 4 road sides; diagonal cells don't count.
  int nb(int x, int z) const { return road(x - 1, z) + road(x + 1, z) + road(x, z - 1) + road(x, z + 1); }
  // True only with road on exactly two opposite sides. Bends, dead ends and junctions all give
  // false.
  bool straight(int x, int z) const {
    if (!road(x, z)) return false;
    return (road(x - 1, z) && road(x + 1, z) && !road(x, z - 1) && !road(x, z + 1)) ||
           (road(x, z - 1) && road(x, z + 1) && !road(x - 1, z) && !road(x + 1, z));
  }
  // Searches the square of 2r + 1 cells around the cell, diagonals included, so r = 1 covers nine
  // cells.
  bool near_depot(int x, int z, int r) const {
    for (int i = x - r; i <= x + r; ++i)
      for (int j = z - r; j <= z + r; ++j)
        if (in(i, j) && on_depot[i][j]) return true;
    return false;
  }

  void limits() {
    if (side != kSide) fail("side is " + std::to_string(side) + ", not 64");
    if (w.declared_buildings > 400) fail("more than 400 buildings");
    // The declared number and the lines actually read are separate values, so a file whose header
    // disagrees with its content is noticed here.
    if (static_cast<int>(w.buildings.size()) != w.declared_buildings) fail("building count differs from the lines");
    if (w.crossroads.size() > 600) fail("more than 600 crossroads");
    if (w.crossroads.size() < 2) fail("fewer than two crossroads");
    if (w.routes.empty() || w.routes.size() > 30) fail("route count out of 1..30");
    int stops = 0, workshops = 0;
    for (const auto& r : w.routes) {
      if (r.stops.size() < 2 || r.stops.size() > 30) fail("a route with a stop count out of 2..30");
      stops += static_cast<int>(r.stops.size());
    }
    // Each stop takes 11 of the 2400 places: 218 stops need 2398 and pass, 219 need 2409 and fail.
    if (stops * 11 > 2400) fail("too many stops for the waiting passengers");
    // Size 3 with kind 5 marks a workshop; buildings() uses the same test when it pairs workshops
    // with their spots.
    for (const auto& b : w.buildings)
      if (b.size == 3 && b.typ == 5) ++workshops;
    if (workshops > 9) fail("more than 9 workshops");
    if (workshops == 0) fail("no workshop");
  }

  void depot_rules() {
    depot_points(n, sx, sz, cx, cz);
    for (int k = 0; k < 6; ++k)
      for (auto p : {std::make_pair(sx[k], sz[k]), std::make_pair(cx[k], cz[k])}) {
        const int x = cell_of(p.first), z = cell_of(p.second);
        // The point must be inside before its cell indexes any of the arrays below.
        if (!in(x, z)) {
          fail("depot point outside the town");
          continue;
        }
        on_depot[x][z] = true;
        if (!road(x, z)) fail("depot cell " + at(x, z) + " is not road");
        // A zero in the second layer stands for a building over the cell; buildings() checks that
        // the layer agrees with the building list.
        if (w.pole2[x][z] == 0) fail("depot cell " + at(x, z) + " under a building");
        if (w.raw_tree[x][z]) fail("tree on depot cell " + at(x, z));
        // The distance is counted in steps along the axes, so a stop on the depot cell or directly
        // beside it fails, while a diagonal one, two steps away, passes.
        for (const auto& r : w.routes)
          for (const auto& s : r.stops)
            if (std::abs(s.x - x) + std::abs(s.z - z) < 2) fail("stop at the depot " + at(x, z));
      }
    // The depot lies on a road line along its row of spots, or in a lay-by right beside one.
    const bool along_x = depot(n).dx != 0;
    // Longest line found among six candidates: the first spot's two points, each tried on its own
    // line and on the parallel lines one cell to either side.
    int best = 0;
    for (auto p : {std::make_pair(sx[0], sz[0]), std::make_pair(cx[0], cz[0])})
      for (int side = -1; side <= 1; ++side) {
        const int x = cell_of(p.first) + (along_x ? 0 : side), z = cell_of(p.second) + (along_x ? side : 0);
        if (!road(x, z)) continue;
        // Counts the starting cell once, then walks both ways along the row. The walks end at the
        // town edge at the latest, where road() turns false.
        int run = 1;
        for (int d = 1; road(along_x ? x + d : x, along_x ? z : z + d); ++d) ++run;
        for (int d = 1; road(along_x ? x - d : x, along_x ? z : z - d); ++d) ++run;
        best = std::max(best, run);
      }
    if (best < 8) fail("the depot is not on or beside a road line");
  }

  void roads() {
    bool any = false;
    // sx0 and sz0 end up as the last road cell scanned, which is the start of the search below;
    // cells is the total that the search has to reach.
    int sx0 = 0, sz0 = 0, cells = 0;
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z) {
        const int t = w.typ[x][z];
        if (t != 0 && t != 1) fail("cell " + at(x, z) + " is neither road nor block");
        if (!road(x, z)) continue;
        any = true;
        ++cells;
        sx0 = x;
        sz0 = z;
        // With a side of 64 this leaves rows and columns 2 to 61 for roads.
        if (x < 2 || z < 2 || x > side - 3 || z > side - 3) fail("road on the outer rings at " + at(x, z));
        if (nb(x, z) < 2) fail("dead end at " + at(x, z));
        // Looks at the 2 by 2 square whose lowest corner is this cell, so each square is tested
        // once. A square touching a depot cell is exempt, since a lay-by beside the road widens it
        // there.
        if (road(x + 1, z) && road(x, z + 1) && road(x + 1, z + 1) &&
            !(on_depot[x][z] || on_depot[x + 1][z] || on_depot[x][z + 1] || on_depot[x + 1][z + 1]))
          fail("road wider than one cell at " + at(x, z));
      }
    if (!any) {
      fail("no roads");
      // Without a road cell the search below would have no valid start.
      return;
    }
    // One network.
    bool seen[kMaxSide][kMaxSide] = {};
    std::vector<std::pair<int, int>> stack{{sx0, sz0}};
    // Cells are marked when pushed, not when popped. Otherwise a cell reachable from two sides
    // could be stacked and counted twice, and reached would no longer compare with cells.
    seen[sx0][sz0] = true;
    int reached = 0;
    while (!stack.empty()) {
      auto p = stack.back();
      stack.pop_back();
      ++reached;
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (auto& e : d) {
        const int x = p.first + e[0], z = p.second + e[1];
        if (road(x, z) && !seen[x][z]) {
          seen[x][z] = true;
          stack.push_back({x, z});
        }
      }
    }
    if (reached != cells) fail("the roads are not one network");
    bool cross[kMaxSide][kMaxSide] = {};
    for (const auto& c : w.crossroads) {
      cross[c.x][c.z] = true;
      if (nb(c.x, c.z) < 3) fail("crossroad mark on a cell with fewer than three road sides " + at(c.x, c.z));
      // Signals ask for more than the crossroad mark does: three road sides are enough for a mark,
      // but lights need all four.
      if (w.lights[c.x][c.z] && nb(c.x, c.z) != 4) fail("signals without road on all four sides " + at(c.x, c.z));
    }
    // The reverse of the loop above: every cell with three or four road sides needs a mark. Cells
    // within one of the depot are left out, because the lay-by gives them extra road sides.
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z)
        if (road(x, z) && nb(x, z) > 2 && !cross[x][z] && !near_depot(x, z, 1))
          fail("junction without crossroad mark " + at(x, z));
  }

  void buildings() {
    // Index of the building covering each cell, -1 for none. Later tests only ask whether it is
    // negative.
    int owner[kMaxSide][kMaxSide];
    for (auto& c : owner)
      for (int& v : c) v = -1;
    for (size_t i = 0; i < w.buildings.size(); ++i) {
      const Building& b = w.buildings[i];
      // A footprint reaching over the edge is skipped, which keeps the writes to owner inside the
      // array.
      if (b.x < 0 || b.y < 0 || b.x + b.size > side || b.y + b.size > side || b.size < 1) {
        fail("building outside the town");
        continue;
      }
      for (int x = b.x; x < b.x + b.size; ++x)
        for (int z = b.y; z < b.y + b.size; ++z) {
          if (!block(x, z)) fail("building on a road at " + at(x, z));
          if (owner[x][z] >= 0) fail("buildings overlap at " + at(x, z));
          owner[x][z] = static_cast<int>(i);
        }
      // Matches the exact corner, the kind and size 1, so a neighbour of another size doesn't
      // count as the other half of a pair.
      auto find = [&](int x, int z, int typ) {
        for (const auto& q : w.buildings)
          if (q.size == 1 && q.x == x && q.y == z && q.typ == typ) return true;
        return false;
      };
      // The two halves are looked up from both sides. Kind -1 at (10, 20) needs kind 6 at (10,
      // 22), which in turn looks back to (10, 20); kinds -2 and 7 do the same along x. Negative
      // kinds are never looked up in the model table.
      if (b.typ == -1 && !find(b.x, b.y + 2, 6))
        fail("pair partner without its gate at " + at(b.x, b.y));
      else if (b.typ == -2 && !find(b.x + 2, b.y, 7))
        fail("pair partner without its gate at " + at(b.x, b.y));
      else if (b.typ == 6 && !find(b.x, b.y - 2, -1))
        fail("gate without its partner at " + at(b.x, b.y));
      else if (b.typ == 7 && !find(b.x - 2, b.y, -2))
        fail("gate without its partner at " + at(b.x, b.y));
      else if (b.typ >= 0 && !has_model(b.size, b.typ))
        fail("no model for size " + std::to_string(b.size) + " kind " + std::to_string(b.typ));
    }
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z) {
        // The second layer must be 0 exactly under buildings and 1 on all other cells, roads
        // included.
        const int want = owner[x][z] >= 0 ? 0 : 1;
        if (w.pole2[x][z] != want) fail("second layer " + std::to_string(w.pole2[x][z]) + " at " + at(x, z));
        // raw_tree is compared with the tree layer left after loading, so a tree that loading
        // drops is reported instead of silently vanishing.
        if (w.raw_tree[x][z] != w.tree[x][z]) fail("tree the loader removes at " + at(x, z));
        if (w.raw_tree[x][z] != 0 && w.raw_tree[x][z] != 1) fail("greenery digit other than 0 or 1 at " + at(x, z));
        if (w.tree[x][z] && owner[x][z] >= 0) fail("tree under a building at " + at(x, z));
      }
    int k = 0;
    for (const auto& b : w.buildings)
      if (b.size == 3 && b.typ == 5) {
        // k follows the order of the building list. The cap at 8 keeps the index in range when
        // there are more than nine workshops, which limits() reports.
        const auto& s = w.workshops[std::min(k, 8)];
        // The road has to run along the low-x side, past the first two cells: a workshop at (10,
        // 20) needs road at (9, 20) and (9, 21).
        if (!s.set)
          fail("workshop without a road beside it at " + at(b.x, b.y));
        else if (!road(b.x - 1, b.y) || !road(b.x - 1, b.y + 1))
          fail("workshop spot not on the road at " + at(b.x, b.y));
        ++k;
      }
  }

  void routes() {
    // Gathers the stops of all routes so far, so spacing holds between routes as well as within
    // one.
    std::vector<Spot> all;
    for (const auto& r : w.routes) {
      if (!in(r.start.x, r.start.z) || !road(r.start.x, r.start.z))
        fail("route start not on a road " + at(r.start.x, r.start.z));
      for (const auto& s : r.stops) {
        if (!in(s.x, s.z)) {
          fail("stop outside the town");
          continue;
        }
        if (!straight(s.x, s.z)) fail("stop not on a straight road cell " + at(s.x, s.z));
        for (const auto& c : w.crossroads)
          if (std::abs(c.x - s.x) + std::abs(c.z - s.z) < 2) fail("stop next to a crossroad " + at(s.x, s.z));
        // Three steps is the smallest spacing: (10, 10) and (12, 10) are too close, (10, 10) and
        // (13, 10) are fine. Two routes using the same cell have distance 0 and fail too.
        for (const auto& o : all)
          if (std::abs(o.x - s.x) + std::abs(o.z - s.z) < 3) fail("stops too close " + at(s.x, s.z));
        all.push_back(s);
      }
    }
  }

  static constexpr long kMaxDraws = 400000;  // a placement that needs more draws has no room
  // Beyond the edge this gives 0, the value of a built-over cell, so nothing gets placed there.
  int pole2at(int x, int z) const { return in(x, z) ? w.pole2[x][z] : 0; }
  bool treeat(int x, int z) const { return in(x, z) && w.tree[x][z] == 1; }
  std::vector<Spot> all_stops() const {
    std::vector<Spot> stops;
    for (const auto& r : w.routes) stops.insert(stops.end(), r.stops.begin(), r.stops.end());
    return stops;
  }

  // Bushes along the roads beside wooded blocks; at most 5000.
  void bushes() {
    const int M = side;
    const std::vector<Spot> stops = all_stops();
    int count = 0;
    // One side of a road cell bears a bush when the next two cells outward are blocks, the nearer
    // one is not built over, and a tree stands on one of the next three cells outward.
    auto side_ok = [&](int bx, int bz, int cx2, int cz2, int dx, int dz) {
      return block(bx, bz) && block(cx2, cz2) && pole2at(bx, bz) == 1 &&
             (treeat(bx, bz) || treeat(bx + dx, bz + dz) || treeat(bx + 2 * dx, bz + 2 * dz));
    };
    for (int z = 3; z <= M - 4; ++z)
      for (int x = 3; x <= M - 4; ++x) {
        bool near = false;
        // Squared distance below 4 means closer than two cells to a stop, where no bushes are
        // counted.
        for (const auto& s : stops)
          if ((s.x - x) * (s.x - x) + (s.z - z) * (s.z - z) < 4) near = true;
        if (near || !road(x, z)) continue;
        // Each road cell adds between 0 and 4, one for every side that qualifies.
        count += side_ok(x + 1, z, x + 2, z, 1, 0) + side_ok(x, z + 1, x, z + 2, 0, 1) +
                 side_ok(x - 1, z, x - 2, z, -1, 0) + side_ok(x, z - 1, x, z - 2, 0, -1);
      }
    if (count > 5000) fail("more than 5000 bushes");
  }

  // The pick-ups after the route markers: apart, off trees and stops, kinds above 9 on blocks.
  bool pickups(Rand& rnd, uint32_t seed) {
    const int M = side;
    const std::vector<Spot> stops = all_stops();
    // Starts with the route starts, so the pick-ups keep their distance from those as well.
    std::vector<std::pair<int, int>> picks;
    for (const auto& r : w.routes) picks.push_back({r.start.x, r.start.z});
    long draws = 0;
    // The route starts count towards the total: with a side of 64 and 5 routes, 187 pick-ups are
    // drawn to reach 192.
    for (int i = static_cast<int>(w.routes.size()); i < 3 * M; ++i)
      for (;;) {
        // The counter runs over all pick-ups together and isn't reset for each one.
        if (++draws > kMaxDraws) {
          fail("no room for the pick-ups (seed " + std::to_string(seed) + ")");
          return false;
        }
        const int x = rnd() % (M - 4) + 2, z = rnd() % (M - 4) + 2;
        bool bad = pole2at(x, z) == 0 || treeat(x, z);
        // Coordinates are whole numbers, so below 1.5 on both axes means the same cell or one of
        // its eight neighbours.
        for (const auto& p : picks)
          if (std::abs(x - p.first) < 1.5f && std::abs(z - p.second) < 1.5f) bad = true;
        for (const auto& s : stops)
          if (std::abs(s.x - x) < 0.7f && std::abs(s.z - z) < 0.7f) bad = true;
        if (bad) continue;
        // The order and number of draws are part of the rule, since one more or one fewer shifts
        // everything placed afterwards. The second draw happens only for kinds 3 and 4, while the
        // loop always takes six, and a later hit replaces an earlier one.
        int kind = rnd() % 8;
        if (kind == 3 && rnd() % 2 == 0) kind = 18;
        if (kind == 4 && rnd() % 2 == 0) kind = 19;
        for (int k : {10, 11, 12, 16, 17, 20})
          if (rnd() % 15 == 0) kind = k;
        if (rnd() % 8 == 0) kind = 13;
        // Rejection comes after the kind is drawn, and the retry draws a new cell and a new kind.
        if (kind > 9 && !block(x, z)) continue;
        picks.push_back({x, z});
        break;
      }
    return true;
  }

  // Leaves on open cells, litter on building cells beside the road, oil on road cells.
  bool ground_litter(Rand& rnd, uint32_t seed) {
    const int M = side;
    long draws = 0;
    for (int i = 0; i < 1000; ++i)
      for (;;) {
        if (++draws > kMaxDraws) {
          fail("no room for the leaves");
          return false;
        }
        const int x = rnd() % (M - 2) + 1, z = rnd() % (M - 2) + 1;
        // Leaves aren't remembered, so several may share a cell; any cell not built over will do.
        if (pole2at(x, z) != 0) break;
      }
    std::vector<std::pair<float, float>> litter;
    // The litter gets a full allowance of draws of its own.
    draws = 0;
    for (int i = 0; i < 100; ++i)
      for (;;) {
        if (++draws > kMaxDraws) {
          fail("no room for the litter (seed " + std::to_string(seed) + ")");
          return false;
        }
        const int x = rnd() % (M - 2) + 1, z = rnd() % (M - 2) + 1;
        if (pole2at(x, z) != 0) continue;
        // Moves the piece 0.36 towards the road. With road on both sides of an axis the later test
        // wins, so road at x - 1 and x + 1 gives -0.36.
        float dx = 0, dz = 0;
        if (road(x + 1, z)) dx = 0.36f;
        if (road(x - 1, z)) dx = -0.36f;
        if (road(x, z - 1)) dz = -0.36f;
        if (road(x, z + 1)) dz = 0.36f;
        if (nb(x, z) == 0) continue;
        // Four open neighbours rule the cell out, so together with the test above it needs a road
        // on one side and a built-over cell on another.
        if (pole2at(x + 1, z) == 1 && pole2at(x - 1, z) == 1 && pole2at(x, z + 1) == 1 && pole2at(x, z - 1) == 1)
          continue;
        const float px = x + dx, pz = z + dz;
        bool close = false;
        // Pieces in different cells stay at least 0.28 apart, so a limit of 0.1 only rejects a
        // cell already used. The town therefore needs at least 100 suitable cells.
        for (const auto& l : litter)
          if ((l.first - px) * (l.first - px) + (l.second - pz) * (l.second - pz) < 0.01f) close = true;
        if (close) continue;
        litter.push_back({px, pz});
        break;
      }
    int roads = 0;
    for (int x = 1; x <= M - 2; ++x)
      for (int z = 1; z <= M - 2; ++z) roads += road(x, z);
    if (roads < 8) fail("fewer than eight road cells for the oil");
    return true;
  }

  // Traffic on straight road cells, no two cars within 0.5 on both axes.
  void traffic(Rand& rnd, uint32_t seed) {
    const int M = side;
    std::vector<std::pair<float, float>> cars;
    long draws = 0;
    for (int i = 0; i < 2 * M; ++i)
      for (;;) {
        if (++draws > kMaxDraws) {
          fail("no room for the traffic (seed " + std::to_string(seed) + ")");
          return;
        }
        // With a side of 64 this draws cells 2 to 59 on each axis.
        float x = static_cast<float>(rnd() % (M - 6) + 2), z = static_cast<float>(rnd() % (M - 6) + 2);
        const int ix = static_cast<int>(x), iz = static_cast<int>(z);
        bool ok = false;
        // A road running along x moves the car sideways in z, and the other way round: in cell
        // (10, 20) it stands at z 20.32 or 19.68.
        if (road(ix - 1, iz) && road(ix + 1, iz) && !road(ix, iz + 1) && !road(ix, iz - 1)) {
          z += rnd() % 2 ? 0.32f : -0.32f;
          ok = true;
        } else if (road(ix, iz - 1) && road(ix, iz + 1) && !road(ix + 1, iz) && !road(ix - 1, iz)) {
          x += rnd() % 2 ? 0.32f : -0.32f;
          ok = true;
        }
        // The tests above look only at the neighbours, so a block between two roads gets this far
        // and is turned away here, after its side has been drawn.
        if (!ok || !road(ix, iz)) continue;
        bool close = false;
        // The two lanes of a cell are 0.64 apart, so a cell holds one car in each. With a side of
        // 64, the 128 cars need at least 64 straight cells.
        for (const auto& c : cars)
          if (std::fabs(c.first - x) < 0.5f && std::fabs(c.second - z) < 0.5f) close = true;
        if (close) continue;
        cars.push_back({x, z});
        break;
      }
  }

  // The population the loader draws, with the same rules, for one seed.
  void populate(uint32_t seed) {
    Rand rnd{seed};
    // The three steps share one generator, so their order matters. One that runs out of draws ends
    // the run for this seed, as later positions depend on its draws.
    if (pickups(rnd, seed) && ground_litter(rnd, seed)) traffic(rnd, seed);
  }

  // Lamps and signal posts the loader places; none may stand on the depot.
  void lamps() {
    int count = 0;
    auto lit = [&](int x, int z) { return in(x, z) && w.lights[x][z]; };
    // Cells outside the town count as free here, unlike in block() and road().
    auto notblock = [&](int x, int z) { return !block(x, z); };
    std::vector<std::pair<float, float>> placed;
    for (int x = 0; x < side; ++x)
      for (int z = 0; z < side; ++z) {
        if (block(x, z)) {
          // A light on any of the eight surrounding cells keeps the lamp away from this block
          // cell.
          bool near_lights = false;
          for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
              if ((i || j) && lit(x + i, z + j)) near_lights = true;
          if (!near_lights) {
            const int c[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
            // Takes the first corner whose three outer cells are all free, so a block cell gets at
            // most one lamp. For (10, 10) the first candidate is (10.45, 10.45).
            for (auto& e : c)
              if (notblock(x + e[0], z) && notblock(x, z + e[1]) && notblock(x + e[0], z + e[1])) {
                placed.push_back({x + 0.45f * e[0], z + 0.45f * e[1]});
                ++count;
                break;
              }
          }
        }
        if (lit(x, z) && notblock(x - 1, z) && notblock(x + 1, z) && notblock(x, z - 1) && notblock(x, z + 1)) {
          // Four posts, one towards each corner, 0.55 from the centre on both axes and so just
          // inside the diagonal neighbours.
          for (int sgx : {1, -1})
            for (int sgz : {1, -1}) placed.push_back({x + 0.55f * sgx, z + 0.55f * sgz});
          count += 4;
        }
      }
    if (count > 800) fail("more than 800 lamps and signal posts (" + std::to_string(count) + ")");
    // Relies on the points filled by depot_rules. A lamp close to several of the six spots is
    // reported once for each.
    for (const auto& p : placed)
      for (int k = 0; k < 6; ++k)
        if (std::hypot(p.first - sx[k], p.second - sz[k]) < 0.35f ||
            std::hypot(p.first - cx[k], p.second - cz[k]) < 0.3f)
          fail("a lamp stands on the depot at (" + std::to_string(p.first) + ", " + std::to_string(p.second) + ")");
  }
};

}  // namespace

// Appends to problems without clearing it, so an unchanged list means that the town passed. The
// order of the calls matters for the depot data.
void check_town(const World& w, int n, std::vector<std::string>& problems) {
  Check c(w, n, problems);
  c.limits();
  c.depot_rules();
  c.roads();
  c.buildings();
  c.routes();
  c.lamps();
  c.bushes();
  for (uint32_t seed : {1u, 7u, 2024u, 99991u}) c.populate(seed);
}

}  // namespace towns
}  // namespace datagen
