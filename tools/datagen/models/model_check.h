// Reads back a written .ms3d file and checks it against the rules the game's models follow.
#ifndef DATAGEN_MODELS_MODEL_CHECK_H
#define DATAGEN_MODELS_MODEL_CHECK_H

#include <string>
#include <vector>

#include "tools/datagen/models/model_table.h"

namespace datagen {
namespace mdl {

// What the check found in one model file.
struct ModelFacts {
  int triangles = 0, groups = 0, materials = 0;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};  // bounding box of the vertices
};

// Checks the file at path (its folder holds its textures) for entry e; appends one line per problem.
ModelFacts check_model_file(const std::string& path, const ModelEntry& e, std::vector<std::string>& problems);

// Reads the size and colour type of a PNG file; false when it is not a PNG.
bool png_info(const std::string& path, int* w, int* h, int* color_type);

}  // namespace mdl
}  // namespace datagen

#endif
