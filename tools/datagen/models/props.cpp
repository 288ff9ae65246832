// Trees, bushes, street lamps, signal posts and the small roadside objects.
#include <cmath>

#include "tools/datagen/common/files.h"
#include "tools/datagen/models/kit.h"

namespace datagen {

DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {

constexpr float kPi = 3.14159265358979f;

enum Crown { kRound, kCone, kTall, kBare, kPalm, kFlatTop, kSpiky };

struct TreeLook {
  Crown crown;
  Rgb leaf, bark;
  bool snow;
  float height, radius;
};

// tree1 .. tree9.
const TreeLook kTrees[9] = {
    {kRound, {60, 130, 50}, {100, 70, 45}, false, 0.8f, 0.36f},
    {kCone, {40, 100, 55}, {90, 60, 40}, false, 0.95f, 0.3f},
    {kTall, {90, 150, 60}, {200, 195, 185}, false, 1.0f, 0.22f},
    {kCone, {40, 90, 60}, {90, 60, 40}, true, 0.95f, 0.32f},
    {kBare, {120, 95, 70}, {90, 70, 55}, true, 0.8f, 0.34f},
    {kCone, {50, 100, 70}, {80, 60, 45}, true, 0.75f, 0.28f},
    {kPalm, {70, 140, 50}, {140, 110, 70}, false, 0.95f, 0.4f},
    {kSpiky, {90, 120, 50}, {110, 90, 60}, false, 0.6f, 0.3f},
    {kFlatTop, {110, 140, 60}, {100, 75, 50}, false, 0.7f, 0.42f},
};

// Paints the crown of a tree into the top three quarters of c and its alpha into a; bark below.
void paint_crown(Canvas& c, Canvas& a, const TreeLook& t, uint32_t seed) {
  const int W = c.width(), H = c.height() * 3 / 4;
  c.rect(0, H, W, c.height(), t.bark);
  c.noise(0, H, W, c.height(), 0.25f, seed + 9);
  for (int i = 0; i < 260; ++i) {
    const uint32_t h = hash32(seed * 1000 + i);
    float x = (h & 1023) / 1023.0f, y = ((h >> 10) & 1023) / 1023.0f;  // 0..1, y from the top
    float r = 3 + (h >> 20) % 6;
    bool inside = false;
    switch (t.crown) {
      case kRound:
        inside = (x - 0.5f) * (x - 0.5f) + (y - 0.45f) * (y - 0.45f) < 0.16f;
        break;
      case kCone:
      case kSpiky:
        inside = std::fabs(x - 0.5f) < 0.5f * y;
        break;
      case kTall:
        inside = (x - 0.5f) * (x - 0.5f) * 4 + (y - 0.5f) * (y - 0.5f) < 0.22f;
        break;
      case kBare:
        inside = std::fabs(x - 0.5f) < 0.45f * y && (h >> 28) < 6;
        r = 1.5f;
        break;
      case kPalm:
        inside = std::fabs(y - 0.3f - 0.6f * (x - 0.5f) * (x - 0.5f)) < 0.08f;
        break;
      case kFlatTop:
        inside = y > 0.25f && y < 0.55f;
        break;
    }
    if (!inside) continue;
    Rgb col = shade(t.leaf, 0.75f + 0.5f * ((h >> 5) % 100) / 100.0f);
    if (t.snow && y < 0.75f && (h & 3) != 0) col = mix(col, {245, 248, 255}, 0.8f);
    c.disc(x * W, y * H, r, col);
    a.disc(x * W, y * H, r, {255, 255, 255});
  }
  if (t.crown == kBare || t.crown == kSpiky || t.crown == kPalm) {
    // Branches drawn into the card as well.
    for (int i = 0; i < 7; ++i) {
      const float ang = -kPi / 2 + (i - 3) * 0.35f;
      for (int s = 0; s < 40; ++s) {
        const float x = W * 0.5f + std::sin(ang) * s * 1.2f, y = H - 1 - std::cos(ang) * s * 1.5f;
        c.disc(x, y, 1.5f, t.bark);
        a.disc(x, y, 1.5f, {255, 255, 255});
      }
    }
  }
}

// Sets a material's colours to a plain tint (white keeps the picture's colours).
void plain(Mesh& m, float f) { m.tint(f, f, f); }

}  // namespace

void build_tree(Kit& k, int variant) {
  const TreeLook& t = kTrees[variant - 1];
  Canvas c(128, 128, {0, 0, 0}), a(128, 128, {0, 0, 0});
  paint_crown(c, a, t, 500 + variant);
  const std::string tex = k.picture("", c), alpha = k.picture("_a", a);
  const int bark = k.solid(tex);
  const int leaves = k.foliage(tex, alpha);
  Mesh& m = k.mesh;
  const Rect crown{0, 0, 1, 0.75f}, bark_r{0, 0.76f, 1, 1};
  m.use(bark);
  plain(m, 1);
  const float trunk_top = t.crown == kPalm ? t.height * 0.85f : t.height * 0.45f;
  m.cylinder({0, 0, 0}, 0.035f, 0.022f, trunk_top, 6, bark_r, bark_r, false);
  m.use(leaves);
  const float y0 = t.crown == kPalm ? trunk_top - t.radius * 0.6f : t.height * 0.2f;
  const float y1 = t.crown == kPalm ? trunk_top + t.radius * 0.4f : t.height;
  for (int i = 0; i < 3; ++i) m.cards({0, 0, 0}, t.radius, y0, y1, i * 30.0f, crown);
}

namespace {

// The shared atlas of the small props: metals, paints, lights, soil, snow, a stop sign and flowers.
Canvas prop_atlas() {
  Canvas c(128, 128);
  paint_tile(c, 0, {70, 72, 78}, 0.05f);      // dark metal
  paint_tile(c, 1, {200, 200, 205}, 0.05f);   // light metal
  paint_tile(c, 2, {255, 245, 200}, 0.0f);    // lamp glow
  paint_tile(c, 3, {200, 30, 25}, 0.06f);     // red paint
  paint_tile(c, 4, {60, 140, 60}, 0.15f);     // green
  paint_tile(c, 5, {30, 30, 30}, 0.03f);      // black
  paint_tile(c, 6, {30, 220, 60}, 0.0f);      // green light
  paint_tile(c, 7, {255, 170, 0}, 0.0f);      // amber light
  paint_tile(c, 8, {255, 30, 20}, 0.0f);      // red light
  paint_tile(c, 9, {40, 90, 170}, 0.05f);     // blue paint
  paint_tile(c, 10, {120, 85, 55}, 0.1f);     // soil and wood
  paint_tile(c, 11, {250, 210, 30}, 0.03f);   // yellow
  paint_tile(c, 12, {245, 248, 255}, 0.03f);  // snow
  paint_tile(c, 13, {150, 150, 145}, 0.15f);  // stone
  paint_tile(c, 14, {240, 240, 240}, 0.02f);  // white
  paint_tile(c, 15, {50, 110, 45}, 0.2f);     // leaves
  int x0, y0, x1, y1;
  c.tile_px(11, 4, x0, y0, x1, y1);
  c.disc(x0 + 16, y0 + 16, 13, {20, 120, 60});
  c.rect(x0 + 10, y0 + 9, x0 + 13, y0 + 23, {250, 250, 250});
  c.rect(x0 + 19, y0 + 9, x0 + 22, y0 + 23, {250, 250, 250});
  c.rect(x0 + 10, y0 + 15, x0 + 22, y0 + 18, {250, 250, 250});
  c.tile_px(15, 4, x0, y0, x1, y1);
  for (int i = 0; i < 40; ++i) {
    const uint32_t h = hash32(900 + i);
    c.disc(x0 + h % 32, y0 + (h >> 8) % 32, 2, (h >> 16) % 3 == 0 ? Rgb{220, 60, 120} : Rgb{240, 220, 60});
  }
  return c;
}

// Hedge along the +x edge of its cell (the game turns it to face the road).
void build_hedge(Kit& k) {
  Canvas a(128, 128, {255, 255, 255});
  for (int x = 0; x < 128; ++x) {
    const int top = static_cast<int>(4 + 4 * std::sin(x * 0.7f) + (hash32(x) % 4));
    a.rect(x, 0, x + 1, top, {0, 0, 0});
  }
  Canvas leaf(128, 128, {55, 120, 45});
  leaf.noise(0, 0, 128, 128, 0.3f, 77);
  const std::string tex = k.picture("", leaf), alpha = k.picture("_a", a);
  k.foliage(tex, alpha);
  k.mesh.box({0.26f, 0, -0.42f}, {0.44f, 0.13f, 0.42f}, {0, 0, 1, 1}, {0, 0.2f, 1, 1});
}

}  // namespace

namespace {

// The small street objects drawn at their own shapes' sizes, then scaled to stand beside the bus as the real
// ones would: a hydrant knee high to its passengers, a bin to their hips, a newspaper box to their chests,
// a bus-stop sign somewhat above the roof.
float street_scale(int variant) {
  switch (variant) {
    case 4:  // hydrant
      return 0.55f;
    case 6:  // bin
      return 0.75f;
    case 7:  // newspaper box
      return 0.8f;
    case 9:  // bus-stop sign
      return 0.6f;
    default:
      return 1.0f;
  }
}

}  // namespace

void build_prop(Kit& k, int variant) {
  // 0 bush, 1 street lamp, 2 snowy street lamp, 3 signal post, 4 hydrant, 5 cactus, 6 bin, 7 newspaper box,
  // 8 flower bed, 9 bus-stop sign, 10 target board.
  if (variant == 0) return build_hedge(k);
  Mesh& m = k.mesh;
  const std::string tex = k.picture("", prop_atlas());
  const int solid = k.solid(tex);
  const int glow = k.glow(tex);
  m.use(solid);
  m.place({0, 0, 0}, 0, street_scale(variant));
  switch (variant) {
    case 1:
    case 2: {
      const bool snow = variant == 2;
      m.cylinder({0, 0, 0}, 0.018f, 0.012f, 0.5f, 6, tile(0), tile(0));
      m.box({-0.16f, 0.49f, -0.008f}, {0, 0.505f, 0.008f}, tile(0), tile(0));  // arm towards -x
      m.box({-0.2f, 0.47f, -0.03f}, {-0.13f, 0.5f, 0.03f}, tile(snow ? 9 : 0), tile(snow ? 12 : 0), false);
      m.use(glow);
      m.quad({-0.2f, 0.469f, -0.03f}, {-0.13f, 0.469f, -0.03f}, {-0.13f, 0.469f, 0.03f}, {-0.2f, 0.469f, 0.03f},
             tile(2));
      if (snow) {
        m.use(solid);
        m.cylinder({0, 0, 0}, 0.03f, 0.03f, 0.04f, 6, tile(9), tile(9));
        m.cylinder({-0.165f, 0.5f, 0}, 0.04f, 0.0f, 0.03f, 6, tile(12), tile(12), false);
      }
      break;
    }
    case 3:
      m.cylinder({0, 0, 0}, 0.012f, 0.012f, 0.24f, 6, tile(0), tile(0));
      m.box({-0.022f, 0.22f, -0.022f}, {0.022f, 0.38f, 0.022f}, tile(5), tile(5));
      m.use(glow);
      for (int i = 0; i < 3; ++i) {
        const float y = 0.26f + 0.04f * i;
        const int t = i == 0 ? 6 : i == 1 ? 7 : 8;
        m.quad({0.014f, y - 0.014f, -0.0235f}, {-0.014f, y - 0.014f, -0.0235f}, {-0.014f, y + 0.014f, -0.0235f},
               {0.014f, y + 0.014f, -0.0235f}, tile(t));
      }
      break;
    case 4:
      m.cylinder({0, 0, 0}, 0.026f, 0.024f, 0.07f, 8, tile(3), tile(3));
      m.cylinder({0, 0.07f, 0}, 0.028f, 0.01f, 0.02f, 8, tile(3), tile(3));
      m.box({-0.04f, 0.035f, -0.008f}, {0.04f, 0.05f, 0.008f}, tile(1), tile(1));
      break;
    case 5:
      m.cylinder({0, 0, 0}, 0.028f, 0.02f, 0.17f, 6, tile(4), tile(4));
      m.box({0.02f, 0.06f, -0.01f}, {0.06f, 0.08f, 0.01f}, tile(4), tile(4));
      m.box({0.045f, 0.08f, -0.01f}, {0.062f, 0.13f, 0.01f}, tile(4), tile(4));
      m.box({-0.055f, 0.08f, -0.01f}, {-0.02f, 0.1f, 0.01f}, tile(4), tile(4));
      m.box({-0.055f, 0.1f, -0.01f}, {-0.038f, 0.14f, 0.01f}, tile(4), tile(4));
      break;
    case 6:
      m.cylinder({0, 0, 0}, 0.03f, 0.034f, 0.075f, 8, tile(4), tile(0));
      m.cylinder({0, 0.075f, 0}, 0.036f, 0.036f, 0.008f, 8, tile(0), tile(0));
      break;
    case 7:
      m.box({-0.03f, 0, -0.025f}, {0.03f, 0.03f, 0.025f}, tile(0), tile(0));
      m.box({-0.032f, 0.03f, -0.026f}, {0.032f, 0.1f, 0.026f}, tile(9), tile(9));
      m.quad({0.025f, 0.05f, -0.027f}, {-0.025f, 0.05f, -0.027f}, {-0.025f, 0.09f, -0.027f}, {0.025f, 0.09f, -0.027f},
             tile(14));
      break;
    case 8:
      m.cylinder({0, 0, 0}, 0.13f, 0.13f, 0.03f, 8, tile(13), tile(10));
      m.cylinder({0, 0.03f, 0}, 0.11f, 0.06f, 0.03f, 8, tile(15), tile(15));
      break;
    case 9:
      m.cylinder({0, 0, 0}, 0.01f, 0.01f, 0.3f, 6, tile(1), tile(1));
      m.box({-0.045f, 0.24f, -0.004f}, {0.045f, 0.33f, 0.004f}, tile(11), tile(11));
      m.box({0.012f, 0.1f, -0.012f}, {0.05f, 0.16f, 0.012f}, tile(14), tile(0));
      break;
    default: {
      // Target board on a stand.
      m.box({-0.01f, 0, -0.01f}, {0.01f, 0.15f, 0.01f}, tile(10), tile(10));
      m.cylinder({0, 0.2f, 0}, 0.08f, 0.08f, 0.01f, 10, tile(3), tile(14), true, true);
      m.cylinder({0, 0.21f, 0}, 0.04f, 0.04f, 0.002f, 10, tile(14), tile(3));
      break;
    }
  }
  m.reset();
}

}  // namespace mdl
}  // namespace datagen
