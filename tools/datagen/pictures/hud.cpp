// HUD and map pictures: radar frame, bars, satisfaction, rampage panel, weapon panel and icons, map symbols.
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace datagen {

namespace {

const float kPi = 3.14159265f;

// A metal frame: dark rim, light edge; the inside stays as it is.
void metal_frame(Canvas& c, float x0, float y0, float x1, float y1, float r, float wd, const RGBA& tint) {
  c.round_rect_line(x0, y0, x1, y1, r, wd, hex(0x101014));
  c.round_rect_line(x0 + 2, y0 + 2, x1 - 2, y1 - 2, r - 2, wd - 4, tint);
  c.round_rect_line(x0 + 3, y0 + 3, x1 - 3, y1 - 3, r - 3, 2, RGBA(1, 1, 1, 0.5f));
}

// The radar frame around the round radar: clear in the middle.
Canvas radar_frame() {
  return stretched_picture(256, 256, 256, 256, [](Canvas& c) {
    c.fill_sdf(
        0, 0, 256, 256,
        [](float px, float py) {
          float d = std::hypot(px - 128, py - 128);
          return std::max(d - 126, 104 - d);
        },
        [](float px, float py) {
          float a = std::atan2(py - 128, px - 128);
          float k = 0.55f + 0.35f * std::cos(a + 2.3f);
          return RGBA(0.35f * k + 0.1f, 0.4f * k + 0.1f, 0.48f * k + 0.12f, 1);
        });
    c.ring(128, 128, 105, 3, hex(0x60ff80));
    c.ring(128, 128, 125, 3, hex(0x0a0a0a));
    for (int i = 0; i < 4; ++i) {
      float a = i * kPi / 2;
      c.line(128 + std::cos(a) * 106, 128 + std::sin(a) * 106, 128 + std::cos(a) * 122, 128 + std::sin(a) * 122, 5,
             hex(0x60ff80));
    }
    c.polygon({128, 8, 118, 22, 138, 22}, hex(0xffffff));
  });
}

// A bar picture in two halves: the fill (left) and the empty bar (right). The game draws each half over one
// side of the radar (nitro the left, damage the right) with its rows upside down (t = 0 at the bar's bottom)
// and cuts the fill from the bottom, so each half holds a curved gauge just inside the radar frame's ring,
// clear of the radar's cells, stored upside down, brightening towards the top of the bar.
Canvas bar_picture(const RGBA& lo, const RGBA& hi, bool left_side) {
  Canvas c(256, 256);
  // A point of a half in units of the radar frame's radius: the bar spans 0.12 of the screen width (the
  // radius) and 0.19 of the height from 0.056 up; the radar's centre lies at 0.15 of the height.
  auto radius_at = [left_side](float hx, float py) {
    const float ex = left_side ? hx / 128 - 1 : hx / 128;
    const float ey = (py / 256 * 0.19f - 0.094f) / 0.14f;
    return std::make_pair(std::hypot(ex, ey), ey);
  };
  // Signed distance in pixels to the band between radii r0 and r1, cut flat short of the bar's ends.
  auto band = [radius_at](float x0, float r0, float r1) {
    return [=](float px, float py) {
      const auto [r, ey] = radius_at(px - x0, py);
      return std::max({(r0 - r) * 128, (r - r1) * 128, (std::fabs(ey) - 0.6f) * 188});
    };
  };
  const RGBA rim = hex(0x101014);
  for (int half = 0; half < 2; ++half) {
    const float x0 = half * 128.0f;
    c.fill_sdf(x0, 0, x0 + 128, 256, band(x0, 0.645f, 0.795f), rim);
    if (half == 0) {
      c.fill_sdf(x0, 0, x0 + 128, 256, band(x0, 0.665f, 0.775f), [&](float px, float py) {
        RGBA col = mix(lo, hi, py / 256);
        const float tick = std::fmod(py, 25.6f) < 2.5f ? 0.55f : 1.0f;
        return RGBA(std::min(1.0f, col.r * tick + 0.1f), std::min(1.0f, col.g * tick + 0.1f),
                    std::min(1.0f, col.b * tick + 0.1f), 1);
      });
    } else {
      c.fill_sdf(x0, 0, x0 + 128, 256, band(x0, 0.665f, 0.775f), [](float px, float py) {
        const float tick = std::fmod(py, 25.6f) < 2.5f ? 0.12f : 0.0f;
        return RGBA(0.12f + tick, 0.14f + tick, 0.18f + tick, 0.9f);
      });
    }
  }
  return c;
}

Canvas satisfaction_segment() {
  Canvas c(64, 64);
  c.round_rect(2, 2, 62, 62, 12, hex(0x103010));
  c.round_rect(6, 6, 58, 58, 9, hex(0x50e050));
  c.round_rect(10, 8, 54, 26, 7, RGBA(1, 1, 1, 0.35f));
  return c;
}

Canvas satisfaction_label() {
  return stretched_picture(256, 64, 256, 64, [](Canvas& c) {
    c.round_rect(1, 1, 255, 63, 14, RGBA(0.04f, 0.06f, 0.1f, 0.75f));
    c.round_rect_line(1, 1, 255, 63, 14, 3, hex(0xffd040));
    // Five slots where the segments stand (from 0.01 w to 0.21 w of a 0.23 w label).
    for (int j = 0; j < 5; ++j) {
      float x0 = (0.01f + 0.04f * j) / 0.23f * 256, x1 = x0 + 0.04f / 0.23f * 256;
      c.round_rect_line(x0 + 2, 18, x1 - 2, 48, 6, 2, RGBA(1, 1, 1, 0.3f));
    }
    // The faces at the right end: a smile over a frown.
    c.circle(243, 32, 9, hex(0xffd040));
    c.circle(240, 29, 1.6f, hex(0x000000));
    c.circle(246, 29, 1.6f, hex(0x000000));
    c.line(239, 35, 247, 35, 1.6f, hex(0x000000));
  });
}

// Rampage panel: left half for the route run (three rows), right half for the other kinds (two rows).
Canvas rampage_panel() {
  Canvas c(512, 256);
  for (int half = 0; half < 2; ++half) {
    float x0 = half * 256.0f;
    c.round_rect(x0 + 4, 4, x0 + 252, 252, 28, RGBA(0.05f, 0.05f, 0.12f, 0.75f));
    metal_frame(c, x0 + 4, 4, x0 + 252, 252, 28, 9, half ? hex(0xff6040) : hex(0x50c0ff));
    int rows = half ? 2 : 3;
    // Icon places (0.04..0.07 w of a 0.2 w panel, rows at 0.78, 0.735, 0.69 h of 0.65..0.85 h).
    const float ys[3] = {0.81f, 0.765f, 0.72f};
    for (int r = 0; r < rows; ++r) {
      float y = (0.85f - ys[r]) / 0.2f * 256;
      c.round_rect(x0 + 44, y - 4, x0 + 240, y + 42, 10, RGBA(1, 1, 1, 0.08f));
    }
  }
  return c;
}

// Rampage panel icons by quarters: time, count, passengers' satisfaction, spare.
Canvas rampage_icons() {
  Canvas c(512, 128);
  icon_clock(c, 8, 8, 112, hex(0xffffff));
  icon_crosshair(c, 136, 8, 112, hex(0xff5040));
  c.circle(320, 64, 48, hex(0xffd040));
  c.circle(304, 52, 7, hex(0x000000));
  c.circle(336, 52, 7, hex(0x000000));
  c.fill_sdf(
      284, 60, 356, 104,
      [](float px, float py) { return std::max(std::fabs(std::hypot(px - 320, py - 64) - 28) - 4, 70 - py); },
      hex(0x000000));
  icon_star(c, 448, 64, 52, hex(0xffe040));
  return c;
}

Canvas weapon_panel() {
  Canvas c(256, 256);
  c.round_rect(6, 6, 250, 250, 40, RGBA(0.05f, 0.06f, 0.1f, 0.7f));
  metal_frame(c, 6, 6, 250, 250, 40, 12, hex(0x8090a0));
  c.ring(128, 128, 96, 3, RGBA(1, 1, 1, 0.2f));
  for (int i = 0; i < 4; ++i) {
    float x = i % 2 ? 226 : 30, y = i / 2 ? 226 : 30;
    c.circle(x, y, 7, hex(0x303036));
    c.circle(x - 1, y - 1, 4, hex(0xb0b8c0));
  }
  return c;
}

// Weapon silhouettes (128 x 128, pointing right).
RGBA kGun(0.15f, 0.16f, 0.18f, 1);
void outline_pass(Canvas& c) {
  // A light rim around the silhouette so it reads on dark and light panels alike.
  Mask m(c.w(), c.h());
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) m.ref(x, y) = c.get(x, y).a;
  Mask rim = dilate(m, 3);
  Canvas out(c.w(), c.h());
  out.draw_mask(rim, 0, 0, hex(0xf0f0f0));
  out.draw(c, 0, 0);
  c = out;
}

Canvas weapon_pistol() {
  Canvas c(128, 128);
  c.round_rect(22, 38, 110, 60, 5, kGun);
  c.polygon({30, 56, 60, 56, 52, 104, 26, 104}, kGun);
  c.ring(62, 66, 9, 5, kGun);
  c.rect(100, 32, 106, 40, kGun);
  c.rect(26, 42, 104, 46, hex(0x505560));
  outline_pass(c);
  return c;
}

Canvas weapon_rocket() {
  Canvas c(128, 128);
  c.round_rect(8, 50, 100, 74, 6, hex(0x3c5a2a));
  c.polygon({100, 44, 124, 62, 100, 80}, hex(0xd03020));
  c.polygon({8, 50, 0, 40, 20, 50}, hex(0x3c5a2a));
  c.polygon({8, 74, 0, 84, 20, 74}, hex(0x3c5a2a));
  c.rect(40, 74, 52, 98, kGun);
  c.rect(64, 74, 74, 92, kGun);
  c.radial(4, 62, 16, hex(0xffa020), 1.0f);
  outline_pass(c);
  return c;
}

Canvas weapon_ufogun() {
  Canvas c(128, 128);
  c.round_rect(10, 52, 118, 66, 6, hex(0x30305a));
  for (int i = 0; i < 5; ++i) c.round_rect(40 + i * 14, 46, 50 + i * 14, 72, 4, hex(0x40c0ff));
  c.polygon({14, 62, 44, 62, 34, 100, 16, 100}, kGun);
  c.radial(118, 59, 14, hex(0x80e0ff), 1.0f);
  outline_pass(c);
  return c;
}

Canvas weapon_machine() {
  Canvas c(128, 128);
  c.round_rect(20, 46, 96, 68, 5, kGun);
  c.rect(96, 52, 124, 58, kGun);
  c.rect(96, 60, 118, 64, kGun);
  c.polygon({2, 48, 22, 50, 22, 66, 2, 74}, hex(0x6a4a2a));
  c.rect(46, 68, 60, 100, hex(0xb08030));
  c.polygon({70, 66, 84, 66, 80, 94, 68, 94}, kGun);
  outline_pass(c);
  return c;
}

Canvas weapon_nuke() {
  Canvas c(128, 128);
  c.round_rect(16, 38, 106, 90, 26, hex(0x303038));
  c.polygon({106, 48, 124, 36, 124, 92, 106, 80}, hex(0x303038));
  c.circle(60, 64, 22, hex(0xffd020));
  for (int i = 0; i < 3; ++i) {
    float a = -kPi / 2 + i * 2 * kPi / 3;
    c.fill_sdf(
        38, 42, 82, 86,
        [=](float px, float py) {
          float d = std::hypot(px - 60, py - 64);
          float ang = std::atan2(py - 64, px - 60) - a;
          while (ang > kPi) ang -= 2 * kPi;
          while (ang < -kPi) ang += 2 * kPi;
          return std::max({d - 19, 6 - d, std::fabs(ang) * d - 9.0f});
        },
        hex(0x101010));
  }
  c.circle(60, 64, 4, hex(0x101010));
  outline_pass(c);
  return c;
}

Canvas weapon_mine() {
  Canvas c(128, 128);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    c.line(64, 64, 64 + std::cos(a) * 54, 64 + std::sin(a) * 54, 9, kGun);
  }
  c.circle(64, 64, 40, hex(0x404048));
  c.circle(64, 64, 30, hex(0x2a2a30));
  c.circle(64, 64, 11, hex(0xff3020));
  c.radial(64, 64, 22, hex(0xff6040, 0.8f), 1.5f);
  outline_pass(c);
  return c;
}

// One radar/map cell: white, tinted by the game.
Canvas map_cell() {
  Canvas c(32, 32);
  c.round_rect(0, 0, 32, 32, 4, hex(0xffffff));
  c.round_rect_line(0, 0, 32, 32, 4, 2, hex(0xc0c0c0));
  return c;
}

Canvas workshop_icon() {
  Canvas c(64, 64);
  c.circle(32, 32, 30, hex(0x101010));
  c.circle(32, 32, 27, hex(0x3070e0));
  icon_wrench(c, 10, 10, 44, hex(0xffffff));
  return c;
}

Canvas depot_icon() {
  Canvas c(64, 64);
  c.round_rect(2, 2, 62, 62, 10, hex(0x101010));
  c.round_rect(5, 5, 59, 59, 8, hex(0x20a0a0));
  icon_depot(c, 8, 6, 48, hex(0xffffff));
  return c;
}

// Left half the route marker (green flag), right half the target stop (yellow bus-stop sign).
Canvas stop_icons() {
  Canvas c(128, 64);
  c.circle(32, 32, 30, hex(0x101010));
  c.circle(32, 32, 27, hex(0x30c040));
  icon_flag(c, 8, 6, 50, hex(0xffffff));
  c.circle(96, 32, 30, hex(0x101010));
  c.circle(96, 32, 27, hex(0xffd020));
  icon_busstop(c, 72, 6, 50, hex(0xffffff));
  return c;
}

// The map legend: the symbols of the four legend lines (start marker, bus stop, parking, workshop).
Canvas map_legend() {
  return stretched_picture(512, 256, 512, 358, [](Canvas& c) {
    // Dark, as the legend's lines are printed over it in white.
    c.round_rect(4, 4, 508, 354, 26, RGBA(0.05f, 0.07f, 0.14f, 0.82f));
    c.round_rect_line(4, 4, 508, 354, 26, 5, hex(0xe8d8a8));
    // The lines are printed at 0.2, 0.15, 0.1 and 0.05 of the screen height in a 0.28 h picture.
    const float ys[4] = {0.2f, 0.15f, 0.1f, 0.05f};
    for (int i = 0; i < 4; ++i) {
      float cy = (0.28f - ys[i] - 0.012f) / 0.28f * 358;
      float x = 40, s = 52, y = cy - s / 2;
      switch (i) {
        case 0:
          c.circle(x + 26, cy, 26, hex(0x30c040));
          icon_flag(c, x + 4, y + 4, s - 8, hex(0xffffff));
          break;
        case 1:
          c.circle(x + 26, cy, 26, hex(0xffd020));
          icon_busstop(c, x + 4, y + 4, s - 8, hex(0xffffff));
          break;
        case 2:
          c.round_rect(x, y, x + s, y + s, 8, hex(0x20a0a0));
          icon_depot(c, x + 4, y + 2, s - 8, hex(0xffffff));
          break;
        default:
          c.circle(x + 26, cy, 26, hex(0x3070e0));
          icon_wrench(c, x + 8, y + 8, s - 16, hex(0xffffff));
          break;
      }
    }
  });
}

// The full-screen town map background: paper with a grid and a compass.
Canvas map_background() {
  return screen_picture([](Canvas& c) {
    c.paint(0, 0, 1024, 768, [](float x, float y) {
      float n = fractal_noise(x / 64, y / 64, 16, 4, 77);
      return mix(hex(0xe8dcb8), hex(0xc8b890), n);
    });
    for (float x = 0; x < 1024; x += 32) c.rect(x, 0, x + 1, 768, RGBA(0.35f, 0.25f, 0.1f, 0.15f));
    for (float y = 0; y < 768; y += 32) c.rect(0, y, 1024, y + 1, RGBA(0.35f, 0.25f, 0.1f, 0.15f));
    c.round_rect_line(10, 10, 1014, 758, 20, 8, hex(0x604020));
    float cx = 930, cy = 100;
    c.ring(cx, cy, 56, 4, hex(0x604020));
    c.polygon({cx, cy - 64, cx + 12, cy, cx, cy + 64, cx - 12, cy}, hex(0x604020));
    c.polygon({cx, cy - 64, cx + 12, cy, cx - 12, cy}, hex(0xc03020));
    draw_text(c, "N", Face::SerifBold, 30, cx, cy - 84, Align::Center, hex(0x604020));
    vignette(c, 0.35f);
  });
}

// The route arrow (white, tinted by the game), pointing up.
Canvas route_arrow() {
  Canvas c(64, 64);
  std::vector<float> a = {32, 2, 60, 34, 44, 34, 44, 62, 20, 62, 20, 34, 4, 34};
  c.polygon(a, hex(0x202020));
  std::vector<float> b = {32, 8, 53, 31, 40, 31, 40, 58, 24, 58, 24, 31, 11, 31};
  c.polygon(b, hex(0xffffff));
  return c;
}

// The beam texture of the additive cylinders: bright at the ground end (t = 1), fading upwards.
Canvas beam_gradient() {
  Canvas c(64, 256);
  c.paint(0, 0, 64, 256, [](float x, float y) {
    float t = y / 256;
    float s = 0.75f + 0.25f * std::cos(x / 64 * 2 * kPi * 4);
    return RGBA(1, 1, 1, std::pow(t, 1.4f) * s);
  });
  return c;
}

}  // namespace

void add_hud_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/panel1.png", true, radar_frame});
  out.push_back({"gfx/panel-nitro.png", true, [] { return bar_picture(hex(0x2040ff), hex(0x40f0ff), true); }});
  out.push_back({"gfx/panel-damage.png", true, [] { return bar_picture(hex(0xff2010), hex(0xffe040), false); }});
  out.push_back({"gfx/panel2.png", true, satisfaction_segment});
  out.push_back({"gfx/zadowhud.png", true, satisfaction_label});
  out.push_back({"gfx/timer_background.png", true, rampage_panel});
  out.push_back({"gfx/timer_long.png", true, rampage_icons});
  out.push_back({"gfx/weaponhud.png", true, weapon_panel});
  out.push_back({"gfx/weapons/pistol.png", true, weapon_pistol});
  out.push_back({"gfx/weapons/rocket.png", true, weapon_rocket});
  out.push_back({"gfx/weapons/ufogun.png", true, weapon_ufogun});
  out.push_back({"gfx/weapons/machine.png", true, weapon_machine});
  out.push_back({"gfx/weapons/nuke.png", true, weapon_nuke});
  out.push_back({"gfx/weapons/mine.png", true, weapon_mine});
  out.push_back({"gfx/map.png", true, map_cell});
  out.push_back({"gfx/warszmini.png", true, workshop_icon});
  out.push_back({"gfx/zajmini.png", true, depot_icon});
  out.push_back({"gfx/busmini.png", true, stop_icons});
  out.push_back({"gfx/red_point_x.png", true, map_legend});
  out.push_back({"gfx/mapbackground.png", false, map_background});
  out.push_back({"gfx/arrow.png", true, route_arrow});
  out.push_back({"gfx/gradient.png", true, beam_gradient});
}

DATAGEN_BUILD_TAG("pictures");

}  // namespace datagen
