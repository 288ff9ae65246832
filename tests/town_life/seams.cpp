// Records the collision response and the area blast in place of running them (see seams.h).
#include "tests/town_life/seams.h"

namespace town_seams {

Calls calls{};

void Reset() { calls = Calls{}; }

}  // namespace town_seams

// The linker sends every call of Po_kolizji(bool) and totalexplode(float, float) made by the game's library here.
extern "C" void __wrap__Z10Po_kolizjib(bool restore) {
  ++town_seams::calls.collisions;
  if (restore) ++town_seams::calls.restores;
}

extern "C" void __wrap__Z12totalexplodeff(float x, float z) {
  ++town_seams::calls.blasts;
  town_seams::calls.blast_x = x;
  town_seams::calls.blast_z = z;
}
