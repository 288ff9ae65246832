// Traffic combat and the police beacons.
#include "game/town/combat.h"

int CarModelSlot(int rodzaj) {
  (void)rodzaj;
  return -1;
}

void StepTrafficCombat() {}
void StepPoliceBeacons() {}
