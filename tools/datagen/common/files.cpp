// Folders, whole-file writes and family stamps for the data generator.
#include "tools/datagen/common/files.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

namespace datagen {

// Makes folders, reads and writes whole files, and uses stamp files to decide whether a family of
// outputs must be made again. Static BuildTag objects put their tags in one map at start-up, and
// build_tags joins them into text fit for a version string. family_mark_done stores a version and
// family_up_to_date later compares it byte for byte, so the mark must follow the outputs. The map
// is a function-local static, so it exists when the first tag arrives, whatever order the source
// files initialise in.
static std::multimap<std::string, std::string>& tag_registry() {
  static std::multimap<std::string, std::string> r;
  return r;
}

BuildTag::BuildTag(const char* family, const char* tag) { tag_registry().emplace(family, tag); }

std::string build_tags(const std::string& family) {
  std::vector<std::string> tags;
  for (const auto& kv : tag_registry())
    if (kv.first == family || kv.first == "common") tags.push_back(kv.second);
  // Registration order across source files is not fixed, so sorting keeps the joined string, and
  // any version built from it, stable.
  std::sort(tags.begin(), tags.end());
  std::string out;
  for (const std::string& t : tags) out += t + "\n";
  return out;
}

DATAGEN_BUILD_TAG("common");

bool make_parent_dirs(const std::string& path) {
  // Starting at 1 skips the root slash: "/a/b/c.txt" makes "/a", then "/a/b". A folder that
  // already exists counts as success.
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

long file_size(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_size);
}

bool read_file(const std::string& path, std::string& data) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  data.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  std::fclose(f);
  return true;
}

bool write_file_if_changed(const std::string& path, const std::string& data) {
  std::string old;
  if (read_file(path, old) && old == data) return true;
  if (!make_parent_dirs(path)) return false;
  // The data goes to a sibling file first and rename swaps it in, so a failed write leaves the old
  // content in place.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose flushes buffered bytes and can fail too. It stands before ok so that the file is closed
  // even after a short write.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

std::string data_path(const Context& ctx, const std::string& rel) { return ctx.root + "/" + rel; }

static std::string stamp_path(const Context& ctx, const std::string& family) { return ctx.root + "/.stamps/" + family; }

bool family_up_to_date(const Context& ctx, const std::string& family, const std::string& version,
                       const std::vector<std::string>& files) {
  if (ctx.force) return false;
  std::string old;
  if (!read_file(stamp_path(ctx, family), old) || old != version) return false;
  for (const std::string& f : files)
    if (!file_exists(data_path(ctx, f))) return false;
  return true;
}

bool family_mark_done(const Context& ctx, const std::string& family, const std::string& version) {
  return write_file_if_changed(stamp_path(ctx, family), version);
}

int write_game_files(const Context& ctx) {
  // The two files are tried independently, so the result is 0, 1 or 2.
  int errors = 0;
  std::string ini = data_path(ctx, "game.ini");
  if (!file_exists(ini) && !write_file_if_changed(ini, "1\n")) ++errors;
  std::string prof = data_path(ctx, "profile.ini");
  if (!file_exists(prof)) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "EMPTY_____\n";
    if (!write_file_if_changed(prof, text)) ++errors;
  }
  return errors;
}

}  // namespace datagen
