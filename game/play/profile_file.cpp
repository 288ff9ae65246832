// "profile.ini" reading and writing, and the current profile's file paths under the per-user folder.
#include "game/play/profile_file.h"

#include <cstring>

#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/world/files.h"
#include "ulo/sys/sys.h"

const char* const PROFILE_FILE = "profile.ini";
// Exactly ten characters, as many as ReadProfileLines keeps, so the mark survives being written
// and read back.
const char* const FREE_SLOT = "EMPTY_____";

// Each name needs room for ten characters, a line end and the terminator, 12 bytes in all.
int ReadProfileLines(std::FILE* f, prof* names, int count) {
  int read = 0;
  while (read < count) {
    char name[sizeof(prof::name)];
    int len = 0;
    int c = std::fgetc(f);
    // An end of file at the start of a line is not a name, so the final line end does not produce
    // an extra empty one.
    if (c == EOF) break;
    bool ended = false;
    while (c != EOF) {
      if (c == '\n') {
        ended = true;
        break;
      }
      // Characters past the tenth are still consumed, so the next name starts on its own line.
      if (c != '\r' && len < 10) name[len++] = static_cast<char>(c);
      c = std::fgetc(f);
    }
    // A last line cut off by the end of the file is stored without a line end; WriteProfileLines
    // adds it on writing.
    if (ended) name[len++] = '\n';
    name[len] = 0;
    std::memcpy(names[read].name, name, static_cast<std::size_t>(len) + 1);
    ++read;
  }
  return read;
}

void WriteProfileLines(std::FILE* f, const prof* names, int count) {
  for (int i = 0; i < count; ++i) {
    const std::size_t len = strnlen(names[i].name, sizeof(prof::name));
    std::fwrite(names[i].name, 1, len, f);
    if (len == 0 || names[i].name[len - 1] != '\n') std::fputc('\n', f);
  }
}

void ReadProfiles(const char* path) {
  // A slot the file does not name is free, so that no empty name can be played.
  for (int i = 0; i < PROFILE_FILE_LINES; ++i)
    std::snprintf(profiles[i].name, sizeof profiles[i].name, "%s\n", FREE_SLOT);
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    std::fprintf(stderr, "%s: missing; the ten profile slots start free and the file is written when the game ends\n",
                 path);
    return;
  }
  const int read = ReadProfileLines(f, profiles, PROFILE_FILE_LINES);
  std::fclose(f);
  if (read < PROFILE_FILE_LINES)
    std::fprintf(stderr, "%s: %d of the ten names; the other slots start free\n", path, read);
}

void WriteProfiles(const char* path) {
  std::FILE* f = std::fopen(path, "w");
  if (!f) return;
  WriteProfileLines(f, profiles, PROFILE_FILE_LINES);
  std::fclose(f);
}

void zapis_profili() { WriteProfiles(PROFILE_FILE); }

// A search and not an equality test, because stored names carry a line end.
bool IsFreeSlot(const char* name) { return name && std::strstr(name, FREE_SLOT) != nullptr; }

// Both paths are built in local buffers and copied only when both succeed, so the globals never
// mix two profiles.
bool BuildProfilePaths(int slot) {
  char folder[PATH_CAP];
  char save[PATH_CAP], stats_path[PATH_CAP];
  if (!ulo_sys::user_data_dir(folder, sizeof folder) || !UserFilePath(folder, "savegame", slot, save, sizeof save) ||
      !UserFilePath(folder, "stats", slot, stats_path, sizeof stats_path)) {
    // No folder: no paths, so nothing is written into another profile's files.
    szPathsave[0] = 0;
    szPathstats[0] = 0;
    return false;
  }
  std::memcpy(szPathsave, save, sizeof save);
  std::memcpy(szPathstats, stats_path, sizeof stats_path);
  return true;
}

// Writes through szPathsave, so BuildProfilePaths must have run for the intended slot first.
// Opening with "wb" replaces the whole save file.
void WriteNoRunMark() {
  if (!szPathsave[0]) return;
  std::FILE* f = std::fopen(szPathsave, "wb");
  if (!f) return;
  std::fputs("998\n", f);
  std::fclose(f);
}
