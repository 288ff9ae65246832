// The route run: the target stop with its beam, arrivals, alighting and paying, the end of a route and of the
// town, the workshops, the guidance arrow and the unhappy-passenger sign.
#ifndef MAROVEL_GAME_TOWN_ROUTE_H
#define MAROVEL_GAME_TOWN_ROUTE_H

extern int mamy;             // stops reached in the current route run
extern bool odwiez;          // the last route run ended with its route completed (the result pop-up reads it)
extern int doktorejmission;  // index of the route marker pick-up the arrow points to, always a valid index

// What a passenger pays when the ride ends, and the seconds each stop reached adds to the run's clock.
constexpr int FARE = 500;
constexpr float STOP_BONUS_SECONDS = 15;
// Arrival: the bus's centre strictly within ARRIVAL_REACH of the target, or the trailer's point strictly
// within ARRIVAL_TRAILER_REACH, with the bus standing still.
constexpr float ARRIVAL_REACH = 0.5f, ARRIVAL_TRAILER_REACH = 0.4f;
// The arrow turns fully red at ARROW_RED_DISTANCE from what it points to.
constexpr float ARROW_RED_DISTANCE = 10;

// True when a route is current: ktoratrasa names one of the town's routes (it equals iletras once all are
// done).
bool RouteCurrent();
// Stops of the current route (held to the record's capacity); 0 with no current route.
int CurrentRouteStops();
// The start of a route run: no stop reached yet, the passengers' satisfaction 50.
void BeginRouteRun();
// The bus has arrived at the target: close enough (bus or trailer) and car.speed exactly 0.
bool BusAtTarget();
// An arrival in a route run, in order: sound, +15 s, one stop more; then either the route's end (reward
// through RecordRampageSuccess, odwiez, the next route current with the target on its stop 0, every rider
// pays, flights cleared, after the last route the town complete with its medal) or the next stop (riders whose
// ride is over pay and leave); satisfaction + riders x (0.8 - 0.1 trudn), at most 100. With no next route the
// target stays where it is.
void ArriveAtStop();
// The target's pulse: rozmiar between 0.2 and 0.4 at 0.005 x g_rt.
void PulseTarget(float g_rt);
// The rules of the route step without its drawing: the arrival in a running route run, then the pulse.
void RouteRunRules();

// Workshops 0 .. WORKSHOP_USED - 1 present and strictly within 10 of the bus that the bus's centre touches
// (strictly within 0.4) repair it fully.
void RepairAtWorkshops();

// Where the arrow stands and points this frame.
struct ArrowAim {
  bool shown;
  float x, z;   // beside the bus, 0.8 ahead
  float angle;  // degrees about y toward what it points to
  float d;      // 0.1 x the distance: the colour (d, 1 - d, 0)
};
// The arrow: hidden during a rampage other than the route run and with no current route; with no rampage it
// points to the uncollected route marker nearest to the current route's stop 0 (the first of equals; pick-up
// 0 when none) and sets doktorejmission to it; in a route run it points to the target.
ArrowAim AimArrow();
// The unhappy-passenger sign shows: a route run with satisfaction below 20.
bool UnhappySignShown();

// An additive open cylinder of the gradient picture standing at (x, y, z), turning with mainrotate, in the
// current colour: culling off, blending (SRC_ALPHA, ONE), depth writes off while it draws, then blending off,
// depth writes and culling on. Nothing without the shared quadric.
void DrawBeam(float x, float y, float z, double base, double top, double height, int slices);

void StepRouteRun();       // the target beam and arrivals (route run only), the target's pulse (every frame)
void StepWorkshops();      // workshops 0..8 near the bus: repair and beam
void StepGuidanceArrow();  // the arrow beside the bus; depth test on again
void StepUnhappySign();    // the sign over an unhappy bus, then both 3D matrices popped and the depth test on

#endif
