// Shared symbols of the pictures: vehicles, trees, buildings, people, dials, signs and key caps.
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/common/files.h"

#include <cmath>

namespace datagen {

// Builds symbols and lettering out of plain Canvas shapes, with y growing downwards and later
// shapes covering earlier ones. A symbol places its parts as fractions of the size it is given, so
// it scales as a whole, and an outline usually comes from a dark shape with a slightly smaller
// coloured one on top. The picture helpers work the other way round: they create a canvas, hand it
// to a drawing function and rescale the result. The title, logo, skyline and vignette draw
// straight into a canvas they are given, so the caller's order of calls decides what covers what.
// Nothing is kept between calls.
static const float kPi = 3.14159265f;

// The height follows from the width: w = 300 gives h = 135. The body ends at 0.8 h and the wheels,
// centred there with radius 0.2 h, reach down to exactly y + h, so a caller can stand the bus on a
// road by adding 0.45 w to y.
void icon_bus(Canvas& c, float x, float y, float w, const RGBA& body) {
  float h = w * 0.45f;
  RGBA dark(0.08f, 0.08f, 0.1f, 1);
  c.round_rect(x, y, x + w, y + h * 0.8f, w * 0.05f, dark);
  c.round_rect(x + w * 0.015f, y + w * 0.015f, x + w * 0.985f, y + h * 0.8f - w * 0.015f, w * 0.04f, body);
  // Windows in a row and the windscreen at the front (right).
  RGBA glass(0.55f, 0.8f, 0.95f, 1);
  // The windows repeat every 0.16 w and are 0.13 w wide, so the fifth ends at 0.82 w and leaves a
  // pillar before the windscreen at 0.86 w.
  for (int i = 0; i < 5; ++i) {
    float wx = x + w * (0.05f + i * 0.16f);
    c.round_rect(wx, y + h * 0.12f, wx + w * 0.13f, y + h * 0.42f, w * 0.015f, glass);
  }
  c.round_rect(x + w * 0.86f, y + h * 0.12f, x + w * 0.97f, y + h * 0.5f, w * 0.015f, glass);
  c.rect(x + w * 0.02f, y + h * 0.5f, x + w * 0.98f, y + h * 0.56f, mix(body, RGBA(1, 1, 1, 1), 0.6f));
  for (float fx : {0.2f, 0.78f}) {
    c.circle(x + w * fx, y + h * 0.8f, h * 0.2f, dark);
    c.circle(x + w * fx, y + h * 0.8f, h * 0.09f, RGBA(0.7f, 0.7f, 0.72f, 1));
  }
}

// The cabin goes first and the body second: the body starts at 0.32 h, above the cabin's foot at
// 0.35 h, and so hides the joint between them.
void icon_car(Canvas& c, float x, float y, float w, const RGBA& body) {
  float h = w * 0.45f;
  RGBA dark(0.08f, 0.08f, 0.1f, 1);
  c.polygon({x + w * 0.25f, y + h * 0.35f, x + w * 0.36f, y + h * 0.05f, x + w * 0.7f, y + h * 0.05f, x + w * 0.82f,
             y + h * 0.35f},
            dark);
  c.polygon({x + w * 0.29f, y + h * 0.33f, x + w * 0.38f, y + h * 0.1f, x + w * 0.68f, y + h * 0.1f, x + w * 0.77f,
             y + h * 0.33f},
            RGBA(0.55f, 0.8f, 0.95f, 1));
  // The pillar between the side windows takes the body colour and runs slightly below the glass,
  // to where the body covers its end.
  c.line(x + w * 0.53f, y + h * 0.1f, x + w * 0.53f, y + h * 0.34f, w * 0.03f, body);
  c.round_rect(x, y + h * 0.32f, x + w, y + h * 0.78f, w * 0.08f, dark);
  c.round_rect(x + w * 0.015f, y + h * 0.34f, x + w * 0.985f, y + h * 0.76f, w * 0.07f, body);
  for (float fx : {0.22f, 0.8f}) {
    c.circle(x + w * fx, y + h * 0.78f, h * 0.2f, dark);
    c.circle(x + w * fx, y + h * 0.78f, h * 0.09f, RGBA(0.7f, 0.7f, 0.72f, 1));
  }
}

void icon_tree(Canvas& c, float x, float y, float s) {
  c.rect(x + s * 0.44f, y + s * 0.55f, x + s * 0.56f, y + s * 0.95f, hex(0x6b4220));
  RGBA leaf = hex(0x2f8f2f), dark = hex(0x1d5e1d);
  // All three dark discs are drawn before any green one. Drawing them in pairs would leave dark
  // rims inside the crown where the discs overlap.
  c.circle(x + s * 0.5f, y + s * 0.36f, s * 0.3f, dark);
  c.circle(x + s * 0.33f, y + s * 0.48f, s * 0.2f, dark);
  c.circle(x + s * 0.67f, y + s * 0.48f, s * 0.2f, dark);
  c.circle(x + s * 0.5f, y + s * 0.35f, s * 0.27f, leaf);
  c.circle(x + s * 0.34f, y + s * 0.47f, s * 0.17f, leaf);
  c.circle(x + s * 0.66f, y + s * 0.47f, s * 0.17f, leaf);
  c.circle(x + s * 0.42f, y + s * 0.27f, s * 0.09f, hex(0x55b855));
}

void icon_building(Canvas& c, float x, float y, float s, const RGBA& wall) {
  RGBA dark(0.1f, 0.1f, 0.12f, 1);
  c.rect(x + s * 0.18f, y + s * 0.08f, x + s * 0.82f, y + s * 0.95f, dark);
  c.rect(x + s * 0.21f, y + s * 0.11f, x + s * 0.79f, y + s * 0.95f, wall);
  // A window is dark where r + k divides by 3. A row has three neighbouring values of k, so
  // exactly one window in it is dark, and the dark ones run diagonally: column 0 in row 0, column
  // 2 in row 1, column 1 in row 2.
  for (int r = 0; r < 5; ++r)
    for (int k = 0; k < 3; ++k) {
      float wx = x + s * (0.27f + k * 0.17f), wy = y + s * (0.17f + r * 0.14f);
      c.rect(wx, wy, wx + s * 0.1f, wy + s * 0.08f, (r + k) % 3 ? hex(0xffe27a) : hex(0x3a4a6a));
    }
  c.rect(x + s * 0.44f, y + s * 0.84f, x + s * 0.56f, y + s * 0.95f, dark);
}

void icon_person(Canvas& c, float x, float y, float s, const RGBA& col) {
  c.circle(x + s * 0.5f, y + s * 0.17f, s * 0.11f, col);
  c.round_rect(x + s * 0.36f, y + s * 0.3f, x + s * 0.64f, y + s * 0.62f, s * 0.08f, col);
  c.line(x + s * 0.42f, y + s * 0.6f, x + s * 0.38f, y + s * 0.92f, s * 0.1f, col);
  c.line(x + s * 0.58f, y + s * 0.6f, x + s * 0.62f, y + s * 0.92f, s * 0.1f, col);
  c.line(x + s * 0.38f, y + s * 0.35f, x + s * 0.25f, y + s * 0.6f, s * 0.08f, col);
  c.line(x + s * 0.62f, y + s * 0.35f, x + s * 0.75f, y + s * 0.6f, s * 0.08f, col);
}

// Angles grow clockwise on screen because y points down: 0.75 pi is the lower left, 1.5 pi the top
// and 2.25 pi the lower right.
void icon_speedo(Canvas& c, float x, float y, float s, const RGBA& col) {
  float cx = x + s * 0.5f, cy = y + s * 0.58f, r = s * 0.4f;
  c.circle(cx, cy, r + s * 0.04f, RGBA(0.1f, 0.1f, 0.12f, 1));
  c.circle(cx, cy, r, RGBA(0.95f, 0.95f, 0.95f, 1));
  // Nine ticks cover 1.5 pi in steps of 0.1875 pi. The last two, i = 7 at 2.0625 pi and i = 8 at
  // 2.25 pi, are red.
  for (int i = 0; i <= 8; ++i) {
    float a = kPi * (0.75f + i * 0.1875f);
    c.line(cx + std::cos(a) * r * 0.75f, cy + std::sin(a) * r * 0.75f, cx + std::cos(a) * r * 0.92f,
           cy + std::sin(a) * r * 0.92f, s * 0.03f, i > 6 ? hex(0xd02020) : RGBA(0.1f, 0.1f, 0.1f, 1));
  }
  // The needle angle of 2.1 pi lies between the two red ticks. It is fixed, so changing the tick
  // range means choosing it again.
  float a = kPi * 2.1f;
  c.line(cx, cy, cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, s * 0.05f, col);
  c.circle(cx, cy, s * 0.06f, RGBA(0.1f, 0.1f, 0.1f, 1));
}

void icon_reverse(Canvas& c, float x, float y, float s, const RGBA& col) {
  // An arc over the top, open at the lower left, ending in an arrow head that points down-left.
  float cx = x + s * 0.52f, cy = y + s * 0.5f, r = s * 0.28f, wd = s * 0.12f;
  c.fill_sdf(
      x, y, x + s, y + s,
      [=](float px, float py) {
        float a = std::atan2(py - cy, px - cx);  // y down: -pi/2 is the top
        // Distance to a ring: negative within wd / 2 of radius r. With s = 100 the band runs from
        // 22 to 34 pixels from the centre.
        float d = std::fabs(std::hypot(px - cx, py - cy) - r) - wd * 0.5f;
        // The angles left out run from just past the bottom (0.55 pi) to the left side (pi). A
        // large positive distance there counts as outside the shape, which ends the arc with a
        // straight cut.
        bool open = a > kPi * 0.55f && a < kPi * 1.0f;
        return open ? 1e3f : d;
      },
      col);
  // The arc ends at its leftmost point, and the head hangs from there with its tip straight below.
  // Its base starts 0.02 s above the end so that no gap shows between the two.
  float ex = cx - r, ey = cy;
  c.polygon({ex - s * 0.17f, ey - s * 0.02f, ex + s * 0.17f, ey - s * 0.02f, ex, ey + s * 0.22f}, col);
}

void icon_clock(Canvas& c, float x, float y, float s, const RGBA& col) {
  float cx = x + s * 0.5f, cy = y + s * 0.5f, r = s * 0.42f;
  c.circle(cx, cy, r, RGBA(0.1f, 0.1f, 0.12f, 1));
  c.circle(cx, cy, r * 0.86f, col);
  // The marks stand 30 degrees apart, starting at the right-hand side. An even spacing makes the
  // starting point irrelevant.
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    c.circle(cx + std::cos(a) * r * 0.7f, cy + std::sin(a) * r * 0.7f, s * 0.025f, RGBA(0.1f, 0.1f, 0.1f, 1));
  }
  // The longer hand points straight up, the shorter one to the right and a little down, just past
  // the mark for three.
  c.line(cx, cy, cx, cy - r * 0.6f, s * 0.06f, RGBA(0.1f, 0.1f, 0.1f, 1));
  c.line(cx, cy, cx + r * 0.45f, cy + r * 0.1f, s * 0.06f, RGBA(0.1f, 0.1f, 0.1f, 1));
}

void icon_wrench(Canvas& c, float x, float y, float s, const RGBA& col) {
  // An open-ended spanner lying from the lower left to the upper right, its jaw open to the upper right;
  // drawn on a canvas of its own so that the jaw is cut out of the spanner only.
  int n = static_cast<int>(std::ceil(s)) + 2;
  Canvas w(n, n);
  float hx = s * 0.68f, hy = s * 0.32f;
  w.line(s * 0.2f, s * 0.8f, hx, hy, s * 0.15f, col);
  w.circle(hx, hy, s * 0.22f, col);
  w.circle(s * 0.2f, s * 0.8f, s * 0.12f, col);
  const float dx = 0.7071f, dy = -0.7071f;  // along the spanner, towards the jaw
  // u measures along the spanner from the centre of the head and v across it. The cut is negative
  // where |v| is below 0.075 s and u is above -0.02 s, so the slot is 0.15 s wide, starts just
  // behind the centre and leaves through the front of the head. Both cuts must follow the drawing
  // of the head and handle, or they would be painted over.
  w.cut_sdf(0, 0, n, n, [=](float px, float py) {
    float u = (px - hx) * dx + (py - hy) * dy, v = (px - hx) * -dy + (py - hy) * dx;
    return std::max(std::fabs(v) - s * 0.075f, -s * 0.02f - u);
  });
  w.cut_circle(s * 0.2f, s * 0.8f, s * 0.05f);
  // The finished spanner is placed at whole pixels, so unlike the other symbols it does not follow
  // fractions of a pixel in x and y.
  c.draw(w, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void icon_star(Canvas& c, float cx, float cy, float r, const RGBA& col) {
  std::vector<float> p;
  // Ten corners, 36 degrees apart, alternate between r and 0.45 r. The first is an even one at -pi
  // / 2, which puts a point at the top.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rr = (i % 2) ? r * 0.45f : r;
    p.push_back(cx + std::cos(a) * rr);
    p.push_back(cy + std::sin(a) * rr);
  }
  c.polygon(p, col);
}

// The arms run from 0.05 s to 0.35 s and cross the ring, which lies 0.18 s from the edge. They
// stop short of the centre so that the dot stands free.
void icon_crosshair(Canvas& c, float x, float y, float s, const RGBA& col) {
  float cx = x + s * 0.5f, cy = y + s * 0.5f;
  c.ring(cx, cy, s * 0.32f, s * 0.07f, col);
  c.line(cx, y + s * 0.05f, cx, y + s * 0.35f, s * 0.07f, col);
  c.line(cx, y + s * 0.65f, cx, y + s * 0.95f, s * 0.07f, col);
  c.line(x + s * 0.05f, cy, x + s * 0.35f, cy, s * 0.07f, col);
  c.line(x + s * 0.65f, cy, x + s * 0.95f, cy, s * 0.07f, col);
  c.circle(cx, cy, s * 0.05f, col);
}

void icon_busstop(Canvas& c, float x, float y, float s, const RGBA& plate) {
  c.line(x + s * 0.5f, y + s * 0.35f, x + s * 0.5f, y + s * 0.95f, s * 0.08f, RGBA(0.3f, 0.3f, 0.32f, 1));
  c.circle(x + s * 0.5f, y + s * 0.3f, s * 0.27f, RGBA(0.1f, 0.1f, 0.1f, 1));
  c.circle(x + s * 0.5f, y + s * 0.3f, s * 0.23f, plate);
  // The letter shares its centre with the plate at 0.3 s; moving one means moving the other.
  draw_text(c, "H", Face::SansBold, s * 0.34f, x + s * 0.5f, y + s * 0.3f, Align::Center, hex(0x206020));
}

void icon_flag(Canvas& c, float x, float y, float s, const RGBA& col) {
  c.line(x + s * 0.25f, y + s * 0.08f, x + s * 0.25f, y + s * 0.95f, s * 0.07f, RGBA(0.15f, 0.15f, 0.15f, 1));
  c.polygon({x + s * 0.28f, y + s * 0.1f, x + s * 0.85f, y + s * 0.28f, x + s * 0.28f, y + s * 0.5f}, col);
}

void icon_depot(Canvas& c, float x, float y, float s, const RGBA& col) {
  c.polygon({x + s * 0.05f, y + s * 0.42f, x + s * 0.5f, y + s * 0.08f, x + s * 0.95f, y + s * 0.42f}, col);
  // The wall begins at 0.4 s, slightly above the foot of the roof at 0.42 s, so the two join into
  // one shape.
  c.rect(x + s * 0.12f, y + s * 0.4f, x + s * 0.88f, y + s * 0.92f, col);
  c.rect(x + s * 0.25f, y + s * 0.52f, x + s * 0.75f, y + s * 0.92f, RGBA(0.1f, 0.1f, 0.15f, 1));
  draw_text(c, "P", Face::SansBold, s * 0.36f, x + s * 0.5f, y + s * 0.72f, Align::Center, RGBA(1, 1, 1, 1));
}

void icon_key(Canvas& c, float x, float y, float s, const RGBA& col) {
  c.ring(x + s * 0.3f, y + s * 0.5f, s * 0.16f, s * 0.09f, col);
  c.line(x + s * 0.44f, y + s * 0.5f, x + s * 0.92f, y + s * 0.5f, s * 0.09f, col);
  c.line(x + s * 0.8f, y + s * 0.5f, x + s * 0.8f, y + s * 0.66f, s * 0.08f, col);
  c.line(x + s * 0.68f, y + s * 0.5f, x + s * 0.68f, y + s * 0.62f, s * 0.08f, col);
}

void key_cap(Canvas& c, float x0, float y0, float x1, float y1, const std::string& label, bool down, const RGBA& tint) {
  // A pressed cap moves down by 0.06 h while its base stays put. With h = 100 the base spans 6 to
  // 100 and the cap 0 to 92 when up or 6 to 98 when down, so the visible edge below shrinks from 8
  // pixels to 2.
  float h = y1 - y0, r = h * 0.16f, d = down ? h * 0.06f : 0;
  c.round_rect(x0, y0 + h * 0.06f, x1, y1, r, RGBA(0.25f, 0.25f, 0.28f, 1));
  c.round_rect(x0, y0 + d, x1, y1 - h * 0.08f + d, r, RGBA(0.1f, 0.1f, 0.12f, 1));
  c.round_rect(x0 + h * 0.05f, y0 + h * 0.04f + d, x1 - h * 0.05f, y1 - h * 0.14f + d, r * 0.8f,
               down ? mix(tint, hex(0xffd040), 0.6f) : tint);
  float px = fit_text(label, Face::SansBold, h * 0.42f, (x1 - x0) * 0.8f);
  // Marks that sit on the baseline ("_", ".") are drawn low in the cap, as they print.
  float low = (label == "_" || label == ".") ? h * 0.16f : 0.0f;
  // The face spans 0.04 h to 0.86 h, so its middle lies 0.05 h above the middle of the whole key.
  // The label is raised by that amount and then moves with the cap through d.
  draw_text(c, label, Face::SansBold, px, (x0 + x1) * 0.5f, (y0 + y1) * 0.5f - h * 0.05f + d + low, Align::Center,
            RGBA(0.1f, 0.1f, 0.12f, 1));
}

// The dark disc stays where it is, and only the face and its label move down by 0.1 r when
// pressed. Both need the same offset to stay together.
void pad_button(Canvas& c, float cx, float cy, float r, const std::string& label, bool down) {
  c.circle(cx, cy + r * 0.12f, r, RGBA(0.1f, 0.1f, 0.12f, 1));
  c.circle(cx, cy + (down ? r * 0.1f : 0), r * 0.88f, down ? hex(0xffd040) : hex(0xd8dce4));
  float px = fit_text(label, Face::SansBold, r * 1.1f, r * 1.4f);
  draw_text(c, label, Face::SansBold, px, cx, cy + (down ? r * 0.1f : 0), Align::Center, RGBA(0.1f, 0.1f, 0.12f, 1));
}

}  // namespace datagen

#include "tools/datagen/common/util.h"

namespace datagen {

// The callback runs once, before this returns, and works in 1024 x 768 coordinates. The stored
// picture is 4/3 taller than drawn, so its circles look like upright ovals until it is shown.
// Pictures with clear parts must pass a transparent background, since the default is opaque black.
Canvas screen_picture(const std::function<void(Canvas&)>& draw, const RGBA& background) {
  Canvas c(1024, 768, background);
  draw(c);
  return c.scaled(1024, 1024);
}

// The stored size comes first and the drawn size second. Equal sizes skip the scaling and keep the
// pixels as drawn.
Canvas stretched_picture(int w, int h, int dw, int dh, const std::function<void(Canvas&)>& draw) {
  Canvas c(dw, dh);
  draw(c);
  return (dw == w && dh == h) ? c : c.scaled(w, h);
}

void draw_title(Canvas& c, float cx, float cy, float px) {
  const std::string t = "MAROVEL";
  TextMask m = render_text(t, Face::SansBold, px);
  float iw = static_cast<float>(m.ink_right - m.ink_left);
  // The outline grows with the lettering and is at least one pixel for sizes above zero: 130 gives
  // 8 and 60 gives 4.
  int o = static_cast<int>(px * 0.06f) + 1;
  // A deep shadow, a dark outline, then the letters in a warm gradient.
  draw_text(c, t, Face::SansBold, px, cx + o * 1.5f, cy + o * 1.5f, Align::Center, RGBA(0, 0, 0, 0.55f), o + 2,
            RGBA(0, 0, 0, 0.5f));
  draw_text(c, t, Face::SansBold, px, cx, cy, Align::Center, hex(0x101018), o, hex(0x101018));
  // Places the mask so that the middle of its inked area, not of the whole mask, falls on (cx,
  // cy). The gradient has to land on the letters drawn just before, otherwise their dark copy
  // would show at one side.
  int x0 = static_cast<int>(std::lround(cx - iw * 0.5f - m.ink_left));
  int y0 = static_cast<int>(std::lround(cy - (m.ink_top + m.ink_bottom) * 0.5f));
  float top = static_cast<float>(m.ink_top), bot = static_cast<float>(m.ink_bottom);
  for (int j = 0; j < m.mask.h; ++j)
    for (int i = 0; i < m.mask.w; ++i) {
      float k = m.mask.at(i, j);
      if (k <= 0) continue;
      // Runs from 0 at the top of the ink to 1 at its bottom; the lower bound of 1 avoids dividing
      // by zero when the ink has no height. The colour jumps at the middle, from light to deeper
      // orange, which gives a metallic edge.
      float t2 = (j - top) / std::max(1.0f, bot - top);
      RGBA col =
          t2 < 0.5f ? mix(hex(0xfff27a), hex(0xffb020), t2 * 2) : mix(hex(0xff9010), hex(0xd83a10), (t2 - 0.5f) * 2);
      c.blend(x0 + i, y0 + j, col, k);
    }
  // A highlight stripe across the upper part of the letters.
  for (int j = 0; j < m.mask.h; ++j) {
    float t2 = (j - top) / std::max(1.0f, bot - top);
    if (t2 < 0.12f || t2 > 0.22f) continue;
    for (int i = 0; i < m.mask.w; ++i) {
      float k = m.mask.at(i, j);
      if (k > 0) c.blend(x0 + i, y0 + j, RGBA(1, 1, 1, 0.45f), k);
    }
  }
}

void draw_maker_logo(Canvas& c, float cx, float cy, float px) {
  // The emblem: a ring with a lightning-like "T" above the name.
  float ey = cy - px * 1.15f, r = px * 0.75f;
  c.circle(cx, ey, r * 1.08f, hex(0x0a0a10));
  c.ring(cx, ey, r, px * 0.12f, hex(0x38c8ff));
  c.polygon({cx - r * 0.55f, ey - r * 0.45f, cx + r * 0.55f, ey - r * 0.45f, cx + r * 0.55f, ey - r * 0.22f,
             cx + r * 0.12f, ey - r * 0.22f, cx + r * 0.12f, ey + r * 0.6f, cx - r * 0.12f, ey + r * 0.6f,
             cx - r * 0.12f, ey - r * 0.22f, cx - r * 0.55f, ey - r * 0.22f},
            hex(0xe8f6ff));
  // The glow is drawn after the ring and the "T", so it tints them as well as the ground around.
  c.radial(cx, ey, r * 2.0f, RGBA(0.2f, 0.7f, 1.0f, 0.35f), 2.0f);
  draw_text(c, "TALGRENIX", Face::SansBold, px, cx, cy + px * 0.2f, Align::Center, hex(0xe8f6ff),
            static_cast<int>(px * 0.05f) + 1, hex(0x1070a0), static_cast<int>(px * 0.08f));
  c.rect(cx - px * 2.6f, cy + px * 0.85f, cx + px * 2.6f, cy + px * 0.9f, hex(0x38c8ff));
}

void draw_skyline(Canvas& c, float base, float height, uint32_t seed, const RGBA& col) {
  // One generator feeds widths, heights, masts and windows in turn, so an added or removed draw
  // changes everything to its right.
  Rng rng(seed);
  // Starting left of the canvas and going on until x passes its width lets the row fill both edges
  // with cut-off blocks. A step is at least 42 pixels, so the loop ends.
  float x = -10;
  while (x < c.w()) {
    float bw = rng.range(40, 110), bh = height * rng.range(0.35f, 1.0f);
    c.rect(x, base - bh, x + bw, base, col);
    if (rng.below(3) == 0) c.rect(x + bw * 0.4f, base - bh - height * 0.08f, x + bw * 0.46f, base - bh, col);
    // Windows keep a margin inside the block, and two in five are lit on average. Blocks of 22
    // pixels or less get none.
    for (float wy = base - bh + 10; wy < base - 12; wy += 16)
      for (float wx = x + 8; wx < x + bw - 10; wx += 14)
        if (rng.below(5) < 2) c.rect(wx, wy, wx + 6, wy + 8, RGBA(1.0f, 0.85f, 0.4f, rng.range(0.5f, 0.95f)));
    x += bw + rng.range(2, 14);
  }
}

void vignette(Canvas& c, float k) {
  float cx = c.w() * 0.5f, cy = c.h() * 0.5f;
  c.shade([&](int x, int y) {
    float dx = (x - cx) / cx, dy = (y - cy) / cy;
    // Dividing by the root of 2 makes d equal 1 in the corners. With k = 0.35 the factor is 1 in
    // the centre, about 0.825 at the middle of an edge and 0.65 in a corner.
    float d = std::sqrt(dx * dx + dy * dy) / 1.4142f;
    return 1 - k * d * d;
  });
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("pictures");
}
