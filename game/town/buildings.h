// The town's buildings: the window for them, regrowth of collapsed buildings, and each building's collapse,
// see-through fade, drawing and its meetings with the bus, traffic cars, rockets and coins.
#ifndef MAROVEL_GAME_TOWN_BUILDINGS_H
#define MAROVEL_GAME_TOWN_BUILDINGS_H

#include "game/world/main.h"

// The building window (the nuke's): the view window widened by 3 toward -x and -z, held to the grid.
extern int poczxb, konxb, poczzb, konzb;

// The model slot of a building of size rozmiar and kind typ once it stands finished; -1 when the table has no
// entry (nothing is drawn then).
int BuildingModelSlot(int rozmiar, int typ);
// The model slot of the building site of size rozmiar (1..5); -1 outside.
int BuildingSiteSlot(int rozmiar);

// A building's centre and half size on the ground: (x + rozmiar / 2 - 0.5, y + rozmiar / 2 - 0.5) and
// rozmiar x 0.4 - (rozmiar - 1) x 0.1.
struct BuildingSquare {
  float x, z, half;
};
BuildingSquare SquareOf(const buda& b);
// Standing: collidable, neither collapsing nor collapsed (okreswzrostu below 150).
bool BuildingStands(const buda& b);
// True when the building hides the bus from the camera-1 eye: one of five steps from the camera's ground
// position along its heading lies strictly closer than the half size to the centre. False in cameras 0, 2.
bool HidesBus(const BuildingSquare& s);

// What the building pass draws of one building.
struct BuildingLook {
  int slot;       // the site or finished model; -1 draws nothing
  float x, y, z;  // (x + d, truey, y + d) with d = (rozmiar - 1) / 2
  float rot;      // rot quarter turns in degrees
  bool wobbles;   // turned by wobble about (1, 0, 1)
  float wobble;   // (rottruebud - 18) x 0.2 while shaking or collapsing, else 0
  bool shadow;    // near the bus: drawn with its shadow and the fade cblend
  float cblend;
};
// Receives each building the pass shows; null draws nothing.
using BuildingDraw = void (*)(const BuildingLook&);

// The view window recomputed one cell wider (cameras 0 and 2), held to the grid, then the building window.
void AdjustBuildingWindows();
// Regrowth of every building while the bus is 15 or more away from its corner.
void RegrowBuildings();
// Every building: collapse, fade, wobble, dust, then (standing only) the bus, the near cars, the rockets and the
// coins. A building that starts to come down in this frame is tested no further in this frame. draw gets what
// each building near the bus shows.
void BuildingsPass(BuildingDraw draw);

// The view window adjustments of the bus-stop step (cameras 0 and 2), the building window, and regrowth.
void StepRegrowth();
// Every building: collapse, fade, drawing, wobble, dust, and the bus, cars, rockets and coins meeting it.
void StepBuildings();

#endif
