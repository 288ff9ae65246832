// Makes and checks every picture of the game: power-of-two sides, PNG with alpha or JPEG, decodable by SDL_image.
#include "tools/datagen/pictures/pictures.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/datagen.h"

#include <SDL/SDL_image.h>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace datagen {

// Raise when any picture changes so that existing trees are remade.
static const std::string kPicturesVersion = "pictures 1\n";

const std::vector<Picture>& all_pictures() {
  static const std::vector<Picture> list = [] {
    std::vector<Picture> v;
    add_menu_pictures(v);
    add_controls_pictures(v);
    add_hud_pictures(v);
    add_effect_pictures(v);
    add_world_pictures(v);
    add_panel_pictures(v);
    return v;
  }();
  return list;
}

static bool is_jpeg(const std::string& p) { return p.size() > 4 && p.compare(p.size() - 4, 4, ".jpg") == 0; }
static bool pow2(int n) { return n > 0 && (n & (n - 1)) == 0; }

int generate_pictures(const Context& ctx) {
  const std::vector<Picture>& list = all_pictures();
  std::vector<std::string> files;
  for (const Picture& p : list) files.push_back(p.path);
  if (family_up_to_date(ctx, "pictures", kPicturesVersion + build_tags("pictures"), files)) return 0;
  std::atomic<int> errors{0};
  parallel_for(static_cast<int>(list.size()), [&](int i) {
    const Picture& p = list[i];
    Canvas c = p.make();
    std::string path = data_path(ctx, p.path);
    bool ok = is_jpeg(p.path) ? c.save_jpeg(path, 90) : c.save_png(path, p.alpha);
    if (!ok) {
      std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
      ++errors;
    }
  });
  if (errors == 0) family_mark_done(ctx, "pictures", kPicturesVersion + build_tags("pictures"));
  return errors;
}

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
  bool jpeg_data = head.size() > 2 && static_cast<unsigned char>(head[0]) == 0xFF && static_cast<unsigned char>(head[1]) == 0xD8;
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
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
          uint32_t px = *reinterpret_cast<const uint32_t*>(row + 4 * x);
          if ((px & s->format->Amask) != s->format->Amask) { varies = true; break; }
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

int check_pictures(const Context& ctx) {
  const std::vector<Picture>& list = all_pictures();
  // One at a time: SDL_image keeps global state (its error text, the decoders it has loaded).
  int problems = 0;
  for (const Picture& p : list) problems += check_game_picture(ctx, p.path, p.alpha);
  return problems;
}

} // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("pictures");
}
