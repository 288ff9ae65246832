// The data generator's parts: each writes one family of the game's data files under the data root.
#ifndef DATAGEN_DATAGEN_H
#define DATAGEN_DATAGEN_H

#include <string>

namespace datagen {

// Where and how a generator part writes.
struct Context {
  std::string root;  // the data tree, e.g. build/data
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

} // namespace datagen

#endif
