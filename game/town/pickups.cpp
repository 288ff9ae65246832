// Pick-ups and the rampage markers.
#include "game/town/pickups.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/town/terrain.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "game/world/main.h"

// Runs the pick-ups lying in the town for one frame. Each entry of znajdka first passes PickupNear
// (uncollected, not hidden, close), then PickupAvailable, which holds its kind against rampages,
// rampage and car. TouchPickup then either starts a rampage or applies an effect and marks the
// entry collected. StepPickups draws and touches, TakePickups only touches, and both settle
// heights and hiding clocks last.
int altbron = 0;

namespace {

constexpr float kLookReach = 10, kTouchReach = 0.4f;
// One rate serves falling loot and the hiding clock: loot dropped from height 1 lands after 100
// units of g_rt.
constexpr float kSettleRate = 0.01f;
constexpr float kWeaponFlash = 100;
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr int kNoModel = -1;

// What each kind looks like: its model (none for kinds 8 and 9 and the route marker, which is a beam) and the
// colour of the glow behind it (none for the rampage markers).
struct PickupLook {
  int model;
  bool glow;
  float r, g, b;
};
// Indexed directly by rodzaj, so the rows must follow the numbers of PickupKind. A missing last
// row would be zero-filled and get model 0 instead of kNoModel.
const PickupLook kPickupLooks[PICKUP_KINDS] = {
    {MDL_BONUS_NITRO, true, 0, 0, 1},             // 0 nitro
    {MDL_BONUS_REPAIR, true, 0, 1, 0},            // 1 repair
    {MDL_ROCKET, true, 1, 0, 0},                  // 2 rockets
    {MDL_BONUS_100, true, 1, 1, 0},               // 3 +100
    {MDL_BONUS_MINUS100, true, 1, 0, 1},          // 4 -100
    {MDL_BONUS_MEDAL, true, 0, 1, 1},             // 5 satisfaction
    {MDL_BONUS_TIME, true, 0.5f, 0, 1},           // 6 time
    {MDL_BONUS_UFOGUN, true, 0.5f, 0.2f, 0.8f},   // 7 rail-gun ammunition
    {kNoModel, false, 0, 0, 0},                   // 8 never placed
    {kNoModel, false, 0, 0, 0},                   // 9 never placed
    {MDL_RAMP2, false, 0, 0, 0},                  // 10 tree rampage
    {MDL_RAMP6, false, 0, 0, 0},                  // 11 car rampage
    {MDL_RAMP3, false, 0, 0, 0},                  // 12 building rampage
    {MDL_BONUS_SHIELD, true, 1, 0.8f, 0.7f},      // 13 shield
    {kNoModel, false, 0, 0, 0},                   // 14 route marker: its beam
    {MDL_BONUS_STARSEC, true, 1, 0, 1},           // 15 secret
    {MDL_RAMP5, false, 0, 0, 0},                  // 16 top speed forward
    {MDL_RAMP1, false, 0, 0, 0},                  // 17 top speed in reverse
    {MDL_BONUS_NUKE, true, 0.2f, 1, 1},           // 18 nuke
    {MDL_BONUS_MACHINE, true, 0.2f, 0.2f, 0.2f},  // 19 machine-gun ammunition
    {MDL_BONUS_MINES, true, 0.2f, 0.6f, 0.9f},    // 20 mines
};

bool kind_known(int kind) { return kind >= 0 && kind < PICKUP_KINDS; }

// Every loop and index test of the pick-ups goes through this held count. With a negative ZNAJDKI
// the loops do nothing and each index is refused.
int pickup_count() { return ZNAJDKI < ZNAJDKA_CAP ? ZNAJDKI : ZNAJDKA_CAP; }

// Nine rockets plus 2 give 11, held to 10. A value already above the cap is pulled down to it as
// well.
void add_capped(int& value, int add, int cap) {
  value += add;
  if (value > cap) value = cap;
}

void add_capped(float& value, float add, float cap) {
  value += add;
  if (value > cap) value = cap;
}

// The weapon panel shows weapon n, just picked up.
void weapon_flash(int n) {
  // Both clocks restart at 100, so a second weapon picked up at once replaces the first on the
  // panel.
  altbron = n;
  altbroni = kWeaponFlash;
  czywidachudbroni = kWeaponFlash;
}

// The effect of an available pick-up that is taken (not a rampage marker).
void apply_effect(const found& f) {
  // TouchPickup returns before this for kinds that start a rampage, so their numbers need no case
  // here.
  switch (f.rodzaj) {
    case PICKUP_NITRO:
      add_capped(car.nitro, 40.0f, 100.0f);
      break;
    case PICKUP_REPAIR:
      add_capped(car.damage, 20.0f, 100.0f);
      break;
    case PICKUP_ROCKETS:
      add_capped(car.rockets, 2, 10);
      weapon_flash(2);
      break;
    case PICKUP_PLUS100:
      scores += 100;
      break;
    case PICKUP_MINUS100:
      // The score stops at 0: 250 becomes 150, while 60 and 100 both become 0.
      scores = scores > 100 ? scores - 100 : 0;
      break;
    case PICKUP_SATISFACTION:
      add_capped(car.zadow, 20.0f, 100.0f);
      break;
    case PICKUP_TIME:
      // The seconds go straight onto the running rampage's clock, which is why PickupAvailable
      // offers this kind only while a rampage runs.
      rampage.time += 10;
      scor = SCORE_PIC_TIME;
      add_flats(FLAT_SCORE, 0, car.x, car.z, 0);
      // The ring is added here, after the score picture, and TouchPickup therefore skips its own
      // ring for this kind.
      add_flats(FLAT_RING, 0, f.x, f.z, 0);
      break;
    case PICKUP_RAIL:
      add_capped(car.rail, 5, 50);
      weapon_flash(3);
      break;
    case PICKUP_SHIELD:
      // Set, not added: a second shield brings the value back to 200 and never to 400.
      car.force = 200;
      break;
    case PICKUP_SECRET:
      ++car.secrets;
      break;
    case PICKUP_NUKE:
      add_capped(car.nuke, 1, 10);
      weapon_flash(5);
      break;
    case PICKUP_MACHINE:
      add_capped(car.machine, 50, 999);
      weapon_flash(4);
      break;
    case PICKUP_MINES:
      add_capped(car.mines, 3, 99);
      weapon_flash(6);
      break;
    default:
      break;
  }
}

void draw_model(const found& f, int model) {
  glPushMatrix();
  glTranslatef(f.x, f.y - 0.005f, f.z);
  glRotatef(mainrotate, 0, 1, 0);
  // Lighting is on for the model alone. The beam and the glow take their colour from glColor3f,
  // which lighting would override.
  glEnable(GL_LIGHTING);
  SimpleRenderMs3d(model, cell);
  glDisable(GL_LIGHTING);
  glPopMatrix();
}

void draw_marker_beam(const found& f) {
  glDisable(GL_FOG);
  glColor3f(0.5f, 1, 0.5f);
  // DrawBeam hangs downward, so the beam runs from 0.5 above the pick-up's height to 0.1 below it.
  // It pulses with the route target: rozmiar 0.2 to 0.4 gives an upper radius of 0.36 to 0.42 and
  // a lower one of 0.21 to 0.27.
  DrawBeam(f.x, f.y + 0.5f, f.z, 0.3 * target.rozmiar + 0.3, 0.3 * target.rozmiar + 0.15, 0.6, 20);
  glColor3f(1, 1, 1);
  if (fog) glEnable(GL_FOG);
}

// The glow behind a pick-up, turned toward the camera.
void draw_glow(const found& f, const PickupLook& look) {
  // Without depth writes the transparent quad cannot hide things drawn later behind it.
  glDepthMask(GL_FALSE);
  const float dx = f.x - xxxtrans, dz = f.z - zzztrans;
  // Yaw and pitch come from the offset to the pick-up. With dx 0, dz 5 and a height 5 below
  // ytrans, a is -180 and b is -45, so the quad is tilted by 90 + 45 = 135.
  const float a = std::atan2(dx, dz) * kDegrees - 180;
  const float b = std::atan2(f.y - ytrans, std::hypot(dx, dz)) * kDegrees;
  glPushMatrix();
  glTranslatef(f.x, f.y + 0.2f, f.z);
  glRotatef(a, 0, 1, 0);
  glRotatef(90 - b, 1, 0, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glColor3f(look.r, look.g, look.b);
  glDisable(GL_FOG);
  DrawQuad(gTexturev[TEX_BACKG], 0, 0.1f, 0, 0.3f, 0.3f, 1, 1, 0, 0);
  if (fog) glEnable(GL_FOG);
  glColor3f(1, 1, 1);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glPopMatrix();
  glDepthMask(GL_TRUE);
}

void draw_pickup(int i) {
  const found& f = znajdka[i];
  if (!PickupAvailable(i)) return;
  // PickupAvailable has just returned true, which it does only for kinds 0 to 20, so this index
  // stays inside the table.
  const PickupLook& look = kPickupLooks[f.rodzaj];
  if (look.model != kNoModel) draw_model(f, look.model);
  if (f.rodzaj == PICKUP_ROUTE_MARKER) draw_marker_beam(f);
  if (look.glow) draw_glow(f, look);
}

}  // namespace

bool IsCurrentMarker(int i) {
  // RouteCurrent makes ktoratrasa at least 0, so equality rules out a negative i, and the count is
  // tested before znajdka[i] is read.
  return RouteCurrent() && i == ktoratrasa && i < pickup_count() && znajdka[i].rodzaj == PICKUP_ROUTE_MARKER;
}

bool PickupAvailable(int i) {
  if (i < 0 || i >= pickup_count()) return false;
  const found& f = znajdka[i];
  switch (f.rodzaj) {
    case PICKUP_SATISFACTION:
      return rampages && rampage.czego == RAMPAGE_ROUTE;
    case PICKUP_TIME:
      return rampages;
    case PICKUP_RAIL:
      return !rampages && car.czyrail;
    case PICKUP_SHIELD:
      // The only kind open both during a rampage and outside one.
      return true;
    case PICKUP_ROUTE_MARKER:
      return !rampages && IsCurrentMarker(i);
    case PICKUP_NUKE:
      return !rampages && car.czynuke;
    case PICKUP_MACHINE:
      return !rampages && car.czymachine;
    case 8:
    case 9:
      return false;  // never placed, nothing to show
    default:
      // Rampage markers other than the route's land here too, so a second rampage cannot be
      // started while one runs.
      return kind_known(f.rodzaj) && !rampages;
  }
}

// The two numberings differ (kind 14 starts rampage 3, kind 16 starts 4). TouchPickup reads -1 as
// a pick-up with an ordinary effect.
int RampageOfPickup(int kind) {
  switch (kind) {
    case PICKUP_TREE_RAMPAGE:
      return RAMPAGE_TREES;
    case PICKUP_CAR_RAMPAGE:
      return RAMPAGE_CARS;
    case PICKUP_BUILDING_RAMPAGE:
      return RAMPAGE_BUILDINGS;
    case PICKUP_ROUTE_MARKER:
      return RAMPAGE_ROUTE;
    case PICKUP_FORWARD_RAMPAGE:
      return RAMPAGE_FORWARD;
    case PICKUP_REVERSE_RAMPAGE:
      return RAMPAGE_REVERSE;
    default:
      return -1;
  }
}

bool PickupNear(int i) {
  if (i < 0 || i >= pickup_count()) return false;
  const found& f = znajdka[i];
  // Height is left out of the test: falling loot counts as near, and is drawn, before TouchPickup
  // will take it.
  return !f.zebrana && f.pokaz == 0 && PointCollisionRadius2d(f.x, f.z, car.x, car.z, kLookReach);
}

void TouchPickup(int i) {
  if (i < 0 || i >= pickup_count()) return;
  found& f = znajdka[i];
  // The exact comparison with 0 works because SettlePickups sets a landed height to exactly 0.
  if (f.y != 0 || !PointCollisionRadius2d(f.x, f.z, car.x, car.z, kTouchReach)) return;
  // A pick-up refused here stays uncollected and can be taken later, once its condition holds.
  if (!PickupAvailable(i)) return;
  const int starts = RampageOfPickup(f.rodzaj);
  if (starts >= 0) {
    // A rampage marker stays in the town: it hides for a while and comes back when no rampage runs.
    StartRampage(starts);
    // StartRampage has set rampages, so later pick-ups of the same loop are judged by the rampage
    // rules. The hiding clock also runs during the rampage; if it ends first, PickupAvailable
    // still holds the marker back.
    f.pokaz = MARKER_HIDDEN;
    return;
  }
  apply_effect(f);
  if (f.rodzaj != PICKUP_TIME) add_flats(FLAT_RING, 0, f.x, f.z, 0);
  f.zebrana = true;
  ULO_PlaySound(muzyka[SND_BONUS]);
}

void SettlePickups(float g_rt) {
  const int count = pickup_count();
  for (int i = 0; i < count; ++i) {
    found& f = znajdka[i];
    if (f.y > 0) {
      f.y -= kSettleRate * g_rt;
      // A height of 0.005 with g_rt 1 would become -0.005. TouchPickup would then refuse the
      // pick-up for good, as it wants exactly 0.
      if (f.y < 0) f.y = 0;
    }
    if (f.pokaz > 0) {
      f.pokaz -= kSettleRate * g_rt;
      if (f.pokaz < 0) f.pokaz = 0;
    }
  }
}

void TakePickups() {
  const int count = pickup_count();
  for (int i = 0; i < count; ++i)
    if (PickupNear(i)) TouchPickup(i);
  // Settling comes last, so loot that lands in this frame can be taken from the next one on.
  SettlePickups(g_rt);
}

void StepPickups() {
  SetViewWindow(ClampWindow(InnerWindow(ViewWindowAround(car.x, car.z, seetable)), MAXPOLE));
  const int count = pickup_count();
  for (int i = 0; i < count; ++i) {
    if (!PickupNear(i)) continue;
    // Drawn before the touch: a pick-up taken now is still seen in this frame, while touching
    // first could make it unavailable and drop it from the picture.
    draw_pickup(i);
    TouchPickup(i);
  }
  SettlePickups(g_rt);
}
