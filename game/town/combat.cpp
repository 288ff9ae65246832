// Traffic combat and the police beacons.
#include "game/town/combat.h"

#include <GL/gl.h>

#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/rampage.h"
#include "game/town/traffic.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "game/world/population.h"
#include "ulo/ulo_sound_openal.h"

namespace {

// Models of the traffic car kinds 0..18.
constexpr int kCarModels[] = {
    MDL_VEHICLE01, MDL_VEHICLE02, MDL_VEHICLE03, MDL_VEHICLE04, MDL_VEHICLE05,  // kinds 0..4
    MDL_VEHICLE06, MDL_VEHICLE07, MDL_VEHICLE08, MDL_VEHICLE09, MDL_VEHICLE10,  // kinds 5..9
    MDL_VEHICLE11, MDL_VEHICLE12, MDL_VEHICLE13,                                // kinds 10..12 (12 the police)
    MDL_VEHICLE20, MDL_VEHICLE21, MDL_VEHICLE22, MDL_VEHICLE23,                 // kinds 13..16
    MDL_VEHICLE14, MDL_VEHICLE15,                                               // kinds 17, 18
};
// Taken from the table itself, so a kind added at its end is accepted by CarModelSlot without
// another change.
constexpr int kCarKinds = static_cast<int>(sizeof kCarModels / sizeof kCarModels[0]);

constexpr float kWreckGone = 2;       // a flying wreck is removed above this height
constexpr float kRespawnWait = 200;   // 1/60 s a removed car waits before it may come back
constexpr float kRespawnClear = 8;    // ... with the bus at least this far away
constexpr float kWreckReward = 2000;  // an armed angry wreck thrown away
constexpr float kChaseTurn = 4, kChaseAim = 12, kChaseStep = 0.01f, kBackOffTurn = 2;
// Two distances keep a police car from flickering between standing and driving: it stops within
// 1.0 of the bus and starts again once the bus is no longer within 1.7.
constexpr float kCaught = 1.0f, kReleased = 1.7f;
constexpr float kGunReach = 90;     // the gun covers the heading +- this
constexpr float kFireRange = 2.0f;  // a gunman fires at a bus closer than this
constexpr float kShotPause = 100;   // 1/60 s between shots
// Forty steps of 0.24 trace 9.6 units. The hit radius exceeds half a step (0.12), so neighbouring
// samples overlap and no car centre on the line slips between them.
constexpr float kTraceStep = 0.24f, kTraceHit = 0.18f;
constexpr int kTraceSteps = 40;
constexpr float kShotLength = 8;
constexpr float kCollisionReach = 1.0f;  // cars closer than this may collide with the bus
constexpr float kFastHit = 0.015f;       // a faster bus knocks the car into a bounce
constexpr float kBeaconReach = 8.0f;

bool index_ok(int i) { return i >= 0 && i < CARS_CAP; }

// The near-car list entry k as a car index, -1 when it names no car.
int listed_car(int k) {
  // k itself is not checked, so callers keep it below list_length(), and they must skip a result
  // of -1 before indexing cars.
  const int i = memaut[k];
  return index_ok(i) ? i : -1;
}

int list_length() { return ilememaut < 0 ? 0 : (ilememaut < CARS_CAP ? ilememaut : CARS_CAP); }

void move_along(carop& c, float d) {
  const GroundPoint p = AheadOf(c.x, c.z, c.rotate, d);
  c.x = p.x;
  c.z = p.z;
}

bool close_to_bus(const carop& c, float r) { return PointCollisionRadius2d(c.x, c.z, car.x, car.z, r); }

void fly_wreck(carop& c, CarLook& look) {
  // leci is both the flag of a flying wreck and its height. It grows by a share of itself, so it
  // has to start above 0: from 1 at g_rt 1 it passes 2 on the 15th step.
  if (!(c.leci > 0) || !c.jest) return;
  look.wreck = true;
  look.wreck_height = c.leci;
  look.x = c.x;
  look.z = c.z;
  look.rotate = c.rotate;
  c.leci *= 1 + 0.05f * g_rt;
  if (c.leci > kWreckGone) {
    // With jest cleared the test at the top ends later calls, so the reward is paid once per
    // wreck.
    c.jest = false;
    if (c.bron && c.wqrzony) {
      scores += static_cast<std::int64_t>(kWreckReward);
      scor = SCORE_PIC_2000;
      add_flats(FLAT_SCORE, 0, car.x, car.z, 0);
    }
  }
  if (!c.animexplode) {
    c.animexplode = true;
    add_flats(FLAT_CAR_EXPLOSION, 0, c.x, c.z, 0);
  }
}

void respawn(int i) {
  carop& c = cars[i];
  if (c.jest) return;
  // The wait keeps growing while the bus is near, so a car that has waited long enough returns as
  // soon as the bus is far enough from the place where it vanished.
  c.stoiczeka += g_rt;
  if (c.stoiczeka > kRespawnWait && !close_to_bus(c, kRespawnClear)) resetuj_auto(i);
}

void chase(carop& c) {
  if (!c.jest || !c.wqrzony || c.rodzaj != POLICE_CAR || c.leci != 0 || c.stanie) return;
  // Once it has caught the bus the car stands here, neither turning nor moving, until the bus gets
  // away.
  if (c.stanieglin) {
    if (!close_to_bus(c, kReleased)) c.stanieglin = false;
    return;
  }
  if (c.kolbud <= 0) {
    const float b = BearingFromBus(c.x, c.z);
    // Within 12 degrees of the bearing the car drives straight on. At heading 100 and bearing 120
    // it turns to 104 for g_rt 1, and it moves forward in the same frame.
    if (!(c.rotate - kChaseAim < b && b < c.rotate + kChaseAim)) {
      c.rotate += b > c.rotate ? kChaseTurn * g_rt : -kChaseTurn * g_rt;
      c.rotate = WrapHeading(c.rotate);
    }
    move_along(c, kChaseStep * g_rt);
  } else {
    // While kolbud runs the car moves the opposite way and turns, which brings it off an obstacle
    // before the chase resumes.
    move_along(c, -kChaseStep * g_rt);
    c.rotate -= kBackOffTurn;
    c.kolbud -= g_rt;
    if (c.kolbud < 0) c.kolbud = 0;
  }
  if (close_to_bus(c, kCaught)) c.stanieglin = true;
}

// The rectangle of car c moved to (x, z), turned by +rotate, overlaps another car of the near-car list.
bool slide_blocked(int self, float x, float z) {
  const carop& c = cars[self];
  const int n = list_length();
  for (int k = 0; k < n; ++k) {
    const int j = listed_car(k);
    // The car itself is in the list too and would otherwise block its own slide.
    if (j < 0 || j == self) continue;
    const carop& o = cars[j];
    if (Quad2dCollisionQuad2dv(x, z, c.rozmiarx, c.rozmiarz, c.rotate, o.x, o.z, o.rozmiarx, o.rozmiarz, -o.rotate))
      return true;
  }
  return false;
}

void bounce(int i) {
  carop& c = cars[i];
  // The bounce has two phases told apart by podskok: above 1 the car rises, at 1 or below it
  // falls, and 0 means it is on the ground. A blocked slide stops the sideways motion but not the
  // bounce.
  if (!(c.podskok > 0)) {
    if (c.y > 0.01f) c.y = 0.01f;
    return;
  }
  const float step = 0.02f * g_rt;
  const float x = c.x + step * SinDeg(c.katpodskoku), z = c.z + step * CosDeg(c.katpodskoku);
  if (!slide_blocked(i, x, z)) {
    c.x = x;
    c.z = z;
  }
  if (c.podskok > 1) {
    c.podskok -= 0.035f * g_rt;
    if (c.podskok < 0) c.podskok = 0;  // a long frame lands the car instead of leaving it bouncing below zero
    // The rise slows by a quarter per frame: starting from ilepodskok 0.3 at g_rt 1 the steps are
    // 0.06, 0.045 and so on, adding up to just under 0.24.
    c.y += 0.2f * c.ilepodskok * g_rt;
    c.ilepodskok *= 0.75f;
  } else {
    // The rise leaves ilepodskok close to 0, so this floor gives the fall a speed. It also keeps a
    // short frame, where 1.33 g_rt is below 1, from shrinking the fall to nothing.
    if (c.ilepodskok < 0.02f) c.ilepodskok = 0.02f;
    c.y -= 0.2f * c.ilepodskok * g_rt;
    c.ilepodskok *= 1.33f * g_rt;
    if (c.y <= 0) {
      c.y = 0.01f;
      c.podskok = 0;
    }
  }
}

void show_body(carop& c, CarLook& look) {
  look.body = true;
  look.x = c.x;
  look.y = c.y;
  look.z = c.z;
  look.rotate = c.rotate;
  // The tilt follows the bounce: 80 degrees at podskok 2, about 40 during the fall, then level on
  // landing.
  look.tilt = c.podskok * 40;
  if (c.bron && c.wqrzony && c.czasenergii > 0 && !c.koniec) {
    look.energy_bar = renderuj != 1;
    look.energy = c.energy;
    // The clock also runs in the snapshot frame, where the bar itself is hidden.
    c.czasenergii -= g_rt;
    if (c.czasenergii < 0) c.czasenergii = 0;
  }
}

// The bus is wrecked by gunfire: the crash view, the seats emptied, the passengers re-seeded and a running
// route run failed with its route restarted. No flight: the bus stands until it respawns.
void gunfire_wreck() {
  // A dopowrotu above 0 also keeps hit_bus from wrecking the bus again before it has respawned.
  dopowrotu = 100;
  defpersp = 40;
  innakamera = 100;
  camera = 0;
  if (expjest == 0) view_request = ViewRequest{true, 40};
  EmptySeats();
  odnowienie_pasazerow();
  if (RouteRunActive()) FailRampage();
}

void hit_bus(GroundPoint muzzle) {
  if (niemabum == 0) add_flats(FLAT_SHOT, 0, muzzle.x, muzzle.z, 0);
  // Blinking, the shield and the cheat stop the damage but not the flash. With trudn 2 a shot
  // takes 8, and the bus is wrecked below 0, not at 0.
  if (!(car.miga > 0) && !(car.force > 0) && !cheat) car.damage -= 4.0f * static_cast<float>(trudn);
  add_flats(FLAT_SHOT, 0, muzzle.x, muzzle.z, 0);
  if (car.damage < 0 && dopowrotu == 0) gunfire_wreck();
}

void fire(int self, CarLook& look) {
  carop& c = cars[self];
  const float kb = c.katbroni;
  const GroundPoint far = AheadOf(c.x, c.z, kb, kShotLength);
  const float side = kb > c.rotate ? 0.125f : -0.125f;
  const GroundPoint window{c.x + side * SinDeg(c.rotate - 100), c.z + side * CosDeg(c.rotate - 100)};
  // The trace runs along whole degrees, so a weapon heading of 123.7 is traced at 123.
  const float k = static_cast<float>(static_cast<int>(kb));
  const GroundPoint muzzle = AheadOf(window.x, window.z, k, kTraceStep);
  GroundPoint p = window;
  bool hit = false;
  const int n = list_length();
  // The trace looks for other cars and never tests the bus. The gunman has already checked angle
  // and range, so a shot that meets no car counts as a hit on the bus.
  for (int step = 0; step < kTraceSteps && !hit; ++step) {
    p = AheadOf(p.x, p.z, k, kTraceStep);
    for (int m = 0; m < n; ++m) {
      const int j = listed_car(m);
      if (j < 0 || j == self) continue;
      carop& o = cars[j];
      // Cars that are removed, flying or bouncing let the shot through. The loop over the cars
      // does not stop at the first hit, so two cars at the same sample both show their energy
      // bars; neither loses energy.
      if (!o.jest || o.leci != 0 || o.podskok > 0 || !PointCollisionRadius2d(p.x, p.z, o.x, o.z, kTraceHit)) continue;
      add_flats(FLAT_ZAP, 0, p.x, p.z, 0);
      ULO_PlaySound(muzyka[SND_RIC]);
      o.czasenergii = 100;
      hit = true;
    }
  }
  look.shot = true;
  look.shot_x0 = p.x;
  look.shot_z0 = p.z;
  look.shot_x1 = far.x;
  look.shot_z1 = far.z;
  ULO_PlaySound(muzyka[SND_PISTOL]);
  if (!hit) hit_bus(muzzle);
  c.czasstrzalu = kShotPause;
}

void gunman(int self, CarLook& look) {
  carop& c = cars[self];
  // Has to run before the rest: it sets katbroni and may fold c.rotate, and both are copied into
  // the look and used by fire.
  const bool reach = AimGunman(c);
  if (reach) {
    look.gunman = true;
    look.aim_right = c.katbroni > c.rotate;
    look.katbroni = c.katbroni;
    look.rotate = c.rotate;
  }
  // The pause runs down even when the gun cannot reach the bus, so the gunman may fire in the
  // first frame that brings it into reach.
  c.czasstrzalu -= g_rt;
  if (c.czasstrzalu < 0) c.czasstrzalu = 0;
  if (c.czasstrzalu == 0 && reach && close_to_bus(c, kFireRange)) fire(self, look);
}

void collide_with_bus(carop& c) {
  // A bouncing car is left out, so one fast hit is not counted again until the car lands.
  // slow_bus_collision likewise keeps the cars later in the pass from hitting the bus after a slow
  // hit.
  if (!close_to_bus(c, kCollisionReach) || slow_bus_collision || brakruchu != 0 || c.podskok > 0) return;
  if (!BusTouchesQuad(c.x, c.z, c.rozmiarx, c.rozmiarz, -c.rotate)) return;
  ULO_PlaySound(muzyka[SND_METAL_METAL]);
  Po_kolizji(false);
  const float h = car.rotate;
  // The bus and the car are moved by opposite amounts along the bus heading, which separates them;
  // the sign follows the direction of travel, and a speed of 0 counts as reverse.
  const float push = 0.02f * g_rt * (car.speed > 0 ? 1.0f : -1.0f);
  car.x += push * SinDeg(h);
  car.z += push * CosDeg(h);
  c.x -= push * SinDeg(h);
  c.z -= push * CosDeg(h);
  // The hit twists the car in proportion to the speed: 0.015 turns it by 15 degrees.
  c.rotate += car.speed * 1000;
  c.czasenergii = 100;
  if (car.speed > kFastHit) {
    c.podskok = 2.0f;
    c.ilepodskok = 0.3f;
    c.katpodskoku = -(h + narecznym) + ((std::rand() & 1) == 0 ? 90 : -90);
    ULO_PlaySound(muzyka[SND_BOING]);
    c.energy -= 20;
  } else {
    bus_bounce_back = true;
    slow_bus_collision = true;
    c.stanie = true;
    c.staniekolizja = true;
    c.energy -= 15;
  }
  // An energy of exactly 0 is enough: a car at 60 is wrecked by its third fast hit.
  if (c.energy <= 0) WreckCar(c);
  CrashFlash();
}

void draw_car(const CarLook& look) {
  // A slot of -1 (unknown kind) skips the model, while the energy bar, gun and shot below are
  // still drawn.
  if (look.slot >= 0 && look.wreck) {
    glPushMatrix();
    glTranslatef(look.x, look.wreck_height, look.z);
    glRotatef(look.rotate, 0, 1, 0);
    glRotatef(40, 1, 0, 1);
    SimpleRenderMs3d(look.slot, cell);
    glPopMatrix();
  }
  if (look.slot >= 0 && look.body) {
    glPushMatrix();
    glTranslatef(look.x, look.y, look.z);
    glRotatef(look.rotate, 0, 1, 0);
    glRotatef(look.tilt, 1, 0, 1);
    RenderMs3dS(look.slot, cell, 0, 0, look.rotate, 0, fog);
    glPopMatrix();
  }
  if (look.energy_bar) ramka_energii(look.x, look.y, look.z, look.energy);
  if (look.gunman) {
    glPushMatrix();
    glTranslatef(look.x, look.y, look.z);
    glRotatef(look.rotate + (look.aim_right ? 270.0f : 90.0f), 0, 1, 0);
    RenderMs3d(MDL_GUNMAN_ARM, cell, 0);
    glPopMatrix();
    const float s = look.aim_right ? 0.075f : -0.075f;
    glPushMatrix();
    glTranslatef(look.x + s * SinDeg(look.rotate - 100), look.y, look.z + s * CosDeg(look.rotate - 100));
    glRotatef(look.katbroni, 0, 1, 0);
    RenderMs3d(MDL_GUNMAN_GUN, cell, 0);
    glPopMatrix();
  }
  if (look.shot) {
    glDisable(GL_LIGHTING);
    glLineWidth(4);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    glColor3f(0, 0, 0);
    glVertex3f(look.shot_x0, 0.12f, look.shot_z0);
    glColor3f(0.7f, 0.7f, 0.4f);
    glVertex3f(look.shot_x1, 0.12f, look.shot_z1);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    // The colour stays set in OpenGL after glEnd, so without white here the line's colour would
    // tint what is drawn next.
    glColor4f(1, 1, 1, 1);
  }
}

// The beacon of one police car: in camera 1 a flat glow with a red or blue light box turning with
// swiatlokoguta; in camera 2 and in the snapshot frame one upright quad.
void draw_beacon(const carop& c) {
  // Despite its name, `chase` is true for camera 1, the high camera. Camera 0 shows no beacon
  // except in the snapshot frame.
  const bool chase = camera == 1 && renderuj != 1;
  if (!chase && camera != 2 && renderuj != 1) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  // The upright quad turns with swiatlokoguta and would vanish for half of each turn with culling
  // on.
  if (!chase) glDisable(GL_CULL_FACE);
  glPushMatrix();
  glTranslatef(c.x, c.y + 0.1f, c.z);
  glRotatef(swiatlokoguta, 0, 1, 0);
  if (chase) {
    DrawQuad(gTexturev[TEX_POLICEL], 0, 0, 0, 1, 1, 0, 0, 1, 1);
    if (swiatlokoguta < 180)
      glColor3f(1, 0, 0);
    else
      glColor3f(0, 0, 1);
    DrawTexturedCube(gTexturev[TEX_PARTICLE1], 0, 0, 0, 0, 0, 0, 0, 0, 0.28f, 0.02f, 0.28f, 1, 1, 0, 0);
    glColor3f(1, 1, 1);
  } else {
    glBindTexture(GL_TEXTURE_2D, gTexturev[TEX_POLICEL]);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex3f(1, 0.6f, -1);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 0.6f, 1);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -0.6f, 1);
    glTexCoord2f(1, 0);
    glVertex3f(1, -0.6f, -1);
    glEnd();
  }
  glPopMatrix();
  glDisable(GL_BLEND);
  if (!chase) glEnable(GL_CULL_FACE);
}

}  // namespace

int CarModelSlot(int rodzaj) { return rodzaj >= 0 && rodzaj < kCarKinds ? kCarModels[rodzaj] : -1; }

bool AimGunman(carop& c) {
  // Folds by a single turn: -30 becomes 330 and 400 becomes 40. The aim is then held to the gun's
  // reach: at heading 100 a bearing of 200 gives katbroni 190 and false.
  if (c.rotate < 0) c.rotate += 360;
  if (c.rotate > 360) c.rotate -= 360;
  c.katbroni = BearingFromBus(c.x, c.z);
  if (c.katbroni < c.rotate - kGunReach) {
    c.katbroni = c.rotate - kGunReach;
    return false;
  }
  if (c.katbroni > c.rotate + kGunReach) {
    c.katbroni = c.rotate + kGunReach;
    return false;
  }
  return true;
}

void TrafficPass(CarDraw draw) {
  const int n = list_length();
  for (int k = 0; k < n; ++k) {
    const int i = listed_car(k);
    if (i < 0) continue;
    carop& c = cars[i];
    // Cars within the window widened by 2 move and collide, but those beyond the margin of 1 are
    // neither shown nor able to shoot. A removed car outside this area does not count its respawn
    // wait.
    if (!InsideWidened(terrain_window, c.x, c.z, 2, 2) || !CarIsNear(c)) continue;
    CarLook look{};
    look.slot = CarModelSlot(c.rodzaj);
    fly_wreck(c, look);
    respawn(i);
    chase(c);
    // Tested afresh because fly_wreck may just have removed the car and respawn may have brought
    // it back.
    if (c.jest && c.leci == 0) {
      bounce(i);
      if (InsideWidened(terrain_window, c.x, c.z, 1, 1)) {
        show_body(c, look);
        if (c.bron && c.wqrzony) gunman(i, look);
      }
      // Comes after the look is filled, so a car wrecked here is still drawn whole this frame and
      // flies from the next pass.
      collide_with_bus(c);
    }
    // With a null draw the rules run the same but nothing is drawn.
    if (draw) draw(look);
  }
}

bool ShowsBeacon(const carop& c) {
  return close_to_bus(c, kBeaconReach) && c.jest && c.wqrzony && c.bron && c.rodzaj == POLICE_CAR && c.leci == 0;
}

void StepTrafficCombat() {
  TrafficPass(draw_car);
  glDisable(GL_LIGHTING);
}

void StepPoliceBeacons() {
  // Fog would mix its colour into the whole quad, and the additive blend would then brighten the
  // picture around the beacon.
  if (fog) glDisable(GL_FOG);
  const int n = list_length();
  for (int k = 0; k < n; ++k) {
    const int i = listed_car(k);
    if (i >= 0 && ShowsBeacon(cars[i])) draw_beacon(cars[i]);
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  if (fog) glEnable(GL_FOG);
}
