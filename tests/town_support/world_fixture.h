// Test helper for the in-town rules: the world cleared to a known small town without any file or GL.
#ifndef TESTS_TOWN_SUPPORT_WORLD_FIXTURE_H
#define TESTS_TOWN_SUPPORT_WORLD_FIXTURE_H

#include <string>
#include <vector>

namespace town_test {

// Every world record, pool and count cleared; the grid blocks everywhere (pole typ 1, pole2 1, no trees),
// MAXPOLE side, g_rt 1, fps 60, camera 1, the bus record cleared at (x, z) heading 0 with damage 100,
// model 0 with 10 seats, no rampage, no route, trudn 1, the view window from the bus with the current
// seetable. The play globals of the shared-play-state banner take their start values.
void ClearWorld(int side = 9, float bus_x = 4.5f, float bus_z = 4.5f);

// Road cells from rows of the grid: `rows[z][x]` is '0' for a road (pole2 0), '1' a block (pole2 1),
// 'T' a block with a standing tree, 'L' a road crossroad with signals; other characters are left alone.
// rows.size() and each row's length must not pass GRID_CAP.
void SetGrid(const std::vector<std::string>& rows);

// A standing tree (energy 100, variant 1) on block cell (x, z).
void PlantTree(int x, int z);

// Appends a building at cell (x, z) of size rozmiar and kind typ, destructible, energy 100; returns its
// index (ILBUD grows).
int AddBuilding(int x, int z, int rozmiar, int typ);
// Appends a traffic car of kind rodzaj at (x, z) with heading rotate, energy 100, size 0.05 x 0.12; returns
// its index (ILEAUT grows).
int AddCar(float x, float z, float rotate, int rodzaj = 0);
// Appends a street lamp (slights 0) or signal post at (x, z), energy 100; returns its index.
int AddLamp(float x, float z, bool signal = false);

}  // namespace town_test

#endif
