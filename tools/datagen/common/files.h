// File helpers of the data generator: folders, whole-file writes and the per-family "up to date" stamps.
#ifndef DATAGEN_COMMON_FILES_H
#define DATAGEN_COMMON_FILES_H

#include <string>
#include <vector>

#include "tools/datagen/datagen.h"

namespace datagen {

// Creates every missing folder on the way to (not including) the last component of `path`.
bool make_parent_dirs(const std::string& path);
// True if `path` names an existing regular file.
bool file_exists(const std::string& path);
// The size of a file in bytes, -1 if it does not exist.
long file_size(const std::string& path);
// Writes `data` to `path` (folders created); when the file already holds exactly `data` it is left
// untouched. Returns false on failure.
bool write_file_if_changed(const std::string& path, const std::string& data);
// Reads a whole file; false if it cannot be opened.
bool read_file(const std::string& path, std::string& data);
// ctx.root + "/" + rel.
std::string data_path(const Context& ctx, const std::string& rel);

// Build tags: each source registers, at start-up, a tag that changes whenever it is recompiled, under
// the family it makes ("common" for shared code), e.g.
//   static datagen::BuildTag tag("pictures", __FILE__ " " __DATE__ " " __TIME__);
// A family's version then includes its own tags and the common ones, so a changed source remakes its family.
struct BuildTag {
  BuildTag(const char* family, const char* tag);
};
// Every tag of `family` and of "common", in a fixed order.
std::string build_tags(const std::string& family);
#define DATAGEN_BUILD_TAG(family) \
  static ::datagen::BuildTag datagen_build_tag_(family, __FILE__ " " __DATE__ " " __TIME__)

// A family of generated files (e.g. "pictures") is up to date when its stamp under
// <root>/.stamps/<family> holds `version` and every file of `files` (relative to the root) exists;
// ctx.force makes it always out of date.
bool family_up_to_date(const Context& ctx, const std::string& family, const std::string& version,
                       const std::vector<std::string>& files);
// Records that `family` was made with `version` (call after every file was written).
bool family_mark_done(const Context& ctx, const std::string& family, const std::string& version);

// Writes the files the game itself keeps in its folder when they are missing: "game.ini" (the language,
// "1" English) and "profile.ini" (ten free slots, "EMPTY_____"). Never overwrites them, nor "config.dat".
// Returns the number of errors.
int write_game_files(const Context& ctx);

}  // namespace datagen

#endif
