// Test helper of the scenario tests: a route run played stop by stop as a player drives it, the bus placed
// where the player would stop it.
#ifndef TESTS_SCENARIOS_ROUTE_PLAY_H
#define TESTS_SCENARIOS_ROUTE_PLAY_H

namespace scenario {

// The bus placed standing on (x, z), then one pass.
void StandAt(float x, float z);
// Stands on the current route's marker (pick-up ktoratrasa); true when a route run then runs.
bool StartRouteRun();
// What one stop did: reached (the next stop or the next route is current), the figures that went aboard and
// those of them who ride one stop.
struct StopServed {
  bool reached;
  int boarded, one_stop_riders;
};
// Stops at the target stop as a driver does who lets the figures on: the bus standing between the stop and
// the farthest figure within reach, its rear end on the figure (or on the stop, facing a figure close to it),
// for one pass.
StopServed ServeStop();
// Waits while a knock keeps the bus from driving (and the figures from boarding).
void WaitOutKnock();
// Stands on the target stop; true when the stop was reached (the next stop or the next route is current).
bool ArriveAtTarget();

// The current route run from its marker to its last stop; true when the route was completed.
bool DriveWholeRoute();
// Collects up to `wanted` uncollected secrets of the town by standing on them; the number collected.
int CollectSecrets(int wanted);

// Seats taken and the count of those whose ride ends at the next stop.
struct Seats {
  int taken, last_stop;
};
Seats SeatsNow();
// Waiting figures (present, not flying) strictly within 1 of (x, z), and figures present and in flight.
int WaitingNear(float x, float z);
int FiguresInFlight();

}  // namespace scenario

#endif
