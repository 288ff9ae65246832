// Serialises an in-memory model into the bytes of a MilkShape 3D file.
#include "tools/ms3d/ms3d_writer.h"

#include <cstdio>
#include <cstring>

namespace ms3dw {

namespace {

// Little-endian byte sink.
struct Out {
  std::vector<uint8_t> b;
  void u8(uint8_t v) { b.push_back(v); }
  void i8(int8_t v) { b.push_back(static_cast<uint8_t>(v)); }
  void u16(uint16_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
  }
  void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  void f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    u32(u);
  }
  void floats(const float* v, int n) {
    for (int i = 0; i < n; ++i) f32(v[i]);
  }
  // A fixed field of size bytes, NUL-padded; the text is cut to leave room for the terminator.
  void field(const std::string& s, size_t size) {
    size_t n = s.size() < size - 1 ? s.size() : size - 1;
    for (size_t i = 0; i < size; ++i) b.push_back(i < n ? static_cast<uint8_t>(s[i]) : 0);
  }
  void text(const std::string& s) {
    i32(static_cast<int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
};

template <class T>
void comment_list(Out& o, const std::vector<T>& items) {
  int32_t count = 0;
  for (const T& it : items) count += it.comment.empty() ? 0 : 1;
  o.i32(count);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].comment.empty()) continue;
    o.i32(static_cast<int32_t>(i));
    o.text(items[i].comment);
  }
}

template <class T>
bool any_comment(const std::vector<T>& items) {
  for (const T& it : items)
    if (!it.comment.empty()) return true;
  return false;
}

// Every count of the file is 16-bit (vertices, triangles, groups, a group's triangles, materials,
// joints and a joint's keys): a model past any of them cannot be written.
bool fits(const Model& m) {
  const size_t kMax = 65535;
  if (m.vertices.size() > kMax || m.triangles.size() > kMax || m.groups.size() > kMax || m.materials.size() > kMax ||
      m.joints.size() > kMax)
    return false;
  for (const Group& g : m.groups)
    if (g.triangles.size() > kMax) return false;
  for (const Joint& j : m.joints)
    if (j.rot_keys.size() > kMax || j.pos_keys.size() > kMax) return false;
  return true;
}

void put_geometry(Out& o, const Model& m) {
  o.u16(static_cast<uint16_t>(m.vertices.size()));
  for (const Vertex& v : m.vertices) {
    o.u8(0);  // flags
    o.floats(v.pos, 3);
    o.i8(v.bone);
    o.u8(0);  // reference count
  }

  o.u16(static_cast<uint16_t>(m.triangles.size()));
  for (const Triangle& t : m.triangles) {
    o.u16(0);  // flags
    for (uint16_t i : t.v) o.u16(i);
    for (const auto& n : t.normal) o.floats(n, 3);
    o.floats(t.s, 3);
    o.floats(t.t, 3);
    o.u8(t.smoothing);
    o.u8(t.group);
  }

  o.u16(static_cast<uint16_t>(m.groups.size()));
  for (const Group& g : m.groups) {
    o.u8(0);  // flags
    o.field(g.name, 32);
    o.u16(static_cast<uint16_t>(g.triangles.size()));
    for (uint16_t i : g.triangles) o.u16(i);
    o.i8(g.material);
  }
}

void put_materials(Out& o, const Model& m) {
  o.u16(static_cast<uint16_t>(m.materials.size()));
  for (const Material& mat : m.materials) {
    o.field(mat.name, 32);
    o.floats(mat.ambient, 4);
    o.floats(mat.diffuse, 4);
    o.floats(mat.specular, 4);
    o.floats(mat.emissive, 4);
    o.f32(mat.shininess);
    o.f32(mat.transparency);
    o.i8(mat.mode);
    o.field(mat.texture, 128);
    o.field(mat.alphamap, 128);
  }
}

// The animation header and the joints with their keys.
void put_joints(Out& o, const Model& m) {
  o.f32(m.fps);
  o.f32(m.current_time);
  o.i32(m.total_frames);

  o.u16(static_cast<uint16_t>(m.joints.size()));
  for (const Joint& j : m.joints) {
    o.u8(0);  // flags
    o.field(j.name, 32);
    o.field(j.parent, 32);
    o.floats(j.rot, 3);
    o.floats(j.pos, 3);
    o.u16(static_cast<uint16_t>(j.rot_keys.size()));
    o.u16(static_cast<uint16_t>(j.pos_keys.size()));
    for (const std::vector<Keyframe>* keys : {&j.rot_keys, &j.pos_keys})
      for (const Keyframe& k : *keys) {
        o.f32(k.time);
        o.floats(k.v, 3);
      }
  }
}

// The optional blocks: comments, then (when asked for) the vertex, joint and model extras.
void put_blocks(Out& o, const Model& m) {
  bool comments =
      !m.model_comment.empty() || any_comment(m.groups) || any_comment(m.materials) || any_comment(m.joints);
  if (!comments && !m.write_extras) return;

  o.i32(1);  // comment block sub-version
  comment_list(o, m.groups);
  comment_list(o, m.materials);
  comment_list(o, m.joints);
  o.i32(m.model_comment.empty() ? 0 : 1);
  if (!m.model_comment.empty()) o.text(m.model_comment);

  if (!m.write_extras) return;
  o.i32(2);  // vertex extra, with the extra word
  for (const Vertex& v : m.vertices) {
    for (int8_t id : v.bone_ids) o.i8(id);
    for (uint8_t w : v.weights) o.u8(w);
    o.u32(v.extra);
  }
  o.i32(1);  // joint extra
  for (const Joint& j : m.joints) o.floats(j.color, 3);
  o.i32(1);  // model extra
  o.f32(m.joint_size);
  o.i32(m.transparency_mode);
  o.f32(m.alpha_ref);
}

}  // namespace

std::vector<uint8_t> serialize(const Model& m) {
  if (!fits(m)) return {};
  Out o;
  const char id[] = "MS3D000000";
  o.b.insert(o.b.end(), id, id + 10);
  o.i32(m.version);
  put_geometry(o, m);
  put_materials(o, m);
  put_joints(o, m);
  put_blocks(o, m);
  return o.b;
}

bool write_file(const Model& model, const std::string& path) {
  std::vector<uint8_t> bytes = serialize(model);
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

}  // namespace ms3dw
