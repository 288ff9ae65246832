// The optional blocks after the joints (comments, vertex, joint and model extras) and the material keywords.
#include <cstring>

#include "ulo/model/model_internal.h"
#include "ulo/ulo_model_ms3d.h"

namespace ulo_model_detail {

void apply_material_keywords(Material& m, const char* text) {
  if (std::strstr(text, "#ns")) m.flags |= ULO_MAT_NOSHADOW;
  if (std::strstr(text, "#cull")) m.flags |= ULO_MAT_CULL;
  if (std::strstr(text, "#env")) m.flags |= ULO_MAT_ENV;
  if (std::strstr(text, "#mask")) m.flags |= ULO_MAT_MASK;
  if (std::strstr(text, "#nl")) m.flags |= ULO_MAT_NOLIGHT;
  if (std::strstr(text, "#fx_bump"))
    m.flags |= ULO_MAT_FX_BUMP;
  else if (std::strstr(text, "#fx_glass"))
    m.flags |= ULO_MAT_FX_GLASS;
  else if (std::strstr(text, "#fx_lava"))
    m.flags |= ULO_MAT_FX_LAVA;
  if (std::strstr(text, "#blend_one"))
    m.blend = 1;
  else if (std::strstr(text, "#blend_alpha"))
    m.blend = 2;
}

void apply_group_keywords(Mesh& m, const char* text) {
  if (std::strstr(text, "#cf")) m.flags |= 1;
}

}  // namespace ulo_model_detail

namespace {

using Cursor = ulo_model_detail::ByteReader;

// One list of comments: count, then {index, length, text}. Calls store(index, text, length) for each
// entry with text and an index in [0, limit). False when the list runs past the end of the file.
template <class Store>
bool read_comments(Cursor& c, int limit, Store store) {
  int32_t count;
  if (!c.get(count) || count < 0 || static_cast<size_t>(count) > c.left() / 8) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t index, length;
    if (!c.get(index) || !c.get(length)) return false;
    if (length < 0 || static_cast<size_t>(length) > c.left()) return false;
    const char* text = reinterpret_cast<const char*>(c.p + c.pos);
    c.pos += static_cast<size_t>(length);
    if (length == 0 || index < 0 || index >= limit) continue;
    store(index, text, static_cast<size_t>(length));
  }
  return true;
}

void replace_comment(char*& slot, const char* text, size_t len) {
  delete[] slot;
  slot = ulo_model_detail::dup_text(text, len);
}

}  // namespace

// The blocks are optional: each is read while bytes remain; a block that runs past the end of
// the file ends the reading, and what was read before it stays.
void ULO_model_ms3d::ReadOptionalBlocks(const uint8_t* bytes, size_t size, size_t pos) {
  Cursor c{bytes, size, pos};
  int32_t sub;

  // Comments.
  if (c.pos >= c.size || !c.get(sub)) return;
  if (sub == 1) {
    bool ok = read_comments(c, numMeshes, [this](int i, const char* t, size_t n) {
      replace_comment(mesh[i].comment, t, n);
      ulo_model_detail::apply_group_keywords(mesh[i], mesh[i].comment);
    });
    ok = ok && read_comments(c, numMaterials, [this](int i, const char* t, size_t n) {
           replace_comment(materials[i].comment, t, n);
           ulo_model_detail::apply_material_keywords(materials[i], materials[i].comment);
         });
    ok = ok && read_comments(c, numJoints,
                             [this](int i, const char* t, size_t n) { replace_comment(joints[i].comment, t, n); });
    if (!ok) return;
    int32_t has;
    if (!c.get(has)) return;
    if (has == 1) {
      int32_t length;
      if (!c.get(length) || length < 0 || static_cast<size_t>(length) > c.left()) return;
      if (length != 0) replace_comment(m_comment, reinterpret_cast<const char*>(c.p + c.pos), length);
      c.pos += static_cast<size_t>(length);
    }
  }

  // Vertex extra.
  if (c.pos >= c.size || !c.get(sub)) return;
  if (sub == 1 || sub == 2) {
    size_t each = sub == 2 ? 10 : 6;
    if (numVertex * each > c.left()) return;
    for (int i = 0; i < numVertex; ++i) {
      c.take(vertex[i].boneIds, 3);
      c.take(vertex[i].weights, 3);
      if (sub == 2) c.take(&vertex[i].extra, 4);
    }
  }

  // Joint extra.
  if (c.pos >= c.size || !c.get(sub)) return;
  if (sub == 1) {
    if (numJoints * 12u > c.left()) return;
    for (int i = 0; i < numJoints; ++i) c.take(joints[i].color, 12);
  }

  // Model extra.
  if (c.pos >= c.size || !c.get(sub)) return;
  if (sub == 1) {
    if (c.left() < 12) return;
    c.take(&m_jointSize, 4);
    c.take(&m_transparencyMode, 4);
    c.take(&m_alphaRef, 4);
  }
}
