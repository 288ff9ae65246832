// The bus off the map (noise, then the return), the full-screen town map and its legend.
#ifndef MAROVEL_GAME_TOWN_MAP_H
#define MAROVEL_GAME_TOWN_MAP_H

extern int docelowy;  // the route marker pick-up the maps show this frame

void StepOffMap();     // noise beyond the town's edge, the return past 6 cells
void StepFullMap();    // the map on M
void StepMapLegend();  // the legend beside it

#endif
