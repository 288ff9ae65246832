// World pictures: the sky box, cloud shadows, leaves, skid marks, oil, water caustics and ground markers.
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

#include <cmath>

namespace datagen {

namespace {

const float kPi = 3.14159265f;

// The sky's colour in a direction (x, y, z), y up: a gradient from the horizon to the zenith, a sun and
// clouds on a flat layer. Every face samples this one function, so the faces meet without seams.
RGBA sky_colour(float x, float y, float z) {
  float l = std::sqrt(x * x + y * y + z * z);
  x /= l;
  y /= l;
  z /= l;
  RGBA zenith = hex(0x2a64c8), horizon = hex(0xbcd8f0), haze = hex(0xd8e4ea);
  RGBA col = y > 0 ? mix(horizon, zenith, std::pow(y, 0.6f)) : mix(horizon, haze, std::min(1.0f, -y * 4));
  // The sun, high in the south-west.
  float sx = -0.45f, sy = 0.6f, sz = -0.66f;
  float sl = std::sqrt(sx * sx + sy * sy + sz * sz);
  float cosang = (x * sx + y * sy + z * sz) / sl;
  float sun = std::pow(std::max(0.0f, cosang), 400.0f) * 2 + std::pow(std::max(0.0f, cosang), 12.0f) * 0.35f;
  col = mix(col, hex(0xfff6dc), std::min(1.0f, sun));
  if (y > 0.02f) {
    float u = x / (y + 0.12f) * 1.6f, v = z / (y + 0.12f) * 1.6f;
    float n = fractal_noise(u + 50, v + 50, 4096, 5, 1234);
    float cover = std::max(0.0f, (n - 0.5f) * 3.2f);
    cover = std::min(1.0f, cover) * std::min(1.0f, (y - 0.02f) * 8);
    float lit = 0.85f + 0.15f * fractal_noise(u * 2 + 9, v * 2 + 9, 4096, 3, 99);
    col = mix(col, RGBA(lit, lit, lit * 1.02f, 1), cover * 0.9f);
  }
  col.a = 1;
  return col;
}

// One face of the sky box: dir(s, t) gives the direction of texture coordinate (s, t).
Canvas sky_face(int face) {
  const int n = 512;
  Canvas c(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      float s = (i + 0.5f) / n, t = (j + 0.5f) / n;
      float x, y, z;
      switch (face) {
        case 0:
          x = 2 * s - 1;
          y = 1;
          z = 2 * t - 1;
          break;  // up
        case 1:
          x = 1 - 2 * s;
          y = 1 - 2 * t;
          z = 1;
          break;  // front (+z)
        case 2:
          x = 1;
          y = 1 - 2 * t;
          z = 2 * s - 1;
          break;  // right (+x)
        case 3:
          x = -1;
          y = 1 - 2 * t;
          z = 1 - 2 * s;
          break;  // left (-x)
        default:
          x = 2 * s - 1;
          y = 1 - 2 * t;
          z = -1;
          break;  // back (-z)
      }
      c.set(i, j, sky_colour(x, y, z));
    }
  return c;
}

// Cloud shadows, tiled over the ground: dark soft blobs, seamless.
Canvas cloud_shadows() {
  Canvas c(256, 256);
  c.paint(0, 0, 256, 256, [](float x, float y) {
    float n = fractal_noise(x / 64, y / 64, 4, 5, 4321);
    float k = std::max(0.0f, std::min(1.0f, (n - 0.5f) * 3.0f));
    return RGBA(0.02f, 0.03f, 0.06f, k * 0.45f);
  });
  return c;
}

// A leaf lying on the ground: shape, veins and colour per kind.
Canvas leaf(int kind) {
  Canvas c(64, 64);
  static const uint32_t cols[4] = {0xd08020, 0xc03818, 0xe0b030, 0x709030};
  RGBA col = hex(cols[kind]), dark = mix(col, hex(0x301000), 0.5f);
  float ang = kind * 0.9f + 0.4f;
  float ca = std::cos(ang), sa = std::sin(ang);
  auto sd = [&](float px, float py) {
    float u = (px - 32) * ca + (py - 32) * sa, v = -(px - 32) * sa + (py - 32) * ca;
    float len = 27, wid = kind == 1 ? 15.0f : (kind == 3 ? 9.0f : 12.0f);
    float t = u / len;
    if (t < -1 || t > 1) return 1e3f;
    float half = wid * std::sqrt(std::max(0.0f, 1 - t * t)) * (kind == 2 ? (1 + 0.25f * std::sin(t * 12)) : 1);
    return std::fabs(v) - half;
  };
  c.fill_sdf(0, 0, 64, 64, sd, dark);
  c.fill_sdf(
      0, 0, 64, 64, [&](float px, float py) { return sd(px, py) + 1.5f; }, col);
  c.line(32 - ca * 30, 32 - sa * 30, 32 + ca * 24, 32 + sa * 24, 1.8f, dark);
  for (int i = -2; i <= 2; ++i) {
    float bx = 32 + ca * i * 8, by = 32 + sa * i * 8;
    c.line(bx, by, bx + ca * 6 - sa * 9, by + sa * 6 + ca * 9, 1.2f, dark);
    c.line(bx, by, bx + ca * 6 + sa * 9, by + sa * 6 - ca * 9, 1.2f, dark);
  }
  return c;
}

// A tyre track: dark rubber with tread blocks, transparent edges.
Canvas skid_marks() {
  Canvas c(64, 64);
  c.paint(0, 0, 64, 64, [](float x, float y) {
    float edge = std::min(x, 64 - x) / 10;
    float tread = std::fmod(y + (x > 32 ? 4 : 0), 8.0f) < 5 ? 1.0f : 0.7f;
    float n = value_noise(x / 6, y / 6, 11, 5);
    return RGBA(0.05f, 0.05f, 0.05f, std::min(1.0f, edge) * tread * (0.55f + 0.3f * n));
  });
  return c;
}

// An oil patch: black with a rainbow sheen.
Canvas oil_patch() {
  Canvas c(128, 128);
  c.paint(0, 0, 128, 128, [](float x, float y) {
    float dx = (x - 64) / 62, dy = (y - 64) / 62;
    float d = std::sqrt(dx * dx + dy * dy);
    float n = fractal_noise(x / 32, y / 32, 4, 3, 808);
    float e = 1 - d * (0.8f + 0.4f * n);
    if (e <= 0) return RGBA(0, 0, 0, 0);
    float h = std::fmod(n * 6 + d * 3, 1.0f);
    RGBA sheen(0.5f + 0.5f * std::cos(h * 6.28f), 0.5f + 0.5f * std::cos(h * 6.28f - 2.1f),
               0.5f + 0.5f * std::cos(h * 6.28f - 4.2f), 1);
    RGBA col = mix(hex(0x050508), sheen, 0.18f * std::max(0.0f, 1 - std::fabs(n - 0.55f) * 6));
    col.a = std::min(1.0f, e * 5) * 0.92f;
    return col;
  });
  c.radial(50, 46, 18, RGBA(1, 1, 1, 0.25f), 2);
  return c;
}

// Water caustics, frame `f` of 16: bright wavy network over blue, tileable, looping in time.
Canvas caustics(int f) {
  Canvas c(256, 256);
  float ph = f / 16.0f * 2 * kPi;
  c.paint(0, 0, 256, 256, [=](float x, float y) {
    float u = x / 256 * 2 * kPi, v = y / 256 * 2 * kPi;
    float w = 0;
    w += std::sin(3 * u + 2 * v + ph) + std::sin(-2 * u + 3 * v + 2 * ph);
    w += std::sin(5 * u - v - ph) + std::sin(u + 4 * v - 2 * ph);
    float k = std::pow(1 - std::min(1.0f, std::fabs(w) / 1.2f), 3.0f);
    return RGBA(0.1f + 0.8f * k, 0.35f + 0.6f * k, 0.6f + 0.4f * k, 1);
  });
  return c;
}

// The unhappy passenger sign: an angry face in a red warning disc.
Canvas unhappy_sign() {
  Canvas c(64, 64);
  c.circle(32, 32, 30, hex(0x200000));
  c.circle(32, 32, 27, hex(0xe02020));
  c.circle(32, 32, 20, hex(0xffd040));
  c.line(20, 22, 29, 27, 3, hex(0x000000));
  c.line(44, 22, 35, 27, 3, hex(0x000000));
  c.circle(25, 30, 2.5f, hex(0x000000));
  c.circle(39, 30, 2.5f, hex(0x000000));
  c.fill_sdf(
      18, 36, 46, 50,
      [](float px, float py) { return std::max(std::fabs(std::hypot(px - 32, py - 52) - 10) - 2, py - 46); },
      hex(0x000000));
  return c;
}

// The aim marker on the ground: a red ring with ticks.
Canvas ground_aim() {
  Canvas c(128, 128);
  c.ring(64, 64, 48, 8, hex(0xff2020, 0.9f));
  c.ring(64, 64, 48, 2, hex(0xffa0a0));
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 2 + kPi / 4;
    c.line(64 + std::cos(a) * 30, 64 + std::sin(a) * 30, 64 + std::cos(a) * 60, 64 + std::sin(a) * 60, 7,
           hex(0xff2020, 0.9f));
  }
  c.circle(64, 64, 6, hex(0xff2020));
  return c;
}

}  // namespace

void add_world_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/aim.png", true, ground_aim});
  out.push_back({"gfx/shadowmap.png", true, cloud_shadows});
  out.push_back({"gfx/skybox/up.png", false, [] { return sky_face(0); }});
  out.push_back({"gfx/skybox/front.png", false, [] { return sky_face(1); }});
  out.push_back({"gfx/skybox/right.png", false, [] { return sky_face(2); }});
  out.push_back({"gfx/skybox/left.png", false, [] { return sky_face(3); }});
  out.push_back({"gfx/skybox/back.png", false, [] { return sky_face(4); }});
  for (int i = 0; i < 4; ++i)
    out.push_back({"gfx/fx/" + std::to_string(i + 1) + ".png", true, [i] { return leaf(i); }});
  out.push_back({"gfx/skidmarks.png", true, skid_marks});
  out.push_back({"gfx/black.jpg", false, [] { return Canvas(64, 64, RGBA(0, 0, 0, 1)); }});
  out.push_back({"gfx/oil.png", true, oil_patch});
  for (int i = 0; i < 16; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, i < 10 ? "gfx/water/caust0%d.jpg" : "gfx/water/caust%d.jpg", i);
    out.push_back({name, false, [i] { return caustics(i); }});
  }
  out.push_back({"gfx/wt.png", true, unhappy_sign});
}

DATAGEN_BUILD_TAG("pictures");

}  // namespace datagen
