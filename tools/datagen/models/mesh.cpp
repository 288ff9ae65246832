// Mesh builder: primitives turned into ms3d triangles with outward normals, one group per material.
#include "tools/datagen/models/mesh.h"

#include <cmath>
#include <cstring>
#include "tools/datagen/common/files.h"

namespace datagen {

// Collects triangles in model_, with one group for each material. Every shape ends up in tri(),
// which applies the current placement, takes a flat normal from the corner order and passes the
// result to emit() for storage in the current material's group. Corners must therefore run
// counter-clockwise seen from outside. place() and use() affect only the shapes added after them.
// finish() returns a tidied copy and leaves the mesh as it was.
DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {
constexpr float kPi = 3.14159265358979f;

V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 norm(V3 a) {
  float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  // A vector without length has no direction, so straight up is returned instead of dividing by
  // zero.
  if (l <= 0) return {0, 1, 0};
  return {a.x / l, a.y / l, a.z / l};
}
float lerp(float a, float b, float f) { return a + (b - a) * f; }
}  // namespace

// Tiles are counted row by row, and a margin of 4 percent keeps sampling away from the neighbours.
// With n = 4, index 6 is column 2, row 1, giving u 0.51 to 0.74 and v 0.26 to 0.49.
Rect tile(int index, int n) {
  const float step = 1.0f / n;
  const float pad = step * 0.04f;
  const int cx = index % n, cy = index / n;
  return {cx * step + pad, cy * step + pad, (cx + 1) * step - pad, (cy + 1) * step - pad};
}

int Mesh::material(const std::string& name, const std::string& texture, const std::string& comment,
                   const std::string& alphamap, float transparency) {
  ms3dw::Material m;
  m.name = name;
  m.texture = texture;
  m.alphamap = alphamap;
  m.comment = comment;
  m.transparency = transparency;
  for (int i = 0; i < 3; ++i) {
    m.ambient[i] = 0.45f;
    m.diffuse[i] = 0.85f;
  }
  // Materials marked "#nl" also give off light of their own.
  if (comment.find("#nl") != std::string::npos)
    for (int i = 0; i < 3; ++i) m.emissive[i] = 0.6f;
  model_.materials.push_back(m);
  ms3dw::Group g;
  g.name = name;
  // Material and group are added as a pair, so one index serves for both. It is stored in a signed
  // byte here, which limits a model to 128 materials.
  g.material = static_cast<int8_t>(model_.materials.size() - 1);
  model_.groups.push_back(g);
  const int index = static_cast<int>(model_.materials.size() - 1);
  // Only the first material selects itself. Later ones wait for use().
  if (current_ < 0) current_ = index;
  return index;
}

// Takes an index returned by material(). It is not checked here, and emit() uses it directly to
// find the group.
void Mesh::use(int material) { current_ = material; }

void Mesh::tint(float r, float g, float b) {
  // Works on the newest material, not the current one, and needs at least one to exist.
  ms3dw::Material& m = model_.materials.back();
  const float c[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    m.ambient[i] = 0.5f * c[i];
    m.diffuse[i] = 0.9f * c[i];
  }
}

void Mesh::reset() { place({0, 0, 0}, 0, 1); }

// Replaces the former placement and does not add to it, so two calls in a row leave only the
// second in force.
void Mesh::place(V3 at, float yaw_deg, float scale) {
  at_ = at;
  cos_ = std::cos(yaw_deg * kPi / 180);
  sin_ = std::sin(yaw_deg * kPi / 180);
  scale_ = scale;
}

// Turns about the y axis. At 90 degrees (0, 0, 1) becomes (1, 0, 0).
V3 Mesh::xf_dir(V3 d) const { return {d.x * cos_ + d.z * sin_, d.y, -d.x * sin_ + d.z * cos_}; }

V3 Mesh::xf(V3 p) const {
  // Scale comes first, then the turn, then the shift, so the position given to place() is neither
  // scaled nor turned.
  V3 s{p.x * scale_, p.y * scale_, p.z * scale_};
  V3 r = xf_dir(s);
  return {r.x + at_.x, r.y + at_.y, r.z + at_.z};
}

uint16_t Mesh::vert(V3 p) {
  // Corners are shared only within a triangle; separate vertices keep flat faces flat.
  ms3dw::Vertex v;
  v.pos[0] = p.x;
  v.pos[1] = p.y;
  v.pos[2] = p.z;
  model_.vertices.push_back(v);
  // Indexes have 16 bits and each triangle adds three vertices, so a model can hold at most 65536
  // vertices, or 21845 triangles.
  return static_cast<uint16_t>(model_.vertices.size() - 1);
}

void Mesh::emit(V3 a, V3 b, V3 c, V3 n, const float s[3], const float t[3]) {
  // A shape drawn before any material exists gets a plain default one, which then becomes current.
  if (current_ < 0) material("default", "");
  ms3dw::Triangle tr;
  tr.v[0] = vert(a);
  tr.v[1] = vert(b);
  tr.v[2] = vert(c);
  for (int k = 0; k < 3; ++k) {
    tr.normal[k][0] = n.x;
    tr.normal[k][1] = n.y;
    tr.normal[k][2] = n.z;
    tr.s[k] = s[k];
    tr.t[k] = 1.0f - t[k];  // the engine's pictures start at their bottom row
  }
  tr.group = static_cast<uint8_t>(current_);
  model_.triangles.push_back(tr);
  // The triangle is recorded twice, by its own group number and in the group's list. finish() has
  // to keep the two in step.
  model_.groups[current_].triangles.push_back(static_cast<uint16_t>(model_.triangles.size() - 1));
}

void Mesh::tri(V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb, float sc, float tc) {
  V3 A = xf(a), B = xf(b), C = xf(c);
  // Computed from the placed corners, so the normal already includes the turn.
  V3 n = cross(sub(B, A), sub(C, A));
  // Without area there is no normal. Only an exact zero is caught, so very thin triangles stay.
  if (n.x == 0 && n.y == 0 && n.z == 0) return;  // degenerate
  const float s[3] = {sa, sb, sc}, t[3] = {ta, tb, tc};
  emit(A, B, C, norm(n), s, t);
}

// Corners run a bottom left, b bottom right, c top right, d top left as seen from the front, and
// v1 is the tile's lower edge. The quad is split along a to c.
void Mesh::quad(V3 a, V3 b, V3 c, V3 d, Rect r, bool two_sided) {
  tri(a, b, c, r.u0, r.v1, r.u1, r.v1, r.u1, r.v0);
  tri(a, c, d, r.u0, r.v1, r.u1, r.v0, r.u0, r.v0);
  if (two_sided) {
    // The back repeats the corners in reverse with the same uv at each, so the picture appears
    // mirrored from behind.
    tri(b, a, d, r.u1, r.v1, r.u0, r.v1, r.u0, r.v0);
    tri(b, d, c, r.u1, r.v1, r.u0, r.v0, r.u1, r.v0);
  }
}

void Mesh::box(V3 lo, V3 hi, Rect side, Rect top, bool skip_bottom) {
  box5(lo, hi, side, side, side, side, top, skip_bottom);
}

void Mesh::box5(V3 lo, V3 hi, Rect front, Rect back, Rect left, Rect right, Rect top, bool skip_bottom) {
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  // Each side face starts at its lower left corner seen from outside. For the -z face that is the
  // larger x.
  quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, front);  // -z
  quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, back);   // +z
  quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, left);   // -x
  quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, right);  // +x
  quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, top);    // +y
  // The underside, if wanted, uses the top's tile.
  if (!skip_bottom) quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, top);
}

void Mesh::cylinder(V3 c, float r0, float r1, float h, int n, Rect side, Rect cap, bool top_cap, bool bottom_cap) {
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
    // Counter-clockwise seen from outside: angle runs from +x towards -z.
    V3 p0{c.x + r0 * std::cos(a0), c.y, c.z - r0 * std::sin(a0)};
    V3 p1{c.x + r0 * std::cos(a1), c.y, c.z - r0 * std::sin(a1)};
    V3 q0{c.x + r1 * std::cos(a0), c.y + h, c.z - r1 * std::sin(a0)};
    V3 q1{c.x + r1 * std::cos(a1), c.y + h, c.z - r1 * std::sin(a1)};
    // The side tile is wrapped once around, so slice i takes the i-th of n equal strips.
    Rect r{lerp(side.u0, side.u1, float(i) / n), side.v0, lerp(side.u0, side.u1, float(i + 1) / n), side.v1};
    // With an upper radius of 0, q0 and q1 are the same point, so one triangle per slice is enough
    // and there is no top cap.
    if (r1 > 0)
      quad(p0, p1, q1, q0, r);
    else
      tri(p0, p1, q0, r.u0, r.v1, r.u1, r.v1, r.u0, r.v0);
    const float cu = (cap.u0 + cap.u1) / 2, cv = (cap.v0 + cap.v1) / 2;
    const float hu = (cap.u1 - cap.u0) / 2, hv = (cap.v1 - cap.v0) / 2;
    if (top_cap && r1 > 0)
      tri({c.x, c.y + h, c.z}, q0, q1, cu, cv, cu + hu * std::cos(a0), cv - hv * std::sin(a0), cu + hu * std::cos(a1),
          cv - hv * std::sin(a1));
    if (bottom_cap && r0 > 0)
      tri({c.x, c.y, c.z}, p1, p0, cu, cv, cu + hu * std::cos(a1), cv - hv * std::sin(a1), cu + hu * std::cos(a0),
          cv - hv * std::sin(a0));
  }
}

void Mesh::wheel(V3 c, float r, float w, int n, Rect tread, Rect hub) {
  // The axle runs along x, and w is the whole width, half of it on each side of c.
  const float xa = c.x - w / 2, xb = c.x + w / 2;
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
    // The angle starts at the top, +y, and runs towards +z.
    const float y0 = c.y + r * std::cos(a0), z0 = c.z + r * std::sin(a0);
    const float y1 = c.y + r * std::cos(a1), z1 = c.z + r * std::sin(a1);
    quad({xa, y0, z0}, {xa, y1, z1}, {xb, y1, z1}, {xb, y0, z0}, tread);
    const float cu = (hub.u0 + hub.u1) / 2, cv = (hub.v0 + hub.v1) / 2;
    const float hu = (hub.u1 - hub.u0) / 2, hv = (hub.v1 - hub.v0) / 2;
    tri({xb, c.y, c.z}, {xb, y0, z0}, {xb, y1, z1}, cu, cv, cu + hu * std::sin(a0), cv - hv * std::cos(a0),
        cu + hu * std::sin(a1), cv - hv * std::cos(a1));
    tri({xa, c.y, c.z}, {xa, y1, z1}, {xa, y0, z0}, cu, cv, cu + hu * std::sin(a1), cv - hv * std::cos(a1),
        cu + hu * std::sin(a0), cv - hv * std::cos(a0));
  }
}

void Mesh::prism(const std::vector<float>& xz, float y0, float y1, Rect side, Rect top, bool bottom) {
  // The outline is a flat list of x, z pairs, so five corners take ten floats.
  const size_t n = xz.size() / 2;
  float minx = 1e9f, maxx = -1e9f, minz = 1e9f, maxz = -1e9f;
  for (size_t i = 0; i < n; ++i) {
    minx = std::fmin(minx, xz[2 * i]);
    maxx = std::fmax(maxx, xz[2 * i]);
    minz = std::fmin(minz, xz[2 * i + 1]);
    maxz = std::fmax(maxz, xz[2 * i + 1]);
  }
  // The top tile is stretched over the outline's bounding box. The lower limit avoids dividing by
  // zero if the outline has no extent in one direction.
  auto tu = [&](float x) { return lerp(top.u0, top.u1, (x - minx) / std::fmax(maxx - minx, 1e-6f)); };
  auto tv = [&](float z) { return lerp(top.v0, top.v1, (z - minz) / std::fmax(maxz - minz, 1e-6f)); };
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    // Counter-clockwise seen from above (+y looking down, x right, z towards the viewer).
    V3 a{xz[2 * i], y0, xz[2 * i + 1]}, b{xz[2 * j], y0, xz[2 * j + 1]};
    quad(a, b, {b.x, y1, b.z}, {a.x, y1, a.z}, side);
  }
  // The top is a fan from corner 0: five corners give 0-1-2, 0-2-3 and 0-3-4. This suits convex
  // outlines; a dent could be covered over.
  for (size_t i = 1; i + 1 < n; ++i) {
    V3 a{xz[0], y1, xz[1]}, b{xz[2 * i], y1, xz[2 * i + 1]}, c{xz[2 * i + 2], y1, xz[2 * i + 3]};
    tri(a, b, c, tu(a.x), tv(a.z), tu(b.x), tv(b.z), tu(c.x), tv(c.z));
    if (bottom) {
      a.y = b.y = c.y = y0;
      // Swapping b and c turns the underside's normal downwards.
      tri(a, c, b, tu(a.x), tv(a.z), tu(c.x), tv(c.z), tu(b.x), tv(b.z));
    }
  }
}

void Mesh::ball(V3 c, float rx, float ry, float rz, int rings, int sides, Rect r) {
  auto pt = [&](int ring, int s) {
    // Ring 0 is the top pole and the last ring the bottom pole. Sides run from +x towards -z, as
    // in cylinder().
    const float th = kPi * ring / rings, ph = 2 * kPi * s / sides;
    return V3{c.x + rx * std::sin(th) * std::cos(ph), c.y + ry * std::cos(th), c.z - rz * std::sin(th) * std::sin(ph)};
  };
  for (int i = 0; i < rings; ++i)
    for (int s = 0; s < sides; ++s) {
      V3 a = pt(i + 1, s), b = pt(i + 1, s + 1), cc = pt(i, s + 1), d = pt(i, s);
      const float u0 = lerp(r.u0, r.u1, float(s) / sides), u1 = lerp(r.u0, r.u1, float(s + 1) / sides);
      const float v0 = lerp(r.v0, r.v1, float(i) / rings), v1 = lerp(r.v0, r.v1, float(i + 1) / rings);
      // At a pole two corners of the patch meet, so one triangle is left out. Rounding in the sine
      // can keep its area from being exactly zero, so tri() might not drop it. With 4 rings and 6
      // sides this gives 6 + 24 + 6 = 36 triangles.
      if (i == 0) {
        tri(a, b, cc, u0, v1, u1, v1, u1, v0);  // d is the top pole too
      } else if (i + 1 == rings) {
        tri(b, cc, d, u1, v1, u1, v0, u0, v0);  // a and b are the bottom pole
      } else {
        tri(a, b, d, u0, v1, u1, v1, u0, v0);
        tri(b, cc, d, u1, v1, u1, v0, u0, v0);
      }
    }
}

void Mesh::gable(V3 lo, V3 hi, float top, bool along_x, Rect roof, Rect wall) {
  // The roof stands on hi.y and rises to top. lo.y is not used, and no underside is made.
  const float y = hi.y;
  if (along_x) {
    // The ridge runs along x halfway between the z edges, with a wall triangle closing each end.
    const float zm = (lo.z + hi.z) / 2;
    quad({lo.x, y, hi.z}, {hi.x, y, hi.z}, {hi.x, top, zm}, {lo.x, top, zm}, roof);
    quad({hi.x, y, lo.z}, {lo.x, y, lo.z}, {lo.x, top, zm}, {hi.x, top, zm}, roof);
    tri({lo.x, y, lo.z}, {lo.x, y, hi.z}, {lo.x, top, zm}, wall.u0, wall.v1, wall.u1, wall.v1, (wall.u0 + wall.u1) / 2,
        wall.v0);
    tri({hi.x, y, hi.z}, {hi.x, y, lo.z}, {hi.x, top, zm}, wall.u0, wall.v1, wall.u1, wall.v1, (wall.u0 + wall.u1) / 2,
        wall.v0);
  } else {
    const float xm = (lo.x + hi.x) / 2;
    quad({hi.x, y, hi.z}, {hi.x, y, lo.z}, {xm, top, lo.z}, {xm, top, hi.z}, roof);
    quad({lo.x, y, lo.z}, {lo.x, y, hi.z}, {xm, top, hi.z}, {xm, top, lo.z}, roof);
    tri({hi.x, y, lo.z}, {lo.x, y, lo.z}, {xm, top, lo.z}, wall.u0, wall.v1, wall.u1, wall.v1, (wall.u0 + wall.u1) / 2,
        wall.v0);
    tri({lo.x, y, hi.z}, {hi.x, y, hi.z}, {xm, top, hi.z}, wall.u0, wall.v1, wall.u1, wall.v1, (wall.u0 + wall.u1) / 2,
        wall.v0);
  }
}

void Mesh::cards(V3 c, float w, float y0, float y1, float yaw_deg, Rect r) {
  const float a = yaw_deg * kPi / 180;
  // Two upright cards cross at a right angle. w is half a card's width, and both sides are drawn
  // because they can be seen from all around.
  for (int k = 0; k < 2; ++k) {
    const float ang = a + k * kPi / 2;
    const float dx = w * std::cos(ang), dz = -w * std::sin(ang);
    quad({c.x - dx, y0, c.z - dz}, {c.x + dx, y0, c.z + dz}, {c.x + dx, y1, c.z + dz}, {c.x - dx, y1, c.z - dz}, r,
         true);
  }
}

ms3dw::Model Mesh::finish() const {
  ms3dw::Model out = model_;
  // Drop empty groups and renumber the triangles' group indexes.
  std::vector<ms3dw::Group> groups;
  // Holds the new number of each group that is kept. A group left at -1 has no triangles, so the
  // loop below never meets it.
  std::vector<int> remap(out.groups.size(), -1);
  for (size_t i = 0; i < out.groups.size(); ++i)
    if (!out.groups[i].triangles.empty()) {
      remap[i] = static_cast<int>(groups.size());
      groups.push_back(out.groups[i]);
    }
  // If group 0 is empty and group 1 is not, the triangles of group 1 now say 0. Materials are all
  // kept, so the groups' material indexes stay valid.
  for (auto& t : out.triangles) t.group = static_cast<uint8_t>(remap[t.group]);
  out.groups = groups;
  return out;
}

}  // namespace mdl
}  // namespace datagen
