// Test helper for the mission rules: a small cleared town with routes, figures and pick-ups placed by hand.
#ifndef TESTS_TOWN_MISSIONS_MISSION_FIXTURE_H
#define TESTS_TOWN_MISSIONS_MISSION_FIXTURE_H

#include <utility>
#include <vector>

#include "game/world/main.h"

namespace mission_test {

// The world cleared (town_test::ClearWorld on a side x side town of roads, the bus at (x, z)) and the
// mission state at rest: no route, no figures, no pick-ups, every weapon empty, the pistol chosen, no shot.
void ClearMissions(int side = 30, float bus_x = 10.5f, float bus_z = 10.5f);

// Appends a route of the given stop cells (its start point the first stop); returns its index.
int AddRoute(const std::vector<std::pair<int, int>>& stops);
// Appends a waiting figure at (x, z) riding ilep stops; returns its index.
int AddFigure(float x, float z, int ilep = 1);
// Appends a pick-up of kind at (x, z) lying on the ground; returns its index (ZNAJDKI grows).
int AddPickup(int kind, float x, float z);
// Puts car index i into the near-car list.
void NearList(const std::vector<int>& cars_near);

// Live flat effects of kind (0: any kind).
int FlatsOf(int kind);
// Seats taken below the bus's capacity.
int Riders();

}  // namespace mission_test

#endif
