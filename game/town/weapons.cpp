// The six weapons and what they leave in the town.
#include "game/town/weapons.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/buildings.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/passengers.h"
#include "game/town/rampage.h"
#include "game/world/collision.h"
#include "game/world/effects.h"

namespace {

// Fires the weapon selected in `bron` when `strzal` is set and advances what the weapons leave in
// the town, in passes shared by the Step functions, which draw, and the Rules functions, which do
// not. A shot is either settled at once, as a ray or a blast around the bus, or takes a free slot
// in a fixed pool of mines, rockets or smoke that later passes move, test and free. Cars are
// reached through the near-car list and trees through the view window, so both must be current
// before a pass runs. Hits feed back into the shared score, shot counters, energies and `car`.
constexpr float kRadians = 3.14159265f / 180.0f;
constexpr int kPoliceCar = 12;
// kMuzzleAhead runs along the gun's line; kMuzzleSide is an offset whose sign flips depending on
// whether katbroni is greater than the drawn heading.
constexpr float kMuzzleSide = 0.125f, kMuzzleAhead = 0.24f;
// The tracer is longer than the ray it stands for: hits end at 40 steps of 0.13, which is 5.2,
// while the line runs to 8.
constexpr float kTracerLength = 8;
constexpr int kRailLines = 10;
constexpr float kRocketDelay = 50;
constexpr float kSmokeAhead = 2.24f;

// Angles are in degrees and forward is (-sin, -cos), so heading 0 points to -z. This is why
// movement subtracts these values and positions behind the bus add them.
float sin_deg(float a) { return std::sin(a * kRadians); }
float cos_deg(float a) { return std::cos(a * kRadians); }

// The body angle with narecznym added. The muzzle, the smoke and the hitch of the longer models
// use it, while a mine dropped by models up to 3 uses car.rotate alone.
float drawn_heading() { return car.rotate + narecznym; }

// Car k of the near-car list, or null when the list names no car of the town.
carop* near_car(int k) {
  // Both the position in the list and the car index stored there are checked against the counts
  // and the array size, so callers only have to skip a null.
  if (k < 0 || k >= ilememaut || k >= CARS_CAP) return nullptr;
  const int i = memaut[k];
  return i >= 0 && i < ILEAUT && i < CARS_CAP ? &cars[i] : nullptr;
}

// Only the upper end is clamped. A negative count is harmless because the loops that use it then
// run zero times; the same holds for the figure and lamp counts below.
int near_count() { return ilememaut < CARS_CAP ? ilememaut : CARS_CAP; }

int figure_count() { return iluzbirow < PRISONER_CAP ? iluzbirow : PRISONER_CAP; }

int lamp_count() { return ilelatarni < LAMP_CAP ? ilelatarni : LAMP_CAP; }

// A car that can be hit: present, not thrown up and not bouncing.
bool car_target(const carop& c) { return c.jest && c.leci == 0 && c.podskok == 0; }

// The range check must come first, because the three grids are indexed right after it. A tree that
// is falling or has fallen no longer counts, so it can be neither hit nor felled again.
bool tree_standing(int x, int z) {
  if (x < 0 || x >= GRID_CAP || z < 0 || z >= GRID_CAP) return false;
  const ziele& t = ziel[x][z];
  return t.typ == 1 && pole[x][z].typ == 1 && pole2[x][z] == 1 && !t.spadlo && t.spada == 0;
}

// As with trees, a lamp that is falling or down is no longer a target.
bool lamp_standing(const latar& l) { return !l.spadlo && l.spada == 0; }

// The cell of the view window nearest to (x, z), the only one whose tree can lie within a ray's or a
// rocket's reach; false when that cell is outside the window.
bool nearest_window_cell(float x, float z, int& cx, int& cz) {
  // Adding 0.5 before the floor rounds to the nearest cell: 3.6 gives 4 and -0.3 gives 0. One cell
  // is enough because the reaches used with it are 0.18, well under half a cell. The window test
  // is done in float before the casts, so a NaN or a huge coordinate is rejected instead of being
  // converted to int.
  const float fx = std::floor(x + 0.5f), fz = std::floor(z + 0.5f);
  if (!(fx >= static_cast<float>(poczx) && fx < static_cast<float>(konx))) return false;
  if (!(fz >= static_cast<float>(poczz) && fz < static_cast<float>(konz))) return false;
  cx = static_cast<int>(fx);
  cz = static_cast<int>(fz);
  return true;
}

// Counts targets, not shots. A ray step that touches a lamp and a car adds two, so this counter
// can outgrow totalshots; a nuke adds one at most through fire_nuke.
void count_hit() {
  ++stats.shotsintarget;
  ++gsts.shotsintarget;
}

void count_shot() {
  ++stats.totalshots;
  ++gsts.totalshots;
}

// A hit car turns hostile and armed; it stays armed only for the armed kinds (0..3, 6, 9, and the police car
// when with_police). Returns whether it stayed armed.
bool arm_car(carop& c, bool with_police) {
  c.bron = true;
  c.wqrzony = true;
  const int k = c.rodzaj;
  c.bron = (k >= 0 && k <= 3) || k == 6 || k == 9 || (with_police && k == kPoliceCar);
  return c.bron;
}

// Ten points for hitting an armed car, with the pop-up at (x, z).
void reward_armed_hit(float x, float z) {
  scores += 10;
  scor = SCORE_PIC_10;
  add_flats(FLAT_SCORE, 0, x, z, 0);
}

// ---- mines and coins ----

void pass_mines(bool draw) {
  for (miny& m : mine) {
    if (!m.jest) continue;
    if (draw) {
      glPushMatrix();
      glTranslatef(m.x, 0.01f, m.z);
      RenderMs3dS(MDL_MINE, cell, 0, 0, 0, 0, fog);
      glPopMatrix();
    }
    const int near = near_count();
    for (int k = 0; k < near; ++k) {
      carop* c = near_car(k);
      // The loop goes on after a hit, so one mine wrecks every listed car that stands within its
      // reach in this frame. The bus is tested afterwards in the same frame as well.
      if (!c || !car_target(*c) || !PointCollisionRadius2d(c->x, c->z, m.x, m.z, MINE_REACH)) continue;
      m.jest = false;
      WreckCar(*c);
    }
    if (BusTouchesPoint(m.x, m.z, MINE_REACH, MINE_TRAILER_REACH)) {
      car.damage -= MINE_BUS_DAMAGE;
      Po_kolizji(true);
      m.jest = false;
      add_flats(FLAT_CAR_EXPLOSION, 0, m.x, m.z, 0);
      ULO_PlaySound(muzyka[SND_CAREXP]);
    }
  }
}

void pass_coins(bool draw) {
  for (int i = 0; i < COIN_USED; ++i) {
    coins& c = coin[i];
    if (!c.jest) continue;
    if (draw) {
      glPushMatrix();
      glTranslatef(c.x, c.y, c.z);
      glRotatef(c.rotx, 1, 0, 0);
      glRotatef(c.rotz, 0, 0, 1);
      if (c.typ == 0) RenderMs3d(MDL_COIN, cell, 0);
      glPopMatrix();
    }
    // The factor 0.0005 scales speed down to town units: speed 100 at g_rt 1 moves a coin 0.05 per
    // frame.
    c.x -= sin_deg(c.kat) * c.speed * 0.0005f * g_rt;
    c.z -= cos_deg(c.kat) * c.speed * 0.0005f * g_rt;
    c.time += g_rt;
    if (c.time > COIN_LIFE) c.jest = false;
    c.rotx += 6 * g_rt;
    c.rotz += 6 * g_rt;
    // strona is true while the coin rises. The height swings between about 0.01 and 0.35, and
    // since the limit is tested after the move, a coin may overshoot by one frame's step before it
    // turns.
    if (c.strona) {
      c.y += 0.01f * g_rt;
      if (c.y > 0.35f) c.strona = false;
    } else {
      c.y -= 0.01f * g_rt;
      if (c.y < 0.01f) c.strona = true;
    }
  }
}

// ---- rockets ----

void draw_rocket(const rockit& r) {
  glPushMatrix();
  glTranslatef(r.x, 0.21f, r.z);
  glRotatef(static_cast<float>(r.kat), 0, 1, 0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHTING);
  SimpleRenderMs3d(MDL_ROCKET, cell);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glPopMatrix();
  glDisable(GL_CULL_FACE);
  glColor3f(1, 0.7f, 0.4f);
  // The glow is blended additively with the depth test off, so it shows over whatever has already
  // been drawn in front of the rocket.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPushMatrix();
  glTranslatef(r.x, 0.2f, r.z);
  DrawQuad(gTexturev[TEX_PARTICLE1], 0, 0, 0, 0.1f, 0.1f, 0, 0, 1, 1);
  glPopMatrix();
  glDisable(GL_BLEND);
  glColor3f(1, 1, 1);
  // The function leaves face culling and the depth test on, blending off and the colour white,
  // whatever they were before. Code drawn after the rockets sees that state.
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

// The rocket bursts where it is (the puff of every impact).
void burst(rockit& r) {
  // Does not look at r.jest, so a rocket that is already spent can burst again in the same frame
  // and leave another puff.
  add_flats(FLAT_PUFF_LARGE, 0, r.x, r.z, 0.01f);
  r.jest = false;
}

void rocket_hits_cars(rockit& r) {
  const int near = near_count();
  for (int k = 0; k < near; ++k) {
    carop* c = near_car(k);
    // Unlike car_target this does not test leci, so a thrown car can still be hit. The reach is
    // the car's own rozmiarz instead of a fixed rocket radius.
    if (!c || !c->jest || c->podskok != 0 || !PointCollisionRadius2d(c->x, c->z, r.x, r.z, c->rozmiarz)) continue;
    // A nonzero podskok also shields the car: while it lasts, neither rockets, rays, mines nor the
    // nuke can hit it.
    c->podskok = 2;
    c->ilepodskok = 0.3f;
    c->katpodskoku = katbroni - 180;
    add_flats(FLAT_PUFF_LARGE, 0, r.x, r.z, 0.01f);
    ULO_PlaySound(muzyka[SND_EXPLOSION]);
    add_parts(r.x, 0.5f, r.z, DEBRIS_CAR);
    r.jest = false;
    c->czasenergii = 100;
    c->energy -= ROCKET_DAMAGE;
    // Only a wrecking hit is counted. A car with energy 150 drops to 50 and adds nothing to the
    // hit counter; a second rocket takes it to -50, counts and wrecks it.
    if (c->energy <= 0) {
      count_hit();
      WreckCar(*c);
    }
  }
}

void rocket_hits_trees_lamps(rockit& r) {
  int cx = 0, cz = 0;
  // Trees and lamps have no energy check here: one rocket fells them, whatever they have left.
  if (nearest_window_cell(r.x, r.z, cx, cz) && tree_standing(cx, cz) &&
      PointCollisionRadius2d(static_cast<float>(cx), static_cast<float>(cz), r.x, r.z, ROCKET_REACH)) {
    add_flats(FLAT_KRACH, 0, r.x, r.z, 0);
    ULO_PlaySound(muzyka[SND_EXPLOSION]);
    FellTree(cx, cz);
    burst(r);
    count_hit();
  }
  const int lamps = lamp_count();
  for (int i = 0; i < lamps; ++i) {
    latar& l = lamp[i];
    if (!lamp_standing(l) || !PointCollisionRadius2d(l.x, l.z, r.x, r.z, ROCKET_REACH)) continue;
    add_flats(FLAT_PONG, 0, r.x, r.z, 0);
    ULO_PlaySound(muzyka[SND_EXPLOSION]);
    FellLamp(l);
    burst(r);
    count_hit();
  }
}

void pass_rockets(bool draw) {
  // Without the launcher the whole pass is skipped, so rockets still in their slots neither move
  // nor age until it is owned again.
  if (!car.czyrocket) return;
  for (rockit& r : rocket) {
    if (!r.jest) continue;
    if (draw) draw_rocket(r);
    r.x -= sin_deg(static_cast<float>(r.kat)) * r.speed * g_rt;
    r.z -= cos_deg(static_cast<float>(r.kat)) * r.speed * g_rt;
    // Speed and age grow per frame: at a low frame rate a rocket flies farther in its 100 frames.
    r.speed *= ROCKET_SPEEDUP;
    // From 0.045, growing by 5 percent a frame, the speed passes 0.06 on the sixth frame and stays
    // capped from then on.
    if (r.speed > ROCKET_TOP_SPEED) r.speed = ROCKET_TOP_SPEED;
    r.ileleci += 1;
    // The age starts at 0 and is raised before the test, so the burst comes on frame 101.
    if (r.ileleci > ROCKET_LIFE) burst(r);
    // A rocket that hit a car, or ran out, still meets the trees and lamps of this frame.
    rocket_hits_cars(r);
    rocket_hits_trees_lamps(r);
  }
}

// ---- nuke smoke ----

void nuke_smoke(bool draw) {
  if (draw) {
    glDisable(GL_LIGHTING);
    // Neither lighting nor fog is switched back on in this pass, so later drawing that needs them
    // must enable them itself.
    if (fog) glDisable(GL_FOG);
  }
  for (int i = 0; i < WSPARTS_USED; ++i) {
    warszpart& w = wsparts[i];
    if (!w.jest) continue;
    // Smoke rises from 0 to 10 in about 200 frames at g_rt 1, and its slot is freed above that,
    // ready for the next nuke.
    w.y += 0.05f * g_rt;
    if (w.y > 10) {
      w.jest = false;
      continue;
    }
    if (draw) create_effect(w.x, w.y, w.z, w.rozmiar);
    w.rozmiar *= 1 + 0.04f * g_rt;
  }
}

// ---- the hit-scan ray at one step point (sx, sz) ----

bool ray_hits_tree(float sx, float sz, float damage) {
  int cx = 0, cz = 0;
  if (!nearest_window_cell(sx, sz, cx, cz) || !tree_standing(cx, cz)) return false;
  if (!PointCollisionRadius2d(static_cast<float>(cx), static_cast<float>(cz), sx, sz, RAY_TREE_REACH)) return false;
  // Damage adds up over shots, since the tree keeps its reduced energy. At 0 or below it falls.
  ziel[cx][cz].energy -= damage;
  add_flats(FLAT_ZAP, 0, sx, sz, 0);
  ULO_PlaySound(muzyka[SND_RIC]);
  count_hit();
  if (ziel[cx][cz].energy <= 0) {
    add_flats(FLAT_KRACH, 0, sx, sz, 0);
    FellTree(cx, cz);
  }
  return true;
}

// Checks every lamp instead of stopping at the first, so lamps standing close together all take
// the damage of the same step.
bool ray_hits_lamps(float sx, float sz, float damage) {
  bool hit = false;
  const int lamps = lamp_count();
  for (int i = 0; i < lamps; ++i) {
    latar& l = lamp[i];
    if (!lamp_standing(l) || !PointCollisionRadius2d(l.x, l.z, sx, sz, RAY_TREE_REACH)) continue;
    l.energy -= damage;
    add_flats(FLAT_ZAP, 0, sx, sz, 0);
    ULO_PlaySound(muzyka[SND_RIC]);
    count_hit();
    if (l.energy <= 0) {
      add_flats(FLAT_PONG, 0, l.x, l.z, 0);
      FellLamp(l);
    }
    hit = true;
  }
  return hit;
}

// Figures in the ray's way are thrown; they do not stop it.
void ray_throws_figures(float sx, float sz) {
  const int count = figure_count();
  for (int i = 0; i < count; ++i) {
    zbir& p = prisoner[i];
    // The leci test prevents charging a figure twice: with steps of 0.13 and a reach of 0.18, two
    // or three successive step points can lie within reach of the same figure.
    if (!p.jest || p.leci || !PointCollisionRadius2d(p.x, p.z, sx, sz, RAY_TREE_REACH)) continue;
    ThrowFigure(p);
    ULO_PlaySound(muzyka[SND_CATCH]);
  }
}

bool ray_hits_cars(float sx, float sz, float damage) {
  bool hit = false;
  const int near = near_count();
  for (int k = 0; k < near; ++k) {
    carop* c = near_car(k);
    if (!c || !car_target(*c) || !PointCollisionRadius2d(c->x, c->z, sx, sz, RAY_CAR_REACH)) continue;
    add_flats(FLAT_ZAP, 0, sx, sz, 0);
    hit = true;
    ULO_PlaySound(muzyka[SND_RIC]);
    c->czasenergii = 100;
    c->energy -= damage;
    count_hit();
    // The armed state is taken before the car may be wrecked, so the ten points are paid for a
    // wrecking hit as well as for each earlier one.
    const bool armed = arm_car(*c, true);
    if (c->energy <= 0) WreckCar(*c);
    if (armed) reward_armed_hit(sx, sz);
  }
  return hit;
}

// ---- firing ----

// The nuke's column of glowing smoke ahead of the roof gun.
void raise_smoke() {
  const float h = drawn_heading();
  // The offset is applied at the heading minus 100 degrees, so it points almost sideways from the
  // bus.
  const float side = katbroni > h ? kMuzzleSide : -kMuzzleSide;
  const float k = katbroni - pars;
  const float px = car.x + side * sin_deg(h - 100) + runa - kSmokeAhead * sin_deg(k);
  const float pz = car.z + side * cos_deg(h - 100) + runb - kSmokeAhead * cos_deg(k);
  for (int i = 0; i < WSPARTS_USED; ++i) {
    warszpart& w = wsparts[i];
    // Each free slot has a 1 in 15 chance of being used, so the number of puffs varies from shot
    // to shot and may be zero. Slots in use draw no random number.
    if (w.jest || std::rand() % 15 != 0) continue;
    w.jest = true;
    w.y = 0;
    // The scatter runs from -0.8 to +0.72 in steps of 0.08 on each axis; the size below it runs
    // from 0.15 to 0.35.
    w.x = px - 0.8f + static_cast<float>(std::rand() % 20) * 0.08f;
    w.z = pz - 0.8f + static_cast<float>(std::rand() % 20) * 0.08f;
    w.rozmiar = static_cast<float>(std::rand() % 5) * 0.05f + 0.15f;
  }
}

// The buildings of the building window around the bus come down; true when any did.
bool nuke_buildings() {
  bool hit = false;
  const int count = ILBUD < DOMEK_CAP ? ILBUD : DOMEK_CAP;
  for (int x = poczxb; x < konxb; ++x)
    for (int z = poczzb; z < konzb; ++z)
      for (int i = 0; i < count; ++i) {
        buda& b = domek[i];
        // A building is matched by its origin cell, so it is handled once even if it covers
        // several cells. One whose origin lies outside the building window is left standing even
        // within reach.
        if (b.x != x || b.y != z || b.zawala || b.zawalony || !b.destr) continue;
        // Cells are centred on whole numbers, hence the 0.5 taken off: size 3 at x 10 covers 10 to
        // 12 and gives centre 11, while size 1 gives 10.
        const float cx = static_cast<float>(b.x) + static_cast<float>(b.rozmiar) * 0.5f - 0.5f;
        const float cz = static_cast<float>(b.y) + static_cast<float>(b.rozmiar) * 0.5f - 0.5f;
        if (!PointCollisionRadius2d(cx, cz, car.x, car.z, NUKE_REACH)) continue;
        BlastBuilding(b, cx, cz);
        hit = true;
      }
  return hit;
}

bool nuke_trees_lamps() {
  bool hit = false;
  for (int x = poczx; x < konx; ++x)
    for (int z = poczz; z < konz; ++z) {
      if (!tree_standing(x, z)) continue;
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      if (!PointCollisionRadius2d(fx, fz, car.x, car.z, NUKE_REACH)) continue;
      // A tree with more than 155 energy survives the blast weakened, but still makes the nuke
      // count as a hit.
      ziel[x][z].energy -= NUKE_DAMAGE;
      add_flats(FLAT_ZAP, 0, fx, fz, 0);
      hit = true;
      if (ziel[x][z].energy <= 0) {
        add_flats(FLAT_KRACH, 0, fx, fz, 0);
        FellTree(x, z);
      }
    }
  const int lamps = lamp_count();
  for (int i = 0; i < lamps; ++i) {
    latar& l = lamp[i];
    if (!lamp_standing(l) || !PointCollisionRadius2d(l.x, l.z, car.x, car.z, NUKE_REACH)) continue;
    l.energy -= NUKE_DAMAGE;
    add_flats(FLAT_ZAP, 0, l.x, l.z, 0);
    hit = true;
    if (l.energy <= 0) {
      add_flats(FLAT_PONG, 0, l.x, l.z, 0);
      FellLamp(l);
    }
  }
  return hit;
}

bool nuke_cars() {
  bool hit = false;
  const int near = near_count();
  for (int k = 0; k < near; ++k) {
    carop* c = near_car(k);
    if (!c || !car_target(*c) || !PointCollisionRadius2d(c->x, c->z, car.x, car.z, NUKE_CAR_REACH)) continue;
    add_flats(FLAT_ZAP, 0, c->x, c->z, 0);
    c->czasenergii = 100;
    c->energy -= NUKE_DAMAGE;
    hit = true;
    // Passing false clears bron on a police car hit by the nuke, though it does turn hostile, and
    // no points are paid for it. A ray hit passes true and leaves it armed.
    const bool armed = arm_car(*c, false);
    if (c->energy <= 0) WreckCar(*c);
    if (armed) reward_armed_hit(c->x, c->z);
  }
  return hit;
}

void fire_nuke() {
  --car.nuke;
  count_shot();
  raise_smoke();
  bool hit = nuke_buildings();
  // The call stands left of ||, because the other way round an earlier hit would short-circuit it
  // and spare the trees and lamps. The cars below follow the same pattern.
  hit = nuke_trees_lamps() || hit;
  // Figures are thrown only during a route run, and they do not make the nuke count as a hit.
  if (RouteRunActive()) {
    const int figures = figure_count();
    for (int i = 0; i < figures; ++i) {
      zbir& p = prisoner[i];
      if (p.jest && !p.leci && PointCollisionRadius2d(p.x, p.z, car.x, car.z, NUKE_REACH)) ThrowFigure(p);
    }
  }
  hit = nuke_cars() || hit;
  if (hit) count_hit();
}

void draw_tracer(int weapon, GroundPoint m) {
  const float k = katbroni - pars;
  const float ex = car.x - kTracerLength * sin_deg(k), ez = car.z - kTracerLength * cos_deg(k);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glLineWidth(4);
  glBegin(GL_LINES);
  if (weapon == WEAPON_RAIL) {
    // Each line gets random end colours and a far end shifted by up to 0.299 on both axes. These
    // draws from std::rand happen only when drawing, so a drawn rail shot advances the random
    // sequence further than one run by the rules alone.
    for (int n = 0; n < kRailLines; ++n) {
      float c[6];
      for (float& v : c) v = static_cast<float>(std::rand() % 50) * 0.01f + 0.5f;
      const float dx = static_cast<float>(std::rand() % 300) * 0.001f;
      const float dz = static_cast<float>(std::rand() % 300) * 0.001f;
      glColor3f(c[0], c[1], c[2]);
      glVertex3f(m.x, 0.12f, m.z);
      glColor3f(c[3], c[4], c[5]);
      glVertex3f(ex + dx, 0.12f, ez + dz);
    }
  } else {
    glColor3f(0, 0, 0);
    glVertex3f(m.x, 0.22f, m.z);
    glColor3f(0.7f, 0.7f, 0.4f);
    glVertex3f(ex, 0.22f, ez);
  }
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
}

bool hit_scan_wanted() {
  // The pistol needs no ammunition, so it is the weapon that can always fire.
  return strzal && (bron == WEAPON_PISTOL || (bron == WEAPON_MACHINE && car.machine > 0) ||
                    (bron == WEAPON_RAIL && car.rail > 0));
}

void fire_hit_scan(bool draw) {
  const int weapon = bron;
  // Police are alerted before the ray is cast, so a miss rouses them too.
  PoliceAlert();
  const GroundPoint m = MuzzlePoint();
  if (draw) draw_tracer(weapon, m);
  if (weapon == WEAPON_RAIL) {
    ULO_PlaySound(muzyka[SND_UFOGUN]);
    --car.rail;
  } else {
    ULO_PlaySound(muzyka[SND_PISTOL]);
    if (weapon == WEAPON_MACHINE) --car.machine;
  }
  count_shot();
  if (niemabum == 0) add_flats(FLAT_SHOT, 0, m.x, m.z, 0);
  HitScanRay(weapon);
  opzn = RayDelay(weapon);
}

void drop_mine() {
  --car.mines;
  for (miny& m : mine) {
    if (m.jest) continue;
    const GroundPoint p = MineDropPoint();
    m.jest = true;
    m.x = p.x;
    m.z = p.z;
    return;
  }
  // Every slot holds a mine: this one is spent without being laid.
}

void launch_rocket() {
  // With every slot in flight nothing happens: no rocket is spent and no delay is set, whereas
  // drop_mine uses up its mine even then.
  for (rockit& r : rocket) {
    if (r.jest) continue;
    PoliceAlert();
    ULO_PlaySound(muzyka[SND_ROCKET]);
    r.jest = true;
    count_shot();
    const GroundPoint m = MuzzlePoint();
    // The angle is truncated to whole degrees, so 47.9 becomes 47. The start offset and the later
    // flight both use the truncated value and therefore stay on one line.
    r.kat = static_cast<int>(katbroni);
    r.x = m.x - 0.07f * sin_deg(static_cast<float>(r.kat));
    r.z = m.z - 0.07f * cos_deg(static_cast<float>(r.kat));
    r.ileleci = 0;
    r.klatka = 0;
    r.speed = ROCKET_START_SPEED;
    opzn = kRocketDelay;
    --car.rockets;
    if (car.rockets == 0) bron = WEAPON_PISTOL;
    add_flats(FLAT_SWISH, 0, m.x, m.z, 0);
    return;
  }
}

// The rocket comes last because launching the final one switches bron to the pistol. If the
// hit-scan test came after it, the same trigger would fire a pistol shot in that frame too. The
// delay in opzn is only set in these functions, so strzal must already take it into account.
void fire_weapons(bool draw) {
  if (strzal && bron == WEAPON_NUKE && car.nuke > 0) fire_nuke();
  if (hit_scan_wanted()) fire_hit_scan(draw);
  if (strzal && bron == WEAPON_MINES && car.mines > 0) drop_mine();
  if (car.czyrocket && strzal && bron == WEAPON_ROCKETS && car.rockets > 0) launch_rocket();
}

}  // namespace

float RayDamage(int weapon) {
  // Against a target with energy 100 this means three pistol hits, two from the rail gun or four
  // from the machine gun, the last leaving exactly 0, which counts as destroyed.
  switch (weapon) {
    case WEAPON_PISTOL:
      return 35;
    case WEAPON_RAIL:
      return 55;
    case WEAPON_MACHINE:
      return 25;
    default:
      return 0;
  }
}

float RayDelay(int weapon) { return weapon == WEAPON_MACHINE ? 5.0f : 15.0f; }

bool WeaponOwned(int weapon) {
  switch (weapon) {
    case WEAPON_RAIL:
      return car.czyrail;
    case WEAPON_MACHINE:
      return car.czymachine;
    case WEAPON_NUKE:
      return car.czynuke;
    // Rockets also land here; whether the launcher is owned is checked separately through
    // car.czyrocket when firing and flying.
    default:
      return true;
  }
}

GroundPoint MuzzlePoint() {
  const float h = drawn_heading();
  const float side = katbroni > h ? -kMuzzleSide : kMuzzleSide;
  const float k = katbroni - pars;
  // Worked example: with heading, katbroni, pars, runa and runb all 0, the offsets add up to z
  // +0.125 - 0.24, so the muzzle lies 0.115 ahead of the bus centre.
  return GroundPoint{car.x + side * sin_deg(h) + runa - kMuzzleAhead * sin_deg(k),
                     car.z + side * cos_deg(h) + runb - kMuzzleAhead * cos_deg(k)};
}

GroundPoint MineDropPoint() {
  if (car.model > 3) {
    const float a = drawn_heading();
    // The hitch lies 0.26 behind the centre along the drawn heading, and the mine 0.5 further
    // along the trailer angle katnacz. With everything in line that is 0.76 behind the bus.
    return GroundPoint{car.x + 0.26f * sin_deg(a) + 0.5f * sin_deg(car.katnacz),
                       car.z + 0.26f * cos_deg(a) + 0.5f * cos_deg(car.katnacz)};
  }
  return GroundPoint{car.x + 0.55f * sin_deg(car.rotate), car.z + 0.55f * cos_deg(car.rotate)};
}

void PoliceAlert() {
  const int near = near_count();
  for (int k = 0; k < near; ++k) {
    carop* c = near_car(k);
    if (!c || !c->jest || c->rodzaj != kPoliceCar) continue;
    if (!PointCollisionRadius2d(c->x, c->z, car.x, car.z, POLICE_ALERT_REACH)) continue;
    c->wqrzony = true;
    c->bron = true;
  }
}

void ThrowFigure(zbir& p) {
  // Charges the cost on every call, so callers first make sure the figure is not already flying.
  scores -= THROWN_FIGURE_COST;
  p.typ = 2;
  p.leci = true;
  p.lecistrona = true;
  p.rot = 0;
  p.lecistrzal = true;
}

void HitScanRay(int weapon) {
  const float damage = RayDamage(weapon);
  // Decided once per shot: figures are in play only while a seat is free on a route run.
  const bool figures = TakenSeats() < SeatsInUse() && RouteRunActive();
  // The ray follows katbroni without pars and starts at the bus centre, not at the muzzle; the
  // first point tested is 0.13 ahead. A step is shorter than the smallest reach, 0.15, so the
  // tested circles overlap and leave no gap along the line.
  const float dx = -sin_deg(katbroni) * RAY_STEP, dz = -cos_deg(katbroni) * RAY_STEP;
  float sx = car.x, sz = car.z;
  for (int step = 0; step < RAY_STEPS; ++step) {
    sx += dx;
    sz += dz;
    bool hit = ray_hits_tree(sx, sz, damage);
    // All target kinds are tested before the ray stops, so everything within reach of the same
    // step point takes full damage.
    hit = ray_hits_lamps(sx, sz, damage) || hit;
    if (figures) ray_throws_figures(sx, sz);
    hit = ray_hits_cars(sx, sz, damage) || hit;
    if (hit) return;
  }
}

// Each Rules function runs the same pass as its Step counterpart. Calling both in one frame would
// move, age and fire everything twice.
void MineRules() { pass_mines(false); }
void CoinRules() { pass_coins(false); }
void RocketRules() { pass_rockets(false); }
void NukeSmokeRules() { nuke_smoke(false); }
void FireWeaponRules() { fire_weapons(false); }

void StepMinesCoins() {
  // Mines and coins are drawn lit, and lighting is left off for whatever follows.
  glEnable(GL_LIGHTING);
  pass_mines(true);
  pass_coins(true);
  glDisable(GL_LIGHTING);
}

void StepRockets() { pass_rockets(true); }

void StepAimMarker() {
  // The marker is hidden while the gun is put away or the selected weapon is not owned.
  if (!bronwyciagnieta || !WeaponOwned(bron)) return;
  AlphaBlendOn();
  glPushMatrix();
  glTranslatef(celownikx, 0.1f, celownikz);
  glRotatef(mainrotate, 0, 1, 0);
  DrawQuad(gTexturev[TEX_AIM], 0, 0, 0, powieksz + 0.1f, powieksz + 0.1f, 0, 0, 1, 1);
  glPopMatrix();
  AlphaBlendOff();
}

void StepNukeSmoke() { nuke_smoke(true); }

void StepFireWeapons() { fire_weapons(true); }
