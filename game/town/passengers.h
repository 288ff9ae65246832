// The waiting passengers at the stops of the current route during a route run: drawn, boarding, thrown and
// flying aboard.
#ifndef MAROVEL_GAME_TOWN_PASSENGERS_H
#define MAROVEL_GAME_TOWN_PASSENGERS_H

// Pedestrians of a running route run: drawn at the current route's stops, boarding or thrown, flying.
void StepPedestrians();

#endif
