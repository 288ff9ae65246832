// The head of the in-game frame and the three cameras.
#include "game/town/cameras.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/world/main.h"

int xm = 0, ym = 0;
float maprot = 0;
float heading = 90;
float ruch_x = 10, ruch_y = -1, ruch_z = 10;

void StepPlayHead() {}

void StepFreeCamera() {}

void StepCameras() {}

void ApplyViewRequest() {
  if (!view_request.perspective) return;
  view_request.perspective = false;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(view_request.fov, static_cast<double>(width) / (height > 0 ? height : 1), 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
}
