// Collision primitives: points, circles, boxes and turned rectangles on the ground plane, and a sphere bounce.
#ifndef MAROVEL_GAME_WORLD_COLLISION_H
#define MAROVEL_GAME_WORLD_COLLISION_H

// Shapes are loose floats on the ground plane (x, z) or in space (x, y, z). Every test returns true when the
// shapes touch. A turned rectangle is a centre (cx, cz), a half width hw, a forward half length hf, a backward
// half length hb (hl when both are equal) and an angle a in degrees; with u = (cos a, sin a) and
// v = (-sin a, cos a) its corners are A = c + hw u + hf v, B = c - hw u + hf v, C = c - hw u - hb v and
// D = c + hw u - hb v.

// A point on the ground plane, for the callers that pass points around.
struct GroundPoint {
  float x, z;
};

// The point (x, z) lies strictly closer than r to (cx, cz).
bool PointCollisionRadius2d(float x, float z, float cx, float cz, float r);
// The point (x, y, z) lies strictly closer than r to (cx, cy, cz).
bool PointCollisionRadius3d(float x, float y, float z, float cx, float cy, float cz, float r);
// The two circles overlap: their centres lie strictly closer than r1 + r2.
bool Radius2dCollisionRadius2d(float x1, float z1, float r1, float x2, float z2, float r2);
// The two spheres overlap: their centres lie strictly closer than r1 + r2.
bool Radius3dCollisionRadius3d(float x1, float y1, float z1, float r1, float x2, float y2, float z2, float r2);

// The point lies strictly inside the axis-aligned rectangle of full width w (along x) and full length l
// (along z) centred at (cx, cz).
bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float w, float l);
// The point lies strictly inside the axis-aligned box of full sizes w, h, l centred at (cx, cy, cz).
bool PointCollisionQuad3d(float px, float py, float pz, float cx, float cy, float cz, float w, float h, float l);

// The points p and r lie on the same side of the line through (x1, z1) and (x2, z2); a point on the line
// counts for either side.
bool CPCQ2d(float px, float pz, float x1, float z1, float x2, float z2, float rx, float rz);

// The point lies inside the turned rectangle or on its border.
bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float hw, float hf, float hb, float a);
// The same for a rectangle whose forward and backward half lengths are both hl.
bool PointCollisionQuad2d(float px, float pz, float cx, float cz, float hw, float hl, float a);
// The same test as the seven-argument form (the form the game's collision code calls).
bool PointCollisionQuad2dv(float px, float pz, float cx, float cz, float hw, float hl, float a);

// A corner or the centre of one turned rectangle lies in the other: corners A, B, C, D and the centre of
// rectangle 2 are tried in rectangle 1, then those of rectangle 1 in rectangle 2.
bool Quad2dCollisionQuad2d(float x1, float z1, float hw1, float hf1, float hb1, float a1, float x2, float z2, float hw2,
                           float hf2, float hb2, float a2);
// The same for rectangles whose forward and backward half lengths are equal.
bool Quad2dCollisionQuad2d(float x1, float z1, float hw1, float hl1, float a1, float x2, float z2, float hw2, float hl2,
                           float a2);
// A corner of one rectangle lies in the other; the centres are not tried, so two thin rectangles laid
// crosswise over each other do not touch.
bool Quad2dCollisionQuad2dv(float x1, float z1, float hw1, float hl1, float a1, float x2, float z2, float hw2,
                            float hl2, float a2);

// Elastic bounce of two spheres of masses m1 and m2 centred at p1 and p2: the velocity parts along the line
// of the centres are exchanged as in a head-on collision and written back. Coincident centres or a total
// mass of 0 leave both velocities unchanged.
void Radius3dReaction(float x1, float y1, float z1, float& vx1, float& vy1, float& vz1, float m1, float x2, float y2,
                      float z2, float& vx2, float& vy2, float& vz2, float m2);

#endif
