// The town's buildings.
#include "game/town/buildings.h"

int poczxb = 0, konxb = 0, poczzb = 0, konzb = 0;

int BuildingModelSlot(int rozmiar, int typ) {
  (void)rozmiar;
  (void)typ;
  return -1;
}

int BuildingSiteSlot(int rozmiar) {
  (void)rozmiar;
  return -1;
}

void StepRegrowth() {}
void StepBuildings() {}
