// Traffic cars, the police car, the five buses and the trailer of bus model 4.
#include <cmath>

#include "tools/datagen/common/files.h"
#include "tools/datagen/models/kit.h"
#include "tools/datagen/models/model_table.h"

namespace datagen {

DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {

// Atlas tiles of a vehicle picture.
enum VTile {
  kPaint = 0,
  kStripe,
  kRoof,
  kBumper,
  kTread,
  kHub,
  kGlass,
  kHead,
  kTail,
  kPolice,
  kBlue,
  kRed,
  kGrille,
  kBusWindows,
  kBusDoor,
  kSign
};

// Paints the shared vehicle atlas in the body colour.
Canvas vehicle_atlas(Rgb paint, Rgb stripe, uint32_t seed) {
  Canvas c(128, 128);
  paint_tile(c, kPaint, paint, 0.03f, seed);
  int x0, y0, x1, y1;
  c.tile_px(kPaint, 4, x0, y0, x1, y1);
  c.gradient(x0, y0, x1, y1, 1.15f, 0.8f);
  paint_tile(c, kStripe, paint, 0.03f, seed);
  c.tile_px(kStripe, 4, x0, y0, x1, y1);
  c.rect(x0, y0 + 13, x1, y0 + 19, stripe);
  c.rect(x0 + 15, y0, x0 + 16, y1, shade(paint, 0.6f));  // door seam
  paint_tile(c, kRoof, shade(paint, 1.1f), 0.04f, seed);
  paint_tile(c, kBumper, {40, 40, 44}, 0.1f, seed);
  paint_tile(c, kTread, {22, 22, 24}, 0.15f, seed);
  paint_tile(c, kHub, {30, 30, 30}, 0.0f, seed);
  c.tile_px(kHub, 4, x0, y0, x1, y1);
  c.disc(x0 + 16, y0 + 16, 10, {170, 170, 178});
  c.disc(x0 + 16, y0 + 16, 4, {90, 90, 96});
  paint_tile(c, kGlass, {40, 60, 90}, 0.02f, seed);
  c.tile_px(kGlass, 4, x0, y0, x1, y1);
  c.gradient(x0, y0, x1, y1, 1.6f, 0.7f);
  for (int i = 0; i < 8; ++i) c.rect(x0 + 4 + i, y0 + 4 + i, x0 + 14 + i, y0 + 6 + i, {150, 180, 210});
  paint_tile(c, kHead, {255, 250, 210}, 0.02f, seed);
  paint_tile(c, kTail, {230, 30, 20}, 0.05f, seed);
  paint_tile(c, kPolice, {240, 240, 245}, 0.02f, seed);
  c.tile_px(kPolice, 4, x0, y0, x1, y1);
  c.rect(x0, y0 + 10, x1, y0 + 22, {20, 50, 170});
  paint_tile(c, kBlue, {40, 90, 255}, 0.02f, seed);
  paint_tile(c, kRed, {255, 40, 30}, 0.02f, seed);
  paint_tile(c, kGrille, {50, 50, 55}, 0.05f, seed);
  c.tile_px(kGrille, 4, x0, y0, x1, y1);
  for (int y = y0 + 4; y < y1 - 4; y += 4) c.rect(x0 + 2, y, x1 - 2, y + 1, {120, 120, 125});
  paint_tile(c, kBusWindows, {35, 45, 60}, 0.03f, seed);
  c.tile_px(kBusWindows, 4, x0, y0, x1, y1);
  for (int x = x0; x < x1; x += 8) c.rect(x, y0, x + 2, y1, shade(paint, 0.9f));
  for (int x = x0 + 3; x < x1; x += 8) c.rect(x, y0 + 18, x + 4, y0 + 26, {70, 60, 55});  // seat backs
  paint_tile(c, kBusDoor, paint, 0.03f, seed);
  c.tile_px(kBusDoor, 4, x0, y0, x1, y1);
  c.rect(x0 + 8, y0 + 2, x0 + 24, y1, {45, 55, 70});
  c.rect(x0 + 15, y0 + 2, x0 + 17, y1, {30, 30, 30});
  paint_tile(c, kSign, {250, 200, 40}, 0.02f, seed);
  c.tile_px(kSign, 4, x0, y0, x1, y1);
  c.rect(x0 + 4, y0 + 12, x1 - 4, y0 + 20, {30, 30, 30});
  return c;
}

// Body shapes of traffic.
enum Shape { kHatch, kSedan, kEstate, kSports, kVan, kPickup, kBoxVan, kJeep, kLorry, kPoliceCar };

struct CarLook {
  float half_len;
  Shape shape;
  Rgb paint;
  Rgb stripe;
};

// Traffic kinds 0 to 18 in model-table order (kinds 0..9, 10..12, 13..16, 17, 18).
const CarLook kCars[19] = {
    {0.17f, kHatch, {200, 40, 35}, {240, 240, 240}},     {0.205f, kSedan, {40, 80, 190}, {220, 220, 230}},
    {0.205f, kSedan, {40, 140, 70}, {230, 230, 200}},    {0.205f, kSedan, {35, 35, 40}, {200, 170, 60}},
    {0.205f, kSedan, {240, 200, 30}, {30, 30, 30}},      {0.17f, kHatch, {235, 235, 230}, {200, 40, 40}},
    {0.205f, kEstate, {130, 135, 140}, {60, 60, 70}},    {0.205f, kSports, {250, 120, 20}, {30, 30, 30}},
    {0.205f, kSedan, {120, 80, 50}, {210, 190, 150}},    {0.17f, kHatch, {130, 60, 160}, {240, 220, 90}},
    {0.26f, kVan, {235, 235, 235}, {40, 120, 200}},      {0.26f, kPickup, {50, 90, 60}, {200, 200, 190}},
    {0.17f, kPoliceCar, {240, 240, 245}, {20, 50, 170}}, {0.26f, kBoxVan, {200, 60, 40}, {250, 250, 250}},
    {0.205f, kSedan, {190, 195, 200}, {90, 90, 100}},    {0.26f, kBoxVan, {245, 245, 245}, {220, 30, 30}},
    {0.205f, kJeep, {110, 120, 60}, {50, 50, 40}},       {0.205f, kSports, {230, 90, 150}, {250, 250, 250}},
    {0.32f, kLorry, {40, 90, 160}, {230, 230, 230}},
};

// The collision rectangles the game gives its vehicles: every traffic car is kCarHalfWidth wide, the bus (each
// of its models) and the trailer as below; the trailer's rectangle lies about a point kTrailerCentre behind
// the hitch, which is the trailer model's origin.
constexpr float kCarHalfWidth = 0.085f;
constexpr float kBusHalfWidth = 0.09f, kBusHalfLength = 0.27f;
constexpr float kTrailerHalfLength = 0.15f, kTrailerCentre = 0.13f;

// Wheels on axles at zf and zr (one axle when they agree).
void wheels(Mesh& m, float hw, float zf, float zr, float r) {
  const float axles[2] = {zf, zr};
  for (int a = 0; a < (zf == zr ? 1 : 2); ++a)
    for (float s : {-1.0f, 1.0f}) m.wheel({s * (hw - 0.01f), r, axles[a]}, r, 0.025f, 6, tile(kTread), tile(kHub));
}

}  // namespace

float car_half_length(int kind) { return kCars[kind].half_len; }
float car_half_width() { return kCarHalfWidth; }
float bus_half_width() { return kBusHalfWidth; }
float bus_half_length() { return kBusHalfLength; }
float trailer_front() { return kTrailerCentre - kTrailerHalfLength; }
float trailer_back() { return kTrailerCentre + kTrailerHalfLength; }

void build_vehicle(Kit& k, int variant) {
  const CarLook& c = kCars[variant];
  const std::string tex = k.picture("", vehicle_atlas(c.paint, c.stripe, 100 + variant));
  const int solid = k.solid(tex);
  const int glass = k.glass(tex, 0.6f);
  const int glow = k.glow(tex);
  Mesh& m = k.mesh;
  const float L = c.half_len, W = 0.082f, r = 0.03f;
  const Rect paint = tile(c.shape == kPoliceCar ? kPolice : kStripe), roof = tile(kRoof);
  m.use(solid);
  float body_top = 0.075f, cab_top = 0.125f, cab_front = -L * 0.3f, cab_back = L * 0.55f;
  if (c.shape == kSports) {
    body_top = 0.06f;
    cab_top = 0.1f;
    cab_front = -L * 0.15f;
    cab_back = L * 0.5f;
  }
  if (c.shape == kHatch) {
    cab_front = -L * 0.25f;
    cab_back = L * 0.85f;
  }
  if (c.shape == kEstate) cab_back = L * 0.9f;
  if (c.shape == kVan) {
    body_top = 0.08f;
    cab_top = 0.16f;
    cab_front = -L * 0.55f;
    cab_back = L * 0.95f;
  }
  if (c.shape == kJeep) {
    body_top = 0.09f;
    cab_top = 0.15f;
    cab_front = -L * 0.2f;
    cab_back = L * 0.9f;
  }
  // Lower body with bumpers.
  m.box5({-W, 0.025f, -L}, {W, body_top, L}, tile(kGrille), tile(kBumper), paint, paint, tile(kPaint));
  if (c.shape == kPickup || c.shape == kBoxVan || c.shape == kLorry) {
    // Cab in front, load behind.
    const float split = c.shape == kLorry ? -L * 0.45f : -L * 0.3f;
    const float cabh = c.shape == kLorry ? 0.18f : 0.14f;
    m.use(glass);
    m.box5({-W * 0.95f, body_top, -L * 0.98f}, {W * 0.95f, cabh, split}, tile(kGlass), tile(kGlass), tile(kGlass),
           tile(kGlass), roof);
    m.use(solid);
    m.box({-W * 0.9f, body_top, -L * 0.96f}, {W * 0.9f, cabh - 0.005f, split - 0.005f}, tile(kBusWindows), roof);
    if (c.shape == kPickup) {
      m.box({-W, body_top, split + 0.01f}, {W, body_top + 0.03f, L}, tile(kPaint), tile(kBumper));
    } else {
      const float top = c.shape == kLorry ? 0.22f : 0.17f;
      m.box({-W, body_top, split + 0.01f}, {W, top, L}, tile(kStripe), roof);
    }
  } else {
    // Cabin: tinted glass over a dark interior.
    m.box({-W * 0.82f, body_top, cab_front + 0.005f}, {W * 0.82f, cab_top - 0.004f, cab_back - 0.005f},
          tile(kBusWindows), roof);
    m.use(glass);
    m.box({-W * 0.86f, body_top, cab_front}, {W * 0.86f, cab_top, cab_back}, tile(kGlass), roof);
    m.use(solid);
    m.box({-W * 0.87f, cab_top, cab_front + 0.01f}, {W * 0.87f, cab_top + 0.008f, cab_back - 0.01f}, roof, roof);
  }
  // Lamps front and back.
  m.use(glow);
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * W * 0.65f;
    m.quad({x + 0.02f, 0.045f, -L - 0.002f}, {x - 0.02f, 0.045f, -L - 0.002f}, {x - 0.02f, 0.062f, -L - 0.002f},
           {x + 0.02f, 0.062f, -L - 0.002f}, tile(kHead));
    m.quad({x - 0.02f, 0.045f, L + 0.002f}, {x + 0.02f, 0.045f, L + 0.002f}, {x + 0.02f, 0.062f, L + 0.002f},
           {x - 0.02f, 0.062f, L + 0.002f}, tile(kTail));
  }
  if (c.shape == kPoliceCar) {
    // Light bar on the roof: blue and red.
    m.box({-W * 0.7f, cab_top + 0.008f, -0.015f}, {0, cab_top + 0.03f, 0.015f}, tile(kBlue), tile(kBlue));
    m.box({0, cab_top + 0.008f, -0.015f}, {W * 0.7f, cab_top + 0.03f, 0.015f}, tile(kRed), tile(kRed));
  }
  if (c.shape == kBoxVan && variant == 15)
    m.box({-0.02f, 0.17f, 0.0f}, {0.02f, 0.19f, 0.04f}, tile(kBlue), tile(kBlue));
  m.use(solid);
  wheels(m, W, -L * 0.62f, L * 0.62f, r);
  if (c.shape == kLorry) wheels(m, W, L * 0.3f, L * 0.3f, r);
}

namespace {

struct BusLook {
  float height;  // roof height
  bool decker;   // two window bands
  Rgb paint, stripe;
};

// Bus models 0..5, each as long and wide as the bus's rectangle: rising height and a livery each; 4 is the
// tractor of the trailer, 5 the fast one.
const BusLook kBuses[6] = {
    {0.19f, false, {250, 200, 40}, {40, 40, 40}},    {0.21f, false, {220, 50, 40}, {250, 250, 250}},
    {0.22f, false, {40, 130, 210}, {250, 250, 250}}, {0.30f, true, {40, 160, 70}, {250, 230, 60}},
    {0.22f, false, {240, 120, 20}, {40, 40, 40}},    {0.15f, false, {30, 30, 35}, {200, 170, 40}},
};

}  // namespace

float bus_height(int model) { return kBuses[model].height; }

namespace {

// What stands proud of the body's ends (windscreen, lamps) and sides (window panes).
constexpr float kBusEnd = 0.003f, kBusPane = 0.004f;

// One bus body from z0 (front) to z1 with its window bands, lamps and wheels.
void bus_body(Kit& k, const BusLook& b, float z0, float z1, bool front_lamps, int solid, int glass, int glow, float wz0,
              float wz1) {
  Mesh& m = k.mesh;
  const float W = kBusHalfWidth - kBusPane, floor = 0.035f, top = b.height;
  m.use(solid);
  m.box5({-W, floor, z0}, {W, top, z1}, tile(kGrille), tile(kStripe), tile(kStripe), tile(kStripe), tile(kRoof));
  // Window bands: glass panes just outside a dark interior picture.
  const int bands = b.decker ? 2 : 1;
  for (int i = 0; i < bands; ++i) {
    const float y0 = b.decker ? 0.11f + i * 0.1f : top * 0.55f, y1 = b.decker ? y0 + 0.065f : top - 0.02f;
    m.use(solid);
    for (float s : {-1.0f, 1.0f}) {
      const float x = s * (W + 0.001f);
      if (s > 0)
        m.quad({x, y0, z1 - 0.03f}, {x, y0, z0 + 0.04f}, {x, y1, z0 + 0.04f}, {x, y1, z1 - 0.03f}, tile(kBusWindows));
      else
        m.quad({x, y0, z0 + 0.04f}, {x, y0, z1 - 0.03f}, {x, y1, z1 - 0.03f}, {x, y1, z0 + 0.04f}, tile(kBusWindows));
    }
    m.use(glass);
    for (float s : {-1.0f, 1.0f}) {
      const float x = s * (W + kBusPane);
      if (s > 0)
        m.quad({x, y0, z1 - 0.03f}, {x, y0, z0 + 0.04f}, {x, y1, z0 + 0.04f}, {x, y1, z1 - 0.03f}, tile(kGlass));
      else
        m.quad({x, y0, z0 + 0.04f}, {x, y0, z1 - 0.03f}, {x, y1, z1 - 0.03f}, {x, y1, z0 + 0.04f}, tile(kGlass));
    }
  }
  if (front_lamps) {
    // Windscreen and headlights at the front (-z), destination sign above.
    m.use(glass);
    const float z = z0 - kBusEnd;
    m.quad({W - 0.01f, 0.1f, z}, {-W + 0.01f, 0.1f, z}, {-W + 0.01f, top - 0.03f, z}, {W - 0.01f, top - 0.03f, z},
           tile(kGlass));
    m.use(glow);
    m.quad({W - 0.02f, top - 0.028f, z}, {-W + 0.02f, top - 0.028f, z}, {-W + 0.02f, top - 0.005f, z},
           {W - 0.02f, top - 0.005f, z}, tile(kSign));
    for (float s : {-1.0f, 1.0f}) {
      const float x = s * 0.06f;
      m.quad({x + 0.018f, 0.05f, z}, {x - 0.018f, 0.05f, z}, {x - 0.018f, 0.07f, z}, {x + 0.018f, 0.07f, z},
             tile(kHead));
    }
  }
  m.use(glow);
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * 0.065f, z = z1 + kBusEnd;
    m.quad({x - 0.015f, 0.05f, z}, {x + 0.015f, 0.05f, z}, {x + 0.015f, 0.07f, z}, {x - 0.015f, 0.07f, z}, tile(kTail));
  }
  m.use(solid);
  // Door on the right (+x) side.
  const float x = W + 0.0015f, dz = z0 + 0.06f;
  m.quad({x, floor, dz + 0.05f}, {x, floor, dz}, {x, top * 0.9f, dz}, {x, top * 0.9f, dz + 0.05f}, tile(kBusDoor));
  // One axle when both positions agree (the trailer), else two.
  const float axles[2] = {wz0, wz1};
  for (int a = 0; a < (wz0 == wz1 ? 1 : 2); ++a)
    for (float s : {-1.0f, 1.0f})
      m.wheel({s * (W - 0.012f), 0.035f, axles[a]}, 0.035f, 0.03f, 8, tile(kTread), tile(kHub));
}

}  // namespace

void build_bus(Kit& k, int variant) {
  const bool trailer = variant == 6;
  const BusLook& b = kBuses[trailer ? 4 : variant];
  const std::string tex = k.picture("", vehicle_atlas(b.paint, b.stripe, 200 + variant));
  const int solid = k.solid(tex), glass = k.glass(tex, 0.5f), glow = k.glow(tex);
  if (trailer) {
    // Origin at the hitch: the trailer runs backwards (+z) from it to the end of its rectangle, the draw bar
    // reaching forwards to the rectangle's front under the tractor's rear.
    bus_body(k, b, 0.015f, trailer_back() - kBusEnd, false, solid, glass, glow, 0.2f, 0.2f);
    k.mesh.use(solid);
    k.mesh.box({-0.012f, 0.03f, trailer_front()}, {0.012f, 0.05f, 0.02f}, tile(kBumper), tile(kBumper));
    return;
  }
  const float len = kBusHalfLength - kBusEnd;
  bus_body(k, b, -len, len, true, solid, glass, glow, -len * 0.65f, len * 0.65f);
  Mesh& m = k.mesh;
  m.use(solid);
  if (variant == 5) {
    // The fast one: a low spoiler and golden side stripes.
    m.box({-0.085f, b.height, 0.2f}, {0.085f, b.height + 0.02f, 0.26f}, tile(kSign), tile(kSign));
  }
  if (variant == 3) m.box({-0.08f, b.height, -0.1f}, {0.08f, b.height + 0.01f, 0.15f}, tile(kRoof), tile(kRoof));
}

}  // namespace mdl
}  // namespace datagen
