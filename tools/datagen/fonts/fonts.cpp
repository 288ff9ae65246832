// The two bitmap fonts: 16 x 16 glyph cells, ink left-aligned inside the pen advance, national capitals in
// the cells of the lower-case letters and marks that the game's texts store them as.
#include "tools/datagen/common/canvas.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/datagen.h"

#include <SDL/SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace datagen {

namespace {

const std::string kFontsVersion = "fonts 1\n";

// One font image: file, cell size in pixels, the share of the cell the pen advances, the outline.
struct FontSpec {
  const char* path;
  int cell;
  float advance;  // the narrowest pen advance of the game's screen widths, as a fraction of the glyph size
                  // (main 16 of 38 pixels at 800 wide, small 11 of 20)
  int outline;    // dark rim in pixels (0 none)
  float caps;     // height of the capitals as a fraction of the cell
  Face face;
};

const FontSpec kFonts[2] = {
    {"gfx/fonts/font.png", 64, 0.42f, 2, 0.46f, Face::SansCondensedBold},
    {"gfx/fonts/fontsmall.png", 32, 0.55f, 0, 0.56f, Face::SansCondensedBold},
};

// What the cell of byte b (32..127) shows, as UTF-8.
std::string glyph_text(int b) {
  switch (b) {
    case 'a':
      return "\xc4\x84";  // Ą
    case 'b':
      return "\xc5\xbd";  // Ž
    case 'c':
      return "\xc4\x86";  // Ć
    case 'd':
      return "\xc5\xa0";  // Š
    case 'e':
      return "\xc4\x98";  // Ę
    case 'f':
      return "\xc3\x84";  // Ä
    case 'g':
      return "\xc5\xae";  // Ů
    case 'h':
      return "\xc4\x9a";  // Ě
    case 'i':
      return "\xc5\x98";  // Ř
    case 'j':
      return "\xc3\x9c";  // Ü
    case 'k':
      return "\xc5\x90";  // Ő
    case 'l':
      return "\xc5\x81";  // Ł
    case 'n':
      return "\xc5\x83";  // Ń
    case 'o':
      return "\xc3\x93";  // Ó
    case 'p':
      return "\xc4\x8c";  // Č
    case 'q':
      return "\xc3\x9a";  // Ú
    case 'r':
      return "\xc3\x81";  // Á
    case 's':
      return "\xc5\x9a";  // Ś
    case 't':
      return "\xc3\x9d";  // Ý
    case 'u':
      return "\xc3\x8d";  // Í
    case 'v':
      return "\xc4\x8e";  // Ď
    case 'w':
      return "\xc3\x89";  // É
    case 'x':
      return "\xc3\x96";  // Ö
    case 'y':
      return "\xc5\xb9";  // Ź
    case 'z':
      return "\xc5\xbb";  // Ż
    case '\'':
      return "\xc5\x87";  // Ň
    case '[':
      return "\xc5\xa4";  // Ť
    case 127:
      return "";
    default:
      return std::string(1, static_cast<char>(b));
  }
}

// Draws one glyph into its cell: baseline at 72 % of the cell from the top, capitals of the font's height,
// squeezed sideways where needed so that ink and rim stay inside the advance, and narrow glyphs centred
// within the advance so that the monospaced text looks evenly spaced.
void draw_glyph(Canvas& img, const FontSpec& f, int index, const std::string& text) {
  if (text.empty() || text == " ") return;
  const int cell = f.cell;
  const float em = cell * f.caps / 0.73f;  // DejaVu's capitals are 0.73 em high
  TextMask t = render_text(text, f.face, em);
  int iw = t.ink_right - t.ink_left;
  if (iw <= 0) return;
  float room = std::floor(cell * f.advance) - 1 - 2 * f.outline - (f.outline ? 0 : 0.5f);
  float sx = std::min(1.0f, room / iw);
  int w = std::max(1, static_cast<int>(std::ceil(iw * sx)));
  int left = 1 + f.outline + std::max(0, static_cast<int>((room - w) / 2));
  int x0 = (index % 16) * cell + 1 + f.outline, y0 = (index / 16) * cell;
  int base = static_cast<int>(std::lround(cell * 0.72f));
  Mask m(cell, cell);
  for (int y = 0; y < t.mask.h; ++y) {
    int dy = base + (y - t.baseline);
    if (dy < 0 || dy >= cell) continue;
    for (int x = 0; x < w; ++x) {
      // Area average of the source columns that fall into destination column x.
      float s0 = t.ink_left + x / sx, s1 = t.ink_left + (x + 1) / sx, acc = 0;
      for (float s = s0; s < s1 - 1e-4f;) {
        float nx = std::min(s1, std::floor(s) + 1);
        acc += t.mask.at(static_cast<int>(s), y) * (nx - s);
        s = nx;
      }
      m.ref(left + x, dy) = std::min(1.0f, acc / (s1 - s0));
    }
  }
  (void)x0;
  int cx = (index % 16) * cell, cy = y0;
  if (f.outline > 0) img.draw_mask(dilate(m, f.outline), cx, cy, RGBA(0, 0, 0, 1));
  img.draw_mask(m, cx, cy, RGBA(1, 1, 1, 1));
}

Canvas make_font(const FontSpec& f) {
  Canvas img(16 * f.cell, 16 * f.cell);
  for (int b = 32; b < 128; ++b) {
    std::string text = glyph_text(b);
    draw_glyph(img, f, b - 32, text);        // set 0
    draw_glyph(img, f, b - 32 + 128, text);  // set 1 shows the same glyphs
  }
  return img;
}

}  // namespace

int generate_fonts(const Context& ctx) {
  std::string version = kFontsVersion + build_tags("fonts");
  if (family_up_to_date(ctx, "fonts", version, {kFonts[0].path, kFonts[1].path})) return 0;
  std::atomic<int> errors{0};
  parallel_for(2, [&](int i) {
    if (!make_font(kFonts[i]).save_png(data_path(ctx, kFonts[i].path), true)) {
      std::fprintf(stderr, "datagen: cannot write %s\n", kFonts[i].path);
      ++errors;
    }
  });
  if (!errors) family_mark_done(ctx, "fonts", version);
  return errors;
}

// Beyond the picture rules: the grid is square, printable cells have ink, the blank has none, and no
// ink reaches past the advance of its cell.
int check_fonts(const Context& ctx) {
  int problems = 0;
  for (const FontSpec& f : kFonts) {
    int p = check_game_picture(ctx, f.path, true);
    problems += p;
    if (p) continue;
    SDL_Surface* s = IMG_Load(data_path(ctx, f.path).c_str());
    if (!s) {
      ++problems;
      continue;
    }
    if (s->w != s->h || s->w % 16 != 0) {
      std::fprintf(stderr, "%s: %d x %d is not a square grid of 16 x 16 cells\n", f.path, s->w, s->h);
      ++problems;
    }
    int cell = s->w / 16;
    int limit = static_cast<int>(std::ceil(cell * f.advance));
    SDL_LockSurface(s);
    for (int g = 0; g < 96; ++g) {
      int ink = 0, outside = 0;
      for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
          const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + ((g / 16) * cell + y) * s->pitch;
          uint32_t px = *reinterpret_cast<const uint32_t*>(row + 4 * ((g % 16) * cell + x));
          uint32_t a = (px & s->format->Amask) >> s->format->Ashift;
          if (a > 16) {
            ++ink;
            if (x >= limit) ++outside;
          }
        }
      bool blank = g == 0 || g == 95;
      if (blank != (ink == 0) || outside) {
        std::fprintf(stderr, "%s: glyph %d (byte %d): %d ink pixels, %d past the advance\n", f.path, g, g + 32, ink,
                     outside);
        ++problems;
      }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  return problems;
}

DATAGEN_BUILD_TAG("fonts");

}  // namespace datagen
