// Benchmark: reading and populating each generated town, repeated with different seeds; prints the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/population.h"

namespace {

// Sets no limit on the times: it fails only when a level cannot be read or populated.
TEST(BenchTowns, ReadAndPopulateEachTown) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !*data) GTEST_SKIP() << "MAROVEL_DATA not set";
  const std::string root = std::string(data) + "/";
  constexpr int kRuns = 20;
  for (int town = 1; town <= 5; ++town) {
    char path[1024];
    ASSERT_TRUE(LevelFilePath(root.c_str(), town, LEVEL_GRID, path, sizeof path));
    // Opened just to see whether the town exists. A town without files is reported and passed
    // over, not failed.
    FILE* f = std::fopen(path, "rb");
    if (!f) {
      std::printf("town %d: no level files\n", town);
      continue;
    }
    std::fclose(f);
    // These starting values let the first run set both best and worst.
    double best = 1e9, worst = 0, total = 0;
    for (int run = 0; run < kRuns; ++run) {
      map = town;
      // Each town and run has a fixed seed, such as 3007 for town 3, run 7, so repeated benchmarks
      // draw the same sequences.
      srand(static_cast<unsigned>(1000 * town + run));
      const auto t0 = std::chrono::steady_clock::now();
      ASSERT_TRUE(ReadLevel(root.c_str(), town)) << LevelError();
      ASSERT_TRUE(PopulateTown()) << LevelError();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      best = std::min(best, ms);
      worst = std::max(worst, ms);
      total += ms;
    }
    std::printf("town %d: level files and population in %.2f ms on average (best %.2f, worst %.2f, %d runs)\n", town,
                total / kRuns, best, worst, kRuns);
  }
  // Puts the shared town number back to 1 for whatever runs next.
  map = 1;
}

}  // namespace
