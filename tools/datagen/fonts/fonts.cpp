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

const std::string kFontsVersion = "fonts 2\n";

// The zero is drawn narrower than the capital O and crossed by a slash, so that "0" and "O" never read alike.
const float kZeroWidth = 0.78f;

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
    case ']':
      return "\xc4\xbd";  // Ľ
    case 127:
      return "";
    default:
      return std::string(1, static_cast<char>(b));
  }
}

// Coverage of a stroke of the given width from (x0, y0) to (x1, y1), anti-aliased over one pixel, added to m.
void stroke(Mask& m, float x0, float y0, float x1, float y1, float width) {
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      const float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
      const float d = std::hypot(px - t * dx, py - t * dy) - width / 2;
      const float k = std::clamp(0.5f - d, 0.0f, 1.0f);
      m.ref(x, y) = std::max(m.at(x, y), k);
    }
}

// The slash of the zero across its ink box (left, top) to (right, bottom), as thick as the glyph's stroke.
void slash_zero(Mask& m, int left, int right, int top, int bottom) {
  const float w = static_cast<float>(right - left), h = static_cast<float>(bottom - top);
  stroke(m, left + 0.3f * w, bottom - 0.22f * h, right - 0.3f * w, top + 0.22f * h, std::max(1.5f, 0.17f * w));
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
  if (text == "0") sx *= kZeroWidth;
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
  if (text == "0") slash_zero(m, left, left + w, base - static_cast<int>(std::lround(cell * f.caps)), base);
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

namespace {

// Whether pixel (x, y) of glyph g's cell holds ink.
bool inked(const SDL_Surface* s, int cell, int g, int x, int y) {
  const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + ((g / 16) * cell + y) * s->pitch;
  const uint32_t px = *reinterpret_cast<const uint32_t*>(row + 4 * ((g % 16) * cell + x));
  return ((px & s->format->Amask) >> s->format->Ashift) > 16;
}

// The ink box of glyph g: columns x0..x1 and rows y0..y1 (empty: x1 < x0).
struct InkBox {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0 + 1; }
  bool inked_centre(const SDL_Surface* s, int cell, int g) const {
    return inked(s, cell, g, (x0 + x1) / 2, (y0 + y1) / 2);
  }
};
InkBox ink_box(const SDL_Surface* s, int cell, int g) {
  InkBox b{cell, cell, -1, -1};
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x)
      if (inked(s, cell, g, x, y)) {
        b.x0 = std::min(b.x0, x);
        b.x1 = std::max(b.x1, x);
        b.y0 = std::min(b.y0, y);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

// Why the zero could be read as the capital O, or null: it must be narrower (at most 90 % of the O's ink width)
// and marked inside (ink at the centre of its box, where the O has its hole).
const char* zero_like_o(const SDL_Surface* s, int cell) {
  const int zero = '0' - 32, o = 'O' - 32;
  const InkBox z = ink_box(s, cell, zero), b = ink_box(s, cell, o);
  if (z.width() * 10 > b.width() * 9) return "is not narrower than the O";
  if (!z.inked_centre(s, cell, zero) || b.inked_centre(s, cell, o)) return "has no mark inside where the O is hollow";
  return nullptr;
}

}  // namespace

std::string font_cell_text(int byte) { return byte >= 32 && byte < 128 ? glyph_text(byte) : std::string(); }

// Beyond the picture rules: the grid is square, printable cells have ink, the blank has none, no ink reaches
// past the advance of its cell, and the zero does not look like the O.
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
        for (int x = 0; x < cell; ++x)
          if (inked(s, cell, g, x, y)) {
            ++ink;
            if (x >= limit) ++outside;
          }
      bool blank = g == 0 || g == 95;
      if (blank != (ink == 0) || outside) {
        std::fprintf(stderr, "%s: glyph %d (byte %d): %d ink pixels, %d past the advance\n", f.path, g, g + 32, ink,
                     outside);
        ++problems;
      }
    }
    if (const char* why = zero_like_o(s, cell)) {
      std::fprintf(stderr, "%s: the zero %s, so it reads as the letter O\n", f.path, why);
      ++problems;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  return problems;
}

DATAGEN_BUILD_TAG("fonts");

}  // namespace datagen
