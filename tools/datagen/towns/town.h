// A town as its four level files hold it, and the world the game's level loader derives from them.
#ifndef DATAGEN_TOWNS_TOWN_H
#define DATAGEN_TOWNS_TOWN_H

#include <string>
#include <vector>

namespace datagen {
namespace towns {

constexpr int kMaxSide = 70;  // capacity of the game's grids
constexpr int kSide = 64;     // every generated town (the ground picture has 64 x 64 cells)
constexpr int kShore = 59;    // the seaside town: beach from this column, the sea two columns further

// Grid digits of the grid file.
enum Cell { kRoad = 0, kBlock = 1, kCross = 2, kLights = 3 };

// One building line: corner cell (0-based), size class and kind.
struct Building {
  int x = 0, y = 0, size = 1, typ = 0;
};

// A stop or start point (0-based cell).
struct Spot {
  int x = 0, z = 0;
};

// One bus route: its start marker and its stops in driving order.
struct Route {
  Spot start;
  std::vector<Spot> stops;
};

// The content of a town's four level files, cells indexed [x][z].
struct Town {
  int side = kSide;
  int grid[kMaxSide][kMaxSide] = {};   // digits 0..3 of the first grid
  int pole2[kMaxSide][kMaxSide] = {};  // second layer
  int tree[kMaxSide][kMaxSide] = {};   // greenery: 1 a tree
  int water[kMaxSide][kMaxSide] = {};  // second grid of the greenery file
  std::vector<Building> buildings;
  std::vector<Route> routes;
};

// The fixed bus start and depot of town 1..5.
struct Depot {
  float x, z;     // start point (spot 0)
  float heading;  // degrees; the bus faces (-sin h, -cos h)
  float dx, dz;   // step from one parking spot to the next
};
const Depot& depot(int town);
// Parking spots k = 0..5 and the change points 0.76 in front of them.
void depot_points(int town, float sx[6], float sz[6], float cx[6], float cz[6]);
// The cell a point lies in.
inline int cell_of(float v) { return static_cast<int>(v + 0.5f); }

// What the level loader derives while reading (cells indexed [x][z]).
struct World {
  int side = 0;
  int typ[kMaxSide][kMaxSide] = {};  // 0 road, 1 block, other digits as read
  bool lights[kMaxSide][kMaxSide] = {};
  int pole2[kMaxSide][kMaxSide] = {};
  int raw_tree[kMaxSide][kMaxSide] = {};  // greenery digits as written
  int tree[kMaxSide][kMaxSide] = {};      // after the loader's removals
  int variant[kMaxSide][kMaxSide] = {};
  std::vector<Spot> crossroads;
  std::vector<Building> buildings;  // with the pair kinds 6, 7, -1, -2
  struct Workshop {
    float x, z;
    bool set;
  };
  std::vector<Workshop> workshops;  // slots 0..8
  std::vector<Route> routes;
  int declared_buildings = 0;
};

// Writes the four level files of town n (1..5) under dir ("maps/mapN" inside the data root).
bool write_town(const Town& t, int n, const std::string& dir);
// Reads town n's four files the way the game's loader does; false when a file is missing or short.
bool read_town(const std::string& dir, int n, World& w, std::string& error);

// Builds town n (1..5) from its layout plan; deterministic.
Town make_town(int n);

// Checks the rules a playable town keeps; appends one line per problem. Uses several random seeds for the
// population the game draws at load.
void check_town(const World& w, int n, std::vector<std::string>& problems);

// Paints the ground picture of the town (1024 x 1024, 16 pixels per cell) and writes it as PNG.
bool write_ground(const Town& t, int n, const std::string& path);

}  // namespace towns
}  // namespace datagen

#endif
