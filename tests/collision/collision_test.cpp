// Collision primitives: boundaries, turned rectangles, the corner-only forms and the sphere bounce.
#include "game/world/collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

struct RadiusCase {
  const char* name;
  float x, y, z;     // the point or the first centre
  float r1;          // the first radius (the radius of the point tests)
  float cx, cy, cz;  // the second centre
  float r2;          // the second radius (circle and sphere tests)
  bool point2d, point3d, circles, spheres;
};

// Distance exactly r is outside; any less is inside; a radius of 0 never touches.
TEST(CollisionRadius, BoundaryTable) {
  const RadiusCase cases[] = {
      {"3-4-5 exactly at r", 3, 0, 4, 5, 0, 0, 0, 0, false, false, false, false},
      {"just inside r", 3, 0, 4, 5.001f, 0, 0, 0, 0, true, true, true, true},
      {"r 0 at the centre", 1, 1, 1, 0, 1, 1, 1, 0, false, false, false, false},
      {"negative r", 1, 1, 1, -1, 1, 1, 1, 0, false, false, false, false},
      {"height counts only in space", 0, 2, 0, 1, 0, 0, 0, 0, true, false, true, false},
      {"sum of radii exactly", 0, 0, 0, 2, 0, 0, 5, 3, false, false, false, false},
      {"sum of radii just over", 0, 0, 0, 2, 0, 0, 5, 3.01f, false, false, true, true},
      {"sphere 1-2-2 at 3", 1, 2, 2, 3, 0, 0, 0, 0, true, false, true, false},
      // Just inside in double; a distance taken in float rounds up onto r and would miss it.
      {"distance in double", -31.3739796f, 0, -11.2089233f, 32.3740273f, -15.4439278f, 0, 16.9746017f, 0, true, true,
       true, true},
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointCollisionRadius2d(c.x, c.z, c.cx, c.cz, c.r1), c.point2d);
    EXPECT_EQ(PointCollisionRadius3d(c.x, c.y, c.z, c.cx, c.cy, c.cz, c.r1), c.point3d);
    EXPECT_EQ(Radius2dCollisionRadius2d(c.x, c.z, c.r1, c.cx, c.cz, c.r2), c.circles);
    EXPECT_EQ(Radius3dCollisionRadius3d(c.x, c.y, c.z, c.r1, c.cx, c.cy, c.cz, c.r2), c.spheres);
  }
}

// Axis-aligned rectangle and box: strictly inside, so a point on the border is outside.
TEST(CollisionAxisQuad, StrictInsideTable) {
  struct Case {
    const char* name;
    float px, py, pz;
    bool inside;
  };
  // Centre (10, 1, 20), full sizes w 2, h 4, l 6.
  const Case cases[] = {
      {"centre", 10, 1, 20, true},          {"near the +x, +z corner", 10.99f, 2.9f, 22.99f, true},
      {"on the +x edge", 11, 1, 20, false}, {"on the -x edge", 9, 1, 20, false},
      {"on the +z edge", 10, 1, 23, false}, {"on the -z edge", 10, 1, 17, false},
      {"outside in x", 12, 1, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PointCollisionQuad2d(c.px, c.pz, 10, 20, 2, 6), c.inside);
    EXPECT_EQ(PointCollisionQuad3d(c.px, c.py, c.pz, 10, 1, 20, 2, 4, 6), c.inside);
  }
  EXPECT_FALSE(PointCollisionQuad3d(10, 3, 20, 10, 1, 20, 2, 4, 6)) << "on the top face";
  EXPECT_TRUE(PointCollisionQuad3d(10, 2.9f, 20, 10, 1, 20, 2, 4, 6));
}

TEST(CollisionCPCQ2d, SideOfLineTable) {
  struct Case {
    const char* name;
    float px, pz, x1, z1, x2, z2, rx, rz;
    bool same;
  };
  const Case cases[] = {
      {"vertical line, both left", 0, 3, 1, 0, 1, 5, 0.5f, 9, true},
      {"vertical line, both right", 4, -3, 1, 0, 1, 5, 2, 90, true},
      {"vertical line, opposite sides", 2, 3, 1, 0, 1, 5, 0, 0, false},
      {"vertical line, point on it, reference left", 1, 100, 1, 0, 1, 5, 0, 0, true},
      {"vertical line, point on it, reference right", 1, -7, 1, 5, 1, 0, 3, 0, true},
      {"vertical line, reference on it", 3, 0, 1, 0, 1, 5, 1, 2, true},
      {"sloped line, both above", 0, 1, 0, 0, 2, 2, 0, 5, true},
      {"sloped line, opposite sides", 1, 0, 0, 0, 2, 2, 0, 1, false},
      {"sloped line, point on it", 1, 1, 0, 0, 2, 2, 5, 0, true},
      {"horizontal line, point on it", 3, 2, 0, 2, 5, 2, 0, 0, true},
      {"horizontal line, opposite sides", 3, 3, 0, 2, 5, 2, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CPCQ2d(c.px, c.pz, c.x1, c.z1, c.x2, c.z2, c.rx, c.rz), c.same);
  }
}

struct Rect {
  float x, z, hw, hf, hb, a;
};

// A point given by its offset from the centre along u = (cos a, sin a) and v = (-sin a, cos a).
void local(const Rect& r, double lu, double lv, float& px, float& pz) {
  const double rad = r.a * 3.14159265358979323846 / 180.0;
  px = static_cast<float>(r.x + lu * std::cos(rad) - lv * std::sin(rad));
  pz = static_cast<float>(r.z + lu * std::sin(rad) + lv * std::cos(rad));
}

// Every form of the point test must agree where it applies.
void expectPointInRect(const Rect& r, float px, float pz, bool inside) {
  EXPECT_EQ(PointCollisionQuad2d(px, pz, r.x, r.z, r.hw, r.hf, r.hb, r.a), inside) << "8-argument form";
  if (r.hf == r.hb) {
    EXPECT_EQ(PointCollisionQuad2d(px, pz, r.x, r.z, r.hw, r.hf, r.a), inside) << "7-argument form";
    EXPECT_EQ(PointCollisionQuad2dv(px, pz, r.x, r.z, r.hw, r.hf, r.a), inside) << "v form";
  }
}

// Points given in world offsets from the centre, at the right angles where edges and corners are exact.
TEST(CollisionTurnedQuad, RightAnglesAndEdgesTable) {
  struct Case {
    const char* name;
    Rect r;
    float dx, dz;
    bool inside;
  };
  const Rect at0{5, 7, 1, 2, 2, 0};
  const Rect at90{5, 7, 1, 2, 2, 90};
  const Rect at180{5, 7, 1, 2, 2, 180};
  const Case cases[] = {
      {"0: centre", at0, 0, 0, true},
      {"0: on the +x edge", at0, 1, 0, true},
      {"0: on the -x edge", at0, -1, 0.5f, true},
      {"0: on the front edge", at0, 0, 2, true},
      {"0: on the back edge", at0, 0.3f, -2, true},
      {"0: on a corner", at0, 1, 2, true},
      {"0: just past the +x edge", at0, 1.01f, 0, false},
      {"0: just past the front edge", at0, 0, 2.01f, false},
      {"90: extents swapped, along x inside", at90, -1.5f, 0, true},
      {"90: extents swapped, along z outside", at90, 0, 1.5f, false},
      {"90: on the vertical front edge", at90, -2, 0.5f, true},
      {"90: on the vertical back edge", at90, 2, -0.5f, true},
      {"90: just past the vertical edge", at90, -2.01f, 0, false},
      {"90: on the side edge", at90, 0.5f, 1, true},
      {"180: same extents as 0", at180, 0.9f, -1.9f, true},
      {"180: past the side", at180, 1.1f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectPointInRect(c.r, c.r.x + c.dx, c.r.z + c.dz, c.inside);
  }
}

// Points given along the rectangle's own axes, kept 0.05 off the border, at angles off the axes.
TEST(CollisionTurnedQuad, OddAnglesTable) {
  struct Case {
    float lu, lv;
    bool inside;
  };
  const Case points[] = {
      {0, 0, true},       {0.95f, 1.95f, true}, {-0.95f, -1.95f, true}, {0.95f, -1.95f, true}, {1.05f, 0, false},
      {-1.05f, 0, false}, {0, 2.05f, false},    {0, -2.05f, false},     {1.05f, 2.05f, false},
  };
  for (float a : {30.0f, 45.0f, -60.0f, 217.0f, 333.3f, 7.0f}) {
    const Rect r{-3.5f, 12.25f, 1, 2, 2, a};
    for (const Case& p : points) {
      SCOPED_TRACE("angle " + std::to_string(a) + " at " + std::to_string(p.lu) + ", " + std::to_string(p.lv));
      float px, pz;
      local(r, p.lu, p.lv, px, pz);
      expectPointInRect(r, px, pz, p.inside);
    }
  }
}

// The front half length runs along +v, the back one along -v.
TEST(CollisionTurnedQuad, AsymmetricFrontAndBackTable) {
  struct Case {
    const char* name;
    float a;
    float lv;
    bool inside;
  };
  const Case cases[] = {
      {"0: deep in front", 0, 2.9f, true},          {"0: past the front", 0, 3.1f, false},
      {"0: within the short back", 0, -0.4f, true}, {"0: past the short back", 0, -0.6f, false},
      {"90: deep in front", 90, 2.9f, true},        {"90: past the short back", 90, -0.6f, false},
      {"35: deep in front", 35, 2.9f, true},        {"35: past the short back", 35, -0.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect r{2, -1, 0.5f, 3, 0.5f, c.a};
    float px, pz;
    local(r, 0, c.lv, px, pz);
    expectPointInRect(r, px, pz, c.inside);
  }
  // A small square in front of a long-nosed rectangle touches it; the same distance behind does not.
  EXPECT_TRUE(Quad2dCollisionQuad2d(0, 0, 0.5f, 3, 0.1f, 0, 0, 2.5f, 0.1f, 0.1f, 0.1f, 0));
  EXPECT_FALSE(Quad2dCollisionQuad2d(0, 0, 0.5f, 3, 0.1f, 0, 0, -2.5f, 0.1f, 0.1f, 0.1f, 0));
  EXPECT_TRUE(Quad2dCollisionQuad2d(0, 0, 0.1f, 0.1f, 0.1f, 0, 0, -2.5f, 0.5f, 3, 0.1f, 0))
      << "rectangle 2's long front reaches back over rectangle 1";
}

// The full form also tries the centres; the "v" form tries corners only.
TEST(CollisionQuadQuad, FullAndCornerFormsTable) {
  struct Case {
    const char* name;
    float x1, z1, hw1, hl1, a1, x2, z2, hw2, hl2, a2;
    bool full, v;
  };
  const Case cases[] = {
      {"thin cross: no corner inside, centres are", 0, 0, 0.1f, 2, 0, 0, 0, 0.1f, 2, 90, true, false},
      {"thin cross off-centre", 3, 3, 0.05f, 1.5f, 0, 3.5f, 3, 0.05f, 1.5f, 90, true, false},
      {"thin cross off-centre, order swapped", 3.5f, 3, 0.05f, 1.5f, 90, 3, 3, 0.05f, 1.5f, 0, true, false},
      {"corners overlap", 0, 0, 1, 1, 0, 1.5f, 1.5f, 1, 1, 0, true, true},
      {"apart", 0, 0, 1, 1, 0, 3, 0, 1, 1, 0, false, false},
      {"edges touching", 0, 0, 1, 1, 0, 2, 0, 1, 1, 0, true, true},
      {"small one inside, turned", 0, 0, 2, 2, 0, 0.3f, 0, 0.5f, 0.5f, 45, true, true},
      {"big one around, order swapped", 0.3f, 0, 0.5f, 0.5f, 45, 0, 0, 2, 2, 0, true, true},
      {"bus at an odd heading against a building", 10.2f, 5, 0.09f, 0.27f, -30, 10.5f, 5.3f, 0.25f, 0.25f, 0, true,
       true},
      {"bus just clear of the building", 10.2f, 4.6f, 0.09f, 0.27f, -90, 10.7f, 5.3f, 0.25f, 0.25f, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quad2dCollisionQuad2d(c.x1, c.z1, c.hw1, c.hl1, c.a1, c.x2, c.z2, c.hw2, c.hl2, c.a2), c.full);
    EXPECT_EQ(Quad2dCollisionQuad2d(c.x1, c.z1, c.hw1, c.hl1, c.hl1, c.a1, c.x2, c.z2, c.hw2, c.hl2, c.hl2, c.a2),
              c.full);
    EXPECT_EQ(Quad2dCollisionQuad2dv(c.x1, c.z1, c.hw1, c.hl1, c.a1, c.x2, c.z2, c.hw2, c.hl2, c.a2), c.v);
  }
}

struct Body {
  float x, y, z, vx, vy, vz, m;
};

void bounce(Body& a, Body& b) {
  Radius3dReaction(a.x, a.y, a.z, a.vx, a.vy, a.vz, a.m, b.x, b.y, b.z, b.vx, b.vy, b.vz, b.m);
}

TEST(CollisionReaction, EqualMassesHeadOnExchangeVelocities) {
  Body a{0, 0, 0, 1, 0, 0.5f, 2};
  Body b{1, 0, 0, -3, 0, -0.25f, 2};
  bounce(a, b);
  EXPECT_FLOAT_EQ(a.vx, -3);
  EXPECT_FLOAT_EQ(b.vx, 1);
  EXPECT_FLOAT_EQ(a.vz, 0.5f) << "the part across the line of centres stays";
  EXPECT_FLOAT_EQ(b.vz, -0.25f);
}

// Property check: an elastic bounce keeps momentum and kinetic energy, and leaves the parts across n alone.
TEST(CollisionReaction, KeepsMomentumAndEnergyOverRandomCases) {
  std::mt19937 gen(12345);
  std::uniform_real_distribution<float> pos(-5, 5), vel(-3, 3), mass(0.1f, 10);
  for (int i = 0; i < 2000; ++i) {
    Body a{pos(gen), pos(gen), pos(gen), vel(gen), vel(gen), vel(gen), mass(gen)};
    Body b{pos(gen), pos(gen), pos(gen), vel(gen), vel(gen), vel(gen), mass(gen)};
    const Body a0 = a, b0 = b;
    bounce(a, b);
    SCOPED_TRACE("case " + std::to_string(i));
    const double scale = (a.m + b.m) * 6.0;
    EXPECT_NEAR(a0.m * a0.vx + b0.m * b0.vx, a.m * a.vx + b.m * b.vx, 1e-4 * scale);
    EXPECT_NEAR(a0.m * a0.vy + b0.m * b0.vy, a.m * a.vy + b.m * b.vy, 1e-4 * scale);
    EXPECT_NEAR(a0.m * a0.vz + b0.m * b0.vz, a.m * a.vz + b.m * b.vz, 1e-4 * scale);
    auto energy = [](const Body& p) { return 0.5 * p.m * (p.vx * p.vx + p.vy * p.vy + p.vz * p.vz); };
    EXPECT_NEAR(energy(a0) + energy(b0), energy(a) + energy(b), 1e-4 * scale * 6.0);
    // The change of each velocity lies along the line of centres.
    const double nx = a.x - b.x, ny = a.y - b.y, nz = a.z - b.z;
    const double dvx = a.vx - a0.vx, dvy = a.vy - a0.vy, dvz = a.vz - a0.vz;
    const double cx = dvy * nz - dvz * ny, cy = dvz * nx - dvx * nz, cz = dvx * ny - dvy * nx;
    const double nlen = std::sqrt(nx * nx + ny * ny + nz * nz);
    const double dv = std::sqrt(dvx * dvx + dvy * dvy + dvz * dvz);
    EXPECT_LE(std::sqrt(cx * cx + cy * cy + cz * cz) / nlen, 1e-4 * (1 + dv));
  }
}

// Coincident centres (no line to bounce along) and a total mass of 0 used to give NaN velocities.
TEST(CollisionReaction, DegenerateCasesGiveNoNaN) {
  struct Case {
    const char* name;
    Body a, b;
  };
  const Case cases[] = {
      {"coincident centres", {1, 2, 3, 1, -1, 0.5f, 1}, {1, 2, 3, -2, 0, 1, 3}},
      {"both masses 0", {0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, -1, 0, 0, 0}},
      {"masses cancelling", {0, 0, 0, 1, 0, 0, 2}, {1, 0, 0, -1, 0, 0, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Body a = c.a, b = c.b;
    bounce(a, b);
    for (float v : {a.vx, a.vy, a.vz, b.vx, b.vy, b.vz}) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(a.vx, c.a.vx);
    EXPECT_EQ(a.vy, c.a.vy);
    EXPECT_EQ(a.vz, c.a.vz);
    EXPECT_EQ(b.vx, c.b.vx);
    EXPECT_EQ(b.vy, c.b.vy);
    EXPECT_EQ(b.vz, c.b.vz);
  }
}

}  // namespace
