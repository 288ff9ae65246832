// The player's bus in the town.
#include "game/town/bus.h"

#include "game/world/collision.h"
#include "game/world/main.h"

int mousespeed = 2;
int celowx = 0, celowz = 0;
int directx = 0, directy = 0;

bool BusTouchesQuad(float cx, float cz, float hw, float hl, float a) {
  if (Quad2dCollisionQuad2dv(car.x, car.z, BUS_HALF_WIDTH, BUS_HALF_LENGTH, -(car.rotate + narecznym), cx, cz, hw, hl,
                             a))
    return true;
  return czynaczepa &&
         Quad2dCollisionQuad2dv(cxx, czz, TRAILER_HALF_WIDTH, TRAILER_HALF_LENGTH, -car.katnacz, cx, cz, hw, hl, a);
}

bool BusTouchesPoint(float x, float z, float r, float trailer_r) {
  if (PointCollisionRadius2d(x, z, car.x, car.z, r)) return true;
  return czynaczepa && trailer_r > 0 && PointCollisionRadius2d(cxx, czz, x, z, trailer_r);
}

int DepotSpotOf(int model) {
  if (model < 0) return 0;
  return model < BUS_MODELS ? model : BUS_MODELS - 1;
}

void StepJoypadAim() {}
void StepBusRespawnFlight() {}
void StepBus() {}
void StepDepotBuses() {}
void StepAiming() {}
void StepSkidsMotion() {}
void StepDepotChange() {}
void StepShieldGlow() {}
