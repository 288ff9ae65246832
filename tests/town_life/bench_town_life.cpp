// Benchmark of the living town in towns 1 and 3 at 800 x 600 on the generated data: the frame rate of the
// street, building and traffic steps under a fixed chase view, the mean time of each of their timing lines,
// the frame in which the bus rams a fuel station (with the area blast), and the allocations across 100
// frames (the rules alone, and with the drawing). Prints the figures.
#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/town/buildings.h"
#include "game/town/combat.h"
#include "game/town/street.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_support/alloc_count.h"
#include "ulo/ulo_sound_openal.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr int kFrames = 300;

using Clock = std::chrono::steady_clock;

// The timing lines these steps fill, in frame order, with the steps of each.
enum Line { KRZAKI, DRZEWA, LATARNIE, LISCIE, HYDRANTY, AUTA, PRZYSTAN, BUDYNKI, TRAWA, BEACONS, LINES };
const char* const kLineNames[LINES] = {"krzaki", "drzewa",    "latarnie", "liscie", "hydranty",
                                       "auta",   "przystan.", "budynki",  "trawa",  "beacons"};

double spent[LINES];

// A chase view behind the bus, as camera 1 looks.
void ChaseView() {
  glViewport(0, 0, kW, kH);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(55, static_cast<double>(kW) / kH, 0.01, 200);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float s = SinDeg(car.rotate), c = CosDeg(car.rotate);
  gluLookAt(car.x + 1.6f * s, 1.1, car.z + 1.6f * c, car.x - 2 * s, 0, car.z - 2 * c, 0, 1, 0);
}

// The window the terrain step leaves, and the grass layer's clamp before the oil.
void TerrainWindow() {
  terrain_window = ViewWindowAround(car.x, car.z, seetable);
  SetViewWindow(terrain_window);
}

template <class F>
void Timed(Line line, F step) {
  const Clock::time_point t0 = Clock::now();
  step();
  glFinish();  // the drawing of the step counts with it
  spent[line] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One frame of the steps in frame order.
void Frame() {
  ChaseView();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  TerrainWindow();
  StepNearCars();
  Timed(KRZAKI, StepDebrisBushes);
  Timed(DRZEWA, StepTrees);
  Timed(LATARNIE, StepLamps);
  Timed(LISCIE, StepLeaves);
  Timed(HYDRANTY, StepHydrants);
  Timed(AUTA, [] {
    StepTrafficPairs();
    StepTrafficCombat();
    StepTrafficNearBus();
  });
  Timed(PRZYSTAN, [] {
    StepStopSigns();
    StepRegrowth();
  });
  Timed(BUDYNKI, StepBuildings);
  Timed(TRAWA, [] {
    SetViewWindow(ClampWindow(terrain_window, MAXPOLE));
    StepOil();
  });
  Timed(BEACONS, StepPoliceBeacons);
  SDL_GL_SwapBuffers();
}

// The same rules with nothing drawn.
void RulesOnly() {
  TerrainWindow();
  StepNearCars();
  ClampViewWindow();
  DebrisPass(nullptr);
  BushesPass(nullptr);
  TreesPass(nullptr);
  AdjustLampWindow();
  LampsPass(nullptr);
  LeavesPass(nullptr);
  RoadsidePass(nullptr);
  StepTrafficPairs();
  TrafficPass(nullptr);
  StepTrafficNearBus();
  StopSignsPass(nullptr);
  StepRegrowth();
  BuildingsPass(nullptr);
  SetViewWindow(ClampWindow(terrain_window, MAXPOLE));
  OilPass(nullptr);
}

void PlaceBusAtStart() {
  car.x = qcx[0];
  car.z = qcz[0];
  car.rotate = defrot;
  car.speed = 0;
  car.damage = 100;
  brakruchu = 0;
  narecznym = 0;
  camera = 1;
  const int chase[4] = {5, 4, 5, 8};
  for (int k = 0; k < 4; ++k) seetable[k] = chase[k];
  fog = false;
  cell = true;
}

// The bus parked against the first fuel station of the town, driving into it; false when there is none.
bool FacingFuelStation() {
  for (int i = 0; i < ILBUD; ++i) {
    const buda& b = domek[i];
    if (b.rozmiar != 1 || b.typ != 8) continue;
    const BuildingSquare s = SquareOf(b);
    car.rotate = 0;
    car.x = s.x;
    car.z = s.z + s.half + 0.2f;
    car.speed = 0.03f;
    brakruchu = 0;
    return true;
  }
  return false;
}

void Town(int town) {
  map = town;
  std::srand(17);
  if (!generator()) {
    std::printf("town %d: %s\n", town, LevelError());
    return;
  }
  PlaceBusAtStart();
  for (double& s : spent) s = 0;
  for (int k = 0; k < 20; ++k) Frame();  // warm up
  for (double& s : spent) s = 0;
  const Clock::time_point t0 = Clock::now();
  for (int k = 0; k < kFrames; ++k) Frame();
  const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("town %d at %dx%d: %.1f frames per second over %d frames (these steps only, fixed chase view)\n", town,
              kW, kH, kFrames / seconds, kFrames);
  for (int l = 0; l < LINES; ++l) std::printf("  %-10s %8.3f ms\n", kLineNames[l], spent[l] / kFrames);

  if (AllocationsCounted()) {
    StartCountingAllocations();
    for (int k = 0; k < 100; ++k) RulesOnly();
    const long rules = StopCountingAllocations().all;
    StartCountingAllocations();
    for (int k = 0; k < 100; ++k) Frame();
    const AllocationCounts drawn = StopCountingAllocations();
    std::printf(
        "  allocations across 100 frames: %ld in the rules alone; with the drawing %ld by the game's code, "
        "%ld inside libraries (the GL driver)\n",
        rules, drawn.own, drawn.all - drawn.own);
  }

  if (FacingFuelStation()) {
    for (double& s : spent) s = 0;
    const Clock::time_point r0 = Clock::now();
    Frame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - r0).count();
    std::printf("  frame with a fuel-station ram: %.3f ms (buildings %.3f ms, the area blast included)\n", ms,
                spent[BUDYNKI]);
  } else {
    std::printf("  no fuel station in town %d\n", town);
  }
}

}  // namespace

int main() {
  const std::string data = present_fixture::DataDir();
  if (data.empty() || chdir(data.c_str()) != 0) {
    std::printf("no generated data (MAROVEL_DATA)\n");
    return 0;
  }
  if (!present_fixture::OpenGameWindow(kW, kH)) {
    std::printf("no display\n");
    return 0;
  }
  present_fixture::OpenSoundAndLoadingScreen();
  Town(1);
  Town(3);
  return 0;
}
