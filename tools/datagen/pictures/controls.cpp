// The controls pictures: the twelve default bindings as key caps (upper half) and joypad buttons (lower half).
#include "tools/datagen/common/files.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

namespace datagen {

namespace {

// One cell of the grid: the keys (one or two) or the joypad button, and what it does.
struct Binding {
  const char* keys[2];
  const char* button;
  const char* what;
};

const Binding kBindings[12] = {
    {{"\xe2\x86\x90", "\xe2\x86\x92"}, "1 2", "STEER"},  // left and right arrows; joypad X axis
    {{"\xe2\x86\x91", nullptr}, "5", "GAS"},
    {{"\xe2\x86\x93", nullptr}, "6", "BRAKE"},
    {{"SPACE", nullptr}, "3", "OK"},
    {{"X", nullptr}, "2", "NITRO"},
    {{"C", nullptr}, "8", "H-BRAKE"},
    {{"TAB", nullptr}, "1", "CAMERA"},
    {{"E", nullptr}, "7", "WEAPON+"},
    {{"R", nullptr}, "4", "WEAPON-"},
    {{"M", nullptr}, "9", "MAP"},
    {{"ESC", nullptr}, "10", "PAUSE"},
    {{"MOUSE", nullptr}, nullptr, "FIRE"},
};

// One half (480 x 448 as shown on screen): a 3 x 4 grid of bindings. `side_keys` highlights steering.
void draw_half(Canvas& c, bool joypad, bool side_keys) {
  c.round_rect(4, 4, 476, 444, 26, RGBA(0.02f, 0.04f, 0.1f, 0.78f));
  c.round_rect_line(4, 4, 476, 444, 26, 4, joypad ? hex(0x60c0ff) : hex(0xffd040));
  const float cw = 156, ch = 108;
  for (int i = 0; i < 12; ++i) {
    const Binding& b = kBindings[i];
    float x = 6 + (i % 3) * cw, y = 10 + (i / 3) * ch;
    bool hot = side_keys && i == 0;
    bool dim = side_keys && i != 0;
    if (hot) {
      c.radial(x + cw / 2, y + ch / 2, cw * 0.75f, RGBA(1, 0.9f, 0.2f, 0.6f));
      c.round_rect_line(x + 2, y + 2, x + cw - 2, y + ch - 2, 14, 4, hex(0xffe040));
    }
    float ky0 = y + 8, ky1 = y + 66;
    if (joypad) {
      if (b.button) {
        if (i == 0) {
          // The stick: a disc with arrows to both sides.
          float cx = x + cw / 2, cy = (ky0 + ky1) / 2;
          c.circle(cx, cy, 28, hex(0x101014));
          c.circle(cx, cy, 22, hex(0x505058));
          c.polygon({cx - 36, cy, cx - 24, cy - 11, cx - 24, cy + 11}, hex(0xffffff));
          c.polygon({cx + 36, cy, cx + 24, cy - 11, cx + 24, cy + 11}, hex(0xffffff));
        } else {
          pad_button(c, x + cw / 2, (ky0 + ky1) / 2, 28, b.button, hot);
        }
      } else {
        // The mouse for firing, drawn the same in both halves.
        float cx = x + cw / 2;
        c.round_rect(cx - 20, ky0, cx + 20, ky1, 18, hex(0xd8dce4));
        c.round_rect(cx - 20, ky0, cx, ky0 + 26, 10, hex(0xff5030));
        c.line(cx, ky0 + 2, cx, ky0 + 26, 2, hex(0x303030));
      }
    } else if (i == 11) {
      float cx = x + cw / 2;
      c.round_rect(cx - 20, ky0, cx + 20, ky1, 18, hex(0xd8dce4));
      c.round_rect(cx - 20, ky0, cx, ky0 + 26, 10, hex(0xff5030));
      c.line(cx, ky0 + 2, cx, ky0 + 26, 2, hex(0x303030));
    } else if (b.keys[1]) {
      key_cap(c, x + 14, ky0, x + 74, ky1, b.keys[0], hot);
      key_cap(c, x + 82, ky0, x + 142, ky1, b.keys[1], hot);
    } else {
      float kw = std::string(b.keys[0]).size() > 2 ? 126 : 64;
      key_cap(c, x + cw / 2 - kw / 2, ky0, x + cw / 2 + kw / 2, ky1, b.keys[0], false);
    }
    float px = fit_text(b.what, Face::SansCondensedBold, 30, cw - 10);
    draw_text(c, b.what, Face::SansCondensedBold, px, x + cw / 2, y + 88, Align::Center,
              hot ? hex(0xffff80) : (dim ? hex(0xa0a0a0) : hex(0xffffff)), 2);
  }
}

Canvas controls(bool side_keys) {
  Canvas out(512, 512);
  for (int half = 0; half < 2; ++half) {
    Canvas c(480, 448);
    draw_half(c, half == 1, side_keys);
    out.draw(c.scaled(512, 256), 0, half * 256);
  }
  return out;
}

}  // namespace

void add_controls_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/role2.png", true, [] { return controls(true); }});
  out.push_back({"gfx/role.png", true, [] { return controls(false); }});
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("pictures");
}
