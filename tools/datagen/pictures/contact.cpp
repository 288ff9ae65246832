// The contact sheet: thumbnails of all pictures on a checkerboard (so alpha shows), each with its name.
#include "tools/datagen/pictures/contact.h"
#include "tools/datagen/common/canvas.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/pictures/pictures.h"

#include <SDL/SDL_image.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdio>

namespace datagen {

// Collects the picture paths, decides from file times whether the existing sheet is still fresh,
// and otherwise draws and saves a new one. Each path goes through load_canvas, which yields
// straight RGBA pixels whatever the file's own format, and the result is scaled into a grid cell.
// The two font pictures are also loaded separately, to print sample lines in a strip below the
// grid. A picture that cannot be read marks its cell and does not stop the run.
static long mtime(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 ? static_cast<long>(st.st_mtime) : -1;
}

// Loads a picture with SDL_image into a canvas (as the game sees it); false if it cannot be read.
static bool load_canvas(const std::string& path, Canvas& out) {
  // out is assigned only once both surfaces exist, so a failed load leaves the caller's canvas as
  // it was.
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  if (!rgba) {
    SDL_FreeSurface(s);
    return false;
  }
  // With SDL_SRCALPHA set, the blit would blend onto the zeroed surface and leave its alpha at 0;
  // switching it off copies all four channels unchanged.
  if (s->flags & SDL_SRCALPHA) SDL_SetAlpha(s, 0, 255);
  SDL_BlitSurface(s, nullptr, rgba, nullptr);
  out = Canvas(s->w, s->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Rows are stepped by pitch, since SDL may pad them beyond 4 * w bytes.
      const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + 4 * x;
      out.set(x, y, RGBA(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
    }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return true;
}

// Prints text with a font picture as the game does: glyph squares of `size` pixels, a fixed advance.
static void print_with_font(Canvas& sheet, const Canvas& font, const std::string& text, int x, int y, int size,
                            int advance, const RGBA& col) {
  // The font picture is a grid of 16 columns starting at code 32: 'A' (65) gives g = 33, so column
  // 1, row 2. Codes outside 32..127 are skipped without advancing x.
  int cell = font.w() / 16;
  for (unsigned char ch : text) {
    if (ch < 32 || ch > 127) continue;
    int g = ch - 32;
    Canvas glyph(cell, cell);
    for (int j = 0; j < cell; ++j)
      for (int i = 0; i < cell; ++i) {
        RGBA p = font.get((g % 16) * cell + i, (g / 16) * cell + j);
        glyph.set(i, j, RGBA(p.r * col.r, p.g * col.g, p.b * col.b, p.a * col.a));
      }
    sheet.draw(glyph.scaled(size, size), x, y);
    x += advance;
  }
}

bool write_contact_sheet(const Context& ctx, const std::string& file) {
  std::vector<std::string> names;
  for (const Picture& p : all_pictures()) names.push_back(p.path);
  names.push_back("gfx/fonts/font.png");
  names.push_back("gfx/fonts/fontsmall.png");
  for (int m = 1; m <= 5; ++m) names.push_back("maps/map" + std::to_string(m) + "/grid.png");
  long newest = 0;
  // A missing stamp gives -1 and cannot raise newest; with no stamps at all, any existing sheet
  // dated after 0 counts as fresh unless force is set.
  for (const char* fam : {"pictures", "fonts", "towns"}) newest = std::max(newest, mtime(ctx.root + "/.stamps/" + fam));
  if (!ctx.force && mtime(file) >= newest && mtime(file) > 0) return true;

  const int cell = 192, label = 28, cols = 12, sample_h = 660;
  // Rounds up, so 25 names take 3 rows of 12.
  int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
  Canvas sheet(cols * cell, rows * (cell + label) + sample_h, hex(0x202020));
  // Text samples printed with both fonts as the game prints them at 1280 and 800 pixels width.
  Canvas big(1, 1), small(1, 1);
  // If either font fails to load, all samples are left out, but their strip keeps its space.
  if (load_canvas(data_path(ctx, "gfx/fonts/font.png"), big) &&
      load_canvas(data_path(ctx, "gfx/fonts/fontsmall.png"), small)) {
    static const char* lines[] = {
        "MISSION! DESTROY 20 TREES WITHIN 60 SECONDS.", "UTRZYMUJ MAKSYMALNa PReDKOsc - NOVOU ZBRA'!",
        "KjLDETwS! 12 ZERSTxRTE GEBfUDE, VYBRA[ PROFIL", "0123456789 ?!.,:;()+-/%#_ abcdeghijlnopqrstuvwxyz'["};
    int y0 = rows * (cell + label) + 10;
    for (int i = 0; i < 4; ++i) print_with_font(sheet, big, lines[i], 10, y0 + i * 64, 61, 26, RGBA(1, 1, 1, 1));
    for (int i = 0; i < 4; ++i)
      print_with_font(sheet, big, lines[i], 10, y0 + 260 + i * 40, 38, 16, RGBA(1, 0.3f, 0.3f, 1));
    for (int i = 0; i < 4; ++i) print_with_font(sheet, small, lines[i], 1400, y0 + i * 34, 32, 19, RGBA(1, 1, 0.4f, 1));
    for (int i = 0; i < 4; ++i)
      print_with_font(sheet, small, lines[i], 1400, y0 + 160 + i * 22, 20, 11, RGBA(0.6f, 1, 0.6f, 1));
  }
  for (size_t i = 0; i < names.size(); ++i) {
    int cx = static_cast<int>(i % cols) * cell, cy = static_cast<int>(i / cols) * (cell + label);
    Canvas pic(1, 1);
    bool ok = load_canvas(data_path(ctx, names[i]), pic);
    for (int y = 0; y < cell - 8; ++y)
      for (int x = 0; x < cell - 8; ++x)
        sheet.set(cx + 4 + x, cy + 4 + y, ((x / 12 + y / 12) & 1) ? hex(0x909090) : hex(0x606060));
    if (ok) {
      // The tighter side sets the scale, and small pictures are enlarged too: 368x92 gives k =
      // 0.5, a 184x46 thumbnail centred 69 pixels down. The minimum of 1 keeps very thin pictures
      // from scaling to nothing.
      float k = std::min(static_cast<float>(cell - 8) / pic.w(), static_cast<float>(cell - 8) / pic.h());
      int tw = std::max(1, static_cast<int>(pic.w() * k)), th = std::max(1, static_cast<int>(pic.h() * k));
      sheet.draw(pic.scaled(tw, th), cx + 4 + (cell - 8 - tw) / 2, cy + 4 + (cell - 8 - th) / 2);
      // The size shown is the source picture's, not the thumbnail's.
      std::string dims = std::to_string(pic.w()) + "x" + std::to_string(pic.h());
      draw_text(sheet, dims, Face::Sans, 11, cx + cell - 6, cy + cell - 10, Align::Right, hex(0xFFFF80), 1);
    } else {
      draw_text(sheet, "MISSING", Face::SansBold, 24, cx + cell / 2, cy + cell / 2, Align::Center, hex(0xFF3030));
    }
    std::string n = names[i];
    float px = fit_text(n, Face::Sans, 13, cell - 6);
    draw_text(sheet, n, Face::Sans, px, cx + cell / 2, cy + cell + label / 2 - 4, Align::Center, hex(0xFFFFFF));
  }
  if (!sheet.save_png(file, false)) {
    std::fprintf(stderr, "datagen: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace datagen
