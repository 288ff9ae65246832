// The sky, the ground of the town with its drifting cloud shadows, the grass layer, and the view window.
#ifndef MAROVEL_GAME_TOWN_TERRAIN_H
#define MAROVEL_GAME_TOWN_TERRAIN_H

#include "game/world/main.h"

extern float cloudsare;  // scroll of the cloud shadows, 0..250

// The window around the bus at (bus_x, bus_z) for the reach table (the seetable entries -x, +x, -z, +z):
// each bound truncated toward zero, so 2.5 - 6 gives -3.
ViewWindow ViewWindowAround(float bus_x, float bus_z, const int reach[4]);
// The window narrowed by one cell on every side (starts + 1, ends - 1), as the later steps recompute it.
ViewWindow InnerWindow(ViewWindow w);
// The window widened by one cell on every side (starts - 1, ends + 1).
ViewWindow OuterWindow(ViewWindow w);
// Bounds held to the grid: starts of 0 or less become 1, ends above side - 1 become side - 1 (side is MAXPOLE).
ViewWindow ClampWindow(ViewWindow w, int side);
// Sets poczx, konx, poczz, konz from w.
void SetViewWindow(ViewWindow w);
// The current poczx, konx, poczz, konz as a window.
ViewWindow CurrentViewWindow();

// The skybox around the bus, turned by skyrotate.
void StepSkybox();
// The view window (also kept as terrain_window), the ground cells with the grid picture, the cloud shadows.
void StepTerrain();
// The grass layer over the same window, then the window clamped to the grid for the oil that follows.
void StepGrass();

#endif
