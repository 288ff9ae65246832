// Fuzz target: a town's four level files (the input split at '#') read by the level loader, then the
// population passes that walk the whole grid.
#include <unistd.h>

#include <sys/stat.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/population.h"

namespace {

// Turns one fuzz input into a small town folder on disk and runs the game's level code over it.
// Root makes the folder tree once per process, named by pid so parallel runs do not collide, and
// Write replaces one file inside it. The entry point cuts the input into four files, and the
// population passes run only when ReadLevel succeeds.
const std::string& Root() {
  static const std::string root = [] {
    const std::string r = "/tmp/marovel-fuzz-level-" + std::to_string(static_cast<long>(getpid())) + "/";
    mkdir(r.c_str(), 0755);
    mkdir((r + "maps").c_str(), 0755);
    mkdir((r + "maps/map1").c_str(), 0755);
    return r;
  }();
  return root;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kFiles[4] = {"map1.txt", "map1t.txt", "map1b.txt", "buss1.txt"};
  const std::string dir = Root() + "maps/map1/";
  size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    size_t end = start;
    while (end < size && (part == 3 || data[end] != '#')) ++end;
    Write(dir + kFiles[part], data + start, end - start);
    // Steps over the '#'. When the input runs out, the remaining files are written empty: "ab#c"
    // gives "ab", "c" and two empty files.
    start = end < size ? end + 1 : end;
  }
  map = 1;
  if (ReadLevel(Root().c_str(), 1)) {
    place_bushes();
    odnowienie_pasazerow();
    place_route_markers();
    place_lamps();
  }
  return 0;
}
