// Mesh builder for the generated models: boxes, cylinders, cones, prisms, wheels and quads on a texture atlas.
#ifndef DATAGEN_MODELS_MESH_H
#define DATAGEN_MODELS_MESH_H

#include <string>
#include <vector>

#include "tools/ms3d/ms3d_writer.h"

namespace datagen {
namespace mdl {

// A point or direction in model space (y up, the front of a vehicle towards -z).
struct V3 {
  float x = 0, y = 0, z = 0;
};

// A rectangle of a texture picture in picture units (0..1, v = 0 is the picture's top row).
struct Rect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// One tile of an atlas of n x n equal tiles, numbered row by row from the top left.
Rect tile(int index, int n = 4);

// Builds one model: materials with one group each, triangles counter-clockwise seen from outside.
class Mesh {
 public:
  // Adds a material drawn with a texture (relative to the model's folder); comment holds keywords
  // such as "#mask", "#nl" or "#blend_alpha". Returns its index; the first call also selects it.
  int material(const std::string& name, const std::string& texture, const std::string& comment = "",
               const std::string& alphamap = "", float transparency = 1);
  // Selects the material (and its group) that the next triangles use.
  void use(int material);
  // Sets the colour of the last added material's ambient and diffuse terms (1 = white).
  void tint(float r, float g, float b);

  // Placement of the following primitives: translate, then turn about y (degrees), then scale.
  void reset();
  void place(V3 at, float yaw_deg = 0, float scale = 1);

  // One triangle with a flat normal; a, b, c counter-clockwise seen from outside.
  void tri(V3 a, V3 b, V3 c, float sa, float ta, float sb, float tb, float sc, float tc);
  // A quad a, b, c, d counter-clockwise from outside, the rectangle r stretched over it (a at its
  // bottom left, b bottom right, c top right, d top left). Two-sided adds the back face too.
  void quad(V3 a, V3 b, V3 c, V3 d, Rect r, bool two_sided = false);
  // An axis box from lo to hi; faces: side (x and z faces), top, bottom rectangles; skip_bottom leaves
  // out the face at lo.y.
  void box(V3 lo, V3 hi, Rect side, Rect top, bool skip_bottom = true);
  // The same with a rectangle per face: -z (front), +z (back), -x, +x, top.
  void box5(V3 lo, V3 hi, Rect front, Rect back, Rect left, Rect right, Rect top, bool skip_bottom = true);
  // An upright cylinder or frustum around (c.x, c.z) from c.y to c.y + h with n sides.
  void cylinder(V3 c, float r0, float r1, float h, int n, Rect side, Rect cap, bool top_cap = true,
                bool bottom_cap = false);
  // A wheel: a cylinder along x centred at c, radius r, width w, n sides.
  void wheel(V3 c, float r, float w, int n, Rect tread, Rect hub);
  // An upright prism over a convex polygon given counter-clockwise seen from above (x, z pairs).
  void prism(const std::vector<float>& xz, float y0, float y1, Rect side, Rect top, bool bottom = false);
  // A low sphere (or ellipsoid with radii rx, ry, rz) centred at c with the given rings and sides.
  void ball(V3 c, float rx, float ry, float rz, int rings, int sides, Rect r);
  // A gable roof over the box lo..hi (ridge along x when along_x, else along z), rising to top.
  void gable(V3 lo, V3 hi, float top, bool along_x, Rect roof, Rect wall);
  // Two crossed upright quads (foliage cards) centred at c, half width w, from y0 to y1, turned by yaw.
  void cards(V3 c, float w, float y0, float y1, float yaw_deg, Rect r);

  // Triangles so far.
  size_t triangles() const { return model_.triangles.size(); }
  // The finished model (every triangle in the group of its material; empty groups dropped).
  ms3dw::Model finish() const;

 private:
  V3 xf(V3 p) const;
  V3 xf_dir(V3 d) const;
  uint16_t vert(V3 p);
  void emit(V3 a, V3 b, V3 c, V3 n, const float s[3], const float t[3]);

  ms3dw::Model model_;
  int current_ = -1;
  V3 at_;
  float cos_ = 1, sin_ = 0, scale_ = 1;
};

}  // namespace mdl
}  // namespace datagen

#endif
