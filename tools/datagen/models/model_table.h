// The table of every model file the game loads: path under models/, builder family and variant.
#ifndef DATAGEN_MODELS_MODEL_TABLE_H
#define DATAGEN_MODELS_MODEL_TABLE_H

#include <cstddef>

namespace datagen {
namespace mdl {

// Builder families; each has its own size rules in the check.
enum class Family { kCar, kBus, kBuilding, kSite, kTree, kProp, kPerson, kPickup, kPart, kWeapon };

// One model file.
struct ModelEntry {
  const char* path;  // relative to the data root's "models/" folder
  Family family;
  int variant;
};

// All model files (127), in the order of the game's model slots with the town variants after them.
const ModelEntry* model_table(size_t* count);

// The footprint size of a building variant (cells), 0 for the two gate pairs.
int building_size(int variant);

// The collision rectangles the game gives its vehicles, which their models fill: the half length of traffic
// kind k and the half width of every car; the bus's half sizes (all its models); the trailer's extent along
// its length from its origin at the hitch (front negative).
float car_half_length(int kind);
float car_half_width();
float bus_half_width();
float bus_half_length();
float trailer_front();
float trailer_back();
// The roof height of bus model m (0..5), the start bus 0 being the measure of the things beside it.
float bus_height(int model);

}  // namespace mdl
}  // namespace datagen

#endif
