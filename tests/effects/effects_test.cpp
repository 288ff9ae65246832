// Effect spawners: the kinds of flat effects, where they are placed, and how the pools fill and refuse.
#include "game/world/effects.h"
#include "game/world/main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Tests the spawners add_flats, add_parts and add_coin, which write into the global pools flats,
// party and coin. A flat slot is free while its czas is 0, a debris or coin slot while jest is
// false. The spawners also read globals such as the bus position in car, the drift in narecznym
// and the score picture in scor, so the fixture resets all of these before each test. Random
// values come from std::rand; tests therefore reseed in loops and check ranges or sets of results,
// clearing the pool each round so that the new effect lands in slot 0.
class Spawners : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(flats, 0, sizeof flats);
    std::memset(party, 0, sizeof party);
    std::memset(coin, 0, sizeof coin);
    std::memset(&car, 0, sizeof car);
    // The bus stands at (10, 20), and the expected ranges around 10 and 20 below rely on it. The
    // two values differ so that a mix-up of x and z shows.
    car.x = 10;
    car.z = 20;
    narecznym = 0;
    scor = 0;
    niemabum = 0;
    // A fixed seed makes the tests that do not seed for themselves repeatable.
    std::srand(4242);
  }

  // The slots of a pool that are live, in index order.
  static std::vector<int> liveParts() {
    std::vector<int> live;
    // Goes through the whole capacity, not just PARTY_USED, so that a piece put in a spare slot is
    // seen.
    for (int i = 0; i < PARTY_CAP; ++i)
      if (party[i].jest) live.push_back(i);
    return live;
  }
  static std::vector<int> liveCoins() {
    std::vector<int> live;
    // Covers COIN_CAP for the same reason: a coin in a spare slot must show up.
    for (int i = 0; i < COIN_CAP; ++i)
      if (coin[i].jest) live.push_back(i);
    return live;
  }
};

// Within [lo, hi], give or take float rounding.
void expectWithin(float v, double lo, double hi, const char* what) {
  EXPECT_GE(v, lo - 1e-4) << what;
  EXPECT_LE(v, hi + 1e-4) << what;
}

TEST_F(Spawners, FlatKindTable) {
  struct Case {
    int kind;
    float rozmiar, czas, rozmiarmax;  // rozmiar < 0: drawn (the large puff)
    // Height range; equal bounds mean a fixed height.
    float yLo, yHi;
  };
  const Case cases[] = {
      {FLAT_BUM, 0.1f, 60, 2.5f, 0, 0.59f},
      {FLAT_PUFF, 0.05f, 20, 0.05f, 0, 0.59f},
      {FLAT_SCREECH, 1.45f, 140, 1.45f, 0, 0.59f},
      {FLAT_PUFF_LARGE, -1, 40, -1, 0, 0.59f},
      {FLAT_PUFF_SMALL, 0.01f, 40, 0.11f, 0, 0.59f},
      {FLAT_KRACH, 0.4f, 100, 1.15f, 0, 0.59f},
      {FLAT_EXPLODE, 0.6f, 140, 1.45f, 0, 0.59f},
      {FLAT_RING, 0.1f, 100, 10, 0, 0.59f},
      {FLAT_PONG, 0.4f, 100, 1.15f, 0, 0.59f},
      {FLAT_SHOT, 0.1f, 50, 0.25f, 0.09f, 0.09f},
      {FLAT_SWISH, 0.1f, 50, 0.35f, 0.09f, 0.09f},
      {FLAT_ZAP, 0.1f, 50, 0.25f, 0.07f, 0.07f},
      {FLAT_SMOKE1, 0.0001f, 150, 0.1f, 0, 0.59f},
      {FLAT_SMOKE2, 0.001f, 150, 0.1f, 0, 0.59f},
      {FLAT_SCORE, 0.001f, 150, 0.1f, 0, 0.59f},
      {FLAT_FULL_BUS, 0.01f, 140, 1, 0, 0.59f},
      {FLAT_CAR_EXPLOSION, 1, 120, 2.5f, 0.081f, 0.09f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Several seeds, because start size and height may be drawn; each round must stay within the
    // bounds.
    for (int seed = 1; seed <= 20; ++seed) {
      std::memset(flats, 0, sizeof flats);
      std::srand(seed);
      // The size is given as -2.5: the kinds that grow to a given size must reach 2.5, while the
      // others keep their own final size.
      add_flats(c.kind, -2.5f, 30, 40, 0.2f);
      const bums& f = flats[0];
      EXPECT_EQ(f.rodzaj, c.kind);
      EXPECT_FLOAT_EQ(f.czas, c.czas);
      EXPECT_EQ(f.alpha, 0);
      if (c.rozmiar < 0) {
        expectWithin(f.rozmiar, 0.03, 0.42, "drawn start size");
        // The start size is drawn, so the final size is compared with the slot's own value: a
        // start of 0.2 must grow to 0.7.
        EXPECT_FLOAT_EQ(f.rozmiarmax, f.rozmiar + 0.5f);
      } else {
        EXPECT_FLOAT_EQ(f.rozmiar, c.rozmiar);
        EXPECT_FLOAT_EQ(f.rozmiarmax, c.rozmiarmax);
      }
      expectWithin(f.y, c.yLo, c.yHi, "height");
      EXPECT_EQ(flats[1].czas, 0) << "one effect per call";
    }
  }
}

TEST_F(Spawners, ExplosionAtTheBusGrowsToTheSizeWithoutSign) {
  // A point of (0, 0) counts as not given, which puts the explosion at the bus.
  add_flats(FLAT_BUM, -2, 0, 0, 0);
  expectWithin(flats[0].x, 9.9, 10.09, "x at the bus");
  expectWithin(flats[0].z, 19.9, 20.09, "z at the bus");
  EXPECT_FLOAT_EQ(flats[0].rozmiarmax, 2);
  EXPECT_FLOAT_EQ(niemabum, 300) << "the crash flash locks further flashes";
}

// Where each kind goes: bus at (10, 20); the scatter at the bus is up to 0.1 below and 0.09 above.
TEST_F(Spawners, PositionRulesTable) {
  struct Case {
    const char* name;
    int kind;
    // 0 means the coordinate is not given and, for the kinds that fall back on it, the bus's value
    // is used.
    float x, z;
    // Behind means 0.15 away from the bus or point. Heading 90 moves x, so the scatter 9.9 to
    // 10.09 becomes 10.05 to 10.24; heading 0 adds the 0.15 to z, and 180 takes it off, 40 to
    // 39.85. The drift is added to the heading for the screech: 60 + 30 acts like 90.
    float rotate, drift;
    double xLo, xHi, zLo, zHi;
  };
  const Case cases[] = {
      {"score at the bus whatever point is given", FLAT_SCORE, 30, 40, 0, 0, 9.9, 10.09, 19.9, 20.09},
      {"smoke1 at the bus", FLAT_SMOKE1, 0, 0, 0, 0, 9.9, 10.09, 19.9, 20.09},
      {"smoke2 given x replaces x only", FLAT_SMOKE2, 30, 0, 0, 0, 30, 30, 19.9, 20.09},
      {"bum given z replaces z only", FLAT_BUM, 0, 40, 0, 0, 9.9, 10.09, 40, 40},
      {"puff behind the bus heading 90", FLAT_PUFF, 0, 0, 90, 0, 10.05, 10.24, 19.9, 20.09},
      {"screech behind the drifting bus", FLAT_SCREECH, 0, 0, 60, 30, 10.05, 10.24, 19.9, 20.09},
      {"krach behind the bus heading 0", FLAT_KRACH, 0, 0, 0, 0, 9.9, 10.09, 20.05, 20.24},
      {"pong given point moved behind", FLAT_PONG, 30, 40, 180, 0, 30, 30, 39.85, 39.85},
      {"explode given point moved behind", FLAT_EXPLODE, 30, 40, 0, 0, 30, 30, 40.15, 40.15},
      {"ring at the point", FLAT_RING, 30, 40, 90, 0, 30, 30, 40, 40},
      {"shot at the point", FLAT_SHOT, 30, 40, 90, 0, 30, 30, 40, 40},
      {"swish at the point", FLAT_SWISH, 30, 40, 90, 0, 30, 30, 40, 40},
      {"zap at the point", FLAT_ZAP, 30, 40, 90, 0, 30, 30, 40, 40},
      {"full bus at the point", FLAT_FULL_BUS, 30, 40, 90, 0, 30, 30, 40, 40},
      {"car explosion at the point", FLAT_CAR_EXPLOSION, 30, 40, 90, 0, 30, 30, 40, 40},
      {"puff large within its radius", FLAT_PUFF_LARGE, 30, 40, 0, 0, 29.8, 30.19, 39.8, 40.19},
      {"puff small within its radius", FLAT_PUFF_SMALL, 30, 40, 0, 0, 29.8, 30.19, 39.8, 40.19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int seed = 1; seed <= 30; ++seed) {
      std::memset(flats, 0, sizeof flats);
      std::srand(seed);
      car.rotate = c.rotate;
      narecznym = c.drift;
      // The radius of 0.2 matters to the scattered puffs: around 30 they reach from 29.8 to 30.19,
      // since the last step of 0.01 stops short of the upper end.
      add_flats(c.kind, 0, c.x, c.z, 0.2f);
      expectWithin(flats[0].x, c.xLo, c.xHi, "x");
      expectWithin(flats[0].z, c.zLo, c.zHi, "z");
    }
  }
}

TEST_F(Spawners, ScorePopUpTakesThePictureOfTheScore) {
  // Set before the call, because the pop-up takes its picture at the moment it is spawned.
  scor = SCORE_PIC_10;
  add_flats(FLAT_SCORE, 0, 30, 40, 0);
  EXPECT_EQ(flats[0].rodzajscore, SCORE_PIC_10);
}

// A coordinate of 0 is not given: the small puff and the car explosion keep what the slot held.
TEST_F(Spawners, UngivenCoordinateKeepsTheSlotsValue) {
  // The slot still counts as free, since its czas is 0; only its old position is filled in.
  flats[0].x = 7;
  flats[0].z = 8;
  add_flats(FLAT_CAR_EXPLOSION, 0, 0, 40, 0);
  EXPECT_EQ(flats[0].x, 7);
  EXPECT_EQ(flats[0].z, 40);
  // Slot 0 is live after the first call, so the next effect goes to slot 1.
  flats[1].x = 3;
  flats[1].z = 4;
  add_flats(FLAT_PUFF_SMALL, 0, 30, 0, 0.1f);
  expectWithin(flats[1].x, 29.9, 30.09, "scattered x");
  EXPECT_EQ(flats[1].z, 4);
}

// The scattered puffs spread over the whole radius: 0.1 reaches both ends [9.9, 10.09].
TEST_F(Spawners, ScatterCoversItsRadius) {
  std::set<int> xs;
  // Enough seeds for each of the 20 steps to turn up at least once.
  for (int seed = 1; seed <= 400; ++seed) {
    std::memset(flats, 0, sizeof flats);
    std::srand(seed);
    add_flats(FLAT_PUFF_LARGE, 0, 10, 10, 0.1f);
    expectWithin(flats[0].x, 9.9, 10.09, "x");
    expectWithin(flats[0].z, 9.9, 10.09, "z");
    // Turns the position into a step number: 9.9 gives 0 and 10.09 gives 19. Rounding removes the
    // float error.
    xs.insert(static_cast<int>(std::lround((flats[0].x - 9.9f) * 100)));
  }
  // 200 x 0.1 = 20 steps of 0.01, numbered 0 to 19.
  EXPECT_EQ(xs.size(), 20u);
  EXPECT_EQ(*xs.begin(), 0);
  EXPECT_EQ(*xs.rbegin(), 19);
}

// The scatter steps are the integer part of 200 x radius taken in float: a radius of 0.01 gives two steps
// (in double it would give one), and a radius below 0.005 gives none instead of a division by zero.
TEST_F(Spawners, ScatterStepsOfTinyRadii) {
  struct Case {
    const char* name;
    int kind;
    float radius;
    // With no steps the offset is just minus the radius, so a radius of 0.004 gives -0.004 every
    // time.
    std::set<float> offsets;  // x - point
  };
  const Case cases[] = {
      {"puff large radius 0.01: two steps", FLAT_PUFF_LARGE, 0.01f, {-0.01f, 0.0f}},
      {"puff small radius 0.01: two steps", FLAT_PUFF_SMALL, 0.01f, {-0.01f, 0.0f}},
      {"puff large radius 0.004: no steps, no division by zero", FLAT_PUFF_LARGE, 0.004f, {-0.004f}},
      {"puff small radius 0: no steps, no division by zero", FLAT_PUFF_SMALL, 0.0f, {0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<float> seen;
    for (int seed = 1; seed <= 60; ++seed) {
      std::memset(flats, 0, sizeof flats);
      std::srand(seed);
      add_flats(c.kind, 0, 12, 12, c.radius);
      ASSERT_EQ(flats[0].rodzaj, c.kind);
      // Subtracting near 12 leaves float noise, so offsets are rounded to four decimals. The
      // expected values go through the same rounding, which lets the sets be compared exactly.
      seen.insert(std::round((flats[0].x - 12) * 10000) / 10000);
    }
    std::set<float> expected;
    for (float o : c.offsets) expected.insert(std::round(o * 10000) / 10000);
    // Equal sets mean that each expected step was seen and no other.
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(Spawners, FlatsTakeTheFirstFreeSlot) {
  // Slots 0 to 4 and slot 7 are live, so three calls must fill 5, 6 and 8.
  for (int k = 0; k < 5; ++k) flats[k].czas = 1;
  flats[7].czas = 3;
  add_flats(FLAT_RING, 0, 30, 40, 0);
  add_flats(FLAT_RING, 0, 31, 40, 0);
  add_flats(FLAT_RING, 0, 32, 40, 0);
  EXPECT_EQ(flats[5].x, 30);
  EXPECT_EQ(flats[6].x, 31);
  EXPECT_EQ(flats[7].czas, 3) << "a live slot is stepped over";
  EXPECT_EQ(flats[8].x, 32);
}

TEST_F(Spawners, FullFlatsPoolChangesNothing) {
  for (int k = 0; k < FLATS_CAP; ++k) {
    // The 0.5 keeps czas above 0 in slot 0 as well, so no slot counts as free.
    flats[k].czas = 0.5f + k;
    flats[k].x = static_cast<float>(k);
  }
  bums before[FLATS_CAP];
  std::memcpy(before, flats, sizeof flats);
  for (int kind = FLAT_BUM; kind <= FLAT_CAR_EXPLOSION; ++kind) add_flats(kind, 1, 30, 40, 0.1f);
  // Compares the pool byte for byte, so a write to any field of any slot would be noticed.
  EXPECT_EQ(std::memcmp(before, flats, sizeof flats), 0);
  EXPECT_EQ(niemabum, 0) << "no explosion, no flash lock";
}

// An unknown kind used to take a slot with the sizes of the effect it replaced.
TEST_F(Spawners, UnknownKindTakesNoSlot) {
  // Sizes left in a free slot, to show that a refused call does not touch them.
  flats[0].rozmiar = 0.7f;
  flats[0].rozmiarmax = 3;
  for (int kind : {0, 18, -1, 1000}) {
    add_flats(kind, 1, 30, 40, 0.1f);
    for (int k = 0; k < FLATS_CAP; ++k) EXPECT_EQ(flats[k].czas, 0) << "kind " << kind << " slot " << k;
  }
  EXPECT_EQ(flats[0].rozmiar, 0.7f);
}

TEST_F(Spawners, DebrisSlotsTable) {
  struct Case {
    const char* name;
    int kind;
    std::vector<int> taken;
    // The stride is counted from the first free slot. Building debris from slot 0 takes 0, 6, ...
    // 83 x 6 = 498, which is 84 pieces; car debris takes 0, 36, ... 13 x 36 = 468, which is 14.
    // With 0, 6 and 12 taken it starts at 1 and goes on with 7 and 13.
    int first, step, count;  // expected new slots: first, first + step, ... (count of them)
  };
  std::vector<int> allBut250;
  // Slot 250 alone stays free, so the call can place one piece and must leave the rest as they
  // are.
  for (int i = 0; i < PARTY_USED; ++i)
    if (i != 250) allBut250.push_back(i);
  const Case cases[] = {
      {"building debris in a free pool", DEBRIS_BUILDING, {}, 0, 6, 84},
      {"car debris in a free pool", DEBRIS_CAR, {}, 0, 36, 14},
      {"another kind throws as building debris", 7, {}, 0, 6, 84},
      {"slots 0, 6 and 12 taken", DEBRIS_BUILDING, {0, 6, 12}, 1, 6, 84},
      {"car debris with slot 0 taken", DEBRIS_CAR, {0}, 1, 36, 14},
      {"one free slot left", DEBRIS_BUILDING, allBut250, 250, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(party, 0, sizeof party);
    for (int i : c.taken) party[i].jest = true;
    add_parts(1, 0.5f, 2, c.kind);
    // The taken slots belong to the expected set too, since they must still be live afterwards.
    std::set<int> expected(c.taken.begin(), c.taken.end());
    for (int n = 0; n < c.count; ++n) expected.insert(c.first + n * c.step);
    const std::vector<int> live = liveParts();
    EXPECT_EQ(std::set<int>(live.begin(), live.end()), expected);
    for (int i = 0; i < PARTY_USED; ++i) {
      // Slots taken beforehand have only jest set, so the field checks apply to the new pieces
      // alone.
      if (!party[i].jest || std::find(c.taken.begin(), c.taken.end(), i) != c.taken.end()) continue;
      const partsy& p = party[i];
      EXPECT_EQ(p.czas, 100);
      EXPECT_EQ(p.x, 1);
      EXPECT_EQ(p.y, 0.5f);
      EXPECT_EQ(p.z, 2);
      expectWithin(p.size, 0, 3.6, "size");
      expectWithin(p.kat, 0, 359, "kat");
      // Car debris uses models 2 to 4; other kinds, the 7 in the table included, use 0 and 1.
      if (c.kind == DEBRIS_CAR)
        expectWithin(static_cast<float>(p.rodzaj), 2, 4, "car debris model");
      else
        expectWithin(static_cast<float>(p.rodzaj), 0, 1, "building debris model");
    }
  }
}

TEST_F(Spawners, DebrisNeverUsesTheLastHundredSlots) {
  // Fills the usable part of the pool, so a piece from either call could only go into the spare
  // slots. liveParts looks there too, and the count would rise.
  for (int i = 0; i < PARTY_USED; ++i) party[i].jest = true;
  add_parts(1, 0.5f, 2, DEBRIS_BUILDING);
  add_parts(1, 0.5f, 2, DEBRIS_CAR);
  EXPECT_EQ(liveParts().size(), static_cast<std::size_t>(PARTY_USED));
}

TEST_F(Spawners, CoinsNearAFullPoolTable) {
  struct Case {
    const char* name;
    int takenUpTo;           // slots 0 .. takenUpTo - 1 are taken
    std::vector<int> extra;  // further taken slots
    std::vector<int> freed;  // taken slots set free again
    int n;
    // Slots expected to receive a coin. Filling slot 98 or 99 ends the call, whatever number is
    // still wanted: with 96 taken and 5 asked, 96, 97 and 98 are filled and the other two coins
    // are dropped.
    std::vector<int> thrown;
  };
  const Case cases[] = {
      {"empty pool", 0, {}, {}, 3, {0, 1, 2}},
      {"96 taken: two, then one of the last two ends the call", 96, {}, {}, 5, {96, 97, 98}},
      {"98 taken: at most one coin", 98, {}, {}, 5, {98}},
      {"98 taken and 98 too: the coin goes to 99", 98, {98}, {}, 5, {99}},
      {"a gap in the middle, then the last-slot rule", 98, {}, {50}, 4, {50, 98}},
      {"every slot taken", 100, {}, {}, 5, {}},
      {"no coins asked", 0, {}, {}, 0, {}},
      {"a negative count", 0, {}, {}, -3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(coin, 0, sizeof coin);
    std::set<int> expected;
    for (int i = 0; i < c.takenUpTo; ++i) expected.insert(i);
    for (int i : c.extra) expected.insert(i);
    // Applied last, so a freed slot is free even if it lies below takenUpTo.
    for (int i : c.freed) expected.erase(i);
    for (int i : expected) coin[i].jest = true;
    add_coin(c.n, 3, 4, 2);
    for (int i : c.thrown) {
      // A thrown coin must not land in a slot that was already taken.
      EXPECT_EQ(expected.count(i), 0u);
      expected.insert(i);
      const coins& k = coin[i];
      EXPECT_EQ(k.x, 3);
      EXPECT_EQ(k.y, 0.12f);
      EXPECT_EQ(k.z, 4);
      EXPECT_EQ(k.typ, 2);
      // A new coin starts its time at 0, while its speed and angle are drawn.
      EXPECT_EQ(k.time, 0);
      expectWithin(k.speed, 5, 21, "speed");
      expectWithin(k.kat, 0, 359, "kat");
    }
    const std::vector<int> live = liveCoins();
    // Compares the whole pool, so both an extra coin and a lost one are caught.
    EXPECT_EQ(std::set<int>(live.begin(), live.end()), expected);
  }
}

TEST_F(Spawners, CoinsNeverUseTheFourSpareSlots) {
  // Asks for more coins than the pool holds. The call fills 0 to 97, then 98, and stops there with
  // 99 coins.
  add_coin(150, 3, 4, 0);
  EXPECT_EQ(liveCoins().size(), static_cast<std::size_t>(COIN_USED - 1)) << "slots 0..97 and one of the last two";
  // The second call finds only 99 free, takes it and ends, although 5 were asked for.
  add_coin(5, 3, 4, 0);
  const std::vector<int> live = liveCoins();
  EXPECT_EQ(live.size(), static_cast<std::size_t>(COIN_USED));
  // The list is in index order, so its last entry is the highest live slot; nothing beyond
  // COIN_USED - 1 may be in use.
  EXPECT_EQ(live.back(), COIN_USED - 1);
}

}  // namespace
