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

// The view window adjustments of the bus-stop step (cameras 0 and 2), the building window, and regrowth.
void StepRegrowth();
// Every building: collapse, fade, drawing, wobble, dust, and the bus, cars, rockets and coins meeting it.
void StepBuildings();

#endif
