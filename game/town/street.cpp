// The town's street furniture.
#include "game/town/street.h"

void StepDebrisBushes() {}
void StepTrees() {}
void StepLamps() {}
void StepLeaves() {}
void StepHydrants() {}
void StepStopSigns() {}
void StepOil() {}
