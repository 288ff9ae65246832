// The town's street furniture: debris, bushes, trees, street lamps and signal posts, ground leaves, roadside
// objects with the hydrants' water, bus-stop signs and oil patches; drawn, knocked over and counted.
#ifndef MAROVEL_GAME_TOWN_STREET_H
#define MAROVEL_GAME_TOWN_STREET_H

#include "game/world/main.h"

// How a street model is drawn.
enum StreetPass {
  STREET_PLAIN,   // SimpleRenderMs3d: no shadow
  STREET_SHADED,  // RenderMs3d with cblend 0: outline, shadow, model
  STREET_SHADOW,  // RenderMs3dS with cblend 0, the shadow turned back by shadow_yaw
};

// What a street pass draws of one object: a model at (x, y, z) scaled by scale, turned by yaw about y and then
// by tilt about (ax, ay, az).
struct StreetLook {
  int slot;  // -1 draws nothing
  float x, y, z, scale;
  float yaw, tilt, ax, ay, az;
  StreetPass pass;
  float shadow_yaw;
  bool glow;  // a signal post's glow at (x, z) facing yaw, coloured by crossroad 1's timers
};
// A flat textured quad on the ground: texture slot (gTexturev), centre, turn, half sizes and the four edge
// texture coordinates of DrawQuad.
struct GroundQuad {
  int texture;
  float x, y, z, yaw, half_w, half_l;
  float u, v, u2, v2;
};
// Receive what the passes draw; null draws nothing.
using StreetDraw = void (*)(const StreetLook&);
using QuadDraw = void (*)(const GroundQuad&);

// Model slots by kind; -1 for a kind without a model.
int DebrisModelSlot(int rodzaj);   // debris 0..4
int TreeModelSlot(int rodzaj);     // tree variants 1..3
int RoadsideModelSlot(int typ);    // roadside objects 0..3 (0 the hydrant)
int LampModelSlot(float slights);  // the street lamp (0) or the signal post (other)

// The view window held to the grid (starts of 0 or less become 1, ends past MAXPOLE - 1 become MAXPOLE - 1).
void ClampViewWindow();
// In cameras 0 and 2 the view window recomputed one cell narrower around the bus, held to the grid.
void AdjustLampWindow();

// Debris pieces 0..499: drawn, their life runs out, they spin and fly straight on.
void DebrisPass(StreetDraw draw);
// Bushes in the view window (in cameras 0 and 2 only those closer than 15 to the bus).
void BushesPass(StreetDraw draw);
// Trees of the view window's cells (cameras 0 and 2: closer than 15): falling, drawn, hit by the bus.
void TreesPass(StreetDraw draw);
// Lamps and signal posts in the view window away from the town's edge: falling, drawn, hit by the bus.
void LampsPass(StreetDraw draw);
// Leaves closer than 6 to the bus.
void LeavesPass(QuadDraw draw);
// Roadside objects closer than 9 to the bus: drawn, knocked away by the bus (a hydrant takes the water to it).
void RoadsidePass(StreetDraw draw);
// Bus-stop signs: drawn near the bus, knocked flying, reset once the bus is 8 or more away.
void StopSignsPass(StreetDraw draw);
// Oil patches in the view window: drawn, and the skid they start under a bus that is not drifting.
void OilPass(QuadDraw draw);

void StepDebrisBushes();  // the window clamped to the grid; debris pieces; bushes
void StepTrees();         // trees of the window: fall, draw, hit
void StepLamps();         // the window recomputed (cameras 0 and 2); lamps and signal posts: fall, draw, hit
void StepLeaves();        // ground leaves near the bus
void StepHydrants();      // roadside objects near the bus; a hydrant hit moves the water column to it
void StepStopSigns();     // bus-stop signs near the bus; then fog off in camera 1
void StepOil();           // oil patches of the grass layer's window: drawn, and the skid they start

#endif
