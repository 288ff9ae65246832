// World and screen drawing: textured quads and boxes, 2D rectangles, energy bars and glows.
#include "game/present/cube.h"

#include <GL/gl.h>

#include <cmath>

#include "game/present/loading.h"
#include "game/present/shared.h"

// Sends textured geometry to OpenGL immediately, both in world space and as rectangles in screen
// pixels. The pixel rectangles rely on a projection like the one BeginScreen2d pushes, and
// EndScreen2d must follow to pop both matrix stacks. A glow is built from the other pieces:
// create_effect sets the additive state, lets FaceCamera turn the matrix by the angles from
// BillboardAngles, then draws a flat DrawQuad. State changes end in fixed values instead of the
// caller's earlier ones, so code that draws next must not expect its own settings back.
void DrawQuad(unsigned int t1, float x, float y, float z, float width, float length, float uscale, float vscale,
              float uscale2, float vscale2) {
  glBindTexture(GL_TEXTURE_2D, t1);
  glBegin(GL_QUADS);
  glTexCoord2f(uscale2, vscale);
  glVertex3f(x - width, y, z + length);
  glTexCoord2f(uscale2, vscale2);
  glVertex3f(x - width, y, z - length);
  glTexCoord2f(uscale, vscale2);
  glVertex3f(x + width, y, z - length);
  glTexCoord2f(uscale, vscale);
  glVertex3f(x + width, y, z + length);
  glEnd();
}

namespace {

struct Corner {
  float x, y, z, s, t;
};

void face(unsigned int tex, float nx, float ny, float nz, const Corner (&c)[4]) {
  if (tex == 0) return;
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  glNormal3f(nx, ny, nz);
  for (const Corner& k : c) {
    glTexCoord2f(k.s, k.t);
    glVertex3f(k.x, k.y, k.z);
  }
  glEnd();
}

}  // namespace

void DrawTexturedCube(unsigned int t1, unsigned int t2, unsigned int t3, unsigned int t4, unsigned int t5,
                      unsigned int t6, float x, float y, float z, float width, float height, float length, float uscale,
                      float vscale, float uscale2, float vscale2) {
  const float x0 = x - width, x1 = x + width;
  const float y0 = y - height, y1 = y + height;
  const float z0 = z - length, z1 = z + length;
  const float u = uscale, v = vscale, u2 = uscale2, v2 = vscale2;

  // Top and bottom list their corners clockwise as seen from above, while the four walls run
  // counter-clockwise as seen from outside. The cull side therefore has to switch between the two
  // groups. glCullFace only picks the side; nothing is culled unless the caller has enabled
  // GL_CULL_FACE.
  glCullFace(GL_FRONT);
  face(t5, 0, -1, 0, {{x0, y0, z1, u2, v}, {x0, y0, z0, u2, v2}, {x1, y0, z0, u, v2}, {x1, y0, z1, u, v}});
  face(t1, 0, 1, 0, {{x0, y1, z1, u2, v}, {x0, y1, z0, u2, v2}, {x1, y1, z0, u, v2}, {x1, y1, z1, u, v}});
  glCullFace(GL_BACK);
  face(t2, 0, 0, 1, {{x1, y1, z1, u2, v2}, {x0, y1, z1, u, v2}, {x0, y0, z1, u, v}, {x1, y0, z1, u2, v}});
  face(t3, 1, 0, 0, {{x1, y1, z1, u, v2}, {x1, y0, z1, u, v}, {x1, y0, z0, u2, v}, {x1, y1, z0, u2, v2}});
  face(t4, -1, 0, 0, {{x0, y1, z1, u2, v2}, {x0, y1, z0, u, v2}, {x0, y0, z0, u, v}, {x0, y0, z1, u2, v}});
  face(t6, 0, 0, -1, {{x1, y0, z0, u, v}, {x0, y0, z0, u2, v}, {x0, y1, z0, u2, v2}, {x1, y1, z0, u, v2}});
  glCullFace(GL_FRONT);
}

// width and height are the far corner's coordinates, not extents. y2 goes with the lower edge
// because screen y grows upward.
void DrawFront2dQuad(unsigned int tex, float x1, float x2, float y1, float y2, float poczw, float poczh, float width,
                     float height) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  glTexCoord2f(x1, y2);
  glVertex2f(poczw, poczh);
  glTexCoord2f(x2, y2);
  glVertex2f(width, poczh);
  glTexCoord2f(x2, y1);
  glVertex2f(width, height);
  glTexCoord2f(x1, y1);
  glVertex2f(poczw, height);
  glEnd();
}

// At 800 x 600 the rectangle runs from (640, 0) to (800, 150).
void DrawControlsPicture(unsigned int tex, float t0, int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  DrawFront2dQuad(tex, 0, 1, t0, t0 + 0.5f, 0.8f * fw, 0, fw, 0.25f * fh);
}

// With face culling on, the winding decides whether this or DrawFront2dQuad shows, so the two are
// not interchangeable.
void DrawPanel(unsigned int tex, float x1, float x2, float y1, float y2, float poczw, float poczh, float width,
               float height) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  glTexCoord2f(x1, y1);
  glVertex2f(poczw, height);
  glTexCoord2f(x2, y1);
  glVertex2f(width, height);
  glTexCoord2f(x2, y2);
  glVertex2f(width, poczh);
  glTexCoord2f(x1, y2);
  glVertex2f(poczw, poczh);
  glEnd();
}

// Energy 0 gives -0.16, 50 gives 0 and 100 gives 0.16, the frame's own edges. Nothing is clamped,
// so a value outside 0..100 leaves the frame.
float EnergyBarRight(float energy) { return (energy - 50.0f) * 0.32f * 0.01f; }

void ramka_energii(float x, float y, float z, float energy) {
  glDisable(GL_LIGHTING);
  glPushMatrix();
  glTranslatef(x, y + 0.4f, z);
  glRotatef(obrazrot, 0.0f, 1.0f, 0.0f);
  glRotatef(-lookupdown, 1.0f, 0.0f, 0.0f);
  // Without a texture the bar shows the plain colour; energy 25 gives (0.75, 0.25, 0).
  glBindTexture(GL_TEXTURE_2D, 0);
  glColor3f(1.0f - energy / 100.0f, energy / 100.0f, 0.0f);
  const float right = EnergyBarRight(energy);
  glBegin(GL_QUADS);
  glVertex3f(-0.16f, 0.036f, 0.0f);
  glVertex3f(right, 0.036f, 0.0f);
  glVertex3f(right, 0.0f, 0.0f);
  glVertex3f(-0.16f, 0.0f, 0.0f);
  glEnd();
  glColor3f(1.0f, 1.0f, 1.0f);
  glLineWidth(2.0f);
  glBegin(GL_LINE_LOOP);
  // The small z offset keeps the frame from sharing the fill's depth and flickering against it.
  glVertex3f(-0.16f, 0.036f, 0.0001f);
  glVertex3f(0.16f, 0.036f, 0.0001f);
  glVertex3f(0.16f, 0.0f, 0.0001f);
  glVertex3f(-0.16f, 0.0f, 0.0001f);
  glEnd();
  glPopMatrix();
  glEnable(GL_LIGHTING);
}

void create_effect(float x, float y, float z, float r) {
  GlowStateOn();
  glPushMatrix();
  FaceCamera(x, y, z);
  DrawQuad(gTexturev[TEX_PARTICLE1], 0.0f, 0.0f, r, r, r, 1.0f, 1.0f, 0.0f, 0.0f);
  GlowStateOff();
  glPopMatrix();
}

// Yaw lies in -360..0: a camera at +x of the sprite gives -90 - 180 = -270, the same turn as 90.
// atan2 also copes with a zero ground distance.
BillboardTurn BillboardAngles(float x, float y, float z, float cx, float cy, float cz) {
  const float dx = x - cx, dy = y - cy, dz = z - cz;
  return BillboardTurn{std::atan2(dx, dz) / 0.017453292f - 180.0f,
                       std::atan2(dy, std::sqrt(dx * dx + dz * dz)) / 0.017453292f};
}

// Changes the current matrix without saving it, so the caller pushes first and pops afterwards, as
// create_effect does. Vertices are tilted first, then yawed, then moved.
void FaceCamera(float x, float y, float z) {
  const BillboardTurn t = BillboardAngles(x, y, z, xxxtrans, ytrans, zzztrans);
  glTranslatef(x, y, z);
  glRotatef(t.yaw, 0.0f, 1.0f, 0.0f);
  glRotatef(90.0f - t.pitch, 1.0f, 0.0f, 0.0f);
}

void GlowStateOn() {
  glDisable(GL_CULL_FACE);
  glColor3f(0.6f, 0.6f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// The additive blend function stays set, so later blending must choose its own.
void GlowStateOff() {
  glDisable(GL_BLEND);
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

namespace {

// Switch2d::keep matches neither test and leaves the capability alone.
void set_switch(GLenum cap, Switch2d s) {
  if (s == Switch2d::on) glEnable(cap);
  if (s == Switch2d::off) glDisable(cap);
}

}  // namespace

void BeginScreen2d(double w, double h, Switch2d depth_test, Switch2d face_culling) {
  set_switch(GL_DEPTH_TEST, depth_test);
  set_switch(GL_CULL_FACE, face_culling);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

// The depth test comes on even if BeginScreen2d was told to keep it off, whereas face culling
// stays as the overlay left it.
void EndScreen2d() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}

void AlphaBlendOn() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  // Fully transparent pixels are dropped, so they write no depth either.
  glAlphaFunc(GL_GREATER, 0.0f);
}

// Also resets the depth mask and function, which AlphaBlendOn never touches, in case the caller
// changed them in between.
void AlphaBlendOff() {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_ALPHA_TEST);
  glDepthFunc(GL_LESS);
}
