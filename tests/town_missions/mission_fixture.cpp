// Test helper for the mission rules: a small cleared town with routes, figures and pick-ups placed by hand.
#include "tests/town_missions/mission_fixture.h"

#include <string>

#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "tests/town_support/world_fixture.h"

namespace mission_test {

// ClearWorld comes first and the mission state is set on top of it. The grid is '0' in every cell,
// the mark that PlusTown uses for road.
void ClearMissions(int side, float bus_x, float bus_z) {
  town_test::ClearWorld(side, bus_x, bus_z);
  town_test::SetGrid(std::vector<std::string>(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '0')));
  // The view window leaves out the town's rim: side 9 gives bounds 1 and 8.
  poczx = 1;
  konx = side - 1;
  poczz = 1;
  konz = side - 1;
  mamy = 0;
  odwiez = false;
  doktorejmission = 0;
  altbron = 0;
  altbroni = 0;
  czywidachudbroni = 0;
  czasr = iloscr = 0;
  ster = true;
  bron = 1;
  strzal = false;
  opzn = 0;
  bronwyciagnieta = false;
  maxspeeed = rearspeeed = 0;
  defpersp = 55;
  jakisplash = 0;
  czasdialogu = 0;
  czyswiatlapolice = false;
  target.jest = true;
  target.rozmiar = 0.3f;
  target.strona = true;
  car.mission = true;
  car.y = 0.01f;
  map = 1;
}

// Needs at least one stop, since the route's start cell is copied from the first into stop 0.
int AddRoute(const std::vector<std::pair<int, int>>& stops) {
  const int r = iletras++;
  nailebusstop[r] = static_cast<int>(stops.size());
  for (size_t s = 0; s < stops.size(); ++s) {
    przystanek& p = trasa[r].bstop[s];
    p = przystanek{};
    p.x = stops[s].first;
    p.z = stops[s].second;
  }
  trasa[r].bstop[0].poczx = stops[0].first;
  trasa[r].bstop[0].poczz = stops[0].second;
  return r;
}

// Appends at the current count and returns that index: with 2 figures present the new one is
// number 2. The record is reset first, so nothing of an earlier test survives.
int AddFigure(float x, float z, int ilep) {
  zbir& p = prisoner[iluzbirow];
  p = zbir{};
  p.x = x;
  p.z = z;
  p.jest = true;
  p.iley = 0.08f;
  p.ilep = ilep;
  return iluzbirow++;
}

int AddPickup(int kind, float x, float z) {
  found& f = znajdka[ZNAJDKI];
  f = found{};
  f.rodzaj = kind;
  f.x = x;
  f.z = z;
  return ZNAJDKI++;
}

// Replaces the list that StepNearCars builds, so it holds until that step runs again.
void NearList(const std::vector<int>& cars_near) {
  ilememaut = 0;
  for (int i : cars_near) memaut[ilememaut++] = i;
}

// Kind 0 counts live effects of every kind.
int FlatsOf(int kind) {
  int n = 0;
  for (const bums& f : flats)
    if (f.czas > 0 && (kind == 0 || f.rodzaj == kind)) ++n;
  return n;
}

// Sums the seats up to the bus's capacity, stopping at SEAT_CAP even when ladownosc is larger.
int Riders() {
  int n = 0;
  for (int s = 0; s < car.ladownosc && s < SEAT_CAP; ++s) n += car.zaladowano[s];
  return n;
}

}  // namespace mission_test
