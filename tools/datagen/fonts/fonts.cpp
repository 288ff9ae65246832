// The two bitmap fonts (placeholder until the glyph sheets are drawn).
#include "tools/datagen/datagen.h"
namespace datagen {
int generate_fonts(const Context&) { return 0; }
int check_fonts(const Context&) { return 0; }
} // namespace datagen
