// The tutorial panel of town 1.
#include "game/town/tutorial.h"

bool plansza1text = false;

void StepTutorial() {}
