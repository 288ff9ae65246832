// Comic-style insets.
#include "game/town/insets.h"

float dowstawki = 0;

void StepComicInsets() {}
void EndInset() {}
