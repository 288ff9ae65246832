// The five towns: level files and ground pictures.
#include "tools/datagen/datagen.h"

namespace datagen {
int generate_towns(const Context&) { return 0; }
int check_towns(const Context&) { return 0; }
} // namespace datagen
