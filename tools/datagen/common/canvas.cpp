// Canvas drawing: compositing, signed-distance shapes, gradients, masks, scaling and file output.
#include "tools/datagen/common/canvas.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/png_write.h"

#include <algorithm>
#include <cmath>

namespace datagen {

// Implements a floating-point RGBA canvas with straight, not premultiplied, alpha, plus soft masks
// to stamp onto it. Most shapes are signed-distance functions given to fill_sdf, which turns
// distance into edge coverage and passes each covered pixel to blend; gradients go through paint
// to the same blend. Drawing outside the canvas is clipped, while get repeats the edge pixels.
// Colours become bytes only when the canvas is exported.
static float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Takes 0xRRGGBB, so 0xFF8000 gives 1, 0.502 and 0; alpha comes separately.
RGBA hex(uint32_t rgb, float a) {
  return RGBA(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a);
}
// t is not clamped here, so callers keep it within 0..1. Alpha is interpolated like the colours.
RGBA mix(const RGBA& a, const RGBA& b, float t) {
  return RGBA(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
RGBA fade(const RGBA& c, float k) { return RGBA(c.r, c.g, c.b, c.a * k); }

// Grows the mask by a soft-edged disc, keeping the strongest weighted neighbour. With r = 2 a
// neighbour 1.41 away counts fully and one 2 away counts half. The work per pixel grows with the
// square of r.
Mask dilate(const Mask& m, int r) {
  Mask out(m.w, m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      float best = 0;
      // Stops once full coverage is found, as no neighbour can improve on it.
      for (int dy = -r; dy <= r && best < 1; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
          if (d > r + 0.5f) continue;
          float k = clamp01(r + 0.5f - d);
          best = std::max(best, m.at(x + dx, y + dy) * k);
        }
      out.ref(x, y) = best;
    }
  return out;
}

// Three rounds of a box average, across and then down, come close to a Gaussian. r <= 0 returns a
// plain copy.
Mask blur(const Mask& m, int r) {
  if (r <= 0) return m;
  Mask a = m, b(m.w, m.h);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < m.h; ++y) {
      float sum = 0;
      for (int x = -r; x <= r; ++x) sum += a.at(x, y);
      for (int x = 0; x < m.w; ++x) {
        b.ref(x, y) = sum / (2 * r + 1);
        // Slides the window one pixel: the entering value is added and the leaving one removed, so
        // the cost does not depend on r. The order matters, since b must hold the average for x
        // before the sum moves on.
        sum += a.at(x + r + 1, y) - a.at(x - r, y);
      }
    }
    for (int x = 0; x < m.w; ++x) {
      float sum = 0;
      for (int y = -r; y <= r; ++y) sum += b.at(x, y);
      for (int y = 0; y < m.h; ++y) {
        // The vertical step reads b and writes back to a, ready for the next round; this is why a
        // holds the result.
        a.ref(x, y) = sum / (2 * r + 1);
        sum += b.at(x, y + r + 1) - b.at(x, y - r);
      }
    }
  }
  return a;
}

Canvas::Canvas(int w, int h, RGBA fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

// Coordinates are clamped to the nearest edge pixel, which scaled relies on when it samples
// outside the canvas. The canvas must not be empty.
RGBA Canvas::get(int x, int y) const {
  x = std::clamp(x, 0, w_ - 1);
  y = std::clamp(y, 0, h_ - 1);
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::set(int x, int y, const RGBA& c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

// Draws c over the pixel. Half-transparent red over opaque blue gives (0.5, 0, 0.5) at alpha 1;
// over an empty pixel it gives pure red at alpha 0.5.
void Canvas::blend(int x, int y, const RGBA& c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float sa = clamp01(c.a * k);
  if (sa <= 0) return;
  RGBA& d = px_[static_cast<size_t>(y) * w_ + x];
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) {
    d = RGBA(0, 0, 0, 0);
    return;
  }
  // Dividing by the resulting alpha returns to straight colour; without it, edges over transparent
  // areas would darken.
  d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
  d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
  d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
  d.a = oa;
}

// Brightens instead of covering. Alpha grows too, so light added to an empty pixel becomes
// visible.
void Canvas::add(int x, int y, const RGBA& c, float k) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  RGBA& d = px_[static_cast<size_t>(y) * w_ + x];
  float s = c.a * k;
  d.r = clamp01(d.r + c.r * s);
  d.g = clamp01(d.g + c.g * s);
  d.b = clamp01(d.b + c.b * s);
  d.a = clamp01(d.a + s);
}

void Canvas::clear(const RGBA& c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::paint(int x0, int y0, int x1, int y1, const std::function<RGBA(float, float)>& fn) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w_);
  y1 = std::min(y1, h_);
  // fn is sampled at pixel centres, and x1 and y1 are exclusive. The alpha it returns is the only
  // coverage, so edges are not smoothed here.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) blend(x, y, fn(x + 0.5f, y + 0.5f), 1.0f);
}

void Canvas::fill_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd,
                      const std::function<RGBA(float, float)>& col) {
  // The box is widened by a pixel so that the soft edge outside the shape is not cut off. It must
  // enclose the shape, as nothing beyond it is tested.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Coverage is full at half a pixel inside, half on the edge and zero at half a pixel
      // outside. sd must therefore return distances in pixels, negative inside.
      float k = clamp01(0.5f - sd(px, py));
      if (k > 0) blend(x, y, col(px, py), k);
    }
}

void Canvas::fill_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd,
                      const RGBA& c) {
  fill_sdf(x0, y0, x1, y1, sd, [&](float, float) { return c; });
}

static float sd_round_box(float px, float py, float x0, float y0, float x1, float y1, float r) {
  float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // The box is shrunk by r and the distance then reduced by r, which rounds the corners. For a box
  // from 0 to 10 with r = 2, the centre gives -5 and the corner point (10, 10) gives about 0.83,
  // outside.
  float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
  float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void Canvas::cut_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float k = clamp01(0.5f - sd(x + 0.5f, y + 0.5f));
      // Only alpha is reduced; the colour stays beneath. Half coverage halves the alpha.
      px_[static_cast<size_t>(y) * w_ + x].a *= 1 - k;
    }
}

void Canvas::cut_circle(float cx, float cy, float r) {
  cut_sdf(cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; });
}

void Canvas::cut_rect(float x0, float y0, float x1, float y1) {
  cut_sdf(x0, y0, x1, y1, [=](float px, float py) { return sd_round_box(px, py, x0, y0, x1, y1, 0); });
}

void Canvas::rect(float x0, float y0, float x1, float y1, const RGBA& c) {
  fill_sdf(
      x0, y0, x1, y1, [=](float px, float py) { return sd_round_box(px, py, x0, y0, x1, y1, 0); }, c);
}

void Canvas::round_rect(float x0, float y0, float x1, float y1, float r, const RGBA& c) {
  fill_sdf(
      x0, y0, x1, y1, [=](float px, float py) { return sd_round_box(px, py, x0, y0, x1, y1, r); }, c);
}

void Canvas::round_rect_line(float x0, float y0, float x1, float y1, float r, float wd, const RGBA& c) {
  fill_sdf(
      x0, y0, x1, y1,
      [=](float px, float py) {
        float d = sd_round_box(px, py, x0, y0, x1, y1, r);
        // Keeps the band from the edge to wd inside it, so the stroke does not widen the box. With
        // wd = 2, a point 1 inside is in the stroke and a point 3 inside is out.
        return std::max(d, -d - wd);
      },
      c);
}

void Canvas::circle(float cx, float cy, float r, const RGBA& c) {
  fill_sdf(
      cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, c);
}

void Canvas::ring(float cx, float cy, float r, float wd, const RGBA& c) {
  // Unlike round_rect_line, the stroke is centred on r, so the bounds need half the width more.
  float ro = r + wd * 0.5f;
  fill_sdf(
      cx - ro, cy - ro, cx + ro, cy + ro,
      [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - wd * 0.5f; }, c);
}

void Canvas::line(float x0, float y0, float x1, float y1, float wd, const RGBA& c) {
  float r = wd * 0.5f;
  fill_sdf(
      std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r,
      [=](float px, float py) {
        float dx = x1 - x0, dy = y1 - y0;
        float l2 = dx * dx + dy * dy;
        // The nearest point on the segment. Clamping t gives round ends, and a zero-length line
        // becomes a dot.
        float t = l2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / l2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - r;
      },
      c);
}

void Canvas::polygon(const std::vector<float>& xy, const RGBA& c) {
  // xy holds x, y pairs; the last point is joined to the first, and fewer than three points draw
  // nothing.
  size_t n = xy.size() / 2;
  if (n < 3) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 0; i < n; ++i) {
    x0 = std::min(x0, xy[2 * i]);
    x1 = std::max(x1, xy[2 * i]);
    y0 = std::min(y0, xy[2 * i + 1]);
    y1 = std::max(y1, xy[2 * i + 1]);
  }
  fill_sdf(
      x0, y0, x1, y1,
      [&](float px, float py) {
        float d = 1e9f, s = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
          float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
          float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
          float l2 = ex * ex + ey * ey;
          float t = l2 > 0 ? std::clamp((wx * ex + wy * ey) / l2, 0.0f, 1.0f) : 0.0f;
          float qx = wx - ex * t, qy = wy - ey * t;
          d = std::min(d, qx * qx + qy * qy);
          // Tests whether the edge crosses the point's row on one particular side. Each crossing
          // flips the sign, so an odd number means inside and overlapping parts cancel out. Using
          // >= on one end and < on the other counts a shared corner once.
          bool c1 = py >= ay, c2 = py<by, c3 = ex * wy> ey * wx;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        // The squared distance is minimised over the edges, so one root at the end is enough.
        return s * std::sqrt(d);
      },
      c);
}

void Canvas::radial(float cx, float cy, float r, const RGBA& c, float power) {
  paint(static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2,
        static_cast<int>(cy + r) + 2, [=](float px, float py) {
          float d = std::hypot(px - cx, py - cy) / r;
          // Fades from full at the centre to nothing at r: with power 2 the halfway point has a
          // quarter of the alpha.
          float k = d >= 1 ? 0 : std::pow(1 - d, power);
          return fade(c, k);
        });
}

void Canvas::vgradient(float x0, float y0, float x1, float y1, const RGBA& top, const RGBA& bottom) {
  paint(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)),
        [=](float, float py) { return mix(top, bottom, clamp01((py - y0) / std::max(1.0f, y1 - y0))); });
}

void Canvas::draw_mask(const Mask& m, int x, int y, const RGBA& c) {
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) {
      // The mask value scales the colour's alpha, and blend drops the parts that fall outside the
      // canvas.
      float k = m.v[static_cast<size_t>(j) * m.w + i];
      if (k > 0) blend(x + i, y + j, c, k);
    }
}

void Canvas::mirror_x() {
  for (int y = 0; y < h_; ++y)
    std::reverse(px_.begin() + static_cast<size_t>(y) * w_, px_.begin() + static_cast<size_t>(y + 1) * w_);
}

void Canvas::shade(const std::function<float(int, int)>& fn) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      RGBA& d = px_[static_cast<size_t>(y) * w_ + x];
      // fn receives whole pixel coordinates and returns a brightness factor: 1 changes nothing,
      // larger values brighten up to the clamp. Alpha is untouched.
      float k = fn(x, y);
      d.r = clamp01(d.r * k);
      d.g = clamp01(d.g * k);
      d.b = clamp01(d.b * k);
    }
}

void Canvas::draw(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h(); ++j)
    for (int i = 0; i < src.w(); ++i) {
      const RGBA& s = src.px_[static_cast<size_t>(j) * src.w_ + i];
      blend(x + i, y + j, s, 1.0f);
    }
}

Canvas Canvas::scaled(int w, int h) const {
  Canvas out(w, h);
  float sx = static_cast<float>(w_) / w, sy = static_cast<float>(h_) / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      RGBA acc(0, 0, 0, 0);
      // Averages whole source pixels when neither axis grows. If either one does, both use
      // interpolation.
      if (sx >= 1 && sy >= 1) {
        // With 10 pixels reduced to 4, sx is 2.5 and output pixel 1 covers source pixels 2 to 4.
        // The max guarantees at least one.
        int xa = static_cast<int>(x * sx), xb = std::max(xa + 1, static_cast<int>((x + 1) * sx));
        int ya = static_cast<int>(y * sy), yb = std::max(ya + 1, static_cast<int>((y + 1) * sy));
        float n = 0;
        for (int j = ya; j < yb && j < h_; ++j)
          for (int i = xa; i < xb && i < w_; ++i) {
            const RGBA& p = px_[static_cast<size_t>(j) * w_ + i];
            // Weighting by alpha keeps the hidden colour of transparent pixels from tinting the
            // edges; the division by acc.a below undoes the weighting.
            acc.r += p.r * p.a;
            acc.g += p.g * p.a;
            acc.b += p.b * p.a;
            acc.a += p.a;
            n += 1;
          }
        if (acc.a > 0) {
          acc.r /= acc.a;
          acc.g /= acc.a;
          acc.b /= acc.a;
        }
        acc.a /= std::max(n, 1.0f);
      } else {
        // Maps pixel centre to pixel centre. Enlarging 2 pixels to 4, output 0 lands at -0.25, so
        // ix is -1 and get clamps it to pixel 0.
        float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
        int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        float tx = fx - ix, ty = fy - iy;
        RGBA a = mix(get(ix, iy), get(ix + 1, iy), tx), b = mix(get(ix, iy + 1), get(ix + 1, iy + 1), tx);
        acc = mix(a, b, ty);
      }
      out.px_[static_cast<size_t>(y) * w + x] = acc;
    }
  return out;
}

// channels must be 3 or 4, because the buffer is sized by it while each pixel writes three or four
// bytes. With 3, alpha is dropped and not blended against a background.
std::vector<uint8_t> Canvas::bytes(int channels) const {
  std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * channels);
  size_t o = 0;
  for (const RGBA& p : px_) {
    out[o++] = static_cast<uint8_t>(std::lround(clamp01(p.r) * 255));
    out[o++] = static_cast<uint8_t>(std::lround(clamp01(p.g) * 255));
    out[o++] = static_cast<uint8_t>(std::lround(clamp01(p.b) * 255));
    if (channels == 4) out[o++] = static_cast<uint8_t>(std::lround(clamp01(p.a) * 255));
  }
  return out;
}

bool Canvas::save_png(const std::string& path, bool alpha) const {
  std::vector<uint8_t> b = bytes(alpha ? 4 : 3);
  return write_png(path, w_, h_, alpha ? 4 : 3, b.data());
}

// Saves colour without alpha, so transparent pixels appear in their stored colour.
bool Canvas::save_jpeg(const std::string& path, int quality) const {
  std::vector<uint8_t> b = bytes(3);
  return write_jpeg(path, w_, h_, b.data(), quality);
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("common");
}
