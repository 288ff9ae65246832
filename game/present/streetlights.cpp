// Coloured glow cones of traffic signals, coloured and raised by the crossing's phase timers.
#include "game/present/streetlights.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/present/cube.h"
#include "game/present/loading.h"

namespace {

GLUquadric* quadratica = nullptr;  // made on first use and kept for the run

// Changes the current matrix and colour, so the caller has to push and pop around it and reset the
// colour.
void cone(float qq1, float ww1, float kat, float t) {
  const StreetLightPhase p = StreetLightPhaseFor(t);
  glColor3f(p.r, p.g, p.b);
  glTranslatef(qq1, p.height, ww1);
  // gluCylinder grows along +z from radius 0.01 to 0.025; at kat 0 the half turn makes it widen
  // towards -z.
  glRotatef(kat + 180.0f, 0.0f, 1.0f, 0.0f);
  if (!quadratica) {
    quadratica = gluNewQuadric();
    if (quadratica) gluQuadricTexture(quadratica, GL_TRUE);
  }
  if (quadratica) gluCylinder(quadratica, 0.01, 0.025, 0.095, 8, 1);
}

}  // namespace

StreetLightPhase StreetLightPhaseFor(float t) {
  if (t < 15.0f) return {1.0f, 0.7f, 0.0f, 0.3f};
  // The limits are tested in rising order, so 15 itself is already red and 60 falls through to the
  // second amber.
  if (t < 55.0f) return {1.0f, 0.0f, 0.0f, 0.34f};
  if (t < 70.0f) return {1.0f, 0.7f, 0.0f, 0.3f};
  return {0.0f, 1.0f, 0.0f, 0.26f};
}

void DrawStreetLights(float qq1, float ww1, float kat, float czas1, float czas2) {
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  AlphaBlendOn();
  glPushMatrix();
  glBindTexture(GL_TEXTURE_2D, gTexturev[TEX_STREETLIGHT]);
  // The compares are exact: 360 or -90 matches neither line, and no angle matches both, so one
  // matrix push is enough.
  if (kat == 0.0f || kat == 180.0f) cone(qq1, ww1, kat, czas1);
  if (kat == 90.0f || kat == 270.0f) cone(qq1, ww1, kat, czas2);
  glPopMatrix();
  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_LIGHTING);
  AlphaBlendOff();
  glEnable(GL_CULL_FACE);
}
