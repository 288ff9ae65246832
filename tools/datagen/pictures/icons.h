// Shared drawings for the pictures: each draws one recognisable symbol into the box (x, y, size).
#ifndef DATAGEN_PICTURES_ICONS_H
#define DATAGEN_PICTURES_ICONS_H

#include "tools/datagen/common/canvas.h"

#include <cstdint>
#include <functional>
#include <string>

namespace datagen {

// A city bus seen from the side, facing right, in the box (x, y) .. (x + w, y + w * 0.45).
void icon_bus(Canvas& c, float x, float y, float w, const RGBA& body);
// A car from the side, facing right, in (x, y) .. (x + w, y + w * 0.45).
void icon_car(Canvas& c, float x, float y, float w, const RGBA& body);
// A round tree in the square (x, y, s).
void icon_tree(Canvas& c, float x, float y, float s);
// A block of flats in the square (x, y, s).
void icon_building(Canvas& c, float x, float y, float s, const RGBA& wall);
// A standing person in the square (x, y, s).
void icon_person(Canvas& c, float x, float y, float s, const RGBA& col);
// A speedometer dial with the needle at the top end, in the square (x, y, s).
void icon_speedo(Canvas& c, float x, float y, float s, const RGBA& col);
// A U-turn/reverse arrow (pointing left) in the square (x, y, s).
void icon_reverse(Canvas& c, float x, float y, float s, const RGBA& col);
// A clock face in the square (x, y, s).
void icon_clock(Canvas& c, float x, float y, float s, const RGBA& col);
// A spanner in the square (x, y, s).
void icon_wrench(Canvas& c, float x, float y, float s, const RGBA& col);
// A five-pointed star centred at (cx, cy) with outer radius r.
void icon_star(Canvas& c, float cx, float cy, float r, const RGBA& col);
// A target cross-hair in the square (x, y, s).
void icon_crosshair(Canvas& c, float x, float y, float s, const RGBA& col);
// A bus-stop sign (pole with a round plate) in the square (x, y, s).
void icon_busstop(Canvas& c, float x, float y, float s, const RGBA& plate);
// A flag on a pole in the square (x, y, s).
void icon_flag(Canvas& c, float x, float y, float s, const RGBA& col);
// A garage with a "P" in the square (x, y, s).
void icon_depot(Canvas& c, float x, float y, float s, const RGBA& col);
// A key (for locks) in the square (x, y, s).
void icon_key(Canvas& c, float x, float y, float s, const RGBA& col);
// A keyboard key cap with its label centred in (x0, y0) .. (x1, y1); `down` draws it pressed.
void key_cap(Canvas& c, float x0, float y0, float x1, float y1, const std::string& label, bool down = false,
             const RGBA& tint = RGBA(0.93f, 0.93f, 0.95f, 1));
// A round joypad button with its number at (cx, cy), radius r.
void pad_button(Canvas& c, float cx, float cy, float r, const std::string& label, bool down = false);

}  // namespace datagen

namespace datagen {

// A full-screen picture: drawn on a 1024 x 768 (4:3) canvas, stretched to 1024 x 1024 so that the game,
// which shows it over the whole screen, squeezes it back to its drawn shape.
Canvas screen_picture(const std::function<void(Canvas&)>& draw, const RGBA& background = RGBA(0, 0, 0, 1));
// A picture drawn at (dw, dh) and stretched to the power-of-two size (w, h) it is stored at.
Canvas stretched_picture(int w, int h, int dw, int dh, const std::function<void(Canvas&)>& draw);
// The game's title "MAROVEL" in its lettering, centred at (cx, cy), letters `px` high.
void draw_title(Canvas& c, float cx, float cy, float px);
// The maker's logo "TALGRENIX" with its emblem, centred at (cx, cy), lettering `px` high.
void draw_maker_logo(Canvas& c, float cx, float cy, float px);
// A skyline of town blocks along the bottom edge at `base` (lit windows), seeded.
void draw_skyline(Canvas& c, float base, float height, uint32_t seed, const RGBA& col);
// Soft vignette: darkens the picture towards its edges by up to `k`.
void vignette(Canvas& c, float k);

}  // namespace datagen

#endif
