// Effect sprites: glows, puffs and smoke, explosions, comic sound words, sparks, snow and score pop-ups.
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

#include <cmath>

namespace datagen {

namespace {

const float kPi = 3.14159265f;

// A soft round glow, white in the middle, for additive or blended sprites.
Canvas glow(int size, const RGBA& inner, const RGBA& outer, float power) {
  // Both the colour and the opacity depend on d, the distance from the centre as a fraction of the
  // half size. Only the colours of inner and outer count, because their own alpha is overwritten
  // below.
  Canvas c(size, size);
  float h = size * 0.5f;
  c.paint(0, 0, size, size, [=](float x, float y) {
    float d = std::hypot(x - h, y - h) / h;
    // The early return also keeps the base of the power below positive; a negative base with a
    // fractional exponent such as 1.2 would give NaN.
    if (d >= 1) return RGBA(0, 0, 0, 0);
    // The factor 1.3 makes the colour reach outer at d = 0.77, so the faint rim has one even tint
    // while only its alpha still falls.
    RGBA col = mix(inner, outer, std::min(1.0f, d * 1.3f));
    col.a = std::pow(1 - d, power);
    return col;
  });
  return c;
}

// A ring of light (pick-up glow, shield).
Canvas glow_ring(int size, float radius, float width, const RGBA& col) {
  Canvas c(size, size);
  float h = size * 0.5f;
  c.paint(0, 0, size, size, [=](float x, float y) {
    float d = std::hypot(x - h, y - h) / h;
    // A bell curve across the ring: full strength at radius, about 0.37 at one width to either
    // side. Both are fractions of the half size.
    float k = std::exp(-std::pow((d - radius) / width, 2.0f));
    // Wide rings are still visible at the sprite's border: radius 0.8 and width 0.2 leave about
    // 0.44 at d = 0.98. This ramp takes the last 2% down to zero, and the corners beyond d = 1
    // stay clear, so no square edge shows.
    if (d > 0.98f) k *= std::max(0.0f, (1 - d) / 0.02f);
    RGBA o = col;
    o.a = k;
    return o;
  });
  return c;
}

// A cloudy puff: noisy radial blob of the given tint, soft at the edge.
Canvas puff(int size, const RGBA& col, uint32_t seed, float density) {
  Canvas c(size, size);
  float h = size * 0.5f;
  c.paint(0, 0, size, size, [=](float x, float y) {
    float dx = (x - h) / h, dy = (y - h) / h;
    float d = std::sqrt(dx * dx + dy * dy);
    float n = fractal_noise(x / size * 6, y / size * 6, 64, 4, seed);
    // Noise moves the outline in and out. With n = 0.5 the puff ends at d = 1, with n = 1 already
    // at d = 0.8.
    float edge = 1 - d * (0.75f + 0.5f * n);
    if (edge <= 0) return RGBA(0, 0, 0, 0);
    // The alpha stays level wherever edge is above about 0.29, then drops to zero, so the puff has
    // a solid body and a short soft rim.
    float k = std::min(1.0f, edge * 3.5f) * density;
    // The same noise lightens the cloud's bumps, and the dy term makes the upper side brighter
    // than the lower.
    float shade = 0.75f + 0.35f * n - 0.25f * dy;
    return RGBA(std::min(1.0f, col.r * shade), std::min(1.0f, col.g * shade), std::min(1.0f, col.b * shade), k * col.a);
  });
  return c;
}

// A fiery burst: jagged star with a hot core.
Canvas fire_burst(int size, uint32_t seed, int spikes) {
  Canvas c(size, size);
  float h = size * 0.5f;
  Rng rng(seed);
  // Two radii per spike, even entries for tips and odd ones for notches. The even count keeps them
  // alternating where the end of the list meets its start.
  std::vector<float> rad(spikes * 2);
  for (size_t i = 0; i < rad.size(); ++i) rad[i] = (i % 2 ? rng.range(0.45f, 0.6f) : rng.range(0.8f, 0.97f));
  c.paint(0, 0, size, size, [&](float x, float y) {
    float dx = (x - h) / h, dy = (y - h) / h;
    float d = std::sqrt(dx * dx + dy * dy);
    // Turns the direction into a position in the list of radii; with 9 spikes there are 18
    // entries, one every 20 degrees. At an angle of exactly pi the position can equal the list's
    // size, which the modulo below brings back to 0.
    float a = (std::atan2(dy, dx) + kPi) / (2 * kPi) * rad.size();
    int i0 = static_cast<int>(a) % rad.size(), i1 = (i0 + 1) % rad.size();
    float f = a - std::floor(a);
    float r = rad[i0] + (rad[i1] - rad[i0]) * f;
    float n = fractal_noise(x / size * 8, y / size * 8, 64, 3, seed + 9);
    // The share of the local radius that is left between this point and the jagged outline: 1 at
    // the centre, 0 on the outline.
    float e = (r - d) / r;
    if (e <= 0) return RGBA(0, 0, 0, 0);
    float t = std::min(1.0f, d / r + 0.3f * (n - 0.5f));
    // Colour runs from pale yellow through yellow at 0.35 and orange at 0.7 to dark red. The noise
    // in t shifts these borders so that they don't form clean copies of the outline.
    RGBA col = t < 0.35f ? mix(hex(0xffffe0), hex(0xffe040), t / 0.35f)
                         : (t < 0.7f ? mix(hex(0xffe040), hex(0xff7010), (t - 0.35f) / 0.35f)
                                     : mix(hex(0xff7010), hex(0xa02008), (t - 0.7f) / 0.3f));
    // Solid until the outer sixth of the local radius, then fading out to the outline.
    col.a = std::min(1.0f, e * 6);
    return col;
  });
  return c;
}

// A comic sound word on a spiky balloon.
Canvas comic_word(const std::string& word, const RGBA& burst, const RGBA& ink, uint32_t seed) {
  Canvas c(256, 256);
  Rng rng(seed);
  std::vector<float> outer, inner;
  const int n = 14;
  for (int i = 0; i < 2 * n; ++i) {
    // Tips and notches alternate over 28 points. A tip lies 111 to 123 pixels from the centre, so
    // it stays inside the 256 pixel canvas; the height is squashed to 0.8 to suit a wide word.
    float a = i * kPi / n, r = (i % 2 ? rng.range(0.62f, 0.7f) : rng.range(0.88f, 0.98f)) * 126;
    outer.push_back(128 + std::cos(a) * r);
    outer.push_back(128 + std::sin(a) * r * 0.8f);
    // The same ray, 10 pixels shorter: the inner polygon follows each spike of the outer one,
    // which shows around it as a dark border.
    inner.push_back(128 + std::cos(a) * (r - 10));
    inner.push_back(128 + std::sin(a) * (r - 10) * 0.8f);
  }
  c.polygon(outer, hex(0x101010));
  c.polygon(inner, burst);
  float px = fit_text(word, Face::SansBold, 70, 190);
  draw_text(c, word, Face::SansBold, px, 128, 128, Align::Center, ink, 5, hex(0x101010));
  return c;
}

// A score pop-up: the number in bright lettering with a dark outline.
Canvas score(const std::string& text, const RGBA& col) {
  Canvas c(128, 128);
  float px = fit_text(text, Face::SansBold, 64, 118);
  // Drawn before the text, so the faint halo stays behind the number.
  c.radial(64, 64, 62, fade(col, 0.35f), 1.5f);
  draw_text(c, text, Face::SansBold, px, 64, 64, Align::Center, col, 5, hex(0x101010));
  return c;
}

// Six rays over a soft glow. The turn of 0.3 radians keeps every ray off the horizontal and
// vertical axes.
Canvas shot_mark() {
  Canvas c(64, 64);
  c.radial(32, 32, 30, hex(0xffd070), 1.5f);
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3 + 0.3f;
    c.line(32, 32, 32 + std::cos(a) * 28, 32 + std::sin(a) * 28, 3, hex(0xffffc0, 0.9f));
  }
  c.circle(32, 32, 6, hex(0xffffff));
  return c;
}

// Six arms 60 degrees apart, each with a pair of twigs halfway and three quarters of the way out.
// The outer twigs end about 27 pixels along the arm, just short of its tip at 28.
Canvas snowflake() {
  Canvas c(64, 64);
  for (int i = 0; i < 6; ++i) {
    float a = i * kPi / 3;
    float ex = 32 + std::cos(a) * 28, ey = 32 + std::sin(a) * 28;
    c.line(32, 32, ex, ey, 4, hex(0xffffff));
    for (float t : {0.5f, 0.75f}) {
      float bx = 32 + std::cos(a) * 28 * t, by = 32 + std::sin(a) * 28 * t;
      c.line(bx, by, bx + std::cos(a + 0.8f) * 8, by + std::sin(a + 0.8f) * 8, 3, hex(0xffffff));
      c.line(bx, by, bx + std::cos(a - 0.8f) * 8, by + std::sin(a - 0.8f) * 8, 3, hex(0xffffff));
    }
  }
  c.radial(32, 32, 30, hex(0xc0e0ff, 0.4f), 2);
  return c;
}

// The police beacon's light: a red beam one way, a blue beam the other.
Canvas police_glow() {
  Canvas c(128, 128);
  c.paint(0, 0, 128, 128, [](float x, float y) {
    float dx = (x - 64) / 64, dy = (y - 64) / 64;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d >= 1) return RGBA(0, 0, 0, 0);
    float a = std::atan2(dy, dx);
    // Clamping the cosine gives each colour its own half and keeps the power's base from going
    // negative. Straight up and down both are zero, which leaves a dark gap between the beams.
    float red = std::pow(std::max(0.0f, std::cos(a)), 1.2f), blue = std::pow(std::max(0.0f, -std::cos(a)), 1.2f);
    float fall = std::pow(1 - d, 0.9f);
    // A pale spot within a quarter of the radius, which hides the seam where the two beams meet.
    float core = std::pow(std::max(0.0f, 1 - d * 4), 2.0f);
    RGBA col(std::min(1.0f, red + core), core * 0.8f, std::min(1.0f, blue + core),
             std::min(1.0f, (red + blue) * fall + core));
    return col;
  });
  return c;
}

// The glow cone of a traffic signal: white (the game tints it), bright at the top.
Canvas signal_glow() {
  Canvas c(128, 128);
  c.paint(0, 0, 128, 128, [](float x, float y) {
    // The half width grows from 0.15 of the picture at the top to 0.5 at the bottom, where the
    // cone just reaches both sides; by then 1 - t has faded it out.
    float t = y / 128, half = 0.15f + 0.35f * t;
    float dx = std::fabs(x / 128 - 0.5f) / half;
    if (dx >= 1) return RGBA(0, 0, 0, 0);
    return RGBA(1, 1, 1, std::pow(1 - dx, 1.5f) * (1 - t) * 0.9f);
  });
  c.radial(64, 10, 24, hex(0xffffff), 1.2f);
  return c;
}

// Each streak is lower, shorter, thinner and fainter than the one before. The last one, at y = 98,
// runs behind the word, so the text has to be drawn after them.
Canvas swish() {
  Canvas c(256, 128);
  for (int i = 0; i < 5; ++i) {
    float y = 30 + i * 17;
    c.line(30 + i * 10, y, 230 - i * 6, y - 6, 7 - i * 0.8f, hex(0xffffff, 0.85f - i * 0.1f));
  }
  draw_text(c, "WHOOSH!", Face::SansBold, 40, 128, 100, Align::Center, hex(0xc0f0ff), 4, hex(0x103050));
  return c;
}

// The yellow bolt lies inside the white one, which remains visible as a bright edge.
Canvas zap() {
  Canvas c(128, 128);
  c.radial(64, 64, 62, hex(0xa0e0ff), 1.2f);
  c.polygon({70, 4, 30, 70, 58, 70, 44, 124, 98, 50, 68, 50, 86, 4}, hex(0xffffff));
  c.polygon({72, 12, 40, 64, 64, 64, 54, 108, 88, 56, 62, 56, 80, 12}, hex(0xfff060));
  return c;
}

// Painted from back to front: bottle, neck, translucent shine, then the lettering on top.
Canvas nitro_icon() {
  Canvas c(128, 128);
  c.round_rect(34, 20, 94, 116, 14, hex(0x2050c0));
  c.round_rect(52, 8, 76, 24, 4, hex(0x808890));
  c.round_rect(38, 24, 60, 110, 10, RGBA(1, 1, 1, 0.25f));
  draw_text(c, "N2O", Face::SansBold, 28, 64, 70, Align::Center, hex(0xffffff), 2, hex(0x000000));
  return c;
}

// The two bits of i pick a corner: i = 2 gives sx = -1 and sy = 1, the lower left at (12, 116).
// Subtracting the signs makes both strokes run inwards from there.
Canvas lock_on() {
  Canvas c(128, 128);
  for (int i = 0; i < 4; ++i) {
    float sx = i % 2 ? 1.0f : -1.0f, sy = i / 2 ? 1.0f : -1.0f;
    float x = 64 + sx * 52, y = 64 + sy * 52;
    c.line(x, y, x - sx * 24, y, 6, hex(0xff3030));
    c.line(x, y, x, y - sy * 24, 6, hex(0xff3030));
  }
  c.ring(64, 64, 20, 4, hex(0xff3030));
  c.circle(64, 64, 4, hex(0xff3030));
  return c;
}

// The fill is mostly transparent so the scene shows through, while the rim and the highlight are
// nearly opaque.
Canvas bubble() {
  Canvas c(128, 128);
  c.circle(64, 64, 56, hex(0xa0d8ff, 0.35f));
  c.ring(64, 64, 56, 4, hex(0xffffff, 0.8f));
  c.circle(44, 42, 12, hex(0xffffff, 0.8f));
  return c;
}

}  // namespace

// Each entry stores a function, so nothing is drawn here. Painters without parameters are listed
// directly; the others are wrapped in a lambda that fixes their size, colours and seed.
void add_effect_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/pong.png", true, [] { return comic_word("PONG!", hex(0x80d0ff), hex(0xffffff), 1); }});
  out.push_back({"gfx/weaponlock.png", true, lock_on});
  out.push_back({"gfx/shotpart.png", true, shot_mark});
  // The puffs share one painter; a different seed gives each its own outline.
  out.push_back({"gfx/puff large2.png", true, [] { return puff(128, hex(0xb8a890), 21, 0.85f); }});
  out.push_back({"gfx/puff large3.png", true, [] { return puff(128, hex(0xa09888), 33, 0.85f); }});
  out.push_back({"gfx/puff large.png", true, [] { return puff(128, hex(0xc8bca8), 45, 0.85f); }});
  out.push_back({"gfx/puff.png", true, [] { return puff(128, hex(0xe0e0e0), 7, 0.75f); }});
  out.push_back({"gfx/smoke1.png", true, [] { return puff(128, hex(0x505050), 51, 0.8f); }});
  out.push_back({"gfx/smoke2.png", true, [] { return puff(128, hex(0x383838), 63, 0.8f); }});
  out.push_back({"gfx/smoke.png", true, [] { return puff(128, hex(0x707070), 75, 0.7f); }});
  // Black at both ends, so only the alpha varies and the middle is darkest.
  out.push_back({"gfx/shadow.png", true, [] { return glow(64, hex(0x000000), hex(0x000000), 1.2f); }});
  out.push_back({"gfx/bum.png", true, [] { return fire_burst(128, 3, 9); }});
  out.push_back({"gfx/explosion/001.png", true, [] { return fire_burst(256, 17, 13); }});
  out.push_back({"gfx/screech.png", true, [] { return comic_word("SCREECH!", hex(0xffe040), hex(0xff3020), 2); }});
  out.push_back({"gfx/krach.png", true, [] { return comic_word("KRACH!", hex(0x80e060), hex(0xffffff), 3); }});
  out.push_back({"gfx/explode.png", true, [] { return comic_word("KABOOM!", hex(0xff8030), hex(0xffff60), 4); }});
  out.push_back({"gfx/wwuush.png", true, swish});
  out.push_back({"gfx/zap.png", true, zap});
  out.push_back({"gfx/policel.png", true, police_glow});
  out.push_back({"gfx/streetlight.png", true, signal_glow});
  out.push_back({"gfx/particle1.png", true, [] { return glow(64, hex(0xffffff), hex(0xffffff), 1.8f); }});
  out.push_back({"gfx/backg.png", true, [] { return glow_ring(128, 0.72f, 0.16f, hex(0xfff0a0)); }});
  out.push_back({"gfx/forcefield.png", true, [] { return glow_ring(128, 0.8f, 0.2f, hex(0x60c0ff)); }});
  out.push_back({"gfx/snowflake.png", true, snowflake});
  out.push_back({"gfx/nitro.png", true, nitro_icon});
  out.push_back({"gfx/bouble.png", true, bubble});
  out.push_back({"gfx/100.png", true, [] { return score("100", hex(0xffe040)); }});
  out.push_back({"gfx/250.png", true, [] { return score("250", hex(0xffc030)); }});
  out.push_back({"gfx/500.png", true, [] { return score("500", hex(0xff9030)); }});
  out.push_back({"gfx/1000.png", true, [] { return score("1000", hex(0xff6040)); }});
  out.push_back({"gfx/2000.png", true, [] { return score("2000", hex(0xff40a0)); }});
  out.push_back({"gfx/10.png", true, [] { return score("10", hex(0xfff080)); }});
  out.push_back({"gfx/-10s.png", true, [] { return score("+10s", hex(0x60ff80)); }});
  out.push_back({"gfx/starsec.png", true, [] {
                   Canvas c(128, 128);
                   c.radial(64, 64, 62, hex(0xfff080, 0.6f), 1.5f);
                   // The dark star is larger and 2 pixels lower, so its rim is thicker below the
                   // bright one.
                   icon_star(c, 64, 66, 56, hex(0x806010));
                   icon_star(c, 64, 64, 50, hex(0xffe040));
                   return c;
                 }});
  out.push_back({"gfx/klucz.png", true, [] {
                   Canvas c(128, 128);
                   // The dark key has the same size but is shifted 2 pixels right and 4 down, so
                   // it reads as a shadow.
                   icon_key(c, 6, 6, 116, hex(0x604010));
                   icon_key(c, 4, 2, 116, hex(0xffd040));
                   return c;
                 }});
}

DATAGEN_BUILD_TAG("pictures");

}  // namespace datagen
