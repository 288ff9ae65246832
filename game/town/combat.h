// Traffic combat: each near car drawn, wrecks flown away and respawned, police chases, gunmen shooting at the
// bus, knocked cars bouncing, the bus colliding with cars; and the police beacons.
#ifndef MAROVEL_GAME_TOWN_COMBAT_H
#define MAROVEL_GAME_TOWN_COMBAT_H

// The model slot of traffic car kind 0..18; -1 for another kind (nothing is drawn).
int CarModelSlot(int rodzaj);

void StepTrafficCombat();  // the traffic pass over the near-car list; lighting off after it
void StepPoliceBeacons();  // beacons of angry armed police cars near the bus

#endif
