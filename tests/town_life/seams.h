// Test seam of the in-town rule tests: the bus's collision response and the area blast, which the street,
// building and traffic rules call, are recorded here instead of run (the linker wraps both).
#ifndef TESTS_TOWN_LIFE_SEAMS_H
#define TESTS_TOWN_LIFE_SEAMS_H

namespace town_seams {

struct Calls {
  int collisions;          // Po_kolizji calls
  int restores;            // ... of which with restore true
  int blasts;              // totalexplode calls
  float blast_x, blast_z;  // the last blast's point
};
extern Calls calls;

// Forgets every recorded call.
void Reset();

}  // namespace town_seams

#endif
