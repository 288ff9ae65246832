// The bus off the map (noise, then the return), the full-screen town map and its legend; the marks that the
// map and the radar show.
#ifndef MAROVEL_GAME_TOWN_MAP_H
#define MAROVEL_GAME_TOWN_MAP_H

#include "game/world/main.h"

extern int docelowy;  // the route marker pick-up the maps show this frame

// ---- the marks of the town map and the radar ----
enum TownMarkKind { MARK_WORKSHOP = 0, MARK_TARGET_STOP = 1, MARK_ROUTE_MARKER = 2, MARK_DEPOT = 3 };
struct TownMark {
  TownMarkKind kind;
  int q, w;    // the cell it is drawn at
  float x, z;  // its own position (the radar's rim points toward it)
};
constexpr int TOWN_MARKS_CAP = WORKSHOP_USED + 3;  // workshops 0..8, target, marker, depot

// The route run's target stop, stop `ktorybusstop` of route `ktoratrasa`, into (x, z); false when no route run
// (rampage kind 3) runs or either index lies outside the town's routes and stops.
bool TargetStopCell(int* x, int* z);
// The marks of this frame whose cells lie in lo..hi both ways, in the order the maps draw them: by cell (x,
// then z) and, at one cell, the present workshops 0..8 (at their truncated position), the target stop in a
// route run, the route marker `docelowy` while no rampage runs (where its position is exactly a cell), and
// the depot (truncated car.defx, car.defz) once a second bus is unlocked (car.maxmodel > 0). Returns the count.
int TownMarks(int lo, int hi, TownMark out[TOWN_MARKS_CAP]);
// The picture of a mark: its texture slot and the part of it shown (texture s from s0 to s1): the workshop,
// the right half of the stop picture for the target stop, its left half for the route marker, the depot.
struct MarkPicture {
  int slot;
  float s0, s1;
};
MarkPicture MarkPictureOf(TownMarkKind kind);
// The route marker the maps show: `doktorejmission` when it is a pick-up of the town and a route marker (kind
// 14), else pick-up 0.
int RouteMarkerShown();

// ---- the bus off the map ----
struct OffMap {
  bool off;        // the bus is outside the town square (x or z below 0 or above the side)
  float distance;  // the noise's distance: the last test that applies in the order x < 0, z < 0, x > side,
                   // z > side, made positive
  bool send_back;  // the bus overshot either edge by more than 6 and is returned
};
OffMap OffMapOf(float x, float z, int side);
// Points of the static noise at distance d (taken as 4 above 4): every count below 100 * width * d.
long NoisePointCount(int width, float d);
// The return from beyond the edge: the bus back on memx, memz, the aim point on it, stopped, the respawn
// timer at 100, a running rampage failed (FailRampage), the seats emptied.
void ReturnBusToTown();

// ---- the town map ----
// Where the map's grid is pinned on the screen: odx, ody.
struct MapOrigin {
  float x, y;
};
MapOrigin MapOriginOf(int width, int height, int side);
// The legend's line (0..3, top to bottom) in language lanver; null for a language outside 0..5.
const char* LegendLine(int lanver, int line);

// ---- steps of the in-game frame ----
void StepOffMap();     // noise beyond the town's edge, the return past 6 cells
void StepFullMap();    // the route marker to show; the map on M
void StepMapLegend();  // the legend beside it

#endif
