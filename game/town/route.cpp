// The route run, the workshops, the guidance arrow and the unhappy-passenger sign.
#include "game/town/route.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/rampage.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "game/world/main.h"

// Carries a route run from stop to stop and draws its signs. While the run is on, StepRouteRun
// tests the bus against target; ArriveAtStop then advances ktorybusstop and hands over to
// next_stop or, at the last stop, to complete_route, which advances ktoratrasa. Those two indexes,
// target and the seats in car are the shared state. The pulse of target also sets the width of the
// workshop beams. RouteRunRules applies the same rules without drawing.
int mamy = 0;
bool odwiez = false;
int doktorejmission = 0;

namespace {

// Must stay equal to PICKUP_ROUTE_MARKER, or AimArrow finds no marker.
constexpr int kMarkerKind = 14;                       // pick-up kind of a route's start marker
constexpr float kPulseLow = 0.2f, kPulseHigh = 0.4f;  // the target's pulse
constexpr float kPulseRate = 0.005f;
constexpr float kWorkshopReach = 10, kRepairReach = 0.4f;
constexpr float kArrowAhead = 0.8f;     // the arrow stands this far ahead of the bus
constexpr float kArrowSearch = 100;     // markers farther than this from the route's stop 0 are not chosen
constexpr float kUnhappyBelow = 20;     // satisfaction under which the sign shows
constexpr float kCompleteSplash = 300;  // the town-complete splash
constexpr int kSplashTownComplete = 3;
constexpr float kDegrees = 180.0f / 3.14159265f;

// The target goes onto stop s of the current route.
void target_on_stop(int s) {
  if (!RouteCurrent() || s < 0 || s >= STOP_CAP) return;
  target.x = static_cast<float>(trasa[ktoratrasa].bstop[s].x);
  target.z = static_cast<float>(trasa[ktoratrasa].bstop[s].z);
}

// The rider in seat s pays and leaves.
void pay_and_free(int s) {
  // Both callers test zaladowano first, so clearing it here makes each rider pay once.
  car.zaladowano[s] = false;
  car.ilejedzie[s] = 0;
  scores += FARE;
  scor = SCORE_PIC_500;
  add_flats(FLAT_SCORE, 0, car.x, car.z, 0);
}

// The medal of the current town by the secrets found: 1 above 0, 2 above 2, 3 above 4; none keeps it.
void award_medal() {
  int* medal = nullptr;
  switch (map) {
    case 1:
      medal = &car.medal1;
      break;
    case 2:
      medal = &car.medal2;
      break;
    case 3:
      medal = &car.medal3;
      break;
    case 4:
      medal = &car.medal4;
      break;
    case 5:
      medal = &car.medal5;
      break;
    default:
      return;
  }
  // The highest step is tested first: 5 secrets give 3, 4 and 3 give 2, 2 and 1 give 1.
  if (car.secrets > 4)
    *medal = 3;
  else if (car.secrets > 2)
    *medal = 2;
  else if (car.secrets > 0)
    *medal = 1;
}

// The last route is done: the splash, the sounds stopped, the medal.
void complete_town() {
  splashscreen = kCompleteSplash;
  jakisplash = kSplashTownComplete;
  ULO_StopSound(muzyka[SND_ENGINE]);
  ULO_StopSound(muzyka[SND_ENGINE2]);
  ULO_StopSound(muzyka[SND_BUDZIK]);
  // The flag is cleared together with its sound so that the two agree. The police flag below is
  // handled the same way.
  czybudzik = false;
  ULO_StopSound(muzyka[SND_BUILDING]);
  ULO_StopSound(muzyka[SND_TOWN_MUSIC]);
  if (czyswiatlapolice) {
    ULO_StopSound(muzyka[SND_POLICE]);
    czyswiatlapolice = false;
  }
  rampages = false;
  czasdialogu = 0;
  award_medal();
}

// The arrival at the current route's last stop.
void complete_route(int riders) {
  // The caller counted the riders before any seat is emptied; counting after the loop below would
  // give none.
  rampage.ilemamy = riders;
  ktorybusstop = 0;
  RecordRampageSuccess();
  odwiez = true;
  // The index moves before target_on_stop(0), so the target lands on the next route's first stop
  // and not on that of the route just finished.
  ++ktoratrasa;
  ++car.ilerampagebusik;
  target_on_stop(0);
  const int used = SeatsInUse();
  for (int s = 0; s < used; ++s)
    if (car.zaladowano[s]) pay_and_free(s);
  const int figures = iluzbirow < PRISONER_CAP ? iluzbirow : PRISONER_CAP;
  for (int i = 0; i < figures; ++i) {
    prisoner[i].leci = false;
    prisoner[i].lecistrzal = false;
  }
  // With 3 routes, finishing route 2 makes ktoratrasa 3, which is above 2, and the town is
  // complete. A splash already on the screen keeps this one from starting.
  if (ktoratrasa > iletras - 1 && splashscreen == 0) complete_town();
}

// The arrival at a stop before the last: the target moves on, riders whose ride is over pay and leave.
void next_stop() {
  // ArriveAtStop has already advanced ktorybusstop, so this is the stop to drive to next.
  target_on_stop(ktorybusstop);
  const int used = SeatsInUse();
  for (int s = 0; s < used; ++s) {
    if (!car.zaladowano[s]) continue;
    --car.ilejedzie[s];
    // Counted down first, then tested: a rider with 1 left pays and leaves here, one with 3 rides
    // on with 2.
    if (car.ilejedzie[s] <= 0) pay_and_free(s);
  }
}

bool route_step_runs() { return target.jest && car.mission && RouteRunActive(); }

}  // namespace

void DrawBeam(float x, float y, float z, double base, double top, double height, int slices) {
  // Returns before any GL state is touched, so without the quadric the caller's state is kept,
  // culling and blending included.
  if (!quadratic) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, gTexturev[TEX_GRADIENT]);
  glPushMatrix();
  glTranslatef(x, y, z);
  glRotatef(mainrotate, 0, 1, 0);
  // gluCylinder builds along +z, and this turn points it down. The beam therefore hangs from y to
  // y - height, and base is the radius of its upper end.
  glRotatef(90, 1, 0, 0);
  gluCylinder(quadratic, base, top, height, slices, 1);
  glPopMatrix();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Indexing trasa or nailebusstop by ktoratrasa must stay behind this test, because the index runs
// one past the last route when all are done.
bool RouteCurrent() { return ktoratrasa >= 0 && ktoratrasa < iletras && ktoratrasa < TRASA_CAP; }

int CurrentRouteStops() {
  if (!RouteCurrent()) return 0;
  return nailebusstop[ktoratrasa] < STOP_CAP ? nailebusstop[ktoratrasa] : STOP_CAP;
}

void BeginRouteRun() {
  mamy = 0;
  car.zadow = 50;
}

bool BusAtTarget() {
  // The speed must be exactly 0, so a bus rolling slowly through the stop does not arrive.
  return car.speed == 0 && BusTouchesPoint(target.x, target.z, ARRIVAL_REACH, ARRIVAL_TRAILER_REACH);
}

void ArriveAtStop() {
  ULO_PlaySound(muzyka[SND_COMPLETE]);
  rampage.time += STOP_BONUS_SECONDS;
  ++mamy;
  // Taken before complete_route or next_stop empties seats, so riders who leave here still count
  // toward the satisfaction below.
  const int riders = TakenSeats();
  ++ktorybusstop;
  // On a route of 4 stops, arriving at stop 3 raises the index to 4, and 4 >= 4 ends the route.
  if (ktorybusstop >= CurrentRouteStops())
    complete_route(riders);
  else
    next_stop();
  // Ten riders with trudn 2 add 10 x 0.6 = 6 points.
  car.zadow += static_cast<float>(riders) * (0.8f - 0.1f * static_cast<float>(trudn));
  if (car.zadow > 100) car.zadow = 100;
}

void PulseTarget(float g_rt) {
  // The size swings between the limits, taking 40 units of g_rt each way. It is set to the limit
  // at each turn, so a long frame cannot carry it outside.
  if (target.strona) {
    target.rozmiar += kPulseRate * g_rt;
    if (target.rozmiar >= kPulseHigh) {
      target.rozmiar = kPulseHigh;
      target.strona = false;
    }
  } else {
    target.rozmiar -= kPulseRate * g_rt;
    if (target.rozmiar <= kPulseLow) {
      target.rozmiar = kPulseLow;
      target.strona = true;
    }
  }
}

void RouteRunRules() {
  if (route_step_runs() && BusAtTarget()) ArriveAtStop();
  // Runs outside a route run too, since the marker and workshop beams read rozmiar.
  PulseTarget(g_rt);
}

void RepairAtWorkshops() {
  for (int k = 0; k < WORKSHOP_USED; ++k) {
    const warsztat& w = workshop[k];
    if (!w.jest || !PointCollisionRadius2d(w.x, w.z, car.x, car.z, kWorkshopReach)) continue;
    if (PointCollisionRadius2d(car.x, car.z, w.x, w.z, kRepairReach)) car.damage = 100;
  }
}

ArrowAim AimArrow() {
  ArrowAim aim{};
  // In radians. At a of 0 the front of the bus is toward -z, so the arrow stands at z - 0.8.
  const float a = (car.rotate + narecznym) / kDegrees;
  aim.x = car.x - kArrowAhead * std::sin(a);
  aim.z = car.z - kArrowAhead * std::cos(a);
  if (!RouteCurrent()) return aim;
  float tx = 0, tz = 0;
  if (!rampages) {
    const przystanek& first = trasa[ktoratrasa].bstop[0];
    const int count = ZNAJDKI < ZNAJDKA_CAP ? ZNAJDKI : ZNAJDKA_CAP;
    int best = 0;
    float best_distance = kArrowSearch;
    for (int i = 0; i < count; ++i) {
      const found& f = znajdka[i];
      if (f.zebrana || f.rodzaj != kMarkerKind) continue;
      // Measured from the route's first stop and not from the bus, so the choice does not change
      // as the bus drives.
      const float d = std::hypot(f.x - static_cast<float>(first.x), f.z - static_cast<float>(first.z));
      if (d < best_distance) {
        best_distance = d;
        best = i;
      }
    }
    doktorejmission = best;
    tx = znajdka[best].x;
    tz = znajdka[best].z;
  } else if (rampage.czego == RAMPAGE_ROUTE) {
    tx = target.x;
    tz = target.z;
  } else {
    return aim;
  }
  aim.shown = true;
  // Measured from the arrow, not the bus: 4 away gives 0.4 and the colour (0.4, 0.6, 0). Beyond 10
  // the value passes 1 and GL clamps the colour to red.
  aim.d = std::hypot(tx - aim.x, tz - aim.z) / ARROW_RED_DISTANCE;
  aim.angle = std::atan2(tx - aim.x, tz - aim.z) * kDegrees;
  return aim;
}

bool UnhappySignShown() { return RouteRunActive() && car.zadow < kUnhappyBelow; }

void StepRouteRun() {
  if (route_step_runs()) {
    // The window limits the drawing only; the arrival below is tested even when the beam is out of
    // view.
    if (poczx < target.x && target.x < konx && poczz < target.z && target.z < konz) {
      glColor4f(1, 1, 0.4f, 0.2f);
      DrawBeam(target.x, 10, target.z, 0.3 + 0.3 * target.rozmiar, 0.15 + 0.3 * target.rozmiar, 10.6, 20);
      glColor4f(1, 1, 1, 1);
    }
    if (BusAtTarget()) ArriveAtStop();
  }
  PulseTarget(g_rt);
}

void StepWorkshops() {
  glColor4f(1, 1, 1, 1);
  // The rule has its own loop over the workshops, so it can run without the beams drawn below.
  RepairAtWorkshops();
  for (int k = 0; k < WORKSHOP_USED; ++k) {
    const warsztat& w = workshop[k];
    if (!w.jest || !PointCollisionRadius2d(w.x, w.z, car.x, car.z, kWorkshopReach)) continue;
    glDisable(GL_LIGHTING);
    if (fog) glDisable(GL_FOG);
    glColor3f(1, 0.5f, 0.5f);
    DrawBeam(w.x, 0.5f, w.z, 0.3 + 0.3 * target.rozmiar, 0.15 + 0.3 * target.rozmiar, 0.6, 20);
    glColor3f(1, 1, 1);
    if (fog) glEnable(GL_FOG);
    glEnable(GL_LIGHTING);
  }
}

void StepGuidanceArrow() {
  if (!car.mission || renderuj == 1) return;
  // With the depth test off, buildings and the bus cannot cover the arrow. The early return above
  // leaves the test as it was.
  glDisable(GL_DEPTH_TEST);
  // Besides the aim this may set doktorejmission, so the call does more than prepare the drawing.
  const ArrowAim aim = AimArrow();
  if (aim.shown) {
    glDisable(GL_LIGHTING);
    AlphaBlendOn();
    glColor3f(aim.d, 1 - aim.d, 0);
    glPushMatrix();
    glTranslatef(aim.x, 0, aim.z);
    glRotatef(aim.angle, 0, 1, 0);
    DrawQuad(gTexturev[TEX_ARROW], 0, 0, 0, 0.1f, 0.1f, 0, 0, 1, 1);
    AlphaBlendOff();
    glPopMatrix();
    glColor3f(1, 1, 1);
  }
  glEnable(GL_DEPTH_TEST);
}

void StepUnhappySign() {
  if (UnhappySignShown()) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    AlphaBlendOn();
    glColor3f(1, 1, 1);
    glPushMatrix();
    glTranslatef(car.x - 0.1f, 0, car.z);
    glRotatef(obrazrot, 0, 1, 0);
    DrawQuad(gTexturev[TEX_WT], 0, 0, 0, 0.1f, 0.1f, 0, 0, 1, 1);
    glPopMatrix();
  }
  // These pops run whether or not the sign shows. Each stack needs a matrix pushed earlier in the
  // frame, and skipping this step would leave both one level too deep.
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}
