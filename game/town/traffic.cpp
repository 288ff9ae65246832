// Traffic driving: the near-car list, the pair pass, the honk pass and the drive pass.
#include "game/town/traffic.h"

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "game/world/level.h"
#include "ulo/ulo_sound_openal.h"

bool slow_bus_collision = false;
bool bus_bounce_back = false;

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kPairReach = 1.4f;         // cars closer than this may queue behind or ram each other
constexpr float kPairLengthen = 0.2f;      // the pair pass lengthens both rectangles by this
constexpr float kAngerSpread = 2.0f;       // an angry police car angers police cars closer than this
constexpr float kBusStopRelease = 2.0f;    // a car stopped by the bus drives on at this distance
constexpr float kQueueLook = 0.2f;         // a queued car drives on when this much road ahead is free
constexpr float kHonkSpeed = 0.012f;       // cars stop for a bus slower than this
constexpr float kHonkGrow = 0.2f;          // the car's rectangle grown in both half extents for the stop
constexpr float kHornPause = 150;          // one horn per this many 1/60 s
constexpr float kRedLight = 70;            // a phase timer below this shows red
constexpr float kStraightStep = 0.03f;     // per 1/60 s
constexpr int kTurnUp = 1, kTurnDown = 2;  // skret: heading increasing, decreasing
constexpr float kTurnBudget = 180;

// One way of turning: heading change, budget used and distance driven per frame.
struct TurnRate {
  float heading, budget, step;
};
constexpr TurnRate kTurnRates[3] = {
    {0, 0, 0},         // (no turn)
    {3, 6, 0.04f},     // 1: +90 in 30 frames over 1.2
    {-6, 12, 0.015f},  // 2: -90 in 15 frames over 0.225
};

// The two sides a car at a road end looks at, by heading: the offset of side A and B from the point 0.5
// ahead and the turn each gives.
struct TurnRow {
  float heading;
  float ax, az;
  int turn_a;
  float bx, bz;
  int turn_b;
};
constexpr TurnRow kTurnRows[] = {
    {0, -1, 0, kTurnUp, 1, 0, kTurnDown},    // heading 0
    {360, -1, 0, kTurnUp, 1, 0, kTurnDown},  // heading 360, the same as 0
    {90, 0, 1, kTurnUp, 0, -1, kTurnDown},   // heading 90
    {180, -1, 0, kTurnDown, 1, 0, kTurnUp},  // heading 180
    {270, 0, 1, kTurnDown, 0, -1, kTurnUp},  // heading 270
};

const TurnRow* turn_row_of(float heading) {
  for (const TurnRow& r : kTurnRows)
    if (heading == r.heading) return &r;
  return nullptr;
}

void move(carop& c, float d) {
  const GroundPoint p = AheadOf(c.x, c.z, c.rotate, d);
  c.x = p.x;
  c.z = p.z;
}

bool exists(const carop& c) { return c.jest; }
bool on_road(const carop& c) { return c.leci == 0; }
bool within(const carop& c, float x, float z, float r) { return PointCollisionRadius2d(c.x, c.z, x, z, r); }

void pair_with(int q, int w) {
  carop& a = cars[q];
  carop& b = cars[w];
  if (exists(a) && exists(b) && w != q && within(b, a.x, a.z, kPairReach) && CarsTouch(a, b, kPairLengthen)) {
    const bool rams = a.bron && a.wqrzony && a.podskok == 0 && b.podskok == 0 && !a.stanie && !a.staniekolizja &&
                      b.rodzaj != POLICE_CAR;
    if (rams) {
      b.podskok = 2.0f;
      b.ilepodskok = 0.3f;
      b.katpodskoku = (std::rand() & 1) == 0 ? 90 - a.rotate : -90 - a.rotate;
      ULO_PlaySound(muzyka[SND_BOING]);
      add_flats(FLAT_BUM, 0, a.x, a.z, 0);
    } else {
      a.stanie = true;
    }
  }
  if (a.wqrzony && a.bron && a.rodzaj == POLICE_CAR && b.rodzaj == POLICE_CAR && within(b, a.x, a.z, kAngerSpread)) {
    b.wqrzony = true;
    b.bron = true;
  }
}

// The space 0.2 ahead of a queued car overlaps no other car (existing or not).
bool road_ahead_free(int q) {
  const carop& a = cars[q];
  const GroundPoint p = AheadOf(a.x, a.z, a.rotate, kQueueLook);
  const int n = TrafficCarCount();
  for (int w = 0; w < n; ++w) {
    if (w == q) continue;
    const carop& b = cars[w];
    if (Quad2dCollisionQuad2dv(p.x, p.z, a.rozmiarx, a.rozmiarz, -a.rotate, b.x, b.z, b.rozmiarx, b.rozmiarz,
                               -b.rotate))
      return false;
  }
  return true;
}

// Inside the terrain window widened by 2 low and 1 high, near, existing and on the road.
bool in_honk_or_drive_reach(const carop& c) {
  return InsideWidened(terrain_window, c.x, c.z, 2, 1) && CarIsNear(c) && exists(c) && on_road(c);
}

// The bus or its trailer, each a little larger than for collisions, overlaps the car grown by 0.2.
bool bus_blocks_car(const carop& c) {
  constexpr float kBusHalfWidth = 0.1f, kBusHalfLength = 0.28f, kTrailerHalfLength = 0.15f;
  const float hw = c.rozmiarx + kHonkGrow, hl = c.rozmiarz + kHonkGrow;
  if (Quad2dCollisionQuad2dv(car.x, car.z, kBusHalfWidth, kBusHalfLength, -(car.rotate + narecznym), c.x, c.z, hw, hl,
                             -c.rotate))
    return true;
  return czynaczepa &&
         Quad2dCollisionQuad2dv(cxx, czz, kBusHalfWidth, kTrailerHalfLength, -car.katnacz, c.x, c.z, hw, hl, -c.rotate);
}

void honk_pass() {
  for (int k = 0; k < ilememaut && k < CARS_CAP; ++k) {
    const int i = memaut[k];
    if (i < 0 || i >= CARS_CAP) continue;
    carop& c = cars[i];
    if (!in_honk_or_drive_reach(c) || !(car.speed < kHonkSpeed) || c.podskok > 0) continue;
    if (!bus_blocks_car(c)) continue;
    c.staniekolizja = true;
    if (horn == 0) {
      ULO_PlaySound(muzyka[(std::rand() & 1) == 0 ? SND_HORN1 : SND_HORN2]);
      horn = kHornPause;
    }
  }
  if (bus_bounce_back) {
    car.speed *= -0.4f;
    brakruchu = 5;
  }
}

void drive_pass() {
  for (int k = 0; k < ilememaut && k < CARS_CAP; ++k) {
    const int i = memaut[k];
    if (i < 0 || i >= CARS_CAP) continue;
    carop& c = cars[i];
    if (!in_honk_or_drive_reach(c) || c.stanieglin || c.staniekolizja || c.stanie) continue;
    DriveCar(c);
  }
}

}  // namespace

GroundPoint AheadOf(float x, float z, float heading, float d) {
  return GroundPoint{x - d * SinDeg(heading), z - d * CosDeg(heading)};
}

float SinDeg(float degrees) { return std::sin(degrees * kDegToRad); }
float CosDeg(float degrees) { return std::cos(degrees * kDegToRad); }

float BearingFromBus(float x, float z) {
  float b = std::atan2(x - car.x, z - car.z) / kDegToRad + 360;
  if (b > 360) b -= 360;
  if (b < 0) b += 360;
  return b;
}

float WrapHeading(float heading) {
  if (heading < 0) return heading + 360;
  if (heading > 360) return heading - 360;
  return heading;
}

int TrafficCarCount() {
  if (ILEAUT < 0) return 0;
  return ILEAUT < CARS_CAP ? ILEAUT : CARS_CAP;
}

bool CarIsNear(const carop& c) {
  if (camera == 1) return PointCollisionRadius2d(c.x, c.z, car.x - 4, car.z, 7);
  return PointCollisionRadius2d(c.x, c.z, car.x, car.z, 9);
}

bool InsideWidened(const ViewWindow& w, float x, float z, int low, int high) {
  return static_cast<float>(w.x0 - low) < x && x < static_cast<float>(w.x1 + high) &&
         static_cast<float>(w.z0 - low) < z && z < static_cast<float>(w.z1 + high);
}

bool RoadCellAt(float x, float z) {
  const float cx = x + 0.5f, cz = z + 0.5f;
  const float side = static_cast<float>(MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP);
  if (!(cx >= 0 && cz >= 0 && cx < side && cz < side)) return false;
  return IsRoad(static_cast<int>(cx), static_cast<int>(cz));
}

bool CarsTouch(const carop& c, const carop& o, float lengthen) {
  return Quad2dCollisionQuad2dv(c.x, c.z, c.rozmiarx, c.rozmiarz + lengthen, -c.rotate, o.x, o.z, o.rozmiarx,
                                o.rozmiarz + lengthen, -o.rotate);
}

int ChooseTurn(carop& c) {
  const TurnRow* row = turn_row_of(c.rotate);
  if (!row) return 0;
  const GroundPoint p = AheadOf(c.x, c.z, c.rotate, 0.5f);
  const bool open_a = RoadCellAt(p.x + row->ax, p.z + row->az);
  const bool open_b = RoadCellAt(p.x + row->bx, p.z + row->bz);
  int turn = 0;
  if (open_b)
    turn = open_a && (std::rand() & 3) == 0 ? row->turn_a : row->turn_b;
  else if (open_a)
    turn = row->turn_a;
  if (turn != 0) {
    c.skret = turn;
    c.ilosczakret = kTurnBudget;
  }
  return turn;
}

bool RedLightAhead(const carop& c) {
  const bool along_z = c.rotate == 0 || c.rotate == 180 || c.rotate == 360;
  const bool along_x = c.rotate == 90 || c.rotate == 270;
  if (!along_z && !along_x) return false;
  const GroundPoint near = AheadOf(c.x, c.z, c.rotate, 0.15f), far = AheadOf(c.x, c.z, c.rotate, 0.5f);
  const int n = liczcro < 0 ? 0 : (liczcro < CROSSR_CAP ? liczcro : CROSSR_CAP);
  for (int i = 0; i < n; ++i) {
    const crossroad& r = crossr[i];
    const float rx = static_cast<float>(r.x), rz = static_cast<float>(r.z);
    if (!PointCollisionQuad2d(far.x, far.z, rx, rz, 1, 1) || PointCollisionQuad2d(near.x, near.z, rx, rz, 1, 1))
      continue;
    if ((along_z && r.czas1 < kRedLight) || (along_x && r.czas2 < kRedLight)) return true;
  }
  return false;
}

float SnapHeading(float heading) {
  const float h = WrapHeading(heading);
  constexpr float kAxes[4] = {0, 90, 180, 270};
  for (float a : kAxes)
    if (a - 10 < h && h < a + 10) return a;
  if (350 < h && h < 360) return 360;
  return h;
}

void DriveCar(carop& c) {
  if (!c.wqrzony && RedLightAhead(c)) return;
  if (c.zakret && c.ilosczakret == 0) ChooseTurn(c);
  if (!c.zakret) {
    move(c, kStraightStep * g_rt);
    const GroundPoint ahead = AheadOf(c.x, c.z, c.rotate, 1);
    if (!RoadCellAt(ahead.x, ahead.z)) c.zakret = true;
    c.rotate = SnapHeading(c.rotate);
  }
  if (c.skret == kTurnUp || c.skret == kTurnDown) {
    const TurnRate& t = kTurnRates[c.skret];
    c.rotate += t.heading;
    c.ilosczakret -= t.budget;
    move(c, t.step);
    if (c.ilosczakret <= 0) {
      c.zakret = false;
      c.skret = 0;
      c.ilosczakret = 0;
    }
  }
}

void StepNearCars() {
  ilememaut = 0;
  const int n = TrafficCarCount();
  for (int i = 0; i < n; ++i)
    if (CarIsNear(cars[i])) memaut[ilememaut++] = i;
}

void StepTrafficPairs() {
  slow_bus_collision = false;
  bus_bounce_back = false;
  const int n = TrafficCarCount();
  for (int q = 0; q < n; ++q) {
    for (int w = 0; w < n; ++w) pair_with(q, w);
    carop& a = cars[q];
    if (a.staniekolizja && !within(a, car.x, car.z, kBusStopRelease)) a.staniekolizja = false;
    if (a.stanie && road_ahead_free(q)) a.stanie = false;
  }
}

void StepTrafficNearBus() {
  honk_pass();
  if (fps > 5) drive_pass();
}
