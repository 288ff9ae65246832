// Helpers shared by the model sources (not part of the engine's interface).
#ifndef ULO_MODEL_MODEL_INTERNAL_H
#define ULO_MODEL_MODEL_INTERNAL_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ulo/model_ms3d/entity.h"

class ULO_model_ms3d;

namespace ulo_model_detail {

// Bounded little-endian cursor over a file's bytes: every read fails, taking nothing, once the bytes run out.
struct ByteReader {
  const uint8_t* p;
  size_t size;
  size_t pos;
  // Bytes not yet read.
  size_t left() const { return size - pos; }
  // Copies the next n bytes to out; false (and nothing read) when fewer are left.
  bool take(void* out, size_t n) {
    if (n > left()) return false;
    std::memcpy(out, p + pos, n);
    pos += n;
    return true;
  }
  // Reads one value of T as stored.
  template <class T>
  bool get(T& v) {
    return take(&v, sizeof v);
  }
};

// A new NUL-terminated copy of len bytes of text (release with delete[]).
char* dup_text(const char* text, size_t len);
// The fatal path of a model file that cannot be opened: a message box naming the file and the
// mode (the only box: an engine window is closed only when one is open), then the process ends with status 1.
[[noreturn]] void fatal_open(const char* path, const char* mode);
// Deletes the mesh's buffer objects and zeroes their names.
void delete_buffers(Mesh& m);
// ORs the material keywords found in text into the material.
void apply_material_keywords(Material& m, const char* text);
// ORs the group keywords found in text into the mesh.
void apply_group_keywords(Mesh& m, const char* text);

// GL state a draw call starts from: the material colours in effect and the blend and light switches.
struct DrawStart {
  float colours[4][4];  // front ambient, diffuse, specular, emission
  bool blend, lighting;
};
// Notes the state at the start of a draw call.
DrawStart note_draw_start();

// What a mesh's material set up for its draw.
struct MaterialPass {
  const Material* material = nullptr;  // null: the mesh has no (valid) material
  bool draw = true;                    // false: transparency 0 hides the mesh
  bool blended = false;                // blending switched on for this mesh
  bool envLayer = false;               // "#env" layer on unit 1
  unsigned int alphaTex = 0;           // the material's alpha-map texture (0 none)
};
// Colours, textures, keyword effects and blending of the mesh's material; full adds the shader
// programs and the "#env" layer (plain Render), skinned drawing leaves them out.
MaterialPass begin_material(const ULO_model_ms3d& model, const Mesh& mesh, bool full, const DrawStart& start);
// Sets the noted colours back and undoes the material's effects, lighting and blending.
void end_material(const MaterialPass& pass, const DrawStart& start);

}  // namespace ulo_model_detail

#endif
