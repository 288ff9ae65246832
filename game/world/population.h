// Town population: bushes, passengers, pick-ups, spray, leaves, litter, oil, lamps, traffic and the bus start.
#ifndef MAROVEL_GAME_WORLD_POPULATION_H
#define MAROVEL_GAME_WORLD_POPULATION_H

// Draws one placement may take before the town counts as having no room for it.
constexpr long POPULATION_DRAW_LIMIT = 200000;
// Draws a respawn of one traffic car takes during play before it gives up for this call.
constexpr long RESPAWN_DRAW_LIMIT = 20000;

// Fills the town after its level files are read, all steps below in order. False, with LevelError() set, when
// a placement finds no room within POPULATION_DRAW_LIMIT draws or a pool would overflow.
bool PopulateTown();

// The steps of PopulateTown, in order.
bool place_bushes();           // bushes beside the roads, away from the stops; refuses past 5000
void odnowienie_pasazerow();   // 1..11 waiting figures at every stop from record 0, up to 2400; sets iluzbirow
void place_route_markers();    // pick-up r (kind 14) on the start point of route r, shown (not hidden)
bool place_pickups();          // pick-ups iletras..ZNAJDKI-1: place and kind
bool place_secrets();          // five secrets on pick-ups that are not route markers
void place_spray();            // the 102 water-spray particles, parked outside the town
bool place_leaves();           // the 1000 leaf patches on second-layer cells
void clear_snow();             // all 500 snowflakes off
bool place_litter();           // the 100 roadside objects
bool place_oil();              // the 8 oil patches on distinct road cells
bool place_lamps();            // street lamps and signal posts; refuses past 800; sets ilelatarni
bool place_traffic();          // cars 0..ILEAUT-1 on straight road, each clear of those placed before
void set_bus_start();          // start point, depot spots and heading of town `map`; the bus record's start
void reset_camera_and_goal();  // camera pitch values, the goal marker's look, collected passengers, splash

// Start point, heading and the five depot spots of town (1..5); false for another town (outputs untouched).
// spots_x / spots_z get 6 entries: 0 the start point, k the parking place of bus model k.
bool BusStartOfTown(int town, float* spots_x, float* spots_z, float* heading);

// The half length of a traffic car's rectangle by its kind (0..18); its half width is 0.085 for every kind.
float CarHalfLength(int kind);
constexpr float CAR_HALF_WIDTH = 0.085f;

// Gives traffic car i a new place on a straight road clear of every other car, and a new kind. False, with
// the car untouched, when no place is found within RESPAWN_DRAW_LIMIT draws (the caller tries again later).
bool resetuj_auto(int i);
// Moves one pick-up that is no route marker, no secret already found, and lies at least 2.0 from the bus to
// (x, z) as loot; when no pick-up qualifies nothing moves.
void generowanie_znajdek(float x, float z);

#endif
