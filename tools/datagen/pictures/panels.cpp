// Panels and awards: speech panel and its key hints, comic frames, the airborne overlay, medals, cups and
// the rampage icons of the speech panels.
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

#include <cmath>

namespace datagen {

namespace {

// The speech panel: a dark glass board with a light frame (white text is printed on it).
Canvas speech_panel() {
  Canvas c(512, 256);
  c.round_rect(4, 4, 508, 252, 36, RGBA(0.04f, 0.07f, 0.16f, 0.82f));
  c.round_rect_line(4, 4, 508, 252, 36, 6, hex(0xffd040));
  c.round_rect_line(14, 14, 498, 242, 28, 2, RGBA(1, 1, 1, 0.35f));
  c.round_rect(20, 18, 492, 70, 22, RGBA(1, 1, 1, 0.07f));
  return c;
}

// A mouse with one part lit: 0 left button, 1 wheel.
void mouse(Canvas& c, float cx, float cy, float s, int lit, bool down) {
  c.round_rect(cx - s * 0.3f, cy - s * 0.45f, cx + s * 0.3f, cy + s * 0.45f, s * 0.28f, hex(0x101014));
  c.round_rect(cx - s * 0.26f, cy - s * 0.41f, cx + s * 0.26f, cy + s * 0.41f, s * 0.25f, hex(0xd8dce4));
  RGBA hot = down ? hex(0xffd040) : hex(0xff6040);
  if (lit == 0) c.round_rect(cx - s * 0.26f, cy - s * 0.41f, cx - s * 0.01f, cy - s * 0.02f, s * 0.12f, hot);
  c.line(cx - s * 0.26f, cy - s * 0.02f, cx + s * 0.26f, cy - s * 0.02f, s * 0.03f, hex(0x303036));
  c.line(cx, cy - s * 0.41f, cx, cy - s * 0.02f, s * 0.03f, hex(0x303036));
  c.round_rect(cx - s * 0.05f, cy - s * 0.32f, cx + s * 0.05f, cy - s * 0.12f, s * 0.04f,
               lit == 1 ? hot : hex(0x505058));
}

// One key-hint frame (drawn upright; the caller mirrors it): the control of each tutorial tip, blinking.
// Frames: 0 steering, 1 fire, 2 handbrake, 3 weapon change, 4 nitro, 5 camera, 6 map.
void hint_frame(Canvas& c, int frame, bool joypad) {
  const float W = static_cast<float>(c.w()), H = static_cast<float>(c.h());
  c.round_rect(3, 3, W - 3, H - 3, 18, RGBA(0.02f, 0.04f, 0.1f, 0.7f));
  c.round_rect_line(3, 3, W - 3, H - 3, 18, 3, joypad ? hex(0x60c0ff) : hex(0xffd040));
  bool down = frame % 2 == 0;
  float cx = W / 2, cy = H * 0.5f;
  if (!joypad) {
    switch (frame) {
      case 0:
        key_cap(c, cx - 78, cy - 30, cx - 8, cy + 36, "\xe2\x86\x90", down);
        key_cap(c, cx + 8, cy - 30, cx + 78, cy + 36, "\xe2\x86\x92", !down);
        break;
      case 1:
        mouse(c, cx, cy, H * 0.8f, 0, true);
        break;
      case 2:
        key_cap(c, cx - 40, cy - 36, cx + 40, cy + 40, "C", true);
        break;
      case 3:
        mouse(c, cx - 40, cy, H * 0.75f, 1, false);
        key_cap(c, cx + 14, cy - 26, cx + 84, cy + 30, "1-6", false);
        break;
      case 4:
        key_cap(c, cx - 40, cy - 36, cx + 40, cy + 40, "X", true);
        break;
      case 5:
        key_cap(c, cx - 60, cy - 36, cx + 60, cy + 40, "TAB", true);
        break;
      default:
        key_cap(c, cx - 40, cy - 36, cx + 40, cy + 40, "M", true);
        break;
    }
  } else {
    static const char* buttons[7] = {nullptr, "3", "8", "7", "2", "1", "9"};
    if (frame == 0) {
      c.circle(cx, cy, 40, hex(0x101014));
      c.circle(cx + (down ? -10 : 10), cy, 30, hex(0x505058));
      c.polygon({cx - 70, cy, cx - 52, cy - 16, cx - 52, cy + 16}, down ? hex(0xffd040) : hex(0xffffff));
      c.polygon({cx + 70, cy, cx + 52, cy - 16, cx + 52, cy + 16}, down ? hex(0xffffff) : hex(0xffd040));
    } else {
      pad_button(c, frame == 3 ? cx - 36 : cx, cy, 36, buttons[frame], true);
      if (frame == 3) pad_button(c, cx + 40, cy, 30, "4", false);
    }
  }
}

// The key-hint strip: five frames side by side (fifths), lower half keyboard, upper half joypad; each
// frame is stored mirrored left to right, as the panel shows it mirrored. `first` is the frame in the
// first fifth; frames past 6 repeat the blinking pair 5, 6.
Canvas hint_strip(int first) {
  Canvas out(1024, 256);
  for (int k = 0; k < 5; ++k) {
    int frame = first + k;
    if (frame > 6) frame = 5 + (frame - 5) % 2;
    int x0 = static_cast<int>(std::lround(k * 204.8f)), x1 = static_cast<int>(std::lround((k + 1) * 204.8f));
    for (int half = 0; half < 2; ++half) {
      // Drawn at the shape it takes on screen (about 1.17 : 1), then squeezed into its 128 rows.
      Canvas f(x1 - x0, 176);
      hint_frame(f, frame, half == 0);
      f.mirror_x();
      out.draw(f.scaled(x1 - x0, 128), x0, half * 128);
    }
  }
  return out;
}

// The comic inset's frame: opaque white border, clear inside (alpha tested at 0.8).
Canvas inset_frame() {
  Canvas c(256, 256);
  c.rect(0, 0, 256, 256, hex(0xffffff));
  c.rect(4, 4, 252, 252, hex(0x101010));
  c.rect(10, 10, 246, 246, hex(0xffffff));
  c.cut_rect(16, 16, 240, 240);
  return c;
}

// The comic frame sliding over the screen: a thick inked border with halftone dots, clear inside.
Canvas comic_frame() {
  return screen_picture(
      [](Canvas& c) {
        c.clear(RGBA(0, 0, 0, 0));
        c.round_rect(0, 0, 1024, 768, 0, hex(0xfaf6e8));
        for (int y = 0; y < 768; y += 12)
          for (int x = (y / 12) % 2 * 6; x < 1024; x += 12) {
            float d = std::min({x, y, 1024 - x, 768 - y}) / 40.0f;
            c.circle(x, y, std::max(0.0f, 3.5f - d * 2), hex(0xe04030, 0.5f));
          }
        c.cut_sdf(0, 0, 1024, 768, [](float px, float py) {
          float qx = std::fabs(px - 512) - 470, qy = std::fabs(py - 384) - 330;
          return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
                 std::min(std::max(qx, qy), 0.0f) - 8;
        });
        c.round_rect_line(32, 46, 992, 722, 12, 10, hex(0x101010));
      },
      RGBA(0, 0, 0, 0));
}

// The overlay while the bus flies: cinema bars with jagged speed streaks, clear in the middle.
Canvas airborne_frame() {
  return screen_picture(
      [](Canvas& c) {
        Rng rng(71);
        c.rect(0, 0, 1024, 90, hex(0x000000));
        c.rect(0, 678, 1024, 768, hex(0x000000));
        for (int i = 0; i < 40; ++i) {
          float x = rng.range(0, 1024), l = rng.range(40, 160), w = rng.range(3, 9);
          bool top = i % 2 == 0;
          float y = top ? 90 + rng.range(0, 26) : 678 - rng.range(0, 26);
          c.polygon({x, top ? 90.0f : 678.0f, x + l, y, x + w, top ? 90.0f : 678.0f}, hex(0x000000));
        }
        for (int s = 0; s < 2; ++s)
          for (int i = 0; i < 6; ++i) {
            float y = 200 + i * 70 + rng.range(-20, 20);
            float x0 = s ? 1024.0f : 0.0f, l = rng.range(60, 140);
            c.polygon({x0, y - 5, x0 + (s ? -l : l), y, x0, y + 5}, hex(0xffffff));
          }
      },
      RGBA(0, 0, 0, 0));
}

RGBA metal(int grade, float t) {
  static const uint32_t lo[3] = {0x8a5a20, 0x8a8a94, 0x7a4a2a}, hi[3] = {0xffe070, 0xf4f4fa, 0xe0a070};
  return mix(hex(hi[grade]), hex(lo[grade]), t);
}

// A town medal (grade 0 gold, 1 silver, 2 bronze) on its ribbon.
Canvas medal(int grade) {
  Canvas c(128, 128);
  c.polygon({34, 0, 58, 0, 76, 56, 52, 56}, hex(0xc02020));
  c.polygon({94, 0, 70, 0, 52, 56, 76, 56}, hex(0x2040c0));
  c.fill_sdf(
      18, 40, 110, 128, [](float px, float py) { return std::hypot(px - 64, py - 82) - 42; },
      [grade](float px, float py) { return metal(grade, std::min(1.0f, std::max(0.0f, (px - 22 + py - 40) / 170))); });
  c.ring(64, 82, 34, 3, metal(grade, 0.9f));
  icon_star(c, 64, 84, 22, metal(grade, 0.75f));
  icon_star(c, 63, 82, 19, metal(grade, 0.1f));
  c.ring(64, 82, 42, 3, hex(0x302010, 0.8f));
  return c;
}

// The empty place of a medal not won yet.
Canvas medal_ring() {
  Canvas c(128, 128);
  c.circle(64, 82, 42, RGBA(0, 0, 0, 0.35f));
  c.ring(64, 82, 40, 6, hex(0xc0c0c0, 0.85f));
  c.ring(64, 82, 30, 2, hex(0xc0c0c0, 0.5f));
  return c;
}

// A cup over the whole screen, standing on the right (the credits scroll on the left).
Canvas cup(int grade) {
  return screen_picture(
      [grade](Canvas& c) {
        c.clear(RGBA(0, 0, 0, 0));
        float cx = 740;
        c.radial(cx, 330, 300, fade(metal(grade, 0.0f), 0.35f), 1.5f);
        auto shade = [grade, cx](float px, float) {
          float t = std::fabs(px - (cx - 50)) / 180;
          return metal(grade, std::min(1.0f, t));
        };
        // Bowl, handles, stem, base.
        c.fill_sdf(
            560, 140, 920, 460,
            [cx](float px, float py) {
              float dx = (px - cx) / 170, dy = (py - 160) / 280;
              float bowl = std::sqrt(dx * dx + dy * dy) - 1;
              return std::max(bowl * 170, 160 - py);
            },
            shade);
        c.ring(cx - 190, 250, 56, 22, metal(grade, 0.3f));
        c.ring(cx + 190, 250, 56, 22, metal(grade, 0.5f));
        c.fill_sdf(
            560, 140, 920, 460,
            [cx](float px, float py) {
              float dx = (px - cx) / 170, dy = (py - 160) / 280;
              return std::max((std::sqrt(dx * dx + dy * dy) - 1) * 170, 160 - py);
            },
            shade);
        c.fill_sdf(
            cx - 40, 430, cx + 40, 560,
            [cx](float px, float py) {
              float half = 14 + std::pow((py - 430) / 130, 2.0f) * 30;
              return std::max(std::fabs(px - cx) - half, std::max(430 - py, py - 560));
            },
            shade);
        c.round_rect(cx - 120, 560, cx + 120, 600, 10, metal(grade, 0.55f));
        c.round_rect(cx - 150, 600, cx + 150, 680, 12, hex(0x302018));
        c.round_rect_line(cx - 150, 600, cx + 150, 680, 12, 4, metal(grade, 0.2f));
        c.rect(cx - 6, 140, cx + 6, 150, RGBA(0, 0, 0, 0));
        c.round_rect(cx - 175, 136, cx + 175, 160, 10, metal(grade, 0.15f));
        c.fill_sdf(
            cx - 140, 180, cx - 90, 400,
            [cx](float px, float py) { return std::hypot((px - (cx - 110)) / 16, (py - 280) / 90) * 16 - 16; },
            RGBA(1, 1, 1, 0.35f));
        icon_star(c, cx, 290, 70, metal(grade, 0.8f));
        icon_star(c, cx - 2, 287, 62, metal(grade, 0.05f));
        static const char* names[3] = {"1", "2", "3"};
        draw_text(c, names[grade], Face::SerifBold, 56, cx, 640, Align::Center, metal(grade, 0.0f));
      },
      RGBA(0, 0, 0, 0));
}

// Rampage icons of the speech panel (kinds: trees, cars, buildings, passengers, speed, reverse).
Canvas rampage_icon(int kind) {
  Canvas c(128, 128);
  c.circle(64, 64, 62, hex(0x101010));
  c.circle(64, 64, 58, kind == 3 ? hex(0x2a8040) : hex(0xd03020));
  c.circle(64, 64, 50, hex(0xf8f0e0));
  switch (kind) {
    case 0:
      icon_tree(c, 20, 18, 88);
      break;
    case 1:
      icon_car(c, 18, 44, 92, hex(0x3070e0));
      break;
    case 2:
      icon_building(c, 20, 18, 88, hex(0xb0a090));
      break;
    case 3:
      icon_person(c, 24, 20, 80, hex(0x206030));
      break;
    case 4:
      icon_speedo(c, 20, 14, 88, hex(0xd02020));
      break;
    default:
      icon_reverse(c, 22, 22, 84, hex(0x2060c0));
      break;
  }
  if (kind < 3) c.line(28, 100, 100, 28, 8, hex(0xd03020, 0.85f));
  return c;
}

// Speech-panel icon 1: a speech bubble with an exclamation mark.
Canvas tip_icon() {
  Canvas c(128, 128);
  c.round_rect(6, 10, 122, 96, 30, hex(0x101010));
  c.polygon({30, 90, 26, 124, 64, 92}, hex(0x101010));
  c.round_rect(11, 15, 117, 91, 26, hex(0xffffff));
  c.polygon({34, 86, 32, 114, 58, 88}, hex(0xffffff));
  draw_text(c, "!", Face::SansBold, 70, 64, 53, Align::Center, hex(0xe03020));
  return c;
}

// A plain panel board (unused pictures of the set).
Canvas plain_panel(const RGBA& tint) {
  Canvas c(256, 128);
  c.round_rect(4, 4, 252, 124, 20, RGBA(0.05f, 0.06f, 0.12f, 0.8f));
  c.round_rect_line(4, 4, 252, 124, 20, 5, tint);
  return c;
}

}  // namespace

void add_panel_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/frame.png", true, inset_frame});
  out.push_back({"gfx/textbkgd1.png", true, [] { return hint_strip(0); }});
  out.push_back({"gfx/comicframe.png", true, comic_frame});
  out.push_back({"gfx/carframe.png", true, airborne_frame});
  out.push_back({"gfx/textbkgd.png", true, speech_panel});
  out.push_back({"gfx/tree_rampage.png", true, [] { return rampage_icon(0); }});
  out.push_back({"gfx/car_rampage.png", true, [] { return rampage_icon(1); }});
  out.push_back({"gfx/buildings_rampage.png", true, [] { return rampage_icon(2); }});
  out.push_back({"gfx/rampback.png", true, [] { return plain_panel(hex(0xd03020)); }});
  out.push_back({"gfx/puchar_g.png", true, [] { return cup(0); }});
  out.push_back({"gfx/puchar_s.png", true, [] { return cup(1); }});
  out.push_back({"gfx/puchar_b.png", true, [] { return cup(2); }});
  out.push_back({"gfx/medal3.png", true, [] { return medal(2); }});
  out.push_back({"gfx/medal2.png", true, [] { return medal(1); }});
  out.push_back({"gfx/medal1.png", true, [] { return medal(0); }});
  out.push_back({"gfx/panelz1.png", true, [] { return plain_panel(hex(0xffd040)); }});
  out.push_back({"gfx/boubleplup.png", true, tip_icon});
  out.push_back({"gfx/prisoner_rampage.png", true, [] { return rampage_icon(3); }});
  out.push_back({"gfx/circle.png", true, medal_ring});
  out.push_back({"gfx/speed_rampage.png", true, [] { return rampage_icon(4); }});
  out.push_back({"gfx/back_rampage.png", true, [] { return rampage_icon(5); }});
  out.push_back({"gfx/textbkgd2.png", true, [] { return hint_strip(5); }});
}

DATAGEN_BUILD_TAG("pictures");

}  // namespace datagen
