// Effect spawners: each takes free slots of its pool in index order and refuses to add past the pool's end.
#include "game/world/effects.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "game/world/main.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFirstKind = 1;
constexpr int kLastKind = 17;

// Start size, life and final size of each kind of flat effect (index = kind). Kind 1 grows to the size given
// by the caller and kind 4 draws its start size; their sizes here are placeholders.
struct FlatLook {
  float rozmiar;
  float czas;
  float rozmiarmax;
};
constexpr FlatLook kFlatLooks[kLastKind + 1] = {
    {0, 0, 0},             // (no kind 0)
    {0.1f, 60, 0},         // 1 explosion at the bus or a point
    {0.05f, 20, 0.05f},    // 2 handbrake smoke
    {1.45f, 140, 1.45f},   // 3 screech inset
    {0, 40, 0},            // 4 scattered puff
    {0.01f, 40, 0.11f},    // 5 small scattered puff
    {0.4f, 100, 1.15f},    // 6 felled tree
    {0.6f, 140, 1.45f},    // 7 collapsing building
    {0.1f, 100, 10},       // 8 growing ring
    {0.4f, 100, 1.15f},    // 9 felled lamp
    {0.1f, 50, 0.25f},     // 10 hit mark
    {0.1f, 50, 0.35f},     // 11 swish
    {0.1f, 50, 0.25f},     // 12 flash of a hit
    {0.0001f, 150, 0.1f},  // 13 smoke at the bus
    {0.001f, 150, 0.1f},   // 14 smoke at the bus
    {0.001f, 150, 0.1f},   // 15 score pop-up
    {0.01f, 140, 1},       // 16 a passenger who finds the bus full
    {1, 120, 2.5f},        // 17 exploding car
};

int free_flat() {
  for (int k = 0; k < FLATS_CAP; ++k)
    if (flats[k].czas == 0) return k;
  return -1;
}

// At the bus, scattered by up to 0.1 either way; a given (nonzero) coordinate replaces the scattered one.
void place_at_bus(bums& f, float x, float z, bool givenReplaces) {
  f.x = static_cast<float>(car.x - 0.1 + (std::rand() % 20) * 0.01);
  f.z = static_cast<float>(car.z - 0.1 + (std::rand() % 20) * 0.01);
  if (givenReplaces) {
    if (x != 0) f.x = x;
    if (z != 0) f.z = z;
  }
}

// Moves towards the rear of the bus as it is drawn (heading plus the handbrake drift).
void move_behind_bus(bums& f) {
  const double h = static_cast<double>(car.rotate + narecznym) * kPi / 180.0;
  f.x = static_cast<float>(f.x + 0.15 * std::sin(h));
  f.z = static_cast<float>(f.z + 0.15 * std::cos(h));
}

// Number of scatter steps of 0.01 across the diameter: the integer part of 200 x radius, taken in float so
// that a radius of 0.01 gives 2. A radius below 0.005 gives no steps (and no division by zero).
int scatter_steps(float radius) {
  const float steps = 200.0f * radius;
  if (!(steps >= 1.0f)) return 0;
  if (steps >= 2147483520.0f) return INT_MAX;
  return static_cast<int>(steps);
}

// A coordinate anywhere within radius of c; the random draw is taken even without steps.
float scatter(float c, float radius) {
  const int steps = scatter_steps(radius);
  const int r = std::rand();
  const int step = steps > 0 ? r % steps : 0;
  return static_cast<float>(c + step * 0.01 - radius);
}

void place_flat(bums& f, int kind, float x, float z, float radius) {
  switch (kind) {
    case 1:
    case 13:
    case 14:
      place_at_bus(f, x, z, true);
      break;
    case 2:
    case 3:
    case 6:
    case 9:
      place_at_bus(f, x, z, true);
      move_behind_bus(f);
      break;
    case 4:
      f.x = scatter(x, radius);
      f.z = scatter(z, radius);
      f.random = static_cast<float>(std::rand() % 3);
      break;
    case 5:
      // A coordinate that is not given keeps the slot's earlier value.
      if (x != 0) f.x = scatter(x, radius);
      if (z != 0) f.z = scatter(z, radius);
      f.random = static_cast<float>(std::rand() % 3);
      break;
    case 7:
      f.x = x;
      f.z = z;
      move_behind_bus(f);
      break;
    case 15:
      place_at_bus(f, x, z, false);
      f.rodzajscore = scor;
      break;
    case 17:
      if (x != 0) f.x = x;
      if (z != 0) f.z = z;
      break;
    default:  // 8, 10, 11, 12, 16
      f.x = x;
      f.z = z;
      break;
  }
}

void raise_flat(bums& f, int kind) {
  f.y = static_cast<float>((std::rand() % 60) * 0.01);
  if (kind == 10 || kind == 11)
    f.y = 0.09f;
  else if (kind == 12)
    f.y = 0.07f;
  else if (kind == 17)
    f.y = static_cast<float>(0.081 + (std::rand() % 10) * 0.001);
}

void size_flat(bums& f, int kind, float size) {
  const FlatLook& look = kFlatLooks[kind];
  f.rodzaj = kind;
  f.rozmiar = look.rozmiar;
  f.czas = look.czas;
  f.rozmiarmax = look.rozmiarmax;
  if (kind == 1) {
    f.rozmiarmax = size;
    niemabum = 300;
  } else if (kind == 4) {
    f.rozmiar = static_cast<float>(0.03 + (std::rand() % 40) * 0.01);
    f.rozmiarmax = f.rozmiar + 0.5f;
  } else if (kind == 5) {
    std::rand();  // drawn and discarded
  }
}

void throw_coin(coins& c, float x, float z, int typ) {
  c.x = x;
  c.y = 0.12f;
  c.z = z;
  c.jest = true;
  c.strona = std::rand() % 2 == 1;
  c.kat = static_cast<float>(std::rand() % 360);
  c.speed = static_cast<float>(std::rand() % 17 + 5);
  c.typ = typ;
  c.rotx = static_cast<float>(std::rand() % 360);
  c.rotz = static_cast<float>(std::rand() % 360);
  c.time = 0;
}

}  // namespace

void add_flats(int kind, float size, float x, float z, float radius) {
  // An unknown kind has no look: it takes no slot rather than one with stale sizes.
  if (kind < kFirstKind || kind > kLastKind) return;
  size = std::fabs(size);
  const int k = free_flat();
  if (k < 0) return;
  bums& f = flats[k];
  f.czas = 20;
  f.alpha = 0;
  place_flat(f, kind, x, z, radius);
  raise_flat(f, kind);
  size_flat(f, kind, size);
}

void add_parts(float x, float y, float z, int kind) {
  const int jump = kind == DEBRIS_CAR ? 36 : 6;
  int i = 0;
  while (i < PARTY_USED) {
    partsy& p = party[i];
    if (p.jest) {
      ++i;
      continue;
    }
    p.jest = true;
    p.czas = 100;
    p.size = static_cast<float>((std::rand() % 10) * 0.4);
    p.x = x;
    p.y = y;
    p.z = z;
    p.kat = static_cast<float>(std::rand() % 360);
    p.roty = static_cast<float>(std::rand() % 360);
    p.rotz = static_cast<float>(std::rand() % 360);
    p.rodzaj = kind == DEBRIS_CAR ? std::rand() % 3 + 2 : std::rand() % 2;
    i += jump;
  }
}

void add_coin(int n, float x, float z, int typ) {
  constexpr int kLastTwo = COIN_USED - 2;  // slots 98 and 99 end the call
  for (int thrown = 0; thrown < n; ++thrown) {
    int slot = -1;
    for (int k = 0; k < kLastTwo && slot < 0; ++k)
      if (!coin[k].jest) slot = k;
    if (slot >= 0) {
      throw_coin(coin[slot], x, z, typ);
      continue;
    }
    for (int k = kLastTwo; k < COIN_USED && slot < 0; ++k)
      if (!coin[k].jest) slot = k;
    if (slot >= 0) throw_coin(coin[slot], x, z, typ);
    return;
  }
}
