// Small models built with the .ms3d writer for the model tests.
#ifndef TESTS_MODEL_MODEL_FIXTURES_H
#define TESTS_MODEL_MODEL_FIXTURES_H

#include <cstring>
#include <string>
#include <vector>

#include "tools/ms3d/ms3d_writer.h"

namespace fixtures {

inline ms3dw::Vertex vtx(float x, float y, float z, int8_t bone = -1) {
  ms3dw::Vertex v;
  v.pos[0] = x;
  v.pos[1] = y;
  v.pos[2] = z;
  v.bone = bone;
  return v;
}

inline ms3dw::Triangle tri(uint16_t a, uint16_t b, uint16_t c, float nx = 0, float ny = 0, float nz = 1) {
  ms3dw::Triangle t;
  t.v[0] = a;
  t.v[1] = b;
  t.v[2] = c;
  for (auto& n : t.normal) {
    n[0] = nx;
    n[1] = ny;
    n[2] = nz;
  }
  return t;
}

// A unit quad in the z = 0 plane from (x0, y0) to (x1, y1), facing +z, texture (0,0)..(1,1),
// one group with material 0 (or none with material -1).
inline ms3dw::Model quad(float x0 = -1, float y0 = -1, float x1 = 1, float y1 = 1, int8_t material = 0) {
  ms3dw::Model m;
  m.vertices = {vtx(x0, y0, 0), vtx(x1, y0, 0), vtx(x1, y1, 0), vtx(x0, y1, 0)};
  ms3dw::Triangle a = tri(0, 1, 2), b = tri(0, 2, 3);
  const float s[4] = {0, 1, 1, 0}, t[4] = {0, 0, 1, 1};
  for (int c = 0; c < 3; ++c) {
    a.s[c] = s[a.v[c]];
    a.t[c] = t[a.v[c]];
    b.s[c] = s[b.v[c]];
    b.t[c] = t[b.v[c]];
  }
  m.triangles = {a, b};
  ms3dw::Group g;
  g.name = "quad";
  g.triangles = {0, 1};
  g.material = material;
  m.groups.push_back(g);
  if (material >= 0) {
    ms3dw::Material mat;
    mat.name = "paint";
    for (int c = 0; c < 4; ++c) mat.ambient[c] = mat.diffuse[c] = 1;
    m.materials.push_back(mat);
  }
  return m;
}

// A closed tetrahedron, one group, no material.
inline ms3dw::Model tetrahedron() {
  ms3dw::Model m;
  m.vertices = {vtx(0, 0, 0), vtx(1, 0, 0), vtx(0, 1, 0), vtx(0, 0, 1)};
  m.triangles = {tri(0, 2, 1), tri(0, 1, 3), tri(0, 3, 2), tri(1, 2, 3)};
  ms3dw::Group g;
  g.name = "tet";
  g.triangles = {0, 1, 2, 3};
  m.groups.push_back(g);
  return m;
}

// A two-joint arm: "Root" at the origin, "elbow" (parent given as "ROOT") at (1, 0, 0); vertex 1
// follows the elbow. Keys: the elbow turns about z from 0 to pi/2 between 0 and 1 s and moves up
// by 2 between 0 and 1 s.
inline ms3dw::Model arm() {
  ms3dw::Model m;
  m.vertices = {vtx(0, 0, 0, 0), vtx(2, 0, 0, 1), vtx(1, 1, 0, 1)};
  m.triangles = {tri(0, 1, 2, 0, 1, 0)};
  ms3dw::Group g;
  g.name = "arm";
  g.triangles = {0};
  m.groups.push_back(g);
  ms3dw::Joint root;
  root.name = "Root";
  ms3dw::Joint elbow;
  elbow.name = "elbow";
  elbow.parent = "ROOT";
  elbow.pos[0] = 1;
  elbow.rot_keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 1.5707963f}}};
  elbow.pos_keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}};
  m.joints = {root, elbow};
  m.fps = 10;
  m.total_frames = 10;
  return m;
}

inline std::vector<uint8_t> bytes(const ms3dw::Model& m) { return ms3dw::serialize(m); }

inline void put_i32(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
inline void put_u16(std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }

// Byte offsets of the records of a serialized model.
struct Layout {
  size_t vertices, triangles, groups, materials, animation, joints, end;
};

inline Layout layout(const ms3dw::Model& m) {
  Layout l;
  l.vertices = 14 + 2;
  l.triangles = l.vertices + 15 * m.vertices.size() + 2;
  l.groups = l.triangles + 70 * m.triangles.size() + 2;
  size_t p = l.groups;
  for (const auto& g : m.groups) p += 36 + 2 * g.triangles.size();
  l.materials = p + 2;
  l.animation = l.materials + 361 * m.materials.size();
  l.joints = l.animation + 12 + 2;
  p = l.joints;
  for (const auto& j : m.joints) p += 93 + 16 * (j.rot_keys.size() + j.pos_keys.size());
  l.end = p;
  return l;
}

}  // namespace fixtures

#endif
