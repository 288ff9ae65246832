// The town-complete splash.
#include "game/town/completion.h"

void StepTownComplete() {}
