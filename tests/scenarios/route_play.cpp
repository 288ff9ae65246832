// Test helper: a route run played stop by stop.
#include "tests/scenarios/route_play.h"

#include <cmath>

#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/scenarios/scenario.h"

namespace scenario {

namespace {

float Distance(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }

bool Waiting(const zbir& p) { return p.jest && !p.leci && p.typ == 0; }

// Half the bus's length less a little: a figure this far behind the centre lies inside the bus's rectangle.
constexpr float kRearReach = 0.26f;

}  // namespace

// The heading is kept and the speed zeroed, so the single pass judges a bus at rest on the spot.
void StandAt(float x, float z) {
  PlaceBus(x, z, car.rotate);
  car.speed = 0;
  Play(kNothing, 1);
}

// The range check comes first because ktoratrasa indexes znajdka. The rampage kind is tested as
// well, since another kind of rampage also sets rampages.
bool StartRouteRun() {
  if (ktoratrasa < 0 || ktoratrasa >= iletras) return false;
  const found& marker = znajdka[ktoratrasa];
  StandAt(marker.x, marker.z);
  return rampages && rampage.czego == RAMPAGE_ROUTE;
}

// Gives up silently after 100 frames, so callers get no sign that the knock is still on.
void WaitOutKnock() {
  PlayUntil(kNothing, 100, [] { return brakruchu == 0 && !car.leci; });
}

StopServed ServeStop() {
  const int route = ktoratrasa, stop = ktorybusstop;
  int best = -1;
  // Starting below 0 lets a figure standing exactly on the target be chosen; the later far > 0
  // test then keeps the division from dividing by zero.
  float far = -1;
  for (int i = 0; i < iluzbirow && i < PRISONER_CAP; ++i) {
    const float d = Distance(prisoner[i].x, prisoner[i].z, target.x, target.z);
    if (Waiting(prisoner[i]) && d < 1 && d > far) {
      far = d;
      best = i;
    }
  }
  // Taken before the pass, because boarding changes typ and the figures could no longer be told
  // from earlier riders.
  static bool before[PRISONER_CAP];
  for (int i = 0; i < iluzbirow && i < PRISONER_CAP; ++i) before[i] = Waiting(prisoner[i]);
  float x = target.x, z = target.z, heading = car.rotate;
  if (best >= 0 && far > 0) {
    const zbir& p = prisoner[best];
    const float ux = (p.x - target.x) / far, uz = (p.z - target.z) / far;
    // The rear end (0.27 behind the centre, the bus facing the stop) just reaches the figure.
    const float back = far > kRearReach ? kRearReach : 0;
    // With a figure 0.8 from the stop the centre lands 0.54 from it, on the line between them. At
    // 0.2, back is 0 and the bus stands on the stop itself, keeping the same heading.
    x = p.x - back * ux;
    z = p.z - back * uz;
    heading = HeadingToward(x, z, x - ux, z - uz);
    if (back == 0) {
      x = target.x;
      z = target.z;
    }
  }
  PlaceBus(x, z, heading);
  car.speed = 0;
  Play(kNothing, 1);
  // The route is compared too, since reaching the last stop moves on to another route.
  StopServed r{ktoratrasa != route || ktorybusstop != stop, 0, 0};
  for (int i = 0; i < iluzbirow && i < PRISONER_CAP; ++i)
    if (before[i] && prisoner[i].typ == 2 && !prisoner[i].lecistrzal) {
      ++r.boarded;
      if (prisoner[i].ilep == 1) ++r.one_stop_riders;
    }
  return r;
}

bool ArriveAtTarget() {
  const int route = ktoratrasa, stop = ktorybusstop;
  StandAt(target.x, target.z);
  return ktoratrasa != route || ktorybusstop != stop;
}

bool DriveWholeRoute() {
  const int route = ktoratrasa;
  if (!StartRouteRun()) return false;
  // The guard ends the loop after STOP_CAP stops if the route never advances.
  for (int guard = 0; ktoratrasa == route && guard < STOP_CAP; ++guard) {
    WaitOutKnock();
    if (!ServeStop().reached) return false;
  }
  return ktoratrasa == route + 1;
}

int CollectSecrets(int wanted) {
  int got = 0;
  for (int i = 0; i < ZNAJDKI && i < ZNAJDKA_CAP && got < wanted; ++i) {
    if (znajdka[i].rodzaj != PICKUP_SECRET || znajdka[i].zebrana) continue;
    StandAt(znajdka[i].x, znajdka[i].z);
    // Read again after the pass, so a secret that was not picked up is not counted.
    got += znajdka[i].zebrana ? 1 : 0;
  }
  return got;
}

Seats SeatsNow() {
  Seats s{0, 0};
  for (int i = 0; i < car.ladownosc && i < SEAT_CAP; ++i)
    if (car.zaladowano[i]) {
      ++s.taken;
      // A taken seat with 1 or fewer stops left counts as ending next.
      if (car.ilejedzie[i] <= 1) ++s.last_stop;
    }
  return s;
}

int WaitingNear(float x, float z) {
  int n = 0;
  for (int i = 0; i < iluzbirow && i < PRISONER_CAP; ++i)
    if (Waiting(prisoner[i]) && Distance(prisoner[i].x, prisoner[i].z, x, z) < 1) ++n;
  return n;
}

int FiguresInFlight() {
  int n = 0;
  for (int i = 0; i < iluzbirow && i < PRISONER_CAP; ++i)
    if (prisoner[i].jest && prisoner[i].leci) ++n;
  return n;
}

}  // namespace scenario
