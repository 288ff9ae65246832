// The picture check shared by every part: a picture of gfx/ or maps/ as the game loads it (IMG_Load).
#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"

#include <SDL/SDL_image.h>
#include <cstdint>
#include <cstdio>

namespace datagen {

// Loads one picture and counts the rules it breaks: power-of-two sides, content that agrees with
// the extension and, on request, at least one pixel that is not opaque. Each problem goes to
// stderr and checking carries on, so one run shows them all; only a picture that does not load
// ends early.
static bool is_jpeg(const std::string& p) { return p.size() > 4 && p.compare(p.size() - 4, 4, ".jpg") == 0; }
// A power of two has a single bit set, so n & (n - 1) is 0: 64 & 63 is 0, but 96 & 95 is 64.
static bool pow2(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Checks one game picture the way the game loads it (IMG_Load) against the rules; returns the problems.
int check_game_picture(const Context& ctx, const std::string& rel, bool alpha) {
  std::string path = data_path(ctx, rel);
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    std::fprintf(stderr, "%s: missing or not decodable (%s)\n", rel.c_str(), IMG_GetError());
    return 1;
  }
  int problems = 0;
  if (!pow2(s->w) || !pow2(s->h)) {
    std::fprintf(stderr, "%s: %d x %d is not a power of two on each side\n", rel.c_str(), s->w, s->h);
    ++problems;
  }
  std::string head;
  read_file(path, head);
  // JPEG data starts with FF D8. The test works both ways: JPEG bytes under another name fail, and
  // so do other bytes under ".jpg".
  bool jpeg_data =
      head.size() > 2 && static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xD8;
  if (jpeg_data != is_jpeg(rel)) {
    std::fprintf(stderr, "%s: the file's format does not match its name\n", rel.c_str());
    ++problems;
  }
  if (alpha) {
    bool has = s->format->BytesPerPixel == 4 && s->format->Amask != 0;
    bool varies = false;
    if (has) {
      SDL_LockSurface(s);
      for (int y = 0; y < s->h && !varies; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond w * 4 bytes.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
          uint32_t px = *reinterpret_cast<const uint32_t*>(row + 4 * x);
          // Comparing under the mask works wherever the alpha bits sit in the pixel. One hit
          // settles it, and varies then stops the row loop as well.
          if ((px & s->format->Amask) != s->format->Amask) {
            varies = true;
            break;
          }
        }
      }
      SDL_UnlockSurface(s);
    }
    if (!has || !varies) {
      std::fprintf(stderr, "%s: needs a real alpha channel (some pixels not opaque)\n", rel.c_str());
      ++problems;
    }
  }
  SDL_FreeSurface(s);
  return problems;
}

DATAGEN_BUILD_TAG("common");

}  // namespace datagen
