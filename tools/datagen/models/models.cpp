// The game's models: every .ms3d file with its textures.
#include "tools/datagen/datagen.h"

namespace datagen {
int generate_models(const Context&) { return 0; }
int check_models(const Context&) { return 0; }
} // namespace datagen
