// World and screen drawing: textured quads and boxes, 2D rectangles, energy bars and glows.
// Textures are OpenGL names: pass gTexturev[slot] (0 draws untextured).
#ifndef GAME_PRESENT_CUBE_H
#define GAME_PRESENT_CUBE_H

// One horizontal quad at height y, centre (x, z), half sizes width (x) and length (z); no normal.
void DrawQuad(unsigned int t1, float x, float y, float z, float width, float length, float uscale, float vscale,
              float uscale2, float vscale2);
// Up to six faces of a box (t1 top, t2 front, t3 right, t4 left, t5 bottom, t6 back; 0 skips the face),
// centre (x, y, z), half sizes; leaves culling set to front faces.
void DrawTexturedCube(unsigned int t1, unsigned int t2, unsigned int t3, unsigned int t4, unsigned int t5,
                      unsigned int t6, float x, float y, float z, float width, float height, float length, float uscale,
                      float vscale, float uscale2, float vscale2);
// A 2D rectangle from corner (poczw, poczh) to corner (width, height), texture s x1..x2, t y1 (top)..y2
// (bottom), counter-clockwise.
void DrawFront2dQuad(unsigned int tex, float x1, float x2, float y1, float y2, float poczw, float poczh, float width,
                     float height);
// The same rectangle with the corners in the opposite (clockwise) order.
void DrawPanel(unsigned int tex, float x1, float x2, float y1, float y2, float poczw, float poczh, float width,
               float height);

// The controls picture at the screen's lower right in the current colour: one half of it (t from t0 to t0 + 0.5;
// the keys at 0, the joypad at 0.5) over (0.8 w, 0) to (w, 0.25 h), so that all of it shows at every screen size.
void DrawControlsPicture(unsigned int tex, float t0, int w, int h);

// Right edge of the energy bar, in bar units, for energy 0..100: (energy - 50) * 0.32 * 0.01.
float EnergyBarRight(float energy);
// A camera-facing energy bar 0.4 above (x, y, z), red at 0, green at 100, in a white frame.
void ramka_energii(float x, float y, float z, float energy);
// A camera-facing additive glow of size r at (x, y, z) with the particle picture.
void create_effect(float x, float y, float z, float r);

// ---- sprites facing the camera ----
// The turn that makes a sprite at (x, y, z) face the camera at (cx, cy, cz): yaw about y, atan2(dx, dz) in
// degrees - 180, and pitch, atan2(dy, ground distance) in degrees (d = sprite - camera).
struct BillboardTurn {
  float yaw, pitch;
};
BillboardTurn BillboardAngles(float x, float y, float z, float cx, float cy, float cz);
// Translates the modelview to (x, y, z) and turns it (yaw about y, then 90 - pitch about x) so that a quad
// laid flat there faces the camera at (xxxtrans, ytrans, zzztrans).
void FaceCamera(float x, float y, float z);
// The additive glow's state: culling off, colour (0.6, 0.6, 1), depth test off, blending (SRC_ALPHA, ONE).
void GlowStateOn();
// Blending off, colour white, culling on, depth test on.
void GlowStateOff();

// ---- 2D overlay state ----
// What the 2D overlay does with one GL switch as it starts: leaves it as it is, or turns it on or off.
enum class Switch2d { keep, on, off };
// Starts a 2D overlay of w x h: the depth test and face culling as asked; the projection pushed and set to
// glOrtho(0, w, 0, h, -1, 1); the modelview pushed and set to the identity (it stays selected).
void BeginScreen2d(double w, double h, Switch2d depth_test, Switch2d face_culling);
// Pops the projection and the modelview (the modelview stays selected) and turns the depth test on.
void EndScreen2d();
// Blending on with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), alpha test on with GL_GREATER 0.
void AlphaBlendOn();
// Blending off, depth writes on, alpha test off, depth function GL_LESS.
void AlphaBlendOff();

#endif
