// Stored files: exact bytes from known values, round trips, clamped fields, CR LF, missing, short and corrupt files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/stat.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/present/shared.h"
#include "game/world/files.h"
#include "game/world/main.h"

namespace {

std::string Dir() {
  static const std::string dir = [] {
    const std::string d = "/tmp/marovel-files-" + std::to_string(static_cast<long>(getpid())) + "/";
    mkdir(d.c_str(), 0755);
    return d;
  }();
  return dir;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Crlf(const std::string& lf) {
  std::string s;
  for (char c : lf) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return s;
}

void DefaultOptions() {
  rozdz = 1;
  komiksoweokienka = true;
  fullscreen = false;
  cell = true;
  gammaopt = 0.5f;
  glosnosc = 0.5f;
  clouds = false;
  lanver = 9;
  trudn = 1;
}

TEST(OptionsFile, DefaultsAndKnownValuesWriteExactBytes) {
  const std::string path = Dir() + "config.dat";
  DefaultOptions();
  ASSERT_TRUE(WriteOptions(path.c_str()));
  EXPECT_EQ(Slurp(path), "1\n1\n0\n1\n05\n05\n0\n9\n1\n");

  rozdz = 3;
  komiksoweokienka = false;
  fullscreen = true;
  cell = false;
  gammaopt = 1.0f;
  glosnosc = 0.4f;
  clouds = true;
  lanver = 1;
  trudn = 4;
  ASSERT_TRUE(WriteOptions(path.c_str()));
  EXPECT_EQ(Slurp(path), "3\n0\n1\n0\n10\n04\n1\n1\n4\n");

  // Values that do not fit their one- or two-digit fields are clamped, so every line keeps its width.
  rozdz = 12;
  gammaopt = 15.0f;
  glosnosc = -0.3f;
  lanver = -1;
  trudn = 10;
  ASSERT_TRUE(WriteOptions(path.c_str()));
  EXPECT_EQ(Slurp(path), "9\n0\n1\n0\n99\n00\n1\n0\n9\n");
}

TEST(OptionsFile, ReadBackWithLfOrCrLf) {
  for (bool crlf : {false, true}) {
    const std::string path = Dir() + (crlf ? "crlf.dat" : "lf.dat");
    const std::string text = "2\n0\n1\n0\n04\n13\n1\n3\n2\n";
    Put(path, crlf ? Crlf(text) : text);
    DefaultOptions();
    rampages = true;
    ASSERT_TRUE(ReadOptions(path.c_str()));
    EXPECT_EQ(rozdz, 2) << crlf;
    EXPECT_FALSE(komiksoweokienka);
    EXPECT_TRUE(fullscreen);
    EXPECT_FALSE(cell);
    EXPECT_FLOAT_EQ(gammaopt, 0.4f) << crlf;
    EXPECT_FLOAT_EQ(glosnosc, 1.3f) << crlf;
    EXPECT_TRUE(clouds);
    EXPECT_EQ(lanver, 3) << crlf;
    EXPECT_EQ(trudn, 2) << crlf;
    EXPECT_FALSE(rampages);
  }
}

// Saving and loading the options again and again keeps every tenth from 0 to 2, also when the value was
// reached by stepping 0.1 at a time in float.
TEST(OptionsFile, EveryTenthSurvivesRepeatedRoundTrips) {
  const std::string path = Dir() + "tenths.dat";
  float stepped = 0;
  for (int n = 0; n <= 20; ++n, stepped += 0.1f) {
    DefaultOptions();
    gammaopt = stepped;
    glosnosc = n * 0.1f;
    for (int trip = 0; trip < 5; ++trip) {
      ASSERT_TRUE(WriteOptions(path.c_str()));
      ASSERT_TRUE(ReadOptions(path.c_str()));
    }
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02d", n);
    EXPECT_EQ(Slurp(path).substr(8, 2), expected) << "gamma " << n;
    EXPECT_EQ(Slurp(path).substr(11, 2), expected) << "volume " << n;
    EXPECT_NEAR(gammaopt, n * 0.1f, 1e-5) << n;
    EXPECT_NEAR(glosnosc, n * 0.1f, 1e-5) << n;
  }
}

TEST(OptionsFile, MissingShortAndCorruptFiles) {
  DefaultOptions();
  rampages = true;
  EXPECT_FALSE(ReadOptions((Dir() + "no-such-config.dat").c_str()));
  EXPECT_TRUE(rampages);  // a missing file re-applies nothing
  EXPECT_EQ(rozdz, 1);

  const std::string path = Dir() + "bad.dat";
  Put(path, "x\n0\n1\n0\n-a\n07\n");  // a letter, a broken number, then the file ends
  ASSERT_TRUE(ReadOptions(path.c_str()));
  EXPECT_EQ(rozdz, 1);
  EXPECT_FALSE(komiksoweokienka);
  EXPECT_TRUE(fullscreen);
  EXPECT_FLOAT_EQ(gammaopt, 0.5f);
  EXPECT_FLOAT_EQ(glosnosc, 0.7f);
  EXPECT_FALSE(clouds);
  EXPECT_EQ(lanver, 9);
  EXPECT_EQ(trudn, 1);
}

TEST(LanguageFile, FirstDigitOnly) {
  const std::string path = Dir() + "game.ini";
  lanver = 9;
  Put(path, "3\r\n");
  ASSERT_TRUE(ReadLanguage(path.c_str()));
  EXPECT_EQ(lanver, 3);
  Put(path, "E");
  ASSERT_TRUE(ReadLanguage(path.c_str()));
  EXPECT_EQ(lanver, 3);
  Put(path, "");
  ASSERT_TRUE(ReadLanguage(path.c_str()));
  EXPECT_EQ(lanver, 3);
  EXPECT_FALSE(ReadLanguage((Dir() + "none.ini").c_str()));
  EXPECT_EQ(lanver, 3);
}

// A "config.dat" with a language digit outside the six once left every screen that picks its text by
// language blank, the chooser, the menu and the options page alike: recoverable only blind.
TEST(LanguageFile, ADigitOutsideTheSixReadsAsNotSet) {
  struct Case {
    const char* file;
    std::string bytes;
    int want;
    bool named;  // a line on standard error names the file
  } cases[] = {
      {"config.dat", "1\n1\n0\n1\n05\n05\n0\n7\n1\n", LANGUAGE_UNSET, true},
      {"config.dat", "1\n1\n0\n1\n05\n05\n0\n4\n1\n", 4, false},
      {"config.dat", "1\n1\n0\n1\n05\n05\n0\n9\n1\n", LANGUAGE_UNSET, false},  // as the game writes "not set"
      {"game.ini", "6\n", LANGUAGE_UNSET, true},
      {"game.ini", "5\n", 5, false},
  };
  for (const Case& c : cases) {
    const std::string path = Dir() + c.file;
    Put(path, c.bytes);
    DefaultOptions();
    lanver = 2;
    ::testing::internal::CaptureStderr();
    if (std::string(c.file) == "game.ini")
      ReadLanguage(path.c_str());
    else
      ReadOptions(path.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lanver, c.want) << c.file << " " << c.bytes;
    EXPECT_EQ(err.find(path) != std::string::npos, c.named) << err;
  }
  DefaultOptions();
}

TEST(LanguageFile, AtStartTheOptionsThenGameIniThenEnglish) {
  const std::string ini = Dir() + "start-game.ini";
  struct Case {
    int from_options;
    const char* ini;  // null: no file
    int want;
    const char* says;  // on standard error, "" for nothing
  } cases[] = {
      {3, "1\n", 3, ""},
      {LANGUAGE_UNSET, "4\n", 4, ""},
      {LANGUAGE_UNSET, nullptr, LANGUAGE_ENGLISH, "missing; the screens show English"},
      {LANGUAGE_UNSET, "x\n", LANGUAGE_ENGLISH, "no language digit"},
      {LANGUAGE_UNSET, "8\n", LANGUAGE_ENGLISH, "the screens show English"},
  };
  for (const Case& c : cases) {
    std::remove(ini.c_str());
    if (c.ini) Put(ini, c.ini);
    lanver = c.from_options;
    ::testing::internal::CaptureStderr();
    StartLanguageFrom(ini.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lanver, c.want) << (c.ini ? c.ini : "no game.ini");
    if (*c.says)
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
    else
      EXPECT_EQ(err, "");
  }
  lanver = LANGUAGE_UNSET;
}

TEST(Gamma, FloorAt041) {
  EXPECT_FLOAT_EQ(GammaValue(0.2f), 0.41f);
  EXPECT_FLOAT_EQ(GammaValue(0.41f), 0.41f);
  EXPECT_FLOAT_EQ(GammaValue(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(GammaValue(2.0f), 2.0f);
  SetGamma(1.0f);  // without SDL video: nothing to set, and no crash
}

void KnownStats() {
  gsts = statistics{};
  gsts.buildings = 7;
  gsts.cars = 42;
  gsts.trees = 999;
  gsts.lamps = 1000;  // too large for its three digits
  gsts.totalshots = 123;
  gsts.shotsintarget = -4;
  gsts.timem = 12;
  gsts.times = 59;
  car.secrets = 3;
}

TEST(StatsFile, ExactBytesClampedAndRoundTrip) {
  const std::string path = Dir() + "stats0.txt";
  KnownStats();
  gsts.time = 77.5f;
  ASSERT_TRUE(WriteStats(path.c_str()));
  // A counter above 999 still writes its line (clamped), so the lines after it stay in place.
  EXPECT_EQ(Slurp(path), "007\n042\n999\n999\n123\n000\n012\n059\n003\n");

  gsts = statistics{};
  car.secrets = 0;
  ASSERT_TRUE(ReadStats(path.c_str()));
  EXPECT_EQ(gsts.buildings, 7);
  EXPECT_EQ(gsts.cars, 42);
  EXPECT_EQ(gsts.trees, 999);
  EXPECT_EQ(gsts.lamps, 999);
  EXPECT_EQ(gsts.totalshots, 123);
  EXPECT_EQ(gsts.shotsintarget, 0);
  EXPECT_EQ(gsts.timem, 12);
  EXPECT_EQ(gsts.times, 59);
  EXPECT_EQ(car.secrets, 3);
  EXPECT_EQ(gsts.time, 0.0f);  // the seconds are not stored

  Put(path, Crlf("001\n002\n003\n004\n005\n006\n007\n008\n009\n"));
  ASSERT_TRUE(ReadStats(path.c_str()));
  EXPECT_EQ(gsts.buildings, 1);
  EXPECT_EQ(car.secrets, 9);
}

TEST(StatsFile, MissingShortAndCorrupt) {
  KnownStats();
  EXPECT_FALSE(ReadStats((Dir() + "stats-none.txt").c_str()));
  EXPECT_EQ(gsts.buildings, 7);
  const std::string path = Dir() + "stats-bad.txt";
  Put(path, "100\nabc\n3");
  ASSERT_TRUE(ReadStats(path.c_str()));
  EXPECT_EQ(gsts.buildings, 100);
  EXPECT_EQ(gsts.cars, 42);  // not a number: unchanged
  EXPECT_EQ(gsts.trees, 3);  // the file ends inside the field: what is there is read
  EXPECT_EQ(car.secrets, 3);
}

void KnownRun() {
  car = autos{};
  car.rockets = 5;
  car.rail = 12;
  car.nuke = 0;
  car.machine = 15;
  car.damage = 9.5f;
  car.nitro = 99.5f;
  car.czynitro = true;
  car.czyrail = true;
  car.czymachine = true;
  car.medal1 = 3;
  car.medal2 = 1;
  car.ilerampagedrzewa = 2;
  car.ilerampagebudynki = 45;
  car.ilerampageauta = 100;
  car.ilerampagebusik = 1000;  // too large for three digits
  car.ilerampagefront = 0;
  car.ilerampageback = 7;
  car.score = 1000;  // the display still counting up
  scores = 1234;
  car.model = 3;
  car.mines = 15;
  car.maxmodel = 4;
  car.koniec = true;
  map = 2;
}

const char* const kKnownRun =
    "05\n12\n00\n015\n009\n099\n1\n0\n1\n0\n1\n003\n001\n000\n000\n000\n"
    "002\n045\n100\n999\n000\n007\n00001234\n003\n015\n2\n4\n1\n";

TEST(SavedRunFile, ExactBytesAndRoundTrip) {
  const std::string path = Dir() + "savegame0.txt";
  KnownRun();
  ASSERT_TRUE(WriteSavedRun(path.c_str()));
  EXPECT_EQ(Slurp(path), kKnownRun);

  car = autos{};
  map = 1;
  scores = 0;
  rampages = true;
  ASSERT_TRUE(ReadSavedRun(path.c_str()));
  EXPECT_FALSE(rampages);
  EXPECT_EQ(car.rockets, 5);
  EXPECT_EQ(car.rail, 12);
  EXPECT_EQ(car.machine, 15);
  EXPECT_EQ(car.damage, 9.0f);
  EXPECT_EQ(car.nitro, 99.0f);
  EXPECT_TRUE(car.czynitro);
  EXPECT_FALSE(car.czyrocket);
  EXPECT_TRUE(car.czymachine);
  EXPECT_EQ(car.medal1, 3);
  EXPECT_EQ(car.medal2, 1);
  EXPECT_EQ(car.ilerampagebudynki, 45);
  EXPECT_EQ(car.ilerampagebusik, 999);
  EXPECT_EQ(car.ilerampageback, 7);
  EXPECT_EQ(car.score, 1234.0);
  EXPECT_EQ(scores, 1234);
  EXPECT_EQ(car.model, 3);
  EXPECT_EQ(car.mines, 15);
  EXPECT_EQ(map, 2);
  EXPECT_EQ(car.maxmodel, 4);
  EXPECT_TRUE(car.koniec);

  // The same file with CR LF line ends reads alike.
  Put(path, Crlf(kKnownRun));
  car = autos{};
  ASSERT_TRUE(ReadSavedRun(path.c_str()));
  EXPECT_EQ(car.mines, 15);
  EXPECT_EQ(car.maxmodel, 4);
  EXPECT_TRUE(car.koniec);
  map = 1;
}

// A wrecked bus (damage below 0), a score taken below 0 or past eight digits, and counts past their widths
// are clamped, so every one of the 28 lines keeps its width and the run reads back in place.
TEST(SavedRunFile, OutOfRangeValuesKeepEveryLineInPlace) {
  struct Case {
    const char* name;
    void (*edit)();
    size_t line;  // 0-based line that changes
    const char* text;
  };
  const Case cases[] = {
      {"damage below 0", [] { car.damage = -35.7f; }, 4, "000"},
      {"damage past the field", [] { car.damage = 1e9f; }, 4, "999"},
      {"nitro not a number", [] { car.nitro = NAN; }, 5, "000"},
      {"negative score", [] { scores = -500; }, 22, "00000000"},
      {"score past eight digits", [] { scores = 1000000000000LL; }, 22, "99999999"},
      {"rockets past two digits", [] { car.rockets = 150; }, 0, "99"},
      {"negative mines", [] { car.mines = -3; }, 24, "000"},
      {"medal past one digit", [] { car.medal5 = 12; }, 15, "009"},
      {"town past one digit", [] { map = 10; }, 25, "9"},
  };
  const std::string path = Dir() + "save-range.txt";
  for (const Case& c : cases) {
    KnownRun();
    c.edit();
    ASSERT_TRUE(WriteSavedRun(path.c_str()));
    std::string text = Slurp(path);
    std::stringstream lines(text);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), 28u) << c.name;
    EXPECT_EQ(all[c.line], c.text) << c.name;
    // Every other line is as in the known run.
    std::stringstream known(kKnownRun);
    for (size_t i = 0; std::getline(known, line); ++i)
      EXPECT_TRUE(i == c.line || all[i] == line) << c.name << " line " << i + 1 << ": " << all[i];
    car = autos{};
    ASSERT_TRUE(ReadSavedRun(path.c_str()));
    EXPECT_EQ(car.maxmodel, 4) << c.name;
    EXPECT_TRUE(car.koniec) << c.name;
  }
  map = 1;
}

TEST(SavedRunFile, MissingShortAndCorrupt) {
  KnownRun();
  rampages = true;
  EXPECT_FALSE(ReadSavedRun((Dir() + "save-none.txt").c_str()));
  EXPECT_FALSE(rampages);  // cleared first
  EXPECT_EQ(car.rockets, 5);

  const std::string path = Dir() + "save-bad.txt";
  Put(path, "x7\n03\n");  // the first field is no number; then the file ends
  ASSERT_TRUE(ReadSavedRun(path.c_str()));
  EXPECT_EQ(car.rockets, 5);
  EXPECT_EQ(car.rail, 3);
  EXPECT_EQ(car.nuke, 0);
  EXPECT_EQ(car.machine, 15);
  EXPECT_TRUE(car.koniec);

  std::string run = kKnownRun;
  run[run.size() - 2] = '2';  // the last flag neither 0 nor 1: the end flag stays
  Put(path, run);
  car.koniec = false;
  ASSERT_TRUE(ReadSavedRun(path.c_str()));
  EXPECT_FALSE(car.koniec);
  map = 1;
}

TEST(SavedRunFile, WhetherARunIsSaved) {
  struct Case {
    const char* name;
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"no run marker", "998\n", 0},
      {"no run marker CR LF", "998\r\n", 0},
      {"a run", kKnownRun, 1},
      {"empty file", "", 0},
      {"not a number", "abc\n", 0},
      // A field cut short by the end of the file was dropped, so these read as no saved run.
      {"a file holding 5", "5", 1},
      {"99 at the end", "99", 1},
      {"998 without a line end", "998", 0},
      {"only a blank", " ", 0},
  };
  const std::string path = Dir() + "save-check.txt";
  for (const Case& c : cases) {
    Put(path, c.text);
    EXPECT_EQ(SavedRunExists(path.c_str()), c.expected) << c.name;
  }
  EXPECT_EQ(SavedRunExists((Dir() + "save-missing.txt").c_str()), 0);

  std::snprintf(szPathsave, sizeof szPathsave, "%s", path.c_str());
  Put(path, "998\n");
  EXPECT_EQ(sprawdz_stan(), 0);
  Put(path, "5");
  EXPECT_EQ(sprawdz_stan(), 1);
  szPathsave[0] = '\0';
}

TEST(Writers, ReportAFileTheyCannotOpen) {
  const std::string bad = Dir() + "no-such-folder/file.txt";
  for (bool (*write)(const char*) : {WriteOptions, WriteStats, WriteSavedRun}) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(write(bad.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(bad), std::string::npos) << err;
  }
  // A full disk: the file opens but the lines do not reach it.
  if (FILE* probe = std::fopen("/dev/full", "w")) {
    std::fclose(probe);
    for (bool (*write)(const char*) : {WriteOptions, WriteStats, WriteSavedRun}) {
      testing::internal::CaptureStderr();
      EXPECT_FALSE(write("/dev/full"));
      EXPECT_NE(testing::internal::GetCapturedStderr().find("/dev/full"), std::string::npos);
    }
  }
  // The profile's paths are empty until a profile is chosen: the writers say so and write nothing.
  szPathstats[0] = '\0';
  testing::internal::CaptureStderr();
  zapis_stats();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);
}

}  // namespace
