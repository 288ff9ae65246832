// RGB painter and PNG output for model textures and ground pictures.
#include "tools/datagen/models/paint.h"
#include "tools/datagen/common/png_write.h"

#include <algorithm>
#include <cmath>
#include "tools/datagen/common/files.h"

namespace datagen {

// Paints on a buffer of three bytes per pixel, stored row by row from the top, which save_png
// hands to the PNG writer. Shapes overwrite pixels, while noise and gradient read them back and
// scale them, so those two must follow the fills they act on. Drawing is clipped to the canvas.
DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {
// Adding 0.5 before the cast rounds to nearest: 99.6 becomes 100. The clamp comes first because
// casting an out-of-range float is undefined.
uint8_t clamp8(float v) { return static_cast<uint8_t>(std::max(0.0f, std::min(255.0f, v + 0.5f))); }
}  // namespace

Rgb shade(Rgb c, float f) { return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f)}; }

Rgb mix(Rgb a, Rgb b, float f) {
  return {clamp8(a.r + (b.r - a.r) * f), clamp8(a.g + (b.g - a.g) * f), clamp8(a.b + (b.b - a.b) * f)};
}

// Each step can be undone, so different inputs never collide; 0 stays 0.
uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

Canvas::Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3) { rect(0, 0, w, h, fill); }

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

// Coordinates outside the canvas read the nearest edge pixel.
Rgb Canvas::get(int x, int y) const {
  x = std::max(0, std::min(w_ - 1, x));
  y = std::max(0, std::min(h_ - 1, y));
  const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
  return {p[0], p[1], p[2]};
}

// x1 and y1 are exclusive; a reversed or fully clipped rectangle draws nothing.
void Canvas::rect(int x0, int y0, int x1, int y1, Rgb c) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(w_, x1);
  y1 = std::min(h_, y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) set(x, y, c);
}

void Canvas::frame(int x0, int y0, int x1, int y1, int t, Rgb c) {
  rect(x0, y0, x1, y0 + t, c);
  rect(x0, y1 - t, x1, y1, c);
  rect(x0, y0, x0 + t, y1, c);
  rect(x1 - t, y0, x1, y1, c);
}

void Canvas::disc(float cx, float cy, float r, Rgb c) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      // Tests pixel centres: radius 1 around (2, 2) fills the four pixels 1..2 each way.
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) set(x, y, c);
    }
}

void Canvas::noise(int x0, int y0, int x1, int y1, float amount, uint32_t seed) {
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) {
      const uint32_t h = hash32(seed * 7919u + static_cast<uint32_t>(y) * 65537u + static_cast<uint32_t>(x));
      // The ten hash bits map to -1..1, so amount 0.1 scales brightness by 0.9 to 1.1.
      const float f = 1.0f + amount * ((h & 1023) / 511.5f - 1.0f);
      set(x, y, shade(get(x, y), f));
    }
}

void Canvas::gradient(int x0, int y0, int x1, int y1, float f0, float f1) {
  for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
    // Measured from the unclipped y0, so clipping does not shift the ramp. Four rows from 1 to 0.7
    // get 1, 0.9, 0.8, 0.7; a single row gets f0.
    const float f = f0 + (f1 - f0) * (y - y0) / std::max(1, y1 - y0 - 1);
    for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) set(x, y, shade(get(x, y), f));
  }
}

void Canvas::tile_px(int index, int n, int& x0, int& y0, int& x1, int& y1) const {
  // Integer division: tile 5 of 4 x 4 on 256 pixels spans 64 to 128 both ways.
  const int tw = w_ / n, th = h_ / n;
  x0 = (index % n) * tw;
  y0 = (index / n) * th;
  x1 = x0 + tw;
  y1 = y0 + th;
}

bool save_png(const Canvas& c, const std::string& path) {
  return write_png(path, c.width(), c.height(), 3, c.pixels().data());
}

}  // namespace mdl
}  // namespace datagen
