// Every weapon fired as the player fires it (the number key, a click to draw, a click to fire) at a tree, a
// traffic car and a building of town 1: what each shot does to its target, the shots and hits it counts in
// the run's and the profile's statistics, and the pause screen's lines with the accuracy the counts give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/pause.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class Weapons : public SessionSuite<Weapons> {
 protected:
  static void SetUpTestSuite() {
    why_not_ = Open(640, 480);
    if (!why_not_.empty()) return;
    WriteSavedRun(kArmed);
    czystan = true;
    if (!ChooseMenuItem(ITEM_LOAD) || menu) why_not_ = "LOAD GAME did not start town 1";
    Play(kNothing, 60);  // the pick-ups come down onto the ground
  }
  // A run in town 1 with every weapon owned and loaded.
  static const std::vector<std::string> kArmed;
};
const std::vector<std::string> Weapons::kArmed = {
    "10",  "10",  "10",  "100", "100", "100", "1",   "1",   "1",        "1",   "1",   "000", "000", "000",
    "000", "000", "000", "000", "000", "000", "000", "000", "00001000", "000", "005", "1",   "0",   "0"};

// The bus fires toward -z: it faces that way with the aim point on it (no mouse motion), so every shot
// leaves along heading 0. The bus stands `gap` beyond its target on +z.
constexpr float kGap = 1.0f;

float Dist(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }

bool StandingTree(int x, int z) {
  return x > 0 && z > 0 && x < MAXPOLE && z < MAXPOLE && ziel[x][z].typ == 1 && pole[x][z].typ == 1 &&
         pole2[x][z] == 1 && ziel[x][z].spada == 0 && !ziel[x][z].spadlo;
}

// Nothing of the street within `r` of the line from (x, z0) down to (x, z1), short of the target at its far end:
// no standing tree or lamp, no building's square, no car.
bool LineClear(float x, float z0, float z1, float r) {
  for (float z = z1 + 0.4f; z <= z0 + 0.01f; z += 0.1f) {
    for (int i = 0; i < ILBUD && i < DOMEK_CAP; ++i) {
      const buda& b = domek[i];
      if (b.zawala || b.zawalony) continue;
      const float s = static_cast<float>(b.rozmiar), cx = b.x + s * 0.5f - 0.5f, cz = b.y + s * 0.5f - 0.5f;
      if (std::fabs(cx - x) < s * 0.5f + r && std::fabs(cz - z) < s * 0.5f + r) return false;
    }
    for (int i = 0; i < ilelatarni && i < LAMP_CAP; ++i)
      if (!lamp[i].spadlo && Dist(lamp[i].x, lamp[i].z, x, z) < r) return false;
    for (int i = 0; i < ILEAUT && i < CARS_CAP; ++i)
      if (cars[i].jest && Dist(cars[i].x, cars[i].z, x, z) < r + 0.2f) return false;
    const int cx = static_cast<int>(x + 0.5f), cz = static_cast<int>(z + 0.5f);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dz = -1; dz <= 1; ++dz)
        if (StandingTree(cx + dx, cz + dz) && Dist(cx + dx, cz + dz, x, z) < r) return false;
  }
  return true;
}

// A standing tree at full strength with a clear line and spot kGap to its +z side.
bool FindTree(int& tx, int& tz) {
  for (int x = 2; x < MAXPOLE - 2; ++x)
    for (int z = 2; z < MAXPOLE - 3; ++z)
      if (StandingTree(x, z) && ziel[x][z].energy == 100 &&
          LineClear(static_cast<float>(x), static_cast<float>(z) + kGap + 0.4f, static_cast<float>(z), 0.3f)) {
        tx = x;
        tz = z;
        return true;
      }
  return false;
}

// A car at full strength on the road, alone, with a road cell at its +z side; -1 when none.
int FindCar() {
  for (int i = 0; i < ILEAUT && i < CARS_CAP; ++i) {
    const carop& c = cars[i];
    if (!c.jest || c.leci != 0 || c.podskok != 0 || c.energy != 100 || c.rodzaj == 12) continue;
    const int sx = static_cast<int>(c.x + 0.5f), sz = static_cast<int>(c.z + kGap + 0.5f);
    if (!IsRoad(sx, sz)) continue;
    bool alone = true;
    for (int j = 0; j < ILEAUT && j < CARS_CAP && alone; ++j)
      alone = j == i || !cars[j].jest || Dist(cars[j].x, cars[j].z, c.x, c.z) > 2.5f;
    if (alone) return i;
  }
  return -1;
}

// A standing destructible building of two or more cells (no gate, no fuel station) with a road at its +z side.
int FindBuilding() {
  for (int i = 0; i < ILBUD && i < DOMEK_CAP; ++i) {
    const buda& b = domek[i];
    if (!b.destr || b.zawala || b.zawalony || b.rozmiar < 2 || b.okreswzrostu > 0) continue;
    const float s = static_cast<float>(b.rozmiar), cx = b.x + s * 0.5f - 0.5f, cz = b.y + s * 0.5f - 0.5f;
    const float spot = cz + s * 0.5f + 0.6f;
    if (IsRoad(static_cast<int>(cx + 0.5f), static_cast<int>(spot + 0.5f)) && LineClear(cx, spot + 0.4f, spot, 0.3f))
      return i;
  }
  return -1;
}

// Once the last shot's re-fire delay is over, stands at (x, z) facing -z with the aim on the bus and fires
// with a click (the weapon is drawn first).
void FireFrom(float x, float z) {
  WaitOutKnock();
  PlayUntil(kNothing, 100, [] { return opzn == 0 && !juzstrzelal; });  // the re-fire delay of the last shot
  PlaceBus(x, z, 0);
  car.speed = 0;
  if (!bronwyciagnieta) Click();
  PlaceBus(x, z, 0);
  Click();
}

struct Counts {
  int shots, hits;
};
Counts CountsNow() {
  EXPECT_EQ(stats.totalshots, gsts.totalshots) << "the run's and the profile's counts go together";
  EXPECT_EQ(stats.shotsintarget, gsts.shotsintarget);
  return Counts{gsts.totalshots, gsts.shotsintarget};
}

// The weapons that hit what the ray or the rocket meets, with what a hit takes from a tree or a car.
struct WeaponCase {
  const char* name;
  SDLKey key;
  int bron;
  float tree_damage, car_damage;  // 0: the hit fells or wrecks at once
};
const WeaponCase kAimed[] = {
    {"pistol", SDLK_1, 1, 35, 35},
    {"rockets", SDLK_2, 2, 0, 0},
    {"rail gun", SDLK_3, 3, 55, 55},
    {"machine gun", SDLK_4, 4, 25, 25},
};

TEST_F(Weapons, EveryWeaponAtATreeACarAndABuilding) {
  int expected_shots = 0, expected_hits = 0;
  for (const WeaponCase& w : kAimed) {
    SCOPED_TRACE(w.name);
    Tap(w.key);
    ASSERT_EQ(bron, w.bron);

    // A tree.
    int tx = 0, tz = 0;
    ASSERT_TRUE(FindTree(tx, tz));
    Counts before = CountsNow();
    const int trees = stats.trees;
    FireFrom(static_cast<float>(tx), static_cast<float>(tz) + kGap);
    Play(kNothing, 40);  // a rocket's flight; the re-fire delay
    Counts after = CountsNow();
    EXPECT_EQ(after.shots, before.shots + 1) << "a shot at a tree";
    EXPECT_EQ(after.hits, before.hits + 1) << "it hit";
    if (w.tree_damage > 0) {
      EXPECT_EQ(ziel[tx][tz].energy, 100 - w.tree_damage);
      EXPECT_EQ(stats.trees, trees);
    } else {
      EXPECT_GT(ziel[tx][tz].spada + (ziel[tx][tz].spadlo ? 1 : 0), 0) << "felled";
      EXPECT_EQ(stats.trees, trees + 1);
    }
    ++expected_shots;
    ++expected_hits;

    // A car.
    const int ci = FindCar();
    ASSERT_GE(ci, 0);
    before = CountsNow();
    const int wrecked = stats.cars;
    FireFrom(cars[ci].x, cars[ci].z + kGap);
    Play(kNothing, 40);
    after = CountsNow();
    EXPECT_EQ(after.shots, before.shots + 1) << "a shot at a car";
    EXPECT_EQ(after.hits, before.hits + 1) << "it hit";
    if (w.car_damage > 0) {
      EXPECT_EQ(cars[ci].energy, 100 - w.car_damage);
      EXPECT_TRUE(cars[ci].wqrzony) << "the car turns angry";
    } else {
      EXPECT_TRUE(cars[ci].koniec) << "wrecked";
      EXPECT_EQ(stats.cars, wrecked + 1);
    }
    ++expected_shots;
    ++expected_hits;

    // A building: only the rocket brings it down; the rays pass through it.
    const int bi = FindBuilding();
    ASSERT_GE(bi, 0);
    const buda& b = domek[bi];
    const float s = static_cast<float>(b.rozmiar);
    before = CountsNow();
    const int fallen = stats.buildings;
    FireFrom(b.x + s * 0.5f - 0.5f, b.y + s * 0.5f - 0.5f + s * 0.5f + 0.6f);
    Play(kNothing, 40);
    after = CountsNow();
    EXPECT_EQ(after.shots, before.shots + 1) << "a shot at a building";
    ++expected_shots;
    if (w.bron == 2) {
      EXPECT_TRUE(b.zawala || b.zawalony) << "the rocket brings it down";
      EXPECT_EQ(stats.buildings, fallen + 1);
      EXPECT_EQ(after.hits, before.hits + 1);
      ++expected_hits;
    } else {
      EXPECT_FALSE(b.zawala || b.zawalony) << "a ray does not harm a building";
      EXPECT_EQ(stats.buildings, fallen);
      expected_hits += after.hits - before.hits;  // what stood behind it
    }
  }

  // The nuke at a car: everything around falls, one shot and one hit.
  Tap(SDLK_5);
  const int ci = FindCar();
  ASSERT_GE(ci, 0);
  const Counts before = CountsNow();
  const int nukes = car.nuke;
  FireFrom(cars[ci].x, cars[ci].z + kGap);
  Play(kNothing, 5);
  const Counts after = CountsNow();
  EXPECT_EQ(car.nuke, nukes - 1);
  EXPECT_TRUE(cars[ci].koniec) << "the car near the bus is wrecked";
  EXPECT_EQ(after.shots, before.shots + 1);
  EXPECT_EQ(after.hits, before.hits + 1) << "one hit for the blast";
  ++expected_shots;
  ++expected_hits;
  Shot("scenario_nuke");

  // A mine dropped where a car stands: the car is wrecked, no shot is counted.
  Tap(SDLK_6);
  const int mi = FindCar();
  ASSERT_GE(mi, 0);
  const Counts mine_before = CountsNow();
  const int mines = car.mines, wrecked = stats.cars;
  WaitOutKnock();
  PlaceBus(cars[mi].x, cars[mi].z - 0.55f, 0);  // the mine falls 0.55 behind the bus
  if (!bronwyciagnieta) Click();
  PlaceBus(cars[mi].x, cars[mi].z - 0.55f, 0);
  Click();
  Play(kNothing, 3);
  EXPECT_EQ(car.mines, mines - 1);
  EXPECT_TRUE(cars[mi].koniec) << "the car on the mine is wrecked";
  EXPECT_EQ(stats.cars, wrecked + 1);
  const Counts mine_after = CountsNow();
  EXPECT_EQ(mine_after.shots, mine_before.shots) << "a mine is no shot";

  // The pause screen's lines and the saved statistics.
  ASSERT_EQ(gsts.totalshots, expected_shots);
  ASSERT_EQ(gsts.shotsintarget, expected_hits);
  const globalstats shown = gsts;
  PauseGame();
  ASSERT_TRUE(menu);
  char lines[PAUSE_LINES][PAUSE_LINE_CAP];
  PauseStatLines(1, shown, "", lines);
  char text[PAUSE_LINE_CAP];
  std::snprintf(text, sizeof text, "%d SHOTS FIRED", expected_shots);
  EXPECT_STREQ(lines[4], text);
  std::snprintf(text, sizeof text, "%d SHOTS HIT THE TARGET", expected_hits);
  EXPECT_STREQ(lines[5], text);
  std::snprintf(text, sizeof text, "ACCURACY %.1f PERCENT", 100.0 * expected_hits / expected_shots);
  EXPECT_STREQ(lines[6], text);
  std::snprintf(text, sizeof text, "%d CARS DESTROYED", shown.cars);
  EXPECT_STREQ(lines[1], text);
  const std::vector<std::string> saved = SavedStats();
  ASSERT_EQ(saved.size(), 9u);
  std::snprintf(text, sizeof text, "%03d", expected_shots);
  EXPECT_EQ(saved[5 - 1], text) << "shots fired";
  std::snprintf(text, sizeof text, "%03d", expected_hits);
  EXPECT_EQ(saved[6 - 1], text) << "shots that hit";
  std::snprintf(text, sizeof text, "%03d", shown.buildings);
  EXPECT_EQ(saved[1 - 1], text) << "buildings";
}

}  // namespace
