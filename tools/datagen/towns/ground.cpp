// The ground picture of a town: one 16 x 16 pixel square per cell, painted from the same grid as the
// level files (roads with markings, pavements, grass or sand, building lots, crossings, stops, depot).
#include <cmath>

#include "tools/datagen/common/files.h"
#include "tools/datagen/models/paint.h"
#include "tools/datagen/towns/town.h"

namespace datagen {

DATAGEN_BUILD_TAG("towns");
namespace towns {

using mdl::Canvas;
using mdl::Rgb;

namespace {

struct Palette {
  Rgb asphalt, line, kerb, pavement, grass, lot, park_path;
  float speckle;  // snow or sand on the asphalt
  Rgb speck;
};

Palette palette(int n) {
  switch (n) {
    case 2:
      return {{95, 100, 110},  {235, 235, 240}, {200, 205, 215}, {205, 212, 225}, {238, 242, 250},
              {180, 185, 195}, {215, 220, 230}, 0.015f,          {245, 248, 255}};
    case 3:
      return {{70, 70, 72},   {230, 220, 120}, {150, 150, 145}, {165, 160, 150},
              {110, 140, 70}, {130, 125, 115}, {160, 140, 100}, 0.0f,
              {0, 0, 0}};
    case 4:
      return {{120, 110, 95},  {240, 230, 200}, {190, 170, 130}, {205, 185, 140}, {222, 196, 140},
              {190, 165, 120}, {210, 185, 135}, 0.02f,           {225, 200, 150}};
    case 5:
      return {{85, 85, 90},   {250, 250, 250}, {220, 215, 200}, {230, 220, 195},
              {150, 170, 80}, {200, 190, 170}, {235, 220, 180}, 0.0f,
              {0, 0, 0}};
    default:
      return {{75, 78, 82},  {250, 250, 250}, {170, 170, 170}, {190, 188, 182},
              {90, 150, 70}, {140, 138, 135}, {190, 170, 130}, 0.0f,
              {0, 0, 0}};
  }
}

constexpr int kPx = 16;

// What the painters of one cell look at.
struct Ground {
  const Town& t;
  int n;
  Palette p;
  Canvas& c;
  bool stop[kMaxSide][kMaxSide] = {};
  bool dep[kMaxSide][kMaxSide] = {};
  bool road(int x, int z) const { return x >= 0 && z >= 0 && x < t.side && z < t.side && t.grid[x][z] != kBlock; }
};

// Lane markings along a straight road cell, with stop lines (and zebras before signals) where the
// lane meets a junction.
void paint_lanes(Ground& g, int x, int z, bool along_x) {
  const Town& t = g.t;
  Canvas& c = g.c;
  const Rgb line = g.p.line;
  const int x0 = x * kPx, y0 = z * kPx, x1 = x0 + kPx, y1 = y0 + kPx;
  if (along_x) {
    for (int i = 0; i < kPx; i += 8) c.rect(x0 + i + 1, y0 + 7, x0 + i + 5, y0 + 9, line);
    if (t.grid[x + 1][z] >= kCross) {
      c.rect(x1 - 2, y0 + 8, x1 - 1, y1 - 1, line);
      if (t.grid[x + 1][z] == kLights)
        for (int i = 1; i < kPx - 1; i += 3) c.rect(x1 - 6, y0 + i, x1 - 3, y0 + i + 2, line);
    }
    if (t.grid[x - 1][z] >= kCross) {
      c.rect(x0 + 1, y0 + 1, x0 + 2, y0 + 8, line);
      if (t.grid[x - 1][z] == kLights)
        for (int i = 1; i < kPx - 1; i += 3) c.rect(x0 + 3, y0 + i, x0 + 6, y0 + i + 2, line);
    }
    return;
  }
  for (int i = 0; i < kPx; i += 8) c.rect(x0 + 7, y0 + i + 1, x0 + 9, y0 + i + 5, line);
  if (t.grid[x][z + 1] >= kCross) {
    c.rect(x0 + 1, y1 - 2, x0 + 8, y1 - 1, line);
    if (t.grid[x][z + 1] == kLights)
      for (int i = 1; i < kPx - 1; i += 3) c.rect(x0 + i, y1 - 6, x0 + i + 2, y1 - 3, line);
  }
  if (t.grid[x][z - 1] >= kCross) {
    c.rect(x0 + 8, y0 + 1, x1 - 1, y0 + 2, line);
    if (t.grid[x][z - 1] == kLights)
      for (int i = 1; i < kPx - 1; i += 3) c.rect(x0 + i, y0 + 3, x0 + i + 2, y0 + 6, line);
  }
}

// A road cell: asphalt, depot bays, plain junctions or lanes, the stop frame, kerbs and speckle.
void paint_road(Ground& g, int x, int z, uint32_t seed) {
  const Palette& p = g.p;
  Canvas& c = g.c;
  const int x0 = x * kPx, y0 = z * kPx, x1 = x0 + kPx, y1 = y0 + kPx;
  c.rect(x0, y0, x1, y1, p.asphalt);
  c.noise(x0, y0, x1, y1, 0.08f, seed);
  const bool e = g.road(x + 1, z), w = g.road(x - 1, z), s = g.road(x, z + 1), nn = g.road(x, z - 1);
  const int ways = e + w + s + nn;
  if (g.dep[x][z]) {
    // Parking bays of the depot.
    c.frame(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1, {240, 200, 40});
  } else if (g.t.grid[x][z] == kCross || g.t.grid[x][z] == kLights || ways > 2) {
    c.noise(x0, y0, x1, y1, 0.05f, seed + 7);  // the junction itself stays plain
  } else if (e && w) {
    paint_lanes(g, x, z, true);
  } else if (s && nn) {
    paint_lanes(g, x, z, false);
  }
  if (g.stop[x][z]) c.frame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, 2, {250, 210, 30});
  // Kerbs where the road meets a block.
  if (!e) c.rect(x1 - 1, y0, x1, y1, p.kerb);
  if (!w) c.rect(x0, y0, x0 + 1, y1, p.kerb);
  if (!s) c.rect(x0, y1 - 1, x1, y1, p.kerb);
  if (!nn) c.rect(x0, y0, x1, y0 + 1, p.kerb);
  if (p.speckle > 0) {
    for (int i = 0; i < kPx * kPx; ++i) {
      const uint32_t h = mdl::hash32(seed * 977u + i);
      if ((h % 1000) < p.speckle * 1000 * (((i % kPx) < 3 || (i % kPx) > 12) ? 4 : 1))
        c.set(x0 + i % kPx, y0 + i / kPx, p.speck);
    }
  }
}

// A block cell: beach and sea in the seaside town, else grass or a building lot with its trees,
// pavements towards the roads and, in the desert, a cactus now and then.
void paint_land(Ground& g, int x, int z, uint32_t seed) {
  const Town& t = g.t;
  const Palette& p = g.p;
  Canvas& c = g.c;
  const int n = g.n;
  const int x0 = x * kPx, y0 = z * kPx, x1 = x0 + kPx, y1 = y0 + kPx;
  const bool lot = t.pole2[x][z] == 0;
  if (n == 5 && x >= kShore && !lot) {
    // Beach, then the sea with its waves.
    const bool sea = x >= kShore + 2;
    c.rect(x0, y0, x1, y1, sea ? Rgb{40, 110, 170} : Rgb{230, 215, 170});
    c.noise(x0, y0, x1, y1, sea ? 0.1f : 0.08f, seed);
    if (sea)
      for (int i = 0; i < kPx; i += 5)
        c.rect(x0 + (z * 3 + i) % kPx, y0 + i, x0 + (z * 3 + i) % kPx + 5, y0 + i + 1, {150, 200, 230});
    else if (x == kShore + 1)
      c.rect(x1 - 2, y0, x1, y1, {245, 245, 240});  // surf
    return;
  }
  c.rect(x0, y0, x1, y1, lot ? p.lot : p.grass);
  c.noise(x0, y0, x1, y1, lot ? 0.06f : 0.15f, seed);
  if (!lot && t.tree[x][z])
    c.disc(x0 + 8.0f, y0 + 8.0f, 6.5f, n == 2 ? Rgb{150, 170, 160} : mdl::shade(p.grass, 0.75f));
  // Pavement along every side that faces a road.
  const int pw = 4;
  if (g.road(x + 1, z)) c.rect(x1 - pw, y0, x1, y1, p.pavement);
  if (g.road(x - 1, z)) c.rect(x0, y0, x0 + pw, y1, p.pavement);
  if (g.road(x, z + 1)) c.rect(x0, y1 - pw, x1, y1, p.pavement);
  if (g.road(x, z - 1)) c.rect(x0, y0, x1, y0 + pw, p.pavement);
  if (g.road(x + 1, z + 1)) c.rect(x1 - pw, y1 - pw, x1, y1, p.pavement);
  if (g.road(x - 1, z + 1)) c.rect(x0, y1 - pw, x0 + pw, y1, p.pavement);
  if (g.road(x + 1, z - 1)) c.rect(x1 - pw, y0, x1, y0 + pw, p.pavement);
  if (g.road(x - 1, z - 1)) c.rect(x0, y0, x0 + pw, y0 + pw, p.pavement);
  if (n == 4 && !lot && !t.tree[x][z] && (mdl::hash32(seed) % 9) == 0) {
    // A cactus or a stone seen from above in the sand.
    const float ox = x0 + 5 + mdl::hash32(seed + 1) % 6, oy = y0 + 5 + mdl::hash32(seed + 2) % 6;
    c.disc(ox, oy, 2.2f, {70, 130, 60});
    c.disc(ox + 2, oy, 1.2f, {70, 130, 60});
  }
}

}  // namespace

bool write_ground(const Town& t, int n, const std::string& path) {
  const int side = t.side;
  Canvas c(side * kPx, side * kPx);
  Ground g{t, n, palette(n), c};
  for (const auto& r : t.routes)
    for (const auto& s : r.stops) g.stop[s.x][s.z] = true;
  float sx[6], sz[6], cx[6], cz[6];
  depot_points(n, sx, sz, cx, cz);
  for (int k = 0; k < 6; ++k) {
    g.dep[cell_of(sx[k])][cell_of(sz[k])] = true;
    g.dep[cell_of(cx[k])][cell_of(cz[k])] = true;
  }
  for (int x = 0; x < side; ++x)
    for (int z = 0; z < side; ++z) {
      const uint32_t seed = static_cast<uint32_t>(n * 10000 + x * 100 + z);
      if (g.road(x, z))
        paint_road(g, x, z, seed);
      else
        paint_land(g, x, z, seed);
    }
  // Paving between the pavement squares of the corner blocks keeps the grain of the town.
  c.noise(0, 0, c.width(), c.height(), 0.03f, static_cast<uint32_t>(n));
  return mdl::save_png(c, path);
}

}  // namespace towns
}  // namespace datagen
