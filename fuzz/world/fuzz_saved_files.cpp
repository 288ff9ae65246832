// Fuzz target: one input read as the options, the language, the statistics and the saved run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/world/files.h"
#include "game/world/main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/marovel-fuzz-saved-" + std::to_string(static_cast<long>(getpid()));
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  ReadOptions(path.c_str());
  ReadLanguage(path.c_str());
  ReadStats(path.c_str());
  ReadSavedRun(path.c_str());
  SavedRunExists(path.c_str());
  // Whatever was read writes back in its fixed widths.
  WriteSavedRun(path.c_str());
  ReadSavedRun(path.c_str());
  return 0;
}
