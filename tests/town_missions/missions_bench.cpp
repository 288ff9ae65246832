// Times the in-game frame in generated town 1 at 800 x 600 during a route run with 10 rockets, 100 mines,
// 100 coins and the nuke's smoke: the F11 lines of the mission steps, the frame, and the allocations made
// across 100 frames.
#include <GL/glew.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_state.h"
#include "game/town/crash.h"
#include "game/town/rampage.h"
#include "game/town/weapons.h"
#include "game/world/main.h"
#include "tests/town_missions/gl_town.h"
#include "tests/town_support/alloc_count.h"

namespace {

constexpr int kFrames = 100;
// The F11 lines the missions' steps end, as the frame prints them.
const char* const kLabels[] = {"zbiry", "rakiety", "znajdki", "particle", "bzdury", "2D"};
constexpr int kLabelCount = 6;

// The loads of the benchmark kept alive: every rocket flying, every mine lying, every coin bouncing, the
// smoke column standing.
void KeepLoads(float bus_x, float bus_z) {
  car.czyrocket = true;
  for (int i = 0; i < ROCKET_CAP; ++i)
    if (!rocket[i].jest || rocket[i].ileleci > 90)
      rocket[i] = rockit{true, bus_x + 1, bus_z + 0.3f * static_cast<float>(i - 5), 0, 0, 270, ROCKET_START_SPEED};
  for (int i = 0; i < MINE_CAP; ++i) mine[i] = miny{true, bus_x - 3 + 0.06f * static_cast<float>(i), bus_z - 2.5f};
  for (int i = 0; i < COIN_USED; ++i)
    if (!coin[i].jest)
      coin[i] = coins{
          true, true, bus_x - 2 + 0.04f * static_cast<float>(i), 0.12f, bus_z + 2, static_cast<float>(i * 7), 10, 0, 0,
          0,    0};
  for (int i = 0; i < WSPARTS_USED; ++i)
    if (!wsparts[i].jest)
      wsparts[i] = warszpart{bus_x + 2 + 0.01f * static_cast<float>(i % 20), bus_z - 1,
                             0.05f * static_cast<float>(i % 40), true, 0.15f};
}

}  // namespace

int main() {
  const std::string why_not = mission_gl::OpenTownOne(800, 600);
  if (!why_not.empty()) {
    std::printf("bench_town_missions: %s, nothing to time\n", why_not.c_str());
    return 0;
  }
  InitGameTime();
  ktoratrasa = 0;
  RestartRoute();
  car.x = target.x + 1.2f;
  car.z = target.z;
  StartRampage(RAMPAGE_ROUTE);
  const float bus_x = car.x, bus_z = car.z;

  char* lines = nullptr;
  std::size_t size = 0;
  FILE* capture = open_memstream(&lines, &size);
  const int saved_err = dup(2);
  FILE* tmp = std::tmpfile();
  if (!capture || saved_err < 0 || !tmp) return 1;
  std::fflush(stderr);
  dup2(fileno(tmp), 2);

  double frame_seconds = 0;
  for (int frame = 0; frame < kFrames + 10; ++frame) {
    KeepLoads(bus_x, bus_z);
    car.x = bus_x;
    car.z = bus_z;
    rampage.time = 30;
    if (frame == 10) StartCountingAllocations();  // after the first frames warm up
    const auto t0 = std::chrono::steady_clock::now();
    debug = true;
    FrameHead();
    mission_gl::LookDownAt(bus_x, bus_z, 5, 4);
    InGameFrame();
    CommonTail();
    if (frame >= 10) frame_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const AllocationCounts counted = StopCountingAllocations();
  std::fflush(stderr);
  dup2(saved_err, 2);
  close(saved_err);

  // Sum the marks of each label over the timed frames.
  double sums[kLabelCount] = {};
  int counts[kLabelCount] = {};
  std::rewind(tmp);
  char line[256];
  int frame_of_line = -1;
  while (std::fgets(line, sizeof line, tmp)) {
    if (std::strncmp(line, "p.kamera", 8) == 0) ++frame_of_line;
    if (frame_of_line < 10) continue;
    for (int k = 0; k < kLabelCount; ++k) {
      const std::size_t n = std::strlen(kLabels[k]);
      if (std::strncmp(line, kLabels[k], n) != 0 || (line[n] != ' ' && line[n] != '-')) continue;
      const char* dash = std::strchr(line + n, '-');
      if (!dash) continue;
      sums[k] += std::atof(dash + 1);
      ++counts[k];
    }
  }
  std::fclose(tmp);
  std::fclose(capture);
  std::free(lines);

  std::printf("town 1, 800 x 600, route run, 10 rockets, 100 mines, 100 coins, nuke smoke; %d frames\n", kFrames);
  for (int k = 0; k < kLabelCount; ++k)
    std::printf("%-9s %8.3f ms per frame (%d marks)\n", kLabels[k], counts[k] ? 1000 * sums[k] / counts[k] : 0.0,
                counts[k]);
  std::printf("%-9s %8.3f ms per frame (%.1f frames per second)\n", "frame", 1000 * frame_seconds / kFrames,
              kFrames / frame_seconds);
  std::printf("allocations by the game's code across %d frames: %ld%s\n", kFrames, counted.own,
              AllocationsCounted() ? "" : " (not counted in this build)");
  return 0;
}
