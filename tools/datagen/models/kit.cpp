// Shared parts of the model builders: materials over one atlas picture and tile painting.
#include "tools/datagen/models/kit.h"
#include "tools/datagen/common/files.h"

namespace datagen {

// Stores a model's pictures in its Kit and adds the materials that refer to them by file name.
DATAGEN_BUILD_TAG("models");
namespace mdl {

std::string Kit::picture(const std::string& suffix, const Canvas& c) {
  std::string name = stem + suffix + ".png";
  pictures.emplace_back(name, c);
  return name;
}

int Kit::solid(const std::string& tex) { return mesh.material("solid", tex); }

int Kit::glass(const std::string& tex, float transparency) {
  int m = mesh.material("glass", tex, "#blend_alpha", "", transparency);
  // tint() changes the material added last, so it must directly follow the call above.
  mesh.tint(0.75f, 0.85f, 1.0f);
  return m;
}

int Kit::glow(const std::string& tex) { return mesh.material("glow", tex, "#nl"); }

int Kit::foliage(const std::string& tex, const std::string& alpha) {
  return mesh.material("leaves", tex, "#mask", alpha);
}

void paint_tile(Canvas& c, int i, Rgb col, float grain, uint32_t seed) {
  int x0, y0, x1, y1;
  c.tile_px(i, 4, x0, y0, x1, y1);
  c.rect(x0, y0, x1, y1, col);
  // The tile number is mixed into the seed, so tiles painted with one seed still get different
  // grain.
  if (grain > 0) c.noise(x0, y0, x1, y1, grain, seed * 31u + static_cast<uint32_t>(i));
}

}  // namespace mdl
}  // namespace datagen
