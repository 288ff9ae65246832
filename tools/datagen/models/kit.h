// What one model builder makes: the mesh and the textures it names, plus the shared atlas painters.
#ifndef DATAGEN_MODELS_KIT_H
#define DATAGEN_MODELS_KIT_H

#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/models/mesh.h"
#include "tools/datagen/models/paint.h"

namespace datagen {
namespace mdl {

// One model under construction: its mesh, its file stem and the pictures written beside it.
struct Kit {
  std::string stem;  // file name of the model without ".ms3d"; textures are named after it
  Mesh mesh;
  std::vector<std::pair<std::string, Canvas>> pictures;

  // Adds a picture named stem + suffix + ".png" and returns its file name.
  std::string picture(const std::string& suffix, const Canvas& c);
  // The usual materials over one atlas picture: solid, glass ("#blend_alpha"), glowing ("#nl").
  int solid(const std::string& tex);
  int glass(const std::string& tex, float transparency = 0.55f);
  int glow(const std::string& tex);
  // Foliage: "#mask" with the alpha map named alpha.
  int foliage(const std::string& tex, const std::string& alpha);
};

// Paints tile i of a 4 x 4 atlas with a flat colour and a little grain.
void paint_tile(Canvas& c, int i, Rgb col, float grain = 0.08f, uint32_t seed = 1);

// Builders by family; each fills the kit for the model named by variant (see the model table).
void build_vehicle(Kit& k, int variant);
void build_bus(Kit& k, int variant);
void build_building(Kit& k, int variant);
void build_site(Kit& k, int size);
void build_tree(Kit& k, int variant);
void build_prop(Kit& k, int variant);
void build_person(Kit& k, int variant);
void build_pickup(Kit& k, int variant);
void build_part(Kit& k, int variant);
void build_weapon(Kit& k, int variant);

}  // namespace mdl
}  // namespace datagen

#endif
