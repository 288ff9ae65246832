// Traffic driving: the list of cars near the bus, queueing and ramming between cars, stopping and honking for
// the bus, red lights, driving along the roads and turning at road ends.
#ifndef MAROVEL_GAME_TOWN_TRAFFIC_H
#define MAROVEL_GAME_TOWN_TRAFFIC_H

#include "game/world/main.h"

// Per-frame flags shared with the traffic combat, cleared at the start of the pair pass.
extern bool slow_bus_collision;  // a slow collision of the bus with a car happened in this frame
extern bool bus_bounce_back;     // the bus bounces back at the end of the honk pass

// The near test: with camera 1 closer than 7 to (car.x - 4, car.z), otherwise closer than 9 to the bus.
bool CarIsNear(const carop& c);
// True when (x, z) lies strictly inside window w widened by low on its low sides and high on its high sides.
bool InsideWidened(const ViewWindow& w, float x, float z, int low, int high);

void StepNearCars();        // memaut / ilememaut rebuilt
void StepTrafficPairs();    // pair pass over all cars: ramming, queueing, anger spread, release
void StepTrafficNearBus();  // honk pass with the bounce-back, then the drive pass

#endif
