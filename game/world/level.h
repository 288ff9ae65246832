// Town level files: the grid, the greenery, the buildings and the bus routes read into the world records.
#ifndef MAROVEL_GAME_WORLD_LEVEL_H
#define MAROVEL_GAME_WORLD_LEVEL_H

#include <cstddef>

// Smallest town side the population can place things on (it draws cells from 2 to side - 5).
constexpr int LEVEL_MIN_SIDE = 7;

// The four level files of a town, in reading order.
enum LevelFile { LEVEL_GRID = 0, LEVEL_GREENERY = 1, LEVEL_BUILDINGS = 2, LEVEL_ROUTES = 3, LEVEL_FILE_COUNT = 4 };

// Path of level file `which` of town (1..5) under root ("" for the working directory): "maps/mapN/mapN.txt",
// "mapNt.txt", "mapNb.txt", "bussN.txt". False when the town, the file or the room in out is wrong.
bool LevelFilePath(const char* root, int town, int which, char* out, size_t cap);

// Reads the four level files of town (1..5) under root into the grid, greenery, buildings, workshops, pairs,
// routes and goal. False, with LevelError() set and printed on standard error, when a file is missing, ends
// early, holds a malformed number or breaks a limit (side 7..70, 400 buildings, 600 crossroads, 30 routes of
// 30 stops, coordinates inside the town); the records may then be partly rewritten and must not be played.
bool ReadLevel(const char* root, int town);

// The single files, in the order ReadLevel runs them (each false as above, naming its file).
bool ReadGridFile(const char* path);      // side, building count, road grid with crossroads, second layer
bool ReadGreeneryFile(const char* path);  // trees (kept only between blocks), tree variants, water digits
bool ReadBuildingFile(const char* path);  // ILBUD buildings with their workshops, then the building pairs
bool ReadRouteFile(const char* path);     // routes with their start points and stops, then the goal marker

// Marks the building pairs along z (kinds 6 and -1) and along x (kinds 7 and -2); run by ReadBuildingFile.
void PairBuildings();

// Cell kind of (x, z) inside the town square; -1 (neither road nor block) outside it.
int CellType(int x, int z);
bool IsRoad(int x, int z);     // a road cell inside the square
bool IsBlock(int x, int z);    // a block cell inside the square
bool HasLights(int x, int z);  // a signal crossroad inside the square
bool IsTree(int x, int z);     // greenery kind 1 inside the square

// Refuses the level: formats the message, keeps it for LevelError(), prints it on standard error; false.
bool RefuseLevel(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The message of the last refused level; "" after a level that loaded.
const char* LevelError();
// Clears the message (a load starts).
void ClearLevelError();

// The level start: loading screen with the town's assets, music volume, `timeczek`, the level files of `map`,
// the population and the blur texture. False when the town is refused: the caller stays in the menu and
// shows LevelError(); RESUME is withdrawn (`bylagra` false), since the records hold part of the refused town.
// Needs the window and the sound table.
bool generator();

#endif
