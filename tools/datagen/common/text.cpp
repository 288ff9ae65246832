// Text in pictures: DejaVu glyphs rendered with FreeType into coverage masks.
#include "tools/datagen/common/canvas.h"
#include "tools/datagen/common/files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {

// Turns UTF-8 text into coverage masks and paints them on a canvas. render_text decodes the string
// and walks the code points twice, first to measure and then to draw, and returns the mask with
// its ink box. fit_text and draw_text both work from that ink box and not from the pen travel.
// Font faces are opened on first use and kept per thread. If a face cannot be opened, the result
// is an empty mask with a zero ink box, and fit_text then gives back px unchanged.
std::vector<uint32_t> utf8_decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    int n = 0;
    // The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9 gives 3,
    // then 3 * 64 + 41 = 233. A sequence cut off by the end of the string yields the bits gathered
    // so far.
    if (c >= 0xF0) {
      cp = c & 7;
      n = 3;
    } else if (c >= 0xE0) {
      cp = c & 15;
      n = 2;
    } else if (c >= 0xC0) {
      cp = c & 31;
      n = 1;
    }
    ++i;
    for (int k = 0; k < n && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 63);
    out.push_back(cp);
  }
  return out;
}

namespace {

const char* face_file(Face f) {
  switch (f) {
    case Face::Sans:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::SansBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Face::SerifBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case Face::MonoBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
  }
  return "";
}

// One FreeType library and face set per thread: FreeType objects must not be shared between threads.
struct Fonts {
  FT_Library lib = nullptr;
  // Indexed by the value of Face, so the size must grow with that enum.
  FT_Face faces[5] = {};
  Fonts() { FT_Init_FreeType(&lib); }
  ~Fonts() {
    // Faces go before the library, since FT_Done_FreeType destroys the faces it still owns.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (lib) FT_Done_FreeType(lib);
  }
  FT_Face get(Face f) {
    int i = static_cast<int>(f);
    if (!faces[i] && lib) {
      if (FT_New_Face(lib, face_file(f), 0, &faces[i]) != 0) {
        std::fprintf(stderr, "datagen: cannot open font %s\n", face_file(f));
        // A null slot means the next call tries the font again.
        faces[i] = nullptr;
      }
    }
    return faces[i];
  }
};

Fonts& fonts() {
  thread_local Fonts f;
  return f;
}

}  // namespace

TextMask render_text(const std::string& utf8, Face face, float px) {
  TextMask out;
  FT_Face ft = fonts().get(face);
  if (!ft) return out;
  // Sizes are in 1/64 point, and at 72 dpi a point is a pixel, so px 20 becomes 1280. Width 0
  // means the same as the height.
  FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(px * 64), 72, 72);
  std::vector<uint32_t> cps = utf8_decode(utf8);
  int asc = static_cast<int>(std::ceil(ft->size->metrics.ascender / 64.0)) + 2;
  // FreeType gives the descender as a negative number below the baseline, hence the sign change.
  int desc = static_cast<int>(std::ceil(-ft->size->metrics.descender / 64.0)) + 2;
  // Leaves room for glyphs that reach left of the pen start; px 20 gives 6 + 2 = 8 pixels.
  int margin = static_cast<int>(px * 0.3f) + 2;
  // First pass: the pen travel.
  double pen = margin;
  for (uint32_t cp : cps) {
    if (FT_Load_Char(ft, cp, FT_LOAD_DEFAULT) == 0) pen += ft->glyph->advance.x / 64.0;
  }
  int w = static_cast<int>(std::ceil(pen)) + margin + static_cast<int>(px * 0.3f);
  int h = asc + desc;
  out.mask = Mask(std::max(w, 1), std::max(h, 1));
  out.baseline = asc;
  pen = margin;
  // The bounds start inside out, so the first inked pixel sets all four, and ir <= il later means
  // no ink was found.
  int il = out.mask.w, ir = 0, it = out.mask.h, ib = 0;
  for (uint32_t cp : cps) {
    if (FT_Load_Char(ft, cp, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = ft->glyph;
    // Only the drawing position is rounded; pen keeps its fraction, so rounding errors do not add
    // up along the string. bitmap_top counts upwards from the baseline, so it is subtracted.
    int gx = static_cast<int>(std::lround(pen)) + g->bitmap_left, gy = asc - g->bitmap_top;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        int x = gx + static_cast<int>(c), y = gy + static_cast<int>(r);
        if (x < 0 || y < 0 || x >= out.mask.w || y >= out.mask.h) continue;
        float v = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f;
        if (v <= 0) continue;
        float& d = out.mask.ref(x, y);
        // The maximum keeps a glyph's faint edge from erasing a neighbour it overlaps.
        d = std::max(d, v);
        il = std::min(il, x);
        // Right and bottom bounds are exclusive, so their difference from left and top is the ink
        // size.
        ir = std::max(ir, x + 1);
        it = std::min(it, y);
        ib = std::max(ib, y + 1);
      }
    pen += g->advance.x / 64.0;
  }
  // Text without ink, such as spaces, gets an empty box at the pen start on the baseline.
  if (ir <= il) {
    il = ir = margin;
    it = ib = asc;
  }
  out.ink_left = il;
  out.ink_right = ir;
  out.ink_top = it;
  out.ink_bottom = ib;
  return out;
}

float fit_text(const std::string& utf8, Face face, float px, float max_w) {
  TextMask t = render_text(utf8, face, px);
  float iw = static_cast<float>(t.ink_right - t.ink_left);
  if (iw <= max_w || iw <= 0) return px;
  // Ink width grows roughly in step with size, and the 0.98 leaves some slack as the result is not
  // measured again. With px 40, ink 200 and max_w 100 it gives 19.6.
  return px * max_w / iw * 0.98f;
}

void draw_text(Canvas& c, const std::string& utf8, Face face, float px, float x, float y, Align align, const RGBA& col,
               int outline, const RGBA& outline_col, int shadow) {
  TextMask t = render_text(utf8, face, px);
  // Growing and blurring need empty pixels around the ink. Outline 2 and shadow 4 give 2 + 12 + 2
  // = 16 on each side, and the baseline and ink bounds move by the same amount.
  int pad = outline + shadow * 3 + 2;
  Mask padded(t.mask.w + 2 * pad, t.mask.h + 2 * pad);
  for (int j = 0; j < t.mask.h; ++j)
    for (int i = 0; i < t.mask.w; ++i) padded.ref(i + pad, j + pad) = t.mask.at(i, j);
  t.mask = padded;
  t.baseline += pad;
  t.ink_left += pad;
  t.ink_right += pad;
  t.ink_top += pad;
  t.ink_bottom += pad;
  float iw = static_cast<float>(t.ink_right - t.ink_left);
  // ox is where the left edge of the ink should land: x = 100 with 40 pixels of ink gives 80 when
  // centred and 60 when right-aligned.
  float ox = align == Align::Left ? x : (align == Align::Center ? x - iw * 0.5f : x - iw);
  float oy = y - (t.ink_top + t.ink_bottom) * 0.5f;
  // ink_left is taken off to get from the ink edge to the mask corner; oy already refers to the
  // mask's top.
  int mx = static_cast<int>(std::lround(ox - t.ink_left)), my = static_cast<int>(std::lround(oy));
  // Painted from back to front: shadow, outline, then the text over both.
  if (shadow > 0) {
    Mask s = blur(dilate(t.mask, std::max(1, shadow / 2)), shadow);
    c.draw_mask(s, mx + shadow / 2 + 1, my + shadow / 2 + 1, RGBA(0, 0, 0, 0.6f));
  }
  if (outline > 0) c.draw_mask(dilate(t.mask, outline), mx, my, outline_col);
  c.draw_mask(t.mask, mx, my, col);
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("common");
}
