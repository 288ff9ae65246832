// The data generator's parts: each writes one family of the game's data files under the data root.
#ifndef DATAGEN_DATAGEN_H
#define DATAGEN_DATAGEN_H

#include <string>

// Shared helpers for every part: common/png_write.h (PNG and JPEG writers), common/canvas.h (drawing
// and text), common/files.h (folders, writes, up-to-date stamps), common/util.h (random numbers,
// parallel loop, noise).

namespace datagen {

// Where and how a generator part writes.
struct Context {
  std::string root;    // the data tree, e.g. build/data
  bool force = false;  // rewrite files even when they are up to date
};

// Pictures, fonts, sound effects and music (menu and level sets). Returns the number of errors.
int generate_pictures(const Context& ctx);
int generate_fonts(const Context& ctx);
int generate_sounds(const Context& ctx);
int generate_music(const Context& ctx);
// Models (.ms3d with their textures) and the five towns with their ground pictures.
int generate_models(const Context& ctx);
int generate_towns(const Context& ctx);

// Checks that every file of each family exists, decodes and follows its rules; returns the number of problems,
// each printed as one line on standard error.
int check_pictures(const Context& ctx);
int check_fonts(const Context& ctx);
int check_sounds(const Context& ctx);
int check_music(const Context& ctx);
int check_models(const Context& ctx);
int check_towns(const Context& ctx);

// What the font cell of byte b (32..127) shows, as UTF-8: the character itself, or the national capital that
// the game's texts store as that lower-case letter or mark ("n" shows the capital N with an acute, "'" the
// capital N with a caron); "" for the blank cell 127 and bytes outside the printable range.
std::string font_cell_text(int b);

// Checks one picture of gfx/ or maps/ as the game loads it (SDL_image's IMG_Load): it exists, decodes,
// has power-of-two sides, is JPEG exactly when its name ends in ".jpg" and, when `alpha`, carries a
// real alpha channel. Prints each problem as one line on standard error; returns their number.
// Not thread-safe (SDL_image keeps global state): call it from one thread at a time.
int check_game_picture(const Context& ctx, const std::string& rel, bool alpha);

}  // namespace datagen

#endif
