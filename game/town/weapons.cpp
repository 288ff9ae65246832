// The six weapons and what they leave in the town.
#include "game/town/weapons.h"

void StepMinesCoins() {}
void StepRockets() {}
void StepAimMarker() {}
void StepNukeSmoke() {}
void StepFireWeapons() {}
