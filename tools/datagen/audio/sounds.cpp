// The sound effects (placeholder until they are synthesised).
#include "tools/datagen/datagen.h"
namespace datagen {
int generate_sounds(const Context&) { return 0; }
int check_sounds(const Context&) { return 0; }
int generate_music(const Context&) { return 0; }
int check_music(const Context&) { return 0; }
} // namespace datagen
