// The waiting passengers of a route run.
#include "game/town/passengers.h"

void StepPedestrians() {}
