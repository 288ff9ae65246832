// The town's street furniture: debris, bushes, trees, street lamps and signal posts, ground leaves, roadside
// objects with the hydrants' water, bus-stop signs and oil patches; drawn, knocked over and counted.
#ifndef MAROVEL_GAME_TOWN_STREET_H
#define MAROVEL_GAME_TOWN_STREET_H

void StepDebrisBushes();  // the window clamped to the grid; debris pieces; bushes
void StepTrees();         // trees of the window: fall, draw, hit
void StepLamps();         // the window recomputed (cameras 0 and 2); lamps and signal posts: fall, draw, hit
void StepLeaves();        // ground leaves near the bus
void StepHydrants();      // roadside objects near the bus; a hydrant hit moves the water column to it
void StepStopSigns();     // bus-stop signs near the bus; then fog off in camera 1
void StepOil();           // oil patches of the grass layer's window: drawn, and the skid they start

#endif
