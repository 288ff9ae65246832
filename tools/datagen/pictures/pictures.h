// The game's pictures under gfx/: one table entry per file, grouped by family (one source per family).
#ifndef DATAGEN_PICTURES_PICTURES_H
#define DATAGEN_PICTURES_PICTURES_H

#include <functional>
#include <string>
#include <vector>

#include "tools/datagen/common/canvas.h"

namespace datagen {

// One picture file: its path under the data root, whether the game blends or alpha-tests it (PNG with
// a real alpha channel) and how to draw it. A ".jpg" path is written as JPEG, every other as PNG.
struct Picture {
  std::string path;
  bool alpha;
  std::function<Canvas()> make;
};

// The families; each appends its pictures.
void add_menu_pictures(std::vector<Picture>& out);      // menu set, intro, loading screen, controls
void add_hud_pictures(std::vector<Picture>& out);       // HUD panels, bars, icons, weapons, map pictures
void add_effect_pictures(std::vector<Picture>& out);    // glows, puffs, explosions, flats, score pop-ups
void add_world_pictures(std::vector<Picture>& out);     // sky box, cloud shadows, leaves, water, marks
void add_panel_pictures(std::vector<Picture>& out);     // speech panels, key hints, frames, medals, cups
void add_controls_pictures(std::vector<Picture>& out);  // the keys and joypad buttons of the default bindings

// Every picture of the game in a fixed order.
const std::vector<Picture>& all_pictures();

}  // namespace datagen

#endif
