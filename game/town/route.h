// The route run: the target stop with its beam, arrivals, alighting and paying, the end of a route and of the
// town, the workshops, the guidance arrow and the unhappy-passenger sign.
#ifndef MAROVEL_GAME_TOWN_ROUTE_H
#define MAROVEL_GAME_TOWN_ROUTE_H

extern int mamy;             // stops reached in the current route run
extern bool odwiez;          // the last route run ended with its route completed (the result pop-up reads it)
extern int doktorejmission;  // index of the route marker pick-up the arrow points to, always a valid index

void StepRouteRun();       // the target beam and arrivals (route run only), the target's pulse (every frame)
void StepWorkshops();      // workshops 0..8 near the bus: repair and beam
void StepGuidanceArrow();  // the arrow beside the bus; depth test on again
void StepUnhappySign();    // the sign over an unhappy bus, then both 3D matrices popped and the depth test on

#endif
