// Rampages: start, progress, success and time-out.
#include "game/town/rampage.h"

#include <cstdlib>

#include "game/present/cube.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/crash.h"
#include "game/town/route.h"
#include "game/world/level.h"
#include "game/world/main.h"

int czasr = 0, iloscr = 0;

namespace {

constexpr float kBannerTime = 300;
constexpr float kJoltTime = 100;  // the crash camera after a time-out

// One kind of rampage: its goal (base + rand() % spread when spread is above 0), seconds per goal unit or a
// fixed clock, and its reward.
struct RampageLook {
  int goal_base, goal_spread;
  float seconds_per_goal, fixed_seconds;
  int reward_per_goal, reward_extra;
  bool fixed_reward;
};
const RampageLook kRampageLooks[RAMPAGE_KINDS] = {
    {6, 6, 5, 0, 500, -2000, false},   // trees: 6..11 in 5 s each, 500 each less 2000
    {5, 5, 10, 0, 500, 0, false},      // cars: 5..9 in 10 s each
    {2, 3, 10, 0, 500, 0, false},      // buildings: 2..4 in 10 s each
    {20, 0, 0, 30, 500, 2000, false},  // route run: 20 in 30 s, 12000
    {20, 0, 0, 40, 0, 2000, true},     // top speed forward: 20 seconds at the cap in 40 s, 2000
    {20, 0, 0, 40, 0, 2000, true},     // top speed in reverse
};

// The cell under the bus is a road of the town (outside the town there is none).
bool bus_on_road() {
  const float fx = car.x + 0.5f, fz = car.z + 0.5f;
  const float side = static_cast<float>(MAXPOLE);
  if (!(fx >= 0 && fx < side && fz >= 0 && fz < side)) return false;
  const int t = CellType(static_cast<int>(fx), static_cast<int>(fz));
  return t == 0 || t == 2 || t == 3;
}

// A second at the speed cap counts once it ends on a road.
void count_top_speed(float& seconds) {
  if (seconds > 1 && bus_on_road()) {
    ++rampage.ilemamy;
    seconds = 0;
  }
}

void count_completion(int kind) {
  switch (kind) {
    case RAMPAGE_TREES:
      ++car.ilerampagedrzewa;
      break;
    case RAMPAGE_CARS:
      ++car.ilerampageauta;
      break;
    case RAMPAGE_BUILDINGS:
      ++car.ilerampagebudynki;
      break;
    case RAMPAGE_FORWARD:
      ++car.ilerampagefront;
      break;
    case RAMPAGE_REVERSE:
      ++car.ilerampageback;
      break;
    default:
      break;  // the route run counts its own completions
  }
}

}  // namespace

bool RouteRunActive() { return rampages && rampage.czego == RAMPAGE_ROUTE; }

void StartRampage(int kind) {
  if (kind < 0 || kind >= RAMPAGE_KINDS) return;
  const RampageLook& look = kRampageLooks[kind];
  rampages = true;
  rampage.czego = kind;
  if (kind == RAMPAGE_ROUTE) BeginRouteRun();
  if (kind == RAMPAGE_FORWARD) maxspeeed = 0;
  if (kind == RAMPAGE_REVERSE) rearspeeed = 0;
  rampage.ile = look.goal_base + (look.goal_spread > 0 ? std::rand() % look.goal_spread : 0);
  rampage.time = look.fixed_seconds > 0 ? look.fixed_seconds : look.seconds_per_goal * static_cast<float>(rampage.ile);
  rampage.ilemamy = 0;
  rampage.score = look.fixed_reward ? look.reward_extra : look.reward_per_goal * rampage.ile + look.reward_extra;
  rampage.timerem = 0;
  ster = false;
  czastextu = kBannerTime;
  wywaltekst = kind;
  czasr = kind == RAMPAGE_FORWARD || kind == RAMPAGE_REVERSE ? rampage.ile : static_cast<int>(rampage.time);
  iloscr = rampage.ile;
}

void AdvanceRampage(float g_rt) {
  if (!rampages) return;
  if (rampage.czego == RAMPAGE_FORWARD) count_top_speed(maxspeeed);
  if (rampage.czego == RAMPAGE_REVERSE) count_top_speed(rearspeeed);
  if (rampage.ilemamy >= rampage.ile) {
    RecordRampageSuccess();
    count_completion(rampage.czego);
    ULO_PlaySound(muzyka[SND_OVERGRATS]);
  }
  if (!rampages) return;
  rampage.time -= g_rt / 60.0f;
  if (rampage.time < 0) {
    camera = 0;
    defpersp = TIMEOUT_FOV;  // the next frame head loads it; the 2D matrices of this frame stay as they are
    innakamera = kJoltTime;
    FailRampage();
  }
}

void StepRampageProgress() {
  if (!rampages) return;
  AlphaBlendOff();
  AdvanceRampage(g_rt);
  AlphaBlendOn();
}
