// Stored files: options (config.dat), language (game.ini), the profile's statistics and its saved run.
#ifndef MAROVEL_GAME_WORLD_FILES_H
#define MAROVEL_GAME_WORLD_FILES_H

constexpr int PATH_CAP = 1024;
// The text languages `lanver` selects: 0 Polish, 1 English, 2 German, 3 Czech, 4 Slovak, 5 Hungarian; 9 not set.
constexpr int LANGUAGE_COUNT = 6;
constexpr int LANGUAGE_ENGLISH = 1;
constexpr int LANGUAGE_UNSET = 9;
// The current profile's statistics and saved-run files, built by the profile chooser under the per-user folder
// (".../Marovel/stats%d.txt", ".../Marovel/savegame%d.txt"); empty until then.
extern char szPathstats[PATH_CAP];
extern char szPathsave[PATH_CAP];

// Writes the options to "config.dat" in the working directory.
void zapis_opcji();
// Reads "config.dat"; then volumes of all sounds, gamma and `rampages` are re-applied. A missing file changes
// nothing. A language digit outside the six reads as not set (LANGUAGE_UNSET), with a line naming the file.
void wczytanie_opcji();
// Reads the language digit of "game.ini" into `lanver`; a missing file or a non-digit leaves it, a digit outside
// the six makes it not set (with a line naming the file).
void wczytanie_jezyka();
// The language at start-up, once the options are read: kept when "config.dat" chose one, else the one of
// "game.ini" as at a first start, else English after a line naming "game.ini" (without a language every screen
// that picks its text by language would stay blank).
void StartLanguage();
// Display gamma for the option value g: g, but at least 0.41.
float GammaValue(float g);
// Sets the display gamma to GammaValue(g) on all three channels (needs SDL video; otherwise nothing).
void SetGamma(float g);
// Writes / reads the profile's statistics at szPathstats.
void zapis_stats();
void wczytanie_stats();
// Writes / reads the saved run at szPathsave. The run's score is written from `scores` (the display
// car.score may lag behind it) and read into both.
void zapis_stanu();
void wczytanie_stanu();
// 1 when szPathsave holds a saved run: its first three characters are a number other than 998; else 0.
int sprawdz_stan();

// The same on a given path (the functions above pass their fixed paths). Writers report a file they cannot
// open on standard error and return false; readers return false when the file cannot be opened.
bool WriteOptions(const char* path);
bool ReadOptions(const char* path);
bool ReadLanguage(const char* path);
void StartLanguageFrom(const char* path);
bool WriteStats(const char* path);
bool ReadStats(const char* path);
bool WriteSavedRun(const char* path);
bool ReadSavedRun(const char* path);
int SavedRunExists(const char* path);

// Re-applies the volume: all 46 sounds at `glosnosc`, the town music at half of it.
void ApplyVolume();

#endif
