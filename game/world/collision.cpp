// Collision primitives: distances in double, the sines, cosines and line slopes of the rectangle tests in float.
#include "game/world/collision.h"

#include <cmath>

namespace {

// Tests whether points, circles, spheres and rectangles overlap, and works out the bounce of two
// bodies. Nothing is stored between calls. Round shapes compare a centre distance with the radii;
// a turned rectangle becomes four corners, a point is checked against its four edges through
// CPCQ2d, and two rectangles are compared by testing points of one inside the other. Round and
// upright tests are strict, so mere contact is no hit, while a point on the edge of a turned
// rectangle counts as inside.
constexpr double kPi = 3.14159265358979323846;

// Distance in double precision from float coordinates.
double distance2d(float x1, float z1, float x2, float z2) {
  // Widening before the subtraction keeps the difference of two nearby large coordinates from
  // being rounded to float.
  const double dx = static_cast<double>(x1) - static_cast<double>(x2);
  const double dz = static_cast<double>(z1) - static_cast<double>(z2);
  return std::sqrt(dx * dx + dz * dz);
}

double distance3d(float x1, float y1, float z1, float x2, float y2, float z2) {
  const double dx = static_cast<double>(x1) - static_cast<double>(x2);
  const double dy = static_cast<double>(y1) - static_cast<double>(y2);
  const double dz = static_cast<double>(z1) - static_cast<double>(z2);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The four corners of a turned rectangle, in the order A, B, C, D.
struct Corners {
  // Neighbouring indices are neighbouring corners; inside_corners depends on this order to form
  // its edges.
  float x[4];
  float z[4];
};

Corners corners(float cx, float cz, float hw, float hf, float hb, float a) {
  const double rad = static_cast<double>(a) * kPi / 180.0;
  const float s = static_cast<float>(std::sin(rad));
  const float c = static_cast<float>(std::cos(rad));
  Corners k;
  // The angle is in degrees. At angle 0 the corners are (+hw, +hf), (-hw, +hf), (-hw, -hb) and
  // (+hw, -hb) around the centre, so hf and hb may differ when the centre is not midway along the
  // length.
  k.x[0] = cx + c * hw - s * hf;
  k.z[0] = cz + s * hw + c * hf;
  k.x[1] = cx - c * hw - s * hf;
  k.z[1] = cz - s * hw + c * hf;
  k.x[2] = cx - c * hw + s * hb;
  k.z[2] = cz - s * hw - c * hb;
  k.x[3] = cx + c * hw + s * hb;
  k.z[3] = cz + s * hw - c * hb;
  return k;
}

// Each edge with the corner after its end as the reference: A-B with C, B-C with D, C-D with A, D-A with B.
bool inside_corners(float px, float pz, const Corners& k) {
  for (int e = 0; e < 4; ++e) {
    const int i = e;
    const int j = (e + 1) % 4;
    // The reference corner shows which side of the edge is the inside. The indices wrap: the last
    // edge runs from 3 to 0 with corner 1 as reference.
    const int r = (e + 2) % 4;
    if (!CPCQ2d(px, pz, k.x[i], k.z[i], k.x[j], k.z[j], k.x[r], k.z[r])) return false;
  }
  return true;
}

// A corner of rectangle `of` lies in rectangle `in`.
bool any_corner_inside(const Corners& of, const Corners& in) {
  for (int i = 0; i < 4; ++i)
    if (inside_corners(of.x[i], of.z[i], in)) return true;
  return false;
}

}  // namespace

bool PointCollisionRadius2d(float x, float z, float cx, float cz, float r) {
  // A radius of 0 never matches, not even at the centre itself.
  return distance2d(x, z, cx, cz) < static_cast<double>(r);
}

bool PointCollisionRadius3d(float x, float y, float z, float cx, float cy, float cz, float r) {
  return distance3d(x, y, z, cx, cy, cz) < static_cast<double>(r);
}

bool Radius2dCollisionRadius2d(float x1, float z1, float r1, float x2, float z2, float r2) {
  return distance2d(x1, z1, x2, z2) < static_cast<double>(r1) + static_cast<double>(r2);
}

bool Radius3dCollisionRadius3d(float x1, float y1, float z1, float r1, float x2, float y2, float z2, float r2) {
  return distance3d(x1, y1, z1, x2, y2, z2) < static_cast<double>(r1) + static_cast<double>(r2);
}

bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float w, float l) {
  const float hw = w / 2;
  const float hl = l / 2;
  // (cx, cz) is the centre and w and l are full sizes. Shifting the point by half a size replaces
  // two half-width comparisons: with cx 5 and w 2, px must lie strictly between 4 and 6.
  const float sx = px + hw;
  const float sz = pz + hl;
  return cx < sx && sx < cx + w && cz < sz && sz < cz + l;
}

bool PointCollisionQuad3d(float px, float py, float pz, float cx, float cy, float cz, float w, float h, float l) {
  const float hw = w / 2;
  const float hh = h / 2;
  const float hl = l / 2;
  const float sx = px + hw;
  const float sy = py + hh;
  const float sz = pz + hl;
  return cx < sx && sx < cx + w && cy < sy && sy < cy + h && cz < sz && sz < cz + l;
}

bool CPCQ2d(float px, float pz, float x1, float z1, float x2, float z2, float rx, float rz) {
  // True when p and r lie on the same side of the line through points 1 and 2, or on it. A
  // vertical line has no slope and would divide by zero below, so the x values are compared
  // instead.
  if (x2 == x1) return (px >= x1 && rx >= x1) || (px <= x1 && rx <= x1);
  const float m = (z2 - z1) / (x2 - x1);
  const float b = z1 - m * x1;
  const float lp = m * px + b;
  const float lr = m * rx + b;
  return (pz >= lp && rz >= lr) || (pz <= lp && rz <= lr);
}

bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float hw, float hf, float hb, float a) {
  return inside_corners(px, pz, corners(cx, cz, hw, hf, hb, a));
}

bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float hw, float hl, float a) {
  return PointCollisionQuad2d(px, pz, cx, cz, hw, hl, hl, a);
}

bool PointCollisionQuad2dv(float px, float pz, float cx, float cz, float hw, float hl, float a) {
  // Gives the same result as the overload above with equal front and back lengths.
  return inside_corners(px, pz, corners(cx, cz, hw, hl, hl, a));
}

bool Quad2dCollisionQuad2d(float x1, float z1, float hw1, float hf1, float hb1, float a1, float x2, float z2, float hw2,
                           float hf2, float hb2, float a2) {
  const Corners k1 = corners(x1, z1, hw1, hf1, hb1, a1);
  const Corners k2 = corners(x2, z2, hw2, hf2, hb2, a2);
  // The centre tests catch rectangles that cross without a corner of either inside the other, such
  // as two long bars laid as a plus sign over a shared centre.
  if (any_corner_inside(k2, k1) || inside_corners(x2, z2, k1)) return true;
  return any_corner_inside(k1, k2) || inside_corners(x1, z1, k2);
}

bool Quad2dCollisionQuad2d(float x1, float z1, float hw1, float hl1, float a1, float x2, float z2, float hw2, float hl2,
                           float a2) {
  return Quad2dCollisionQuad2d(x1, z1, hw1, hl1, hl1, a1, x2, z2, hw2, hl2, hl2, a2);
}

bool Quad2dCollisionQuad2dv(float x1, float z1, float hw1, float hl1, float a1, float x2, float z2, float hw2,
                            float hl2, float a2) {
  const Corners k1 = corners(x1, z1, hw1, hl1, hl1, a1);
  const Corners k2 = corners(x2, z2, hw2, hl2, hl2, a2);
  // Only corners are tested here, so bars crossed like a plus sign do not count as touching.
  return any_corner_inside(k2, k1) || any_corner_inside(k1, k2);
}

void Radius3dReaction(float x1, float y1, float z1, float& vx1, float& vy1, float& vz1, float m1, float x2, float y2,
                      float z2, float& vx2, float& vy2, float& vz2, float m2) {
  const double len = distance3d(x1, y1, z1, x2, y2, z2);
  const float mass = m1 + m2;
  // Coincident centres give no line to bounce along, and no mass nothing to share: leave both moving.
  if (!(len > 0.0) || mass == 0.0f) return;
  // The unit vector points from body 2 to body 1; only the velocity along it is exchanged.
  const float nx = static_cast<float>((static_cast<double>(x1) - x2) / len);
  const float ny = static_cast<float>((static_cast<double>(y1) - y2) / len);
  const float nz = static_cast<float>((static_cast<double>(z1) - z2) / len);

  const float d1 = vx1 * nx + vy1 * ny + vz1 * nz;
  const float d2 = vx2 * nx + vy2 * ny + vz2 * nz;
  const float p1[3] = {d1 * nx, d1 * ny, d1 * nz};
  const float p2[3] = {d2 * nx, d2 * ny, d2 * nz};
  float q1[3];
  float q2[3];
  for (int i = 0; i < 3; ++i) {
    // The elastic collision formula on each axis. Equal masses simply swap their parts: speeds 2
    // and 0 along the line become 0 and 2. Whether the bodies are approaching is not tested, so a
    // second call from the same positions undoes the first, apart from rounding.
    q1[i] = ((m1 - m2) * p1[i] + 2 * m2 * p2[i]) / mass;
    q2[i] = ((m2 - m1) * p2[i] + 2 * m1 * p1[i]) / mass;
  }
  // The old part along the line is replaced by the new one, and the sideways motion stays
  // unchanged.
  vx1 = vx1 - p1[0] + q1[0];
  vy1 = vy1 - p1[1] + q1[1];
  vz1 = vz1 - p1[2] + q1[2];
  vx2 = vx2 - p2[0] + q2[0];
  vy2 = vy2 - p2[1] + q2[1];
  vz2 = vz2 - p2[2] + q2[2];
}
