// Rampages: start, progress, success and time-out.
#include "game/town/rampage.h"

int czasr = 0, iloscr = 0;

void StartRampage(int kind) { (void)kind; }
void StepRampageProgress() {}
