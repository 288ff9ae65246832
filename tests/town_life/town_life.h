// Shared fixture of the living-town rule tests: the 9 x 9 plus town, seeded random draws, recorders of what
// the passes draw.
#ifndef TESTS_TOWN_LIFE_TOWN_LIFE_H
#define TESTS_TOWN_LIFE_TOWN_LIFE_H

#include <cstdlib>
#include <vector>

#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/town/buildings.h"
#include "game/town/combat.h"
#include "game/town/street.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/world/main.h"
#include "tests/town_life/seams.h"
#include "tests/town_support/world_fixture.h"

namespace life {

// The plus town, side 9 (rows are z, characters x): a road along the top edge (z 0), a road down column 4 to
// the bottom edge, crossed at (4, 4) by a signalled road from x 1 to x 7 that ends blind at both ends; the
// crossing of column 4 with the top road is a T. Crossroad 0 is (4, 4), its timers green (80) both ways.
inline void PlusTown(float bus_x = 4.5f, float bus_z = 4.5f) {
  town_test::ClearWorld(9, bus_x, bus_z);
  town_test::SetGrid({
      "000000000",  // z 0: the edge road
      "111101111",  //
      "111101111",  //
      "111101111",  //
      "1000L0001",  // z 4: the crossing road, blind at x 1 and x 7
      "111101111",  //
      "111101111",  //
      "111101111",  //
      "111101111",  // z 8: column 4 reaches the bottom edge
  });
  crossr[0] = crossroad{4, 4, 80, 80};
  liczcro = 1;
  town_seams::Reset();
  horn = 0;
  swiatlokoguta = 0;
  mainrotate = 0;
  fog = false;
}

// Camera 0 (near means closer than 9 to the bus) with a wide terrain window around the bus.
inline void WideView() {
  camera = 0;
  const int reach[4] = {18, 18, 18, 18};
  for (int k = 0; k < 4; ++k) seetable[k] = reach[k];
  terrain_window = ViewWindowAround(car.x, car.z, seetable);
  SetViewWindow(ClampWindow(terrain_window, MAXPOLE));
}

// Draws of rand() that happen between a mark and now, told apart by replaying the sequence from the seed.
struct RandCounter {
  explicit RandCounter(unsigned seed) : seed_(seed) { std::srand(seed); }
  int Drawn() {
    const int probe = std::rand();
    std::srand(seed_);
    for (int n = 0; n < 10000; ++n)
      if (std::rand() == probe) return n;
    return -1;
  }
  unsigned seed_;
};

// Live flat effects of one kind.
inline int FlatsOfKind(int kind) {
  int n = 0;
  for (const bums& f : flats)
    if (f.czas > 0 && f.rodzaj == kind) ++n;
  return n;
}

// What a pass handed to its drawing, by the kind of look (StreetLook, BuildingLook, CarLook, GroundQuad).
template <class Look>
std::vector<Look>& Drawn() {
  static std::vector<Look> v;
  return v;
}
template <class Look>
void Record(const Look& l) {
  Drawn<Look>().push_back(l);
}

}  // namespace life

#endif
