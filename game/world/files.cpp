// Stored files: options, language, the profile's statistics and its saved run, each in fixed-width lines.
#include "game/world/files.h"

#include <SDL/SDL.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/world/main.h"
#include "game/world/textfield.h"

char szPathstats[PATH_CAP] = "";
char szPathsave[PATH_CAP] = "";

namespace {

constexpr const char* kConfigFile = "config.dat";
constexpr const char* kLanguageFile = "game.ini";

int clamp_int(long long v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); }

// A float truncated towards 0 and clamped to the field; out-of-range and NaN values land on an end.
int clamp_trunc(double v, int lo, int hi) {
  if (!(v >= lo)) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(v);
}

// An option stored in tenths: the tenths of v, absorbing the float error of values stepped by 0.1.
int tenths(float v) { return clamp_trunc(10.0 * v + 0.01, 0, 99); }

// A language digit read from `file`: one of the six or "not set" (9, as written before a language was chosen),
// else "not set" after a line naming the file, so that screens never pick their texts by a language they do
// not have.
int known_language(int v, const char* file) {
  if ((v >= 0 && v < LANGUAGE_COUNT) || v == LANGUAGE_UNSET) return v;
  std::fprintf(stderr, "%s: language %d is none of the six (0 to 5); it reads as not set\n", file, v);
  return LANGUAGE_UNSET;
}

FILE* open_for_writing(const char* path, const char* mode) {
  FILE* f = std::fopen(path, mode);
  if (!f) std::fprintf(stderr, "cannot write %s: %s\n", path, std::strerror(errno));
  return f;
}

// Closes a written file; a write that failed (a full disk) is reported like a file that cannot be opened.
bool finish_writing(FILE* f, const char* path) {
  const bool ok = !std::ferror(f);
  if (std::fclose(f) != 0 || !ok) {
    std::fprintf(stderr, "cannot write %s: %s\n", path, std::strerror(errno));
    return false;
  }
  return true;
}

// Reads one field of width n followed by its line end; `apply` takes the number when the field holds one.
template <typename Apply>
void field(FieldReader& in, int n, Apply apply) {
  int v = 0;
  if (in.number(n, v) == FieldStatus::ok) apply(v);
  in.skip();
}

void flag(FieldReader& in, bool& b) {
  field(in, 1, [&b](int v) { b = v != 0; });
}

void integer(FieldReader& in, int n, int& target) {
  field(in, n, [&target](int v) { target = v; });
}

// The lines of the statistics file in order, shared by its writer and its reader.
std::array<int*, 9> stats_lines() {
  return {&gsts.buildings,     &gsts.cars,  &gsts.trees, &gsts.lamps, &gsts.totalshots,
          &gsts.shotsintarget, &gsts.timem, &gsts.times, &car.secrets};
}

// Runs of lines of the saved run in order, shared by its writer and its reader.
std::array<bool*, 5> owned_lines() {
  return {&car.czynitro, &car.czyrocket, &car.czyrail, &car.czynuke, &car.czymachine};
}
std::array<int*, 5> medal_lines() { return {&car.medal1, &car.medal2, &car.medal3, &car.medal4, &car.medal5}; }
std::array<int*, 6> rampage_lines() {
  return {&car.ilerampagedrzewa, &car.ilerampagebudynki, &car.ilerampageauta,
          &car.ilerampagebusik,  &car.ilerampagefront,   &car.ilerampageback};
}

}  // namespace

void ApplyVolume() {
  for (ULO_Sound& s : muzyka) ULO_SetVolume(s, glosnosc);
  ULO_SetVolume(muzyka[SND_TOWN_MUSIC], glosnosc * 0.5f);
}

float GammaValue(float g) { return g < 0.41f ? 0.41f : g; }

void SetGamma(float g) {
  const float v = GammaValue(g);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetGamma(v, v, v);
}

bool WriteOptions(const char* path) {
  FILE* f = open_for_writing(path, "w");
  if (!f) return false;
  std::fprintf(f, "%d\n", clamp_int(rozdz, 0, 9));
  std::fprintf(f, "%d\n", komiksoweokienka ? 1 : 0);
  std::fprintf(f, "%d\n", fullscreen ? 1 : 0);
  std::fprintf(f, "%d\n", cell ? 1 : 0);
  std::fprintf(f, "%02d\n", tenths(gammaopt));
  std::fprintf(f, "%02d\n", tenths(glosnosc));
  std::fprintf(f, "%d\n", clouds ? 1 : 0);
  std::fprintf(f, "%d\n", clamp_int(lanver, 0, 9));
  std::fprintf(f, "%d\n", clamp_int(trudn, 0, 9));
  return finish_writing(f, path);
}

bool ReadOptions(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  FieldReader in(f);
  integer(in, 1, rozdz);
  flag(in, komiksoweokienka);
  flag(in, fullscreen);
  flag(in, cell);
  field(in, 2, [](int n) { gammaopt = n * 0.1f; });
  field(in, 2, [](int n) { glosnosc = n * 0.1f; });
  flag(in, clouds);
  field(in, 1, [path](int v) { lanver = known_language(v, path); });
  integer(in, 1, trudn);
  ApplyVolume();
  SetGamma(gammaopt);
  std::fclose(f);
  rampages = false;
  return true;
}

bool ReadLanguage(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  FieldReader in(f);
  int v = 0;
  if (in.number(1, v) == FieldStatus::ok) lanver = known_language(v, path);
  std::fclose(f);
  return true;
}

void StartLanguageFrom(const char* path) {
  if (lanver != LANGUAGE_UNSET) return;
  const bool found = ReadLanguage(path);
  if (lanver != LANGUAGE_UNSET) return;
  std::fprintf(stderr, "%s: %s; the screens show English\n", path, found ? "no language digit (0 to 5)" : "missing");
  lanver = LANGUAGE_ENGLISH;
}

bool WriteStats(const char* path) {
  FILE* f = open_for_writing(path, "wb");
  if (!f) return false;
  for (const int* v : stats_lines()) std::fprintf(f, "%03d\n", clamp_int(*v, 0, 999));
  return finish_writing(f, path);
}

bool ReadStats(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  FieldReader in(f);
  for (int* t : stats_lines()) integer(in, 3, *t);
  std::fclose(f);
  return true;
}

bool WriteSavedRun(const char* path) {
  FILE* f = open_for_writing(path, "w");
  if (!f) return false;
  std::fprintf(f, "%02d\n", clamp_int(car.rockets, 0, 99));
  std::fprintf(f, "%02d\n", clamp_int(car.rail, 0, 99));
  std::fprintf(f, "%02d\n", clamp_int(car.nuke, 0, 99));
  std::fprintf(f, "%03d\n", clamp_int(car.machine, 0, 999));
  std::fprintf(f, "%03d\n", clamp_trunc(car.damage, 0, 999));
  std::fprintf(f, "%03d\n", clamp_trunc(car.nitro, 0, 999));
  for (const bool* b : owned_lines()) std::fprintf(f, "%d\n", *b ? 1 : 0);
  for (const int* medal : medal_lines()) std::fprintf(f, "%03d\n", clamp_int(*medal, 0, 9));
  for (const int* count : rampage_lines()) std::fprintf(f, "%03d\n", clamp_int(*count, 0, 999));
  // The score itself: the display (car.score) may still be counting up to it, and stands still during a splash.
  std::fprintf(f, "%08d\n", clamp_int(scores, 0, 99999999));
  std::fprintf(f, "%03d\n", clamp_int(car.model, 0, 9));
  std::fprintf(f, "%03d\n", clamp_int(car.mines, 0, 999));
  std::fprintf(f, "%d\n", clamp_int(map, 0, 9));
  std::fprintf(f, "%d\n", clamp_int(car.maxmodel, 0, 9));
  std::fprintf(f, "%d\n", car.koniec ? 1 : 0);
  return finish_writing(f, path);
}

bool ReadSavedRun(const char* path) {
  rampages = false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  FieldReader in(f);
  integer(in, 2, car.rockets);
  integer(in, 2, car.rail);
  integer(in, 2, car.nuke);
  integer(in, 3, car.machine);
  field(in, 3, [](int v) { car.damage = static_cast<float>(v); });
  field(in, 3, [](int v) { car.nitro = static_cast<float>(v); });
  for (bool* b : owned_lines()) flag(in, *b);
  for (int* medal : medal_lines()) integer(in, 3, *medal);
  for (int* count : rampage_lines()) integer(in, 3, *count);
  field(in, 8, [](int v) {
    car.score = v;
    scores = v;
  });
  integer(in, 3, car.model);
  integer(in, 3, car.mines);
  integer(in, 1, map);
  integer(in, 1, car.maxmodel);
  field(in, 1, [](int v) {
    if (v == 0)
      car.koniec = false;
    else if (v == 1)
      car.koniec = true;
  });
  std::fclose(f);
  ApplyVolume();
  return true;
}

int SavedRunExists(const char* path) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  FieldReader in(f);
  int v = 0;
  const bool number = in.number(3, v) == FieldStatus::ok;
  std::fclose(f);
  return number && v != 998 ? 1 : 0;
}

void zapis_opcji() { WriteOptions(kConfigFile); }
void wczytanie_opcji() { ReadOptions(kConfigFile); }
void wczytanie_jezyka() { ReadLanguage(kLanguageFile); }
void StartLanguage() { StartLanguageFrom(kLanguageFile); }
void zapis_stats() { WriteStats(szPathstats); }
void wczytanie_stats() { ReadStats(szPathstats); }
void zapis_stanu() { WriteSavedRun(szPathsave); }
void wczytanie_stanu() { ReadSavedRun(szPathsave); }
int sprawdz_stan() { return SavedRunExists(szPathsave); }
