// The head-up display.
#include "game/town/hud.h"

void StepHudPanels() {}
void StepCountersScore() {}
void StepBannerResult() {}
