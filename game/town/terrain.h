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

// The grid picture's side in cells: a town wider than it repeats the picture's border cells.
constexpr int GROUND_PICTURE_CELLS = 64;

// Texture coordinates of one ground cell's top face (DrawTexturedCube's uscale, vscale, uscale2, vscale2).
struct CellTexture {
  float u, v, u2, v2;
};
// The grid picture's coordinates for cell (x, z) of a town of `side` cells: the cell held to the town and to
// the picture, with the small inset on the town's two outer rings (so cells outside the town repeat the
// nearest border cell).
CellTexture GroundCellTexture(int x, int z, int side);
// The cloud shadows' coordinates for cell (x, z): the unclamped cell at side x 0.001 per cell, drifted along x
// by 0.01 x scroll.
CellTexture CloudCellTexture(int x, int z, int side, float scroll);
// The rows z from .. to - 1 drawn in column x of window w: narrowed by trunc((x - w.x0) x 0.35) at both
// ends, or the whole column when full (camera 2).
struct RowSpan {
  int from, to;
};
RowSpan WindowRows(ViewWindow w, int x, bool full);
// The cloud scroll after one frame: + 0.01 g_rt, above 250 back to 0.
float AdvanceClouds(float scroll, float g_rt);

// The skybox around the bus, turned by skyrotate.
void StepSkybox();
// The view window (also kept as terrain_window), the ground cells with the grid picture, the cloud shadows.
void StepTerrain();
// The grass layer over the same window, then the window clamped to the grid for the oil that follows.
void StepGrass();

#endif
