// The head-up display: satisfaction and rampage panel, weapon panel, radar with the nitro and damage bars,
// counters, score, the banner and the rampage result pop-up.
#ifndef MAROVEL_GAME_TOWN_HUD_H
#define MAROVEL_GAME_TOWN_HUD_H

#include <cstddef>
#include <cstdint>

#include "game/world/main.h"

// ---- rules (no GL) ----

// Satisfaction segments shown for zadow 0..100: trunc(zadow * 0.05), at least 1.
int SatisfactionSegments(float zadow);
// The weapon panel's alpha for its timer: fading in above 90 ((100 - t) * 0.1), out below 10
// (1 - (10 - t) * 0.1), else 1.
float WeaponPanelAlpha(float czywidachudbroni);
// The weapon the panel shows: `altbron` while altbroni is not 0, else `bron`; 0 (none) outside 1..6.
int WeaponShown(int bron, int altbron, float altbroni);
// The icon's alpha for weapon 1..6: 0.2 for the rail gun, machine gun or nuke when not owned, else 1;
// negative (the panel's fade colour is kept) for weapons 1 and 2.
float WeaponIconAlpha(int weapon);
// The count of weapon 1..6 as the panel prints it ("%d"): rockets, rail, machine gun and nuke only when
// owned, mines always. False, out unchanged, for weapon 1, a weapon not owned or outside 1..6.
bool WeaponCountText(int weapon, char* out, size_t cap);
// One frame of the displayed score running toward the true one: 25 g_rt a frame, snapping within 50.
void AdvanceScoreShown(double& shown, std::int64_t scores, float g_rt);
// The result pop-up's text: "+%d!" of the reward after a success, "-500!" after a failure.
void ResultText(const RampageResult& r, char* out, size_t cap);

// The radar's window around the bus: the first cell of each side (the bus's cell less 10) and the bus's
// offset within its cell.
struct RadarFrame {
  int begx, begz;
  float translx, translz;
};
RadarFrame RadarFrameOf(float bus_x, float bus_z);
// How a radar cell is drawn: a grey road (or the yellowish target stop), red for a cell whose second layer
// is 0, and white again in the second pass.
enum RadarLook { RADAR_ROAD = 1, RADAR_TARGET = 2, RADAR_RED = 4, RADAR_WHITE = 8 };
struct RadarCell {
  int q, w;   // the cell on the radar (it may lie outside the town)
  int looks;  // RadarLook bits
};
constexpr int RADAR_SIDE = 20;  // cells of each side of the radar's window
constexpr int RADAR_CELLS = RADAR_SIDE * RADAR_SIDE;
constexpr float RADAR_RANGE = 9;  // cells strictly nearer than this to the bus show
// The radar's drawn cells around the bus at (bus_x, bus_z), in drawing order: every cell of the window
// strictly within 9 of the bus that shows something, read from the nearest town cell (0..MAXPOLE - 1 each
// way). Returns the count.
int RadarCells(float bus_x, float bus_z, RadarCell out[RADAR_CELLS]);
// Where a radar icon stands: the mark's cell when it lies strictly within 9 of the bus, else on the radar's
// rim (bus + (9 sin a, 10 cos a)) in the direction a of the mark's own position.
struct RadarSpot {
  float px, pz;
};
RadarSpot RadarIconSpot(float q, float w, float x, float z, float bus_x, float bus_z);

// ---- steps of the in-game frame ----
void StepHudPanels();      // satisfaction, rampage panel, weapon panel, radar and bars
void StepCountersScore();  // weapon count, rampage counters, the score
void StepBannerResult();   // the banner and the result pop-up (also during the splash)

#endif
