// Files and folders: CreateDirectoryA, DeleteFileA, SHGetFolderPathA(CSIDL_APPDATA) and file attributes over POSIX.
#include "ulo/sys/sys.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ulo_sys {

// Wraps POSIX calls for folders, file removal and file queries, reporting failure through the
// return value. user_data_dir picks a folder and creates it through make_dirs, which calls
// make_dir for each level from the top down. A folder that already exists counts as success, so
// these can be called again at each start.
bool make_dir(const char* path) {
  if (!path || !*path) return false;
  if (mkdir(path, 0755) == 0) return true;
  if (errno == EEXIST) {
    struct stat st {};
    // stat follows links, so a link to a folder passes, while a plain file of that name fails.
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

bool make_dirs(const char* path) {
  if (!path || !*path) return false;
  std::string p(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  // Starting at 1 skips a leading slash. For "/a/b" the loop makes "/a", and the last call makes
  // "/a/b".
  for (size_t i = 1; i < p.size(); ++i) {
    if (p[i] != '/') continue;
    const std::string part = p.substr(0, i);
    // In "a//b" the second slash gives the part "a/", already made as "a".
    if (part.back() == '/') continue;
    if (!make_dir(part.c_str())) return false;
  }
  return make_dir(p.c_str());
}

bool delete_file(const char* path) {
  if (!path || !*path) return false;
  struct stat st {};
  // lstat looks at a link itself, so a link to a folder can be removed without touching the
  // folder.
  if (lstat(path, &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(path) == 0;
}

bool user_data_dir(char* out, size_t out_size) {
  if (!out || out_size == 0) return false;
  out[0] = '\0';
  std::string dir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {  // the XDG rule: a relative value is invalid and ignored
    dir = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') return false;
    dir = std::string(home) + "/.local/share";
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The extra byte is for the terminator. The check comes before any folder is made, and out stays
  // empty on failure.
  if (dir.size() + 1 > out_size) return false;
  if (!make_dirs(dir.c_str())) return false;
  std::memcpy(out, dir.c_str(), dir.size() + 1);
  return true;
}

path_kind kind_of(const char* path) {
  struct stat st {};
  if (!path || stat(path, &st) != 0) return path_kind::missing;
  if (S_ISREG(st.st_mode)) return path_kind::regular;
  if (S_ISDIR(st.st_mode)) return path_kind::directory;
  return path_kind::other;
}

int64_t regular_file_size(const char* path) {
  struct stat st {};
  if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool current_dir(char* out, size_t out_size) {
  if (!out || out_size == 0) return false;
  if (getcwd(out, out_size)) return true;
  out[0] = 0;
  return false;
}

}  // namespace ulo_sys
