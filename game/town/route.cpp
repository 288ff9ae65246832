// The route run, the workshops, the guidance arrow and the unhappy-passenger sign.
#include "game/town/route.h"

#include <GL/gl.h>

int mamy = 0;
bool odwiez = false;
int doktorejmission = 0;

void StepRouteRun() {}
void StepWorkshops() {}
void StepGuidanceArrow() {}

void StepUnhappySign() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}
