// Buildings of every footprint size, the gate pairs over a road, the workshop and the building sites.
#include <algorithm>
#include <cmath>

#include "tools/datagen/common/files.h"
#include "tools/datagen/models/kit.h"
#include "tools/datagen/models/model_table.h"

namespace datagen {

DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {

// Atlas tiles of a building picture (256 x 256, 4 x 4 tiles of 64 pixels).
enum BTile {
  kFloor = 0,
  kGround,
  kRoofFlat,
  kWall,
  kRoofTiles,
  kAwning,
  kGarage,
  kCurtain,
  kBrick,
  kConcrete,
  kPlanks,
  kCrane,
  kLit,
  kLawn,
  kMetal,
  kClock
};

enum Roof { kFlat, kGable, kSpire, kTerrace };

struct BuildingLook {
  int size;    // footprint side in cells
  int floors;  // storeys of the main block
  Roof roof;
  Rgb wall, frame, roof_col;
  int extra;  // 0 none, 1 chimney stack, 2 side tower, 3 shop awning, 4 rooftop sign, 5 garage doors,
              // 6 open parking decks, 7 fuel canopy, 8 glass tower, 9 clock tower, 10 stands, 11 crane
};

Canvas building_atlas(const BuildingLook& b, uint32_t seed) {
  Canvas c(256, 256);
  int x0, y0, x1, y1;
  const Rgb glass{60, 80, 110}, lit{255, 230, 150};
  // Two storeys of four windows each: one tile covers a facade piece of two storeys by 0.6.
  paint_tile(c, kFloor, b.wall, 0.06f, seed);
  c.tile_px(kFloor, 4, x0, y0, x1, y1);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 4; ++i) {
      const int wx = x0 + 3 + i * 16, wy = y0 + 7 + row * 32;
      c.rect(wx - 1, wy - 1, wx + 11, wy + 19, b.frame);
      c.rect(wx, wy, wx + 10, wy + 18, glass);
      c.gradient(wx, wy, wx + 10, wy + 18, 1.5f, 0.8f);
      c.rect(wx + 4, wy, wx + 6, wy + 18, b.frame);
    }
  c.rect(x0, y0 + 30, x1, y0 + 32, shade(b.wall, 0.8f));
  c.rect(x0, y1 - 2, x1, y1, shade(b.wall, 0.8f));
  paint_tile(c, kGround, shade(b.wall, 0.9f), 0.06f, seed);
  c.tile_px(kGround, 4, x0, y0, x1, y1);
  c.rect(x0 + 6, y0 + 18, x0 + 26, y1, {90, 60, 40});  // door
  c.rect(x0 + 32, y0 + 14, x1 - 4, y1 - 10, glass);    // shop window
  c.gradient(x0 + 32, y0 + 14, x1 - 4, y1 - 10, 1.6f, 0.9f);
  paint_tile(c, kRoofFlat, b.roof_col, 0.2f, seed);
  paint_tile(c, kWall, b.wall, 0.08f, seed);
  paint_tile(c, kRoofTiles, b.roof_col, 0.05f, seed);
  c.tile_px(kRoofTiles, 4, x0, y0, x1, y1);
  for (int y = y0; y < y1; y += 8) c.rect(x0, y, x1, y + 1, shade(b.roof_col, 0.6f));
  paint_tile(c, kAwning, {240, 240, 240}, 0.02f, seed);
  c.tile_px(kAwning, 4, x0, y0, x1, y1);
  for (int x = x0; x < x1; x += 16) c.rect(x, y0, x + 8, y1, shade(b.frame, 1.0f));
  paint_tile(c, kGarage, {150, 150, 150}, 0.05f, seed);
  c.tile_px(kGarage, 4, x0, y0, x1, y1);
  for (int y = y0 + 6; y < y1; y += 6) c.rect(x0, y, x1, y + 1, {100, 100, 100});
  c.frame(x0, y0, x1, y1, 4, b.frame);
  paint_tile(c, kCurtain, {70, 100, 130}, 0.03f, seed);
  c.tile_px(kCurtain, 4, x0, y0, x1, y1);
  c.gradient(x0, y0, x1, y1, 1.5f, 0.8f);
  for (int x = x0; x < x1; x += 16) c.rect(x, y0, x + 2, y1, {200, 205, 210});
  for (int y = y0; y < y1; y += 16) c.rect(x0, y, x1, y + 2, {200, 205, 210});
  paint_tile(c, kBrick, {150, 70, 50}, 0.05f, seed);
  c.tile_px(kBrick, 4, x0, y0, x1, y1);
  for (int y = y0; y < y1; y += 6) {
    c.rect(x0, y, x1, y + 1, {190, 180, 170});
    for (int x = x0 + ((y / 6) % 2) * 6; x < x1; x += 12) c.rect(x, y, x + 1, y + 6, {190, 180, 170});
  }
  paint_tile(c, kConcrete, {140, 140, 135}, 0.12f, seed);
  paint_tile(c, kPlanks, {170, 130, 80}, 0.08f, seed);
  c.tile_px(kPlanks, 4, x0, y0, x1, y1);
  for (int y = y0; y < y1; y += 10) c.rect(x0, y, x1, y + 1, {100, 70, 40});
  paint_tile(c, kCrane, {240, 190, 20}, 0.02f, seed);
  c.tile_px(kCrane, 4, x0, y0, x1, y1);
  for (int i = 0; i < 64; i += 16)
    for (int t = 0; t < 8; ++t) c.rect(x0 + i + t, y0, x0 + i + t + 1, y1, {30, 30, 30});
  paint_tile(c, kLit, lit, 0.03f, seed);
  paint_tile(c, kLawn, {70, 140, 60}, 0.2f, seed);
  paint_tile(c, kMetal, {110, 115, 120}, 0.08f, seed);
  paint_tile(c, kClock, b.wall, 0.05f, seed);
  c.tile_px(kClock, 4, x0, y0, x1, y1);
  c.disc(x0 + 32, y0 + 32, 24, {240, 240, 230});
  c.rect(x0 + 31, y0 + 14, x0 + 33, y0 + 33, {20, 20, 20});
  c.rect(x0 + 31, y0 + 31, x0 + 46, y0 + 33, {20, 20, 20});
  return c;
}

constexpr float kStorey = 0.15f;

// Walls of an axis block from lo to hi: a ground storey, then pieces of two storeys by about 0.6 (the
// upper tiles hold two storeys; an odd top storey takes the lower half of a tile).
void facade(Mesh& m, V3 lo, V3 hi, int ground_tile, int floor_tile, Rect top) {
  const int storeys = std::max(1, static_cast<int>(std::lround((hi.y - lo.y) / kStorey)));
  const float h = (hi.y - lo.y) / storeys;
  const int cx = std::max(1, static_cast<int>(std::lround((hi.x - lo.x) / 0.6f)));
  const int cz = std::max(1, static_cast<int>(std::lround((hi.z - lo.z) / 0.6f)));
  for (int f = 0; f < storeys;) {
    const bool ground = f == 0 && ground_tile != floor_tile;
    const int n = ground ? 1 : std::min(2, storeys - f);
    const float y0 = lo.y + f * h, y1 = y0 + n * h;
    Rect r = tile(ground ? ground_tile : floor_tile);
    if (!ground && n == 1) r.v0 = (r.v0 + r.v1) / 2;
    for (int i = 0; i < cx; ++i) {
      const float xa = lo.x + (hi.x - lo.x) * i / cx, xb = lo.x + (hi.x - lo.x) * (i + 1) / cx;
      m.quad({xb, y0, lo.z}, {xa, y0, lo.z}, {xa, y1, lo.z}, {xb, y1, lo.z}, r);
      m.quad({xa, y0, hi.z}, {xb, y0, hi.z}, {xb, y1, hi.z}, {xa, y1, hi.z}, r);
    }
    for (int i = 0; i < cz; ++i) {
      const float za = lo.z + (hi.z - lo.z) * i / cz, zb = lo.z + (hi.z - lo.z) * (i + 1) / cz;
      m.quad({lo.x, y0, za}, {lo.x, y0, zb}, {lo.x, y1, zb}, {lo.x, y1, za}, r);
      m.quad({hi.x, y0, zb}, {hi.x, y0, za}, {hi.x, y1, za}, {hi.x, y1, zb}, r);
    }
    f += n;
  }
  m.quad({lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, top);
}

// Building looks by variant number (see the model table).
const BuildingLook kBuildings[] = {
    /* 0 house */ {1, 2, kGable, {230, 220, 190}, {120, 80, 50}, {170, 60, 40}, 1},
    /* 1 shop */ {1, 2, kFlat, {200, 210, 220}, {200, 40, 40}, {90, 90, 90}, 3},
    /* 2 flats */ {2, 5, kFlat, {210, 200, 170}, {80, 80, 80}, {100, 100, 100}, 0},
    /* 3 office tower */ {3, 9, kFlat, {180, 185, 195}, {60, 60, 70}, {90, 90, 95}, 4},
    /* 4 tenement */ {2, 4, kGable, {170, 90, 70}, {230, 220, 200}, {80, 70, 70}, 1},
    /* 5 townhouse */ {1, 4, kGable, {200, 180, 140}, {90, 60, 40}, {120, 50, 40}, 0},
    /* 6 supermarket */ {2, 1, kFlat, {230, 230, 220}, {40, 140, 60}, {120, 120, 120}, 4},
    /* 7 family house */ {2, 2, kGable, {240, 235, 210}, {70, 100, 140}, {60, 70, 90}, 0},
    /* 8 chapel */ {1, 2, kSpire, {235, 230, 220}, {120, 90, 60}, {70, 90, 120}, 0},
    /* 9 factory */ {2, 2, kFlat, {150, 140, 130}, {60, 60, 60}, {80, 80, 80}, 1},
    /* 10 warehouse */ {2, 2, kGable, {140, 150, 160}, {70, 70, 80}, {120, 125, 130}, 5},
    /* 11 tower block */ {1, 8, kFlat, {200, 200, 205}, {70, 90, 120}, {100, 100, 100}, 0},
    /* 12 parking deck */ {4, 4, kFlat, {160, 160, 160}, {200, 180, 40}, {110, 110, 110}, 6},
    /* 13 cathedral */ {3, 3, kGable, {220, 210, 180}, {100, 80, 60}, {80, 110, 90}, 2},
    /* 14 cottage */ {1, 1, kGable, {200, 170, 120}, {90, 60, 40}, {140, 90, 50}, 1},
    /* 15 school */ {2, 3, kFlat, {230, 190, 120}, {120, 60, 40}, {100, 100, 100}, 9},
    /* 16 bungalow */ {1, 1, kFlat, {180, 210, 200}, {60, 90, 90}, {90, 90, 90}, 0},
    /* 17 hotel */ {2, 7, kFlat, {240, 230, 230}, {150, 40, 60}, {100, 100, 100}, 4},
    /* 18 mall */ {3, 2, kFlat, {220, 220, 215}, {40, 90, 180}, {120, 120, 120}, 3},
    /* 19 villa */ {2, 2, kTerrace, {245, 240, 225}, {80, 110, 80}, {180, 80, 60}, 0},
    /* 20 glass office */ {2, 6, kFlat, {90, 110, 140}, {200, 200, 210}, {90, 90, 95}, 8},
    /* 21 gate along z */ {1, 4, kFlat, {200, 160, 120}, {110, 70, 40}, {150, 70, 50}, 0},
    /* 22 gate along x */ {1, 4, kFlat, {170, 170, 190}, {60, 60, 90}, {90, 90, 110}, 0},
    /* 23 skyscraper */ {3, 14, kFlat, {140, 160, 180}, {230, 230, 235}, {80, 80, 85}, 8},
    /* 24 big flats */ {3, 6, kFlat, {220, 200, 160}, {100, 80, 60}, {100, 100, 100}, 0},
    /* 25 depot */ {3, 2, kGable, {160, 150, 140}, {90, 80, 70}, {110, 115, 120}, 5},
    /* 26 workshop */ {3, 2, kFlat, {200, 200, 200}, {220, 120, 20}, {100, 100, 100}, 5},
    /* 27 fuel station */ {1, 1, kFlat, {240, 240, 240}, {220, 30, 30}, {200, 30, 30}, 7},
    /* 28 hospital */ {5, 5, kFlat, {240, 240, 240}, {40, 140, 120}, {110, 110, 110}, 4},
    /* 29 arena */ {4, 2, kFlat, {200, 200, 190}, {60, 60, 160}, {60, 130, 60}, 10},
    /* 30 town hall */ {3, 3, kGable, {230, 210, 170}, {100, 70, 40}, {90, 60, 40}, 9},
    /* 31 hotel tower */ {3, 10, kFlat, {230, 220, 200}, {150, 120, 60}, {100, 100, 100}, 2},
    /* 32 building site */ {5, 3, kFlat, {160, 160, 160}, {200, 180, 40}, {110, 110, 110}, 11},
    /* 33 kiosk */ {1, 1, kGable, {60, 120, 80}, {240, 240, 240}, {40, 90, 60}, 3},
    /* 34 warehouse 2 */ {2, 3, kFlat, {170, 160, 150}, {90, 80, 70}, {90, 90, 90}, 1},
};

void roof(Mesh& m, const BuildingLook& b, float r, float h) {
  switch (b.roof) {
    case kFlat:
      break;
    case kGable:
      m.gable({-r, 0, -r}, {r, h, r}, h + r * 0.7f, b.size % 2 == 0, tile(kRoofTiles), tile(kWall));
      break;
    case kSpire:
      m.cylinder({0, h, 0}, r * 0.9f, 0, r * 2.2f, 4, tile(kRoofTiles), tile(kRoofTiles), false);
      break;
    case kTerrace:
      m.box({-r * 0.6f, h, -r * 0.6f}, {r * 0.4f, h + kStorey, r * 0.2f}, tile(kFloor), tile(kRoofFlat));
      break;
  }
}

void extras(Mesh& m, const BuildingLook& b, float r, float h) {
  switch (b.extra) {
    case 1:  // chimney
      m.box({r * 0.4f, h * 0.5f, r * 0.3f}, {r * 0.6f, h + 0.35f + r * 0.5f, r * 0.5f}, tile(kBrick), tile(kMetal));
      break;
    case 2:  // side tower
      m.box({-r, 0, -r}, {-r * 0.5f, std::min(h * 1.8f, h + 0.4f), -r * 0.5f}, tile(kWall), tile(kRoofFlat));
      m.cylinder({-r * 0.75f, std::min(h * 1.8f, h + 0.4f), -r * 0.75f}, r * 0.25f, 0, r * 0.8f, 4, tile(kRoofTiles),
                 tile(kRoofTiles), false);
      break;
    case 3:  // awning over the shop front on every side
      for (int s = 0; s < 4; ++s) {
        m.place({0, 0, 0}, 90.0f * s);
        m.quad({r, 0.11f, -r - 0.06f}, {-r, 0.11f, -r - 0.06f}, {-r, 0.14f, -r}, {r, 0.14f, -r}, tile(kAwning), true);
      }
      m.reset();
      break;
    case 4:  // rooftop sign
      m.box({-r * 0.6f, h, -0.02f}, {r * 0.6f, h + 0.12f, 0.02f}, tile(kAwning), tile(kMetal));
      break;
    case 5:  // garage doors on the -x and -z sides
      m.quad({-r - 0.003f, 0, -r * 0.6f}, {-r - 0.003f, 0, r * 0.2f}, {-r - 0.003f, 0.22f, r * 0.2f},
             {-r - 0.003f, 0.22f, -r * 0.6f}, tile(kGarage));
      m.quad({r * 0.2f, 0, -r - 0.003f}, {-r * 0.6f, 0, -r - 0.003f}, {-r * 0.6f, 0.22f, -r - 0.003f},
             {r * 0.2f, 0.22f, -r - 0.003f}, tile(kGarage));
      break;
    case 7:  // fuel canopy on posts with pumps
      m.box({-r, 0.3f, -r}, {r, 0.34f, -r * 0.1f}, tile(kAwning), tile(kRoofFlat), false);
      for (float x : {-r * 0.8f, r * 0.8f})
        m.box({x - 0.02f, 0, -r * 0.6f}, {x + 0.02f, 0.3f, -r * 0.56f}, tile(kMetal), tile(kMetal));
      for (float x : {-r * 0.35f, r * 0.35f})
        m.box({x - 0.03f, 0, -r * 0.65f}, {x + 0.03f, 0.09f, -r * 0.5f}, tile(kAwning), tile(kMetal));
      break;
    case 9:  // clock tower
      m.box({-0.12f, h, -0.12f}, {0.12f, h + 0.4f, 0.12f}, tile(kClock), tile(kRoofFlat));
      m.cylinder({0, h + 0.4f, 0}, 0.17f, 0, 0.25f, 4, tile(kRoofTiles), tile(kRoofTiles), false);
      break;
    case 10:  // stands around a pitch
      m.box({-r * 0.7f, 0.01f, -r * 0.7f}, {r * 0.7f, 0.02f, r * 0.7f}, tile(kLawn), tile(kLawn));
      break;
    case 11: {  // crane
      m.box({r * 0.5f, 0, r * 0.5f}, {r * 0.5f + 0.08f, 2.4f, r * 0.5f + 0.08f}, tile(kCrane), tile(kCrane));
      m.box({-r * 0.8f, 2.4f, r * 0.5f}, {r * 0.9f, 2.48f, r * 0.5f + 0.08f}, tile(kCrane), tile(kCrane), false);
      m.box({-r * 0.72f, 1.4f, r * 0.53f}, {-r * 0.7f, 2.4f, r * 0.55f}, tile(kMetal), tile(kMetal));
      break;
    }
    default:
      break;
  }
}

// A gate: two end houses joined by a bridge over the road between them; the partner house is two
// cells away towards -z (pairs along z) or towards -x (pairs along x, the model turned a quarter).
void build_gate(Kit& k, const BuildingLook& b, bool along_x) {
  Mesh& m = k.mesh;
  const float r = 0.4f, h = b.floors * kStorey;
  m.place({0, 0, 0}, along_x ? 90.0f : 0.0f);
  // After the turn, local -z points to -x for pairs along x.
  for (float zc : {0.0f, -2.0f}) {
    V3 lo{-r, 0, zc - r}, hi{r, h, zc + r};
    facade(m, lo, hi, kGround, kFloor, tile(kRoofFlat));
  }
  // Bridge from one house to the other at the upper storeys, high over the road.
  facade(m, {-r * 0.8f, h - 2 * kStorey, -1.6f}, {r * 0.8f, h, -0.4f}, kFloor, kFloor, tile(kRoofFlat));
  m.quad({-r * 0.8f, h - 2 * kStorey, -1.6f}, {r * 0.8f, h - 2 * kStorey, -1.6f}, {r * 0.8f, h - 2 * kStorey, -0.4f},
         {-r * 0.8f, h - 2 * kStorey, -0.4f}, tile(kConcrete));
  m.gable({-r, 0, -2.0f - r}, {r, h, r}, h + 0.2f, false, tile(kRoofTiles), tile(kWall));
  m.reset();
}

void build_parking(Kit& k, const BuildingLook& b) {
  Mesh& m = k.mesh;
  const float r = 0.3f * b.size + 0.1f;
  for (int f = 0; f < b.floors; ++f) {
    const float y = f * kStorey;
    m.box({-r, y + kStorey - 0.03f, -r}, {r, y + kStorey, r}, tile(kConcrete), tile(kRoofFlat), false);
    for (float x : {-r * 0.95f, 0.0f, r * 0.95f})
      for (float z : {-r * 0.95f, 0.0f, r * 0.95f})
        if (f == 0 || (x != 0 || z != 0))
          m.box({x - 0.03f, y, z - 0.03f}, {x + 0.03f, y + kStorey - 0.03f, z + 0.03f}, tile(kConcrete),
                tile(kConcrete));
    m.box({-r, y + kStorey, -r}, {r, y + kStorey + 0.04f, -r + 0.02f}, tile(kAwning), tile(kMetal));
  }
  m.box({-r * 0.3f, b.floors * kStorey, -r * 0.3f}, {r * 0.3f, b.floors * kStorey + 0.25f, r * 0.3f}, tile(kWall),
        tile(kRoofFlat));
}

}  // namespace

int building_size(int variant) { return (variant == 21 || variant == 22) ? 0 : kBuildings[variant].size; }

void build_building(Kit& k, int variant) {
  const BuildingLook& b = kBuildings[variant];
  const std::string tex = k.picture("", building_atlas(b, 300 + variant));
  k.solid(tex);
  if (b.extra == 7 || b.extra == 8) k.glow(tex);
  k.mesh.use(0);
  if (variant == 21 || variant == 22) return build_gate(k, b, variant == 22);
  if (b.extra == 6) return build_parking(k, b);
  Mesh& m = k.mesh;
  const float r = 0.3f * b.size + 0.1f;  // the half size the collision square uses
  const float h = b.floors * kStorey;
  if (b.extra == 8) {
    // Curtain-wall tower on a stone base.
    facade(m, {-r, 0, -r}, {r, kStorey, r}, kGround, kGround, tile(kRoofFlat));
    m.use(1);
    facade(m, {-r * 0.9f, kStorey, -r * 0.9f}, {r * 0.9f, h, r * 0.9f}, kCurtain, kCurtain, tile(kRoofFlat));
    m.use(0);
    m.box({-r * 0.4f, h, -r * 0.4f}, {r * 0.4f, h + 0.1f, r * 0.4f}, tile(kMetal), tile(kMetal));
    return;
  }
  if (b.extra == 11) {
    // Unfinished frame with scaffolding and a crane.
    facade(m, {-r, 0, -r}, {r, kStorey, r}, kConcrete, kConcrete, tile(kPlanks));
    for (float x : {-r, -r / 3, r / 3, r})
      for (float z : {-r, -r / 3, r / 3, r})
        m.box({x - 0.04f, 0, z - 0.04f}, {x + 0.04f, h, z + 0.04f}, tile(kConcrete), tile(kConcrete));
    m.box({-r, h * 0.66f, -r}, {r, h * 0.66f + 0.04f, r}, tile(kConcrete), tile(kPlanks), false);
    extras(m, b, r, h);
    return;
  }
  const bool brick = variant == 4 || variant == 9;
  facade(m, {-r, 0, -r}, {r, h, r}, kGround, brick ? kBrick : kFloor, tile(kRoofFlat));
  if (variant == 29) {
    // Arena: a low ring of stands around the pitch drawn on the roof.
    m.box({-r * 0.7f, h, -r * 0.7f}, {r * 0.7f, h + 0.01f, r * 0.7f}, tile(kLawn), tile(kLawn));
  }
  roof(m, b, r, h);
  extras(m, b, r, h);
}

void build_site(Kit& k, int size) {
  // A cleared lot with rubble, fences and scaffolding while the building grows back.
  BuildingLook b{size, 1, kFlat, {150, 150, 150}, {200, 170, 30}, {120, 110, 100}, 0};
  const std::string tex = k.picture("", building_atlas(b, 400 + size));
  k.solid(tex);
  Mesh& m = k.mesh;
  const float r = 0.3f * size + 0.1f;
  m.box({-r, 0, -r}, {r, 0.02f, r}, tile(kConcrete), tile(kPlanks));
  for (int s = 0; s < 4; ++s) {
    m.place({0, 0, 0}, 90.0f * s);
    m.quad({r, 0, -r}, {-r, 0, -r}, {-r, 0.1f, -r}, {r, 0.1f, -r}, tile(kCrane), true);
  }
  m.reset();
  const float h = 0.15f + 0.1f * size;
  for (float x : {-r * 0.7f, r * 0.7f})
    for (float z : {-r * 0.7f, r * 0.7f})
      m.box({x - 0.02f, 0, z - 0.02f}, {x + 0.02f, h, z + 0.02f}, tile(kMetal), tile(kMetal));
  m.box({-r * 0.72f, h, -r * 0.72f}, {r * 0.72f, h + 0.02f, r * 0.72f}, tile(kPlanks), tile(kPlanks), false);
  m.box({-r * 0.4f, 0, -r * 0.3f}, {r * 0.1f, 0.08f, r * 0.2f}, tile(kBrick), tile(kBrick));
}

}  // namespace mdl
}  // namespace datagen
