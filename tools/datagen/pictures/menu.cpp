// Menu set pictures: backgrounds with the title, the intro slides, the loading screen, the profile chooser.
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/pictures/icons.h"
#include "tools/datagen/pictures/pictures.h"

#include <cmath>

namespace datagen {

namespace {

// Night sky over a lit town: the common ground of the menu backgrounds.
void town_night(Canvas& c, uint32_t seed, const RGBA& top, const RGBA& bottom) {
  // Painted from far to near: sky, stars, moon, two rows of houses, road. The stars scatter
  // without regard to the houses, which cover those behind them.
  c.vgradient(0, 0, c.w(), c.h(), top, bottom);
  Rng rng(seed);
  for (int i = 0; i < 160; ++i) {
    float x = rng.range(0, c.w()), y = rng.range(0, c.h() * 0.55f);
    c.circle(x, y, rng.range(0.6f, 1.6f), RGBA(1, 1, 1, rng.range(0.3f, 0.9f)));
  }
  c.radial(c.w() * 0.86f, c.h() * 0.34f, 160, RGBA(1, 0.95f, 0.8f, 0.25f));
  c.circle(c.w() * 0.86f, c.h() * 0.34f, 34, hex(0xfff4d8));
  // The farther row is taller and lighter, the nearer one lower and darker. Separate seeds keep
  // the rows from repeating each other and the star pattern.
  draw_skyline(c, c.h() * 0.86f, c.h() * 0.28f, seed + 1, hex(0x141a30));
  draw_skyline(c, c.h() * 0.9f, c.h() * 0.2f, seed + 2, hex(0x0c1020));
  // The road starts at 691 on a 768-high canvas. Callers choose the y of their bus so that its
  // wheels come down at or below that line.
  c.rect(0, c.h() * 0.9f, c.w(), c.h(), hex(0x202228));
  for (float x = 10; x < c.w(); x += 90) c.rect(x, c.h() * 0.945f, x + 50, c.h() * 0.955f, hex(0xe0d060));
}

// The dimming comes after the bus and before the title, so it darkens the scene but leaves the
// lettering bright. It fades from 0.45 at the left edge to nothing at x = 520 and therefore shows
// no border. The bus bottom is 600 + 330 * 0.45 = 748.5, on the road.
Canvas menu_background() {
  return screen_picture([](Canvas& c) {
    town_night(c, 11, hex(0x0a1440), hex(0x3a2a60));
    icon_bus(c, 470, 600, 330, hex(0xf0b020));
    // The left column where the menu texts stand is dimmed.
    c.paint(0, 0, 520, 768, [](float x, float) { return RGBA(0, 0, 0.05f, 0.45f * (1 - x / 520)); });
    draw_title(c, 512, 110, 130);
    vignette(c, 0.35f);
  });
}

Canvas menu_background2() {
  return screen_picture([](Canvas& c) {
    town_night(c, 23, hex(0x301040), hex(0xd06030));
    icon_bus(c, 80, 610, 300, hex(0x30a0e0));
    draw_title(c, 512, 110, 130);
    vignette(c, 0.35f);
  });
}

Canvas intro_title() {
  return screen_picture([](Canvas& c) {
    town_night(c, 31, hex(0x050a28), hex(0x402060));
    // The warm glow shares its centre with the title and must come before it to lie behind the
    // letters.
    c.radial(512, 330, 460, RGBA(1, 0.6f, 0.2f, 0.25f));
    draw_title(c, 512, 330, 190);
    icon_bus(c, 362, 560, 300, hex(0xf0b020));
  });
}

// The road towards the horizon with the bus coming along it.
Canvas intro_play(bool side) {
  return screen_picture([side](Canvas& c) {
    c.vgradient(0, 0, 1024, 420, hex(0x4080d0), hex(0xc0e0ff));
    draw_skyline(c, 420, 150, side ? 77 : 41, hex(0x6070a0));
    // The meadow starts on the line where the skyline stands, so y = 420 serves as the horizon for
    // houses, ground and road alike.
    c.rect(0, 420, 1024, 768, hex(0x5a9a40));
    c.polygon({470, 420, 554, 420, 1000, 768, 24, 768}, hex(0x404048));
    // The dashes are evenly spaced in t, and squaring t gives the perspective: they get longer,
    // wider and farther apart towards the viewer. For i = 0 a dash covers about 420 to 421, for i
    // = 4 about 507 to 529, with a half width growing from 3 towards 17. The factor 348 is the
    // distance from the horizon to the bottom edge.
    for (int i = 0; i < 8; ++i) {
      float t0 = i / 8.0f, t1 = t0 + 0.06f;
      float y0 = 420 + 348 * t0 * t0, y1 = 420 + 348 * t1 * t1;
      float w0 = 3 + 14 * t0 * t0, w1 = 3 + 14 * t1 * t1;
      c.polygon({512 - w0, y0, 512 + w0, y0, 512 + w1, y1, 512 - w1, y1}, hex(0xf0f0f0));
    }
    if (side) {
      icon_bus(c, 212, 470, 600, hex(0x30a0e0));
    } else {
      // The bus seen from the front.
      c.round_rect(372, 440, 652, 740, 30, hex(0x181818));
      c.round_rect(380, 446, 644, 720, 26, hex(0xf0b020));
      c.round_rect(404, 476, 620, 600, 16, hex(0x9fd4f0));
      c.rect(420, 456, 604, 472, hex(0x202020));
      draw_text(c, "MAROVEL", Face::SansBold, 18, 512, 464, Align::Center, hex(0xffe070));
      for (float x : {420.0f, 604.0f}) c.circle(x, 650, 22, hex(0xfff8d0));
      c.rect(470, 640, 554, 662, hex(0x303030));
      // The wheels are painted after the body and reach 20 pixels below its dark outline, so they
      // stand on the road in front of it.
      c.round_rect(380, 720, 430, 760, 8, hex(0x101010));
      c.round_rect(594, 720, 644, 760, 8, hex(0x101010));
    }
    draw_title(c, 512, 120, 110);
  });
}

Canvas intro_maker(bool side) {
  return screen_picture([side](Canvas& c) {
    c.vgradient(0, 0, 1024, 768, hex(0x02040a), hex(0x0a1830));
    // With a bus below, the logo is smaller and higher. Its lower rule then ends at 330 + 0.9 * 90
    // = 411, well clear of the bus roof at 520.
    if (side) {
      icon_bus(c, 212, 520, 600, hex(0xd04040));
      draw_maker_logo(c, 512, 330, 90);
    } else {
      draw_maker_logo(c, 512, 420, 110);
    }
  });
}

Canvas intro_logo() {
  return screen_picture([](Canvas& c) {
    c.vgradient(0, 0, 1024, 768, hex(0x000000), hex(0x101828));
    draw_maker_logo(c, 512, 330, 70);
    draw_text(c, "PRESENTS", Face::SansBold, 54, 512, 520, Align::Center, hex(0xc8d8e8), 0, RGBA(), 4);
  });
}

// The plain background of the profile chooser, the town-complete screen and the intro's end.
Canvas simple_background() {
  return screen_picture([](Canvas& c) {
    c.vgradient(0, 0, 1024, 768, hex(0x18305a), hex(0x0a1224));
    Rng rng(5);
    for (int i = 0; i < 40; ++i) {
      float y = rng.range(0, 768), w = rng.range(40, 300);
      c.rect(rng.range(-100, 1024), y, 1024 + 100, y + 2, RGBA(0.5f, 0.7f, 1, rng.range(0.03f, 0.1f)));
      (void)w;
    }
    draw_skyline(c, 768, 140, 9, RGBA(0.05f, 0.08f, 0.16f, 0.8f));
    draw_title(c, 512, 90, 100);
    c.round_rect(24, 190, 660, 748, 24, RGBA(0, 0, 0, 0.3f));
    c.round_rect_line(24, 190, 660, 748, 24, 3, RGBA(0.5f, 0.7f, 1, 0.5f));
    // A short piece of road beside the dark panel, which ends at x = 660. The bus wheels reach 330
    // + 135 = 465, inside the strip from 455 to 480; move the two together.
    c.rect(680, 455, 1024, 480, hex(0x2a2c34));
    for (float x = 690; x < 1024; x += 60) c.rect(x, 466, x + 30, 470, hex(0xe0d060));
    icon_bus(c, 700, 330, 300, hex(0xf0b020));
    vignette(c, 0.3f);
  });
}

// The pause screen: icons of the six rampage kinds above their counts, a panel for the statistics lines.
Canvas stats_background() {
  return screen_picture([](Canvas& c) {
    c.vgradient(0, 0, 1024, 768, hex(0x20103a), hex(0x080818));
    draw_skyline(c, 768, 120, 13, RGBA(0.1f, 0.06f, 0.16f, 0.9f));
    draw_text(c, "II", Face::SansBold, 90, 150, 90, Align::Center, hex(0xffd040), 3, hex(0x000000), 5);
    draw_title(c, 220, 190, 60);
    c.round_rect(440, 8, 1018, 150, 18, RGBA(0, 0, 0, 0.45f));
    c.round_rect_line(440, 8, 1018, 150, 18, 3, hex(0xffd040, 0.7f));
    for (int k = 0; k < 6; ++k) {
      // Gives the column centres in fractions of the screen width: k = 0 lies at 0.464, or 475
      // pixels, and the step is 102.4. With s = 58 the outer boxes span 446 to 1016, just inside
      // the panel from 440 to 1018. A change here also shifts the icons against the counts below
      // them.
      float cx = (0.1f * (k + 0.7f) + 0.38f + 0.014f) * 1024, s = 58;
      float x = cx - s / 2, y = 22;
      // The kinds are numbered as in rampage_icon of the speech panels; keep both switches in the
      // same order.
      switch (k) {
        case 0:
          icon_tree(c, x, y, s);
          break;
        case 1:
          // The car is less than half as high as it is wide, so it is drawn 12 wider, shifted left
          // by 6 to stay centred, and lowered towards the middle of the square.
          icon_car(c, x - 6, y + 16, s + 12, hex(0xd03030));
          break;
        case 2:
          icon_building(c, x, y, s, hex(0xb0a090));
          break;
        case 3:
          icon_person(c, x, y, s, hex(0x80e080));
          break;
        case 4:
          icon_speedo(c, x, y, s, hex(0xd02020));
          break;
        default:
          icon_reverse(c, x, y, s, hex(0x60c0ff));
          break;
      }
    }
    c.round_rect(150, 330, 874, 640, 24, RGBA(0, 0, 0, 0.45f));
    c.round_rect_line(150, 330, 874, 640, 24, 3, hex(0xffd040, 0.7f));
    vignette(c, 0.3f);
  });
}

// Name entry: the on-screen keyboard's 30 keys where the chooser prints its cursor, and the name field.
Canvas profile_background() {
  return screen_picture([](Canvas& c) {
    c.vgradient(0, 0, 1024, 768, hex(0x18305a), hex(0x0a1224));
    draw_title(c, 260, 90, 80);
    // The name field: ten places from 0.55 w, glyph bottoms at 0.85 h.
    c.round_rect(0.53f * 1024, 0.08f * 768, 0.97f * 1024, 0.17f * 768, 14, RGBA(0, 0, 0, 0.5f));
    c.round_rect_line(0.53f * 1024, 0.08f * 768, 0.97f * 1024, 0.17f * 768, 14, 3, hex(0xffd040));
    // The place in this table decides where a key is drawn, so the order has to agree with the
    // places the cursor can reach. The two word keys sit in the last column, which has wider caps.
    static const char* keys[3][10] = {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
                                      {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "BACK"},
                                      {"T", "U", "V", "W", "X", "Y", "Z", "_", ".", "END"}};
    const float W = 1024, H = 768;
    for (int ky = 0; ky < 3; ++ky)
      for (int kx = 0; kx < 10; ++kx) {
        // The cursor " # " prints its "#" one advance right of x, in the lower part of the glyph square.
        float x = 0.069f * W * kx + 0.1f * W + (ky == 1 ? 0.025f * W : 0) + 0.021f * W + 0.011f * W;
        // Rows are counted from the bottom of the screen in the cursor's terms and turned into
        // distances from the top here. Row 0 comes out at 0.517 H, about 397, and each later row
        // lies 69 pixels lower.
        float y = H - (0.45f * H - 0.09f * H * ky) - 0.033f * H;
        // The half sizes leave gaps: caps are about 57 pixels wide at a spacing of 71, and 55 high
        // at a spacing of 69.
        float hw = kx == 9 ? 0.032f * W : 0.028f * W, hh = 0.036f * H;
        key_cap(c, x - hw, y - hh, x + hw, y + hh, keys[ky][kx], false);
      }
    c.round_rect_line(0.06f * W, H - 0.54f * H, 0.86f * W, H - 0.19f * H + 30, 20, 3, RGBA(0.5f, 0.7f, 1, 0.6f));
  });
}

// Four buttons side by side: erase, play, erase active, play active.
Canvas chooser_buttons() {
  // Each button has a cell of 128 by 128 and keeps its shapes inside it, so one quarter of the
  // picture shows no part of its neighbour.
  Canvas c(512, 128);
  for (int q = 0; q < 4; ++q) {
    float x = q * 128.0f;
    // The index holds two choices: the upper half is active, and odd numbers mean play. So q = 1
    // is an inactive play button and q = 2 an active erase button.
    bool active = q >= 2, play = q % 2 == 1;
    RGBA face = play ? (active ? hex(0x40e040) : hex(0x2a702a)) : (active ? hex(0xff5040) : hex(0x803028));
    c.round_rect(x + 6, 6, x + 122, 122, 22, hex(0x101010));
    c.round_rect(x + 10, 10, x + 118, 118, 18, face);
    c.round_rect(x + 16, 14, x + 112, 56, 14, RGBA(1, 1, 1, 0.18f));
    if (active) c.round_rect_line(x + 4, 4, x + 124, 124, 24, 5, hex(0xffff60));
    RGBA ink = active ? RGBA(1, 1, 1, 1) : RGBA(0.75f, 0.75f, 0.75f, 1);
    if (play) {
      c.polygon({x + 46, 34, x + 94, 64, x + 46, 94}, ink);
    } else {
      c.line(x + 40, 40, x + 88, 88, 14, ink);
      c.line(x + 88, 40, x + 40, 88, 14, ink);
    }
  }
  return c;
}

// The loading bar, uncovered from the left as the level loads.
Canvas loading_bar() {
  Canvas c(1024, 128);
  c.round_rect(0, 20, 1024, 108, 40, hex(0x101010));
  c.fill_sdf(
      4, 24, 1020, 104,
      [](float px, float py) {
        // Distance to a level line from x = 40 to x = 984 at y = 64, less 38. That makes a bar 76
        // rows high with round ends; only the part of px beyond the line counts, hence the clamp
        // at zero.
        float qx = std::fabs(px - 512) - 472, qy = std::fabs(py - 64) - 0;
        return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + qy * qy) - 38;
      },
      [](float px, float py) {
        // Adding px and py makes the stripes slanted: 24 pixels of full brightness, then 24 at
        // 0.85.
        float stripe = std::fmod(px + py, 48.0f) < 24 ? 1.0f : 0.85f;
        RGBA a = mix(hex(0xffe060), hex(0xff7010), px / 1024);
        // The shine peaks at row 50, above the middle, and weakens to both sides. It lifts only
        // red and green, which keeps it warm, and the sums are capped at 1.
        float shine = 1 - std::fabs(py - 50) / 60;
        return RGBA(std::min(1.0f, a.r * stripe + shine * 0.2f), std::min(1.0f, a.g * stripe + shine * 0.2f),
                    a.b * stripe, 1);
      });
  return c;
}

Canvas loading_screen() {
  return screen_picture([](Canvas& c) {
    town_night(c, 47, hex(0x061030), hex(0x203060));
    draw_title(c, 512, 150, 140);
    // The trough of the bar (from 0.3 to 0.4 of the height, counted from the bottom).
    c.rect(0, 768 * 0.6f - 6, 1024, 768 * 0.7f + 6, RGBA(0, 0, 0, 0.6f));
    // The yellow lines overlap the edges of the trough by one pixel, so no background shows
    // between them. Trough and lines share the factors 0.6 and 0.7, which must move together with
    // the place where the bar is shown.
    c.rect(0, 768 * 0.6f - 8, 1024, 768 * 0.6f - 5, hex(0xffd040));
    c.rect(0, 768 * 0.7f + 5, 1024, 768 * 0.7f + 8, hex(0xffd040));
    draw_text(c, "LOADING...", Face::SansBold, 40, 512, 768 * 0.53f, Align::Center, hex(0xffffff), 2);
  });
}

Canvas mouse_cursor() {
  Canvas c(32, 32);
  // The black arrow is the outline and the white one inside it the face. The tip lies at (2, 2),
  // near the corner of the picture.
  c.polygon({2, 2, 2, 26, 8, 20, 13, 30, 17, 28, 12, 19, 20, 19}, hex(0x000000));
  c.polygon({4, 6, 4, 21, 8.5f, 17, 13.5f, 26.5f, 14.5f, 26, 10, 17, 16, 17}, hex(0xffffff));
  return c;
}

Canvas small_aim() {
  Canvas c(64, 64);
  // Both crosses are centred on (32, 32): 2 + 60 / 2 and 4 + 56 / 2. The larger dark one goes
  // first and shows as a rim around the red.
  icon_crosshair(c, 2, 2, 60, hex(0x000000, 0.7f));
  icon_crosshair(c, 4, 4, 56, hex(0xff3030));
  return c;
}

Canvas town_thumbnail() {
  Canvas c(256, 256, hex(0x3c7a30));
  Rng rng(3);
  // Roads repeat every 32 pixels and are 8 wide. A house starts 2 pixels after a road and ends 2
  // before the next: in the first cell 22 to 42, between roads at 12 to 20 and 44 to 52.
  for (int i = 0; i < 8; ++i) {
    c.rect(i * 32 + 12, 0, i * 32 + 20, 256, hex(0x505058));
    c.rect(0, i * 32 + 12, 256, i * 32 + 20, hex(0x505058));
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (rng.below(3))
        c.rect(x * 32 + 22, y * 32 + 22, x * 32 + 42, y * 32 + 42, mix(hex(0xb0a090), hex(0x806060), rng.uniform()));
  c.round_rect_line(2, 2, 254, 254, 10, 4, hex(0xffffff));
  draw_text(c, "1", Face::SansBold, 80, 128, 128, Align::Center, hex(0xffffff), 4);
  return c;
}

}  // namespace

// Only adds entries to the list; a picture is drawn when its stored function is called. The flag
// is true for the pictures that start from a canvas without a background colour (cursor, loading
// bar, buttons, aim) and false for those with a filled ground.
void add_menu_pictures(std::vector<Picture>& out) {
  out.push_back({"gfx/mapsmini/menubackground.png", false, menu_background});
  out.push_back({"gfx/mapsmini/title.png", false, intro_title});
  out.push_back({"gfx/mapsmini/play.png", false, [] { return intro_play(false); }});
  out.push_back({"gfx/mapsmini/talgrenix.png", false, [] { return intro_maker(false); }});
  out.push_back({"gfx/mapsmini/stats.png", false, stats_background});
  out.push_back({"gfx/cursor.png", true, mouse_cursor});
  out.push_back({"gfx/mapsmini/menubackground2.png", false, menu_background2});
  out.push_back({"gfx/mapsmini/logo.png", false, intro_logo});
  out.push_back({"gfx/loading.png", true, loading_bar});
  out.push_back({"gfx/mapsmini/buttons.png", true, chooser_buttons});
  out.push_back({"gfx/loadingb.png", false, loading_screen});
  out.push_back({"gfx/mapsmini/aim.png", true, small_aim});
  out.push_back({"gfx/mapsmini/profil.png", false, profile_background});
  out.push_back({"gfx/mapsmini/simple.png", false, simple_background});
  out.push_back({"gfx/mapsmini/map1.png", false, town_thumbnail});
  // The lambdas fix the argument, since the list takes functions without parameters. The two side
  // views come from different painters: this one from the road scene, the next from the maker's
  // logo.
  out.push_back({"gfx/mapsmini/side2.png", false, [] { return intro_play(true); }});
  out.push_back({"gfx/mapsmini/side.png", false, [] { return intro_maker(true); }});
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("pictures");
}
