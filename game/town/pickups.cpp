// Pick-ups and the rampage markers.
#include "game/town/pickups.h"

int altbron = 0;

void StepPickups() {}
