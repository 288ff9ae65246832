// The bus off the map, the full-screen town map and its legend.
#include "game/town/map.h"

int docelowy = 0;

void StepOffMap() {}
void StepFullMap() {}
void StepMapLegend() {}
