// Traffic driving: the list of cars near the bus, queueing and ramming between cars, stopping and honking for
// the bus, red lights, driving along the roads and turning at road ends.
#ifndef MAROVEL_GAME_TOWN_TRAFFIC_H
#define MAROVEL_GAME_TOWN_TRAFFIC_H

#include "game/world/collision.h"
#include "game/world/main.h"

// Per-frame flags shared with the traffic combat, cleared at the start of the pair pass.
extern bool slow_bus_collision;  // a slow collision of the bus with a car happened in this frame
extern bool bus_bounce_back;     // the bus bounces back at the end of the honk pass

constexpr int POLICE_CAR = 12;  // the traffic car kind of the police

// The point d ahead of (x, z) for heading h in degrees: (x - d sin h, z - d cos h).
GroundPoint AheadOf(float x, float z, float heading, float d);
// sin and cos of an angle in degrees.
float SinDeg(float degrees);
float CosDeg(float degrees);
// The bearing from the bus to (x, z) as the traffic uses it: atan2(x - bus x, z - bus z) in degrees + 360,
// brought into 0..360 (a car heading this way drives straight at the bus).
float BearingFromBus(float x, float z);
// A heading brought into 0..360 by adding or subtracting 360 once.
float WrapHeading(float heading);

// The traffic cars in use: ILEAUT held to 0..CARS_CAP.
int TrafficCarCount();
// The near test: with camera 1 closer than 7 to (car.x - 4, car.z), otherwise closer than 9 to the bus.
bool CarIsNear(const carop& c);
// True when (x, z) lies strictly inside window w widened by low on its low sides and high on its high sides.
bool InsideWidened(const ViewWindow& w, float x, float z, int low, int high);
// The road test of a probe point: the cell at (x + 0.5, z + 0.5) truncated is a road cell of the town square.
// A point whose cell would lie outside the square (x + 0.5 below 0 included) is no road; no grid cell outside
// the square is read.
bool RoadCellAt(float x, float z);

// The rectangle of car c (half width rozmiarx, half length rozmiarz + lengthen, angle -rotate) overlaps that of
// car o lengthened the same (corner test).
bool CarsTouch(const carop& c, const carop& o, float lengthen);

// One car at a road end picks its turn: the two sides one unit left and right of the point 0.5 ahead, by its
// heading (exactly 0, 90, 180, 270 or 360); side B is taken when open, side A when only it is open or, with B
// open too, when rand() & 3 is 0 (drawn only then). Sets skret and ilosczakret 180. A car whose heading is
// none of those, or with neither side open, takes no turn (it stands). Returns the turn taken, 0 for none.
int ChooseTurn(carop& c);
// True when the car is about to enter a crossroad showing red for its heading: the point 0.5 ahead lies
// strictly inside the crossroad's cell while the point 0.15 ahead does not, and the heading is exactly 0, 180
// or 360 with czas1 below 70, or exactly 90 or 270 with czas2 below 70. Every crossroad's timers count.
bool RedLightAhead(const carop& c);
// The heading after the straight-on snap: brought into 0..360, then strictly within 10 of 0, 90, 180 or 270
// put on it, and strictly between 350 and 360 put on 360.
float SnapHeading(float heading);
// One frame of the drive rules for a car that is driven: the red light (not for angry cars), the turn choice,
// driving straight on with the road-end test and the snap, and the turns (per frame, not scaled by g_rt).
void DriveCar(carop& c);

void StepNearCars();        // memaut / ilememaut rebuilt
void StepTrafficPairs();    // pair pass over all cars: ramming, queueing, anger spread, release
void StepTrafficNearBus();  // honk pass with the bounce-back, then the drive pass

#endif
