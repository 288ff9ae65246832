// "profile.ini": the ten profile names, one per line, "EMPTY_____" for a free slot; and the profile's paths.
#ifndef MAROVEL_GAME_PLAY_PROFILE_FILE_H
#define MAROVEL_GAME_PLAY_PROFILE_FILE_H

#include <cstdio>

#include "game/world/main.h"

extern const char* const PROFILE_FILE;  // "profile.ini" in the working directory
extern const char* const FREE_SLOT;     // "EMPTY_____"

// Reads up to `count` lines into names[0..count-1]: each name keeps its first ten characters and a line end
// ("\n"), whatever the file's line ends (LF or CR LF) or the line's length, so one line never spills into the
// next name. Names after the file's end stay as they were. Returns the names read.
int ReadProfileLines(std::FILE* f, prof* names, int count);
// Writes names[0..count-1] in order, each as stored, with a line end added to a name that lacks one so the
// next name keeps its line.
void WriteProfileLines(std::FILE* f, const prof* names, int count);

// The same on "profile.ini" for entries 0..9 of `profiles`. Reading: a slot the file does not name (a missing
// file, a short one) is free ("EMPTY_____"), with one line on standard error naming the file. Writing: a file
// that cannot be created writes nothing.
void ReadProfiles(const char* path);
void WriteProfiles(const char* path);
// Writes "profile.ini" in the working directory.
void zapis_profili();

// Whether a name marks a free slot (contains "EMPTY_____").
bool IsFreeSlot(const char* name);

// Builds szPathsave and szPathstats of profile `slot` under the per-user folder; when the folder cannot be
// had both paths become empty (no file is read or written through them). True when the paths were built.
bool BuildProfilePaths(int slot);
// Writes the no-run mark "998" into szPathsave (nothing when the path is unset or cannot be opened).
void WriteNoRunMark();

#endif
