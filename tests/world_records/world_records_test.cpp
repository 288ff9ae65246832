// World records: every array has its capacity and every count and record its initial value at start.
#include "game/world/main.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace {

// Records are plain data: the level loader and a new game may clear them wholesale.
static_assert(std::is_trivial_v<pola> && std::is_trivial_v<ziele> && std::is_trivial_v<buda> &&
              std::is_trivial_v<carop> && std::is_trivial_v<autos> && std::is_trivial_v<zbir> &&
              std::is_trivial_v<found> && std::is_trivial_v<bums> && std::is_trivial_v<partsy> &&
              std::is_trivial_v<coins> && std::is_trivial_v<trass> && std::is_trivial_v<statistics>);

// Traffic (2 x side) and pick-ups (3 x side) fit their arrays for any side the grid holds.
static_assert(2 * GRID_CAP <= CARS_CAP && 3 * GRID_CAP <= ZNAJDKA_CAP);
// Checked for equality, not just for room: changing one of the two sizes alone stops the build.
static_assert(CARS_CAP == static_cast<int>(std::size(memaut)));

// std::size reads the declared bounds, so no element is touched. Where two bounds are multiplied,
// as for pole2, the row checks the total of 70 * 70 = 4900 and not each side; pole has a row for
// each side.
TEST(WorldRecords, CapacitiesTable) {
  struct Case {
    const char* name;
    std::size_t actual;
    std::size_t expected;
  };
  // The "used" rows hold limits that lie below the array size: 500 of 600 for party, 100 of 104
  // for coin, 198 of 200 for wsparts. For workshop, the last written index plus one must equal the
  // used count, 9 of 10. A change to an array or to its limit must therefore be made here too.
  const Case cases[] = {
      {"pole side", std::size(pole), 70},
      {"pole rows", std::size(pole[0]), 70},
      {"pole2", std::size(pole2) * std::size(pole2[0]), 70 * 70},
      {"ziel", std::size(ziel) * std::size(ziel[0]), 70 * 70},
      {"domek", std::size(domek), 400},
      {"crossr", std::size(crossr), 600},
      {"workshop", std::size(workshop), 10},
      {"trasa", std::size(trasa), 30},
      {"stops per route", std::size(trasa[0].bstop), 30},
      {"nailebusstop", std::size(nailebusstop), 30},
      {"bush", std::size(bush), 5000},
      {"lisc", std::size(lisc), 1000},
      {"trash", std::size(trash), 100},
      {"oil", std::size(oil), 8},
      {"lamp", std::size(lamp), 800},
      {"part", std::size(part), 102},
      {"prisoner", std::size(prisoner), 2400},
      {"znajdka", std::size(znajdka), 500},
      {"cars", std::size(cars), 500},
      {"snow", std::size(snow), 500},
      {"qcx", std::size(qcx), 6},
      {"qcz", std::size(qcz), 6},
      {"seats taken", std::size(car.zaladowano), 190},
      {"seats riding", std::size(car.ilejedzie), 190},
      {"party", std::size(party), 600},
      {"flats", std::size(flats), 100},
      {"coin", std::size(coin), 104},
      {"slide", std::size(slide), 100},
      {"rocket", std::size(rocket), 10},
      {"mine", std::size(mine), 100},
      {"wsparts", std::size(wsparts), 200},
      {"memaut", std::size(memaut), 500},
      {"profiles", std::size(profiles), 40},
      {"profile name", std::size(profiles[0].name), 12},
      {"danaa", std::size(danaa), 60},
      {"party slots used", static_cast<std::size_t>(PARTY_USED), 500},
      {"coin slots used", static_cast<std::size_t>(COIN_USED), 100},
      {"smoke slots used", static_cast<std::size_t>(WSPARTS_USED), 198},
      {"workshop slots written", static_cast<std::size_t>(WORKSHOP_LAST_WRITTEN + 1), 9},
      {"workshop slots used", static_cast<std::size_t>(WORKSHOP_USED), 9},
  };
  // EXPECT lets the loop go on after a mismatch, so one run names each row that differs.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The values are read when the test body runs, not at process start, so it relies on no earlier
// code in this process having changed the globals.
TEST(WorldRecords, InitialScalarsTable) {
  struct Case {
    const char* name;
    // Wide enough to take the integer globals in one table, whatever their own type.
    long long actual;
    long long expected;
  };
  const Case cases[] = {
      {"map", map, 1},
      {"MAXPOLE", MAXPOLE, 67},
      {"ILEAUT", ILEAUT, 0},
      {"ZNAJDKI", ZNAJDKI, 0},
      {"ILBUD", ILBUD, 0},
      {"liczcro", liczcro, 0},
      {"iletras", iletras, 0},
      {"ktoratrasa", ktoratrasa, 0},
      {"ktorybusstop", ktorybusstop, 0},
      {"bushes", bushes, 0},
      {"iluzbirow", iluzbirow, 0},
      {"iluzbirowzebrano", iluzbirowzebrano, 0},
      {"ilelatarni", ilelatarni, 0},
      {"ilememaut", ilememaut, 0},
      {"ktoryslide", ktoryslide, 0},
      {"scores", scores, 0},
      {"rampages", rampages, 0},
      {"scor", scor, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  // The floats stay out of the table. Its braces refuse to narrow them to long long, and a cast
  // would cut 0.5 to 0 and let a wrong value pass.
  EXPECT_EQ(defrot, 0.0f);
  EXPECT_EQ(narecznym, 0.0f);
  EXPECT_EQ(niemabum, 0.0f);
}

// Taking a reference keeps an array's full type, so sizeof(T) covers all its elements; by value it
// would decay to a pointer and only the pointer's bytes would be tested.
template <typename T>
bool allZero(const T& value) {
  // Looking at raw bytes is allowed through unsigned char and needs no knowledge of the fields. It
  // is stricter than comparing them: padding counts too, and a float of -0.0 fails because its
  // sign bit is set, though it equals 0.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    if (bytes[i] != 0) return false;
  return true;
}

// Every array and record is zero at start: pools are free, the bus is empty, the credits have no lines.
TEST(WorldRecords, EverythingElseStartsAtZero) {
  // Objects with static storage and no initialiser are zeroed before the program's own code runs,
  // so this holds until something writes to them. Giving a record a non-zero default would break
  // it.
  EXPECT_TRUE(allZero(pole));
  EXPECT_TRUE(allZero(pole2));
  EXPECT_TRUE(allZero(ziel));
  EXPECT_TRUE(allZero(domek));
  EXPECT_TRUE(allZero(crossr));
  EXPECT_TRUE(allZero(workshop));
  EXPECT_TRUE(allZero(trasa));
  EXPECT_TRUE(allZero(nailebusstop));
  EXPECT_TRUE(allZero(bush));
  EXPECT_TRUE(allZero(lisc));
  EXPECT_TRUE(allZero(trash));
  EXPECT_TRUE(allZero(oil));
  EXPECT_TRUE(allZero(lamp));
  EXPECT_TRUE(allZero(part));
  EXPECT_TRUE(allZero(prisoner));
  EXPECT_TRUE(allZero(znajdka));
  EXPECT_TRUE(allZero(cars));
  EXPECT_TRUE(allZero(snow));
  EXPECT_TRUE(allZero(qcx));
  EXPECT_TRUE(allZero(qcz));
  EXPECT_TRUE(allZero(car));
  EXPECT_TRUE(allZero(party));
  EXPECT_TRUE(allZero(flats));
  EXPECT_TRUE(allZero(coin));
  EXPECT_TRUE(allZero(slide));
  EXPECT_TRUE(allZero(rocket));
  EXPECT_TRUE(allZero(mine));
  EXPECT_TRUE(allZero(wsparts));
  EXPECT_TRUE(allZero(memaut));
  EXPECT_TRUE(allZero(target));
  EXPECT_TRUE(allZero(rampage));
  EXPECT_TRUE(allZero(cam));
  EXPECT_TRUE(allZero(stats));
  EXPECT_TRUE(allZero(gsts));
  EXPECT_TRUE(allZero(profiles));
  // Tested by the name pointer of each entry instead of by bytes, so the other fields of an entry
  // play no part in this check.
  for (const autorzy& line : danaa) EXPECT_EQ(line.name, nullptr);
}

}  // namespace
