// Sprite effects and the screen overlays of the in-game frame.
#include "game/town/effects.h"

bool effects = true;

void StepParticles() {}
void StepFlatsFirst() {}
void StepFlatsSecond() {}
void StepSnow() {}
void StepBlurAirborne() {}
void StepComicFrame() {}
