// Helpers shared by the model sources (not part of the engine's interface).
#ifndef ULO_MODEL_MODEL_INTERNAL_H
#define ULO_MODEL_MODEL_INTERNAL_H

#include <cstddef>

#include "ulo/model_ms3d/entity.h"

namespace ulo_model_detail {

// A new NUL-terminated copy of len bytes of text (release with delete[]).
char* dup_text(const char* text, size_t len);
// The fatal path of a model file that cannot be opened: a message box naming the file and the
// mode, then the process ends with status 0.
[[noreturn]] void fatal_open(const char* path, const char* mode);
// Deletes the mesh's buffer objects and zeroes their names.
void delete_buffers(Mesh& m);
// ORs the material keywords found in text into the material.
void apply_material_keywords(Material& m, const char* text);
// ORs the group keywords found in text into the mesh.
void apply_group_keywords(Mesh& m, const char* text);

} // namespace ulo_model_detail

#endif
