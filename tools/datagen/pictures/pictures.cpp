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

int check_pictures(const Context& ctx) {
  const std::vector<Picture>& list = all_pictures();
  // One at a time: SDL_image keeps global state (its error text, the decoders it has loaded).
  int problems = 0;
  for (const Picture& p : list) problems += check_game_picture(ctx, p.path, p.alpha);
  return problems;
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("pictures");
}
