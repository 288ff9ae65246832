// Pick-ups: drawn with their glows and the route marker's beam, taken with their effects, rampage markers
// starting rampages; loot falling and hidden markers coming back.
#ifndef MAROVEL_GAME_TOWN_PICKUPS_H
#define MAROVEL_GAME_TOWN_PICKUPS_H

extern int altbron;  // the weapon just picked up, shown by the weapon panel while altbroni runs

// The view window recomputed for the weapons, then every pick-up near the bus.
void StepPickups();

#endif
