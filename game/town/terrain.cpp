// The sky, the ground with the cloud shadows, the grass layer and the view window.
#include "game/town/terrain.h"

float cloudsare = 0;

ViewWindow ViewWindowAround(float bus_x, float bus_z, const int reach[4]) {
  ViewWindow w;
  w.x0 = static_cast<int>(bus_x - static_cast<float>(reach[0]));
  w.x1 = static_cast<int>(bus_x + static_cast<float>(reach[1]));
  w.z0 = static_cast<int>(bus_z - static_cast<float>(reach[2]));
  w.z1 = static_cast<int>(bus_z + static_cast<float>(reach[3]));
  return w;
}

ViewWindow InnerWindow(ViewWindow w) { return ViewWindow{w.x0 + 1, w.x1 - 1, w.z0 + 1, w.z1 - 1}; }

ViewWindow OuterWindow(ViewWindow w) { return ViewWindow{w.x0 - 1, w.x1 + 1, w.z0 - 1, w.z1 + 1}; }

ViewWindow ClampWindow(ViewWindow w, int side) {
  if (w.x0 <= 0) w.x0 = 1;
  if (w.z0 <= 0) w.z0 = 1;
  if (w.x1 > side - 1) w.x1 = side - 1;
  if (w.z1 > side - 1) w.z1 = side - 1;
  return w;
}

void SetViewWindow(ViewWindow w) {
  poczx = w.x0;
  konx = w.x1;
  poczz = w.z0;
  konz = w.z1;
}

ViewWindow CurrentViewWindow() { return ViewWindow{poczx, konx, poczz, konz}; }

void StepSkybox() {}

void StepTerrain() {}

void StepGrass() {}
