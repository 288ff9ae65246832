// Traffic driving.
#include "game/town/traffic.h"

#include "game/world/collision.h"

bool slow_bus_collision = false;
bool bus_bounce_back = false;

bool CarIsNear(const carop& c) {
  if (camera == 1) return PointCollisionRadius2d(c.x, c.z, car.x - 4, car.z, 7);
  return PointCollisionRadius2d(c.x, c.z, car.x, car.z, 9);
}

bool InsideWidened(const ViewWindow& w, float x, float z, int low, int high) {
  return static_cast<float>(w.x0 - low) < x && x < static_cast<float>(w.x1 + high) &&
         static_cast<float>(w.z0 - low) < z && z < static_cast<float>(w.z1 + high);
}

void StepNearCars() {}
void StepTrafficPairs() {}
void StepTrafficNearBus() {}
