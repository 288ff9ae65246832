// The player's bus in the town.
#include "game/town/bus.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/teksty.h"
#include "game/town/cameras.h"
#include "game/town/crash.h"
#include "game/town/route.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "game/world/main.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_sound_openal.h"

// Runs the player's bus: respawn and flight, unlocks, model, drawing, aiming, motion, the depot
// and the shield. The Step functions take the frame's globals, such as g_rt, fps and the mouse,
// and hand them to smaller rules that work on the shared car and on the aim point celownikx,
// celownikz. Forward motion is minus the sine and cosine of the heading, so adding them leads
// behind the bus. Order matters inside StepBus, where the model is applied before the bus is drawn
// and the gun mount is computed before the gun. The trailer's point cxx, czz is renewed while
// drawing and read by the collision tests.
int mousespeed = 2;
int celowx = 0, celowz = 0;
int directx = 0, directy = 0;
bool dczas = false;

namespace {

constexpr float kDegToRad = 0.0174533f;
constexpr float kRadToDeg = 57.29578f;

// The bus models (unlock score, seats, top speed, model slot).
const BusModelKind kBusModels[BUS_MODELS] = {
    {0, 10, 0.022f, MDL_BUS0},       // 0: the start bus
    {150000, 20, 0.024f, MDL_BUS1},  // 1
    {300000, 30, 0.026f, MDL_BUS2},  // 2
    {450000, 40, 0.028f, MDL_BUS3},  // 3
    {600000, 60, 0.030f, MDL_BUS4},  // 4: the tractor with its trailer
    {800000, 5, 0.032f, MDL_BUS5},   // 5: also needs ten top-speed rampages each way
};
constexpr int kModelFiveRampages = 9;  // top-speed rampages each way that must be passed for model 5

// Roof guns by weapon 1..5 (weapon 6, the mines, has none).
constexpr int kRoofGunSlot[6] = {-1, MDL_WEAPON1, MDL_WEAPON2, MDL_WEAPON3, MDL_WEAPON5, MDL_WEAPON4};

constexpr float kBannerTime = 300;
// The blink counts down from 700 in bands of 50, so at rate 3 it lasts about 233 units of g_rt.
constexpr float kBlinkStart = 700, kBlinkRate = 3, kBlinkBand = 50, kBlinkLastHidden = 650;
constexpr float kFlightStart = 100, kFlightRate = 0.8f, kFlightEnd = 20;
constexpr float kMountOffset = 0.145f, kHitch = 0.26f, kTrailerPoint = 0.13f;
constexpr float kTrailerSwing = 30;
constexpr float kMineBehind = 0.55f, kMineBehindTrailer = 0.5f;
constexpr float kDepotReach = 1.0f, kChangeAhead = 0.76f, kChangeReach = 0.2f;
constexpr int kJoypadAimStep = 2;
constexpr int kJoypadAxisX = 2, kJoypadAxisZ = 3;
// A dead zone of 100 either side of 32767; readings inside it do not move the aim.
constexpr int kJoypadAxisHigh = 32867, kJoypadAxisLow = 32667;

// value moved by step toward target, never past it.
float toward(float value, float target, float step) {
  // The step must not be negative, or the value would run away from the target. With a step of 2,
  // 5 toward 4 gives 4, not 3.
  if (value > target) return value - step < target ? target : value - step;
  if (target > value) return value + step > target ? target : value + step;
  return value;
}

// The drawn heading of the bus: the heading with the handbrake drift.
float drawn_heading() { return car.rotate + narecznym; }

bool within_aim(float x, float z) { return PointCollisionRadius2d(x, z, car.x, car.z, AIM_REACH); }

void give_weapon(bool& owned, bool earned) {
  // An owned weapon returns early, so the banner is raised only when the weapon is gained.
  if (!earned || owned) return;
  owned = true;
  wywaltekst = BANNER_NEW_WEAPON;
  czastextu = kBannerTime;
}

void unlock_model(int m) {
  // The bus becomes the new model at once, wherever it stands, without a visit to the depot.
  car.maxmodel = car.model = m;
  wywaltekst = BANNER_NEW_BUS;
  czastextu = kBannerTime;
  // Only the current camera changes. defcam keeps the player's choice, and AdvanceTemporaryCamera
  // goes back to it once innakamera has run out.
  camera = CAMERA_LOW;
  RequestPerspective(SPECIAL_VIEW_FOV);
  defpersp = SPECIAL_VIEW_FOV;
  innakamera = 300;
}

// The last parked model the depot steps visit: maxmodel held to the six models.
int last_depot_model() { return car.maxmodel < BUS_MODELS - 1 ? car.maxmodel : BUS_MODELS - 1; }

// The point 0.76 in front of parked model q where the bus changes to it.
void change_point_of(int q, float& x, float& z) {
  const float h = defrot * kDegToRad;
  // Subtracting the sine and cosine leads to the front of the parked bus.
  x = qcx[q] - kChangeAhead * std::sin(h);
  z = qcz[q] - kChangeAhead * std::cos(h);
}

bool roof_gun_shown() {
  // Weapons 1 and 2 need no ownership flag, the next three do, and any other number is refused, so
  // the slot table is read only at 1 to 5.
  if (!bronwyciagnieta || car.mamigac) return false;
  return bron == 1 || bron == 2 || (bron == 3 && car.czyrail) || (bron == 4 && car.czymachine) ||
         (bron == 5 && car.czynuke);
}

// One model drawn at the current matrix, with its shadow turned by `turn`, or plainly during a spin-out.
void draw_bus_model(int slot, float turn, bool spin) {
  if (spin)
    SimpleRenderMs3d(slot, cell);
  else
    RenderMs3dS(slot, cell, 0, 0, turn, 0, fog);
}

void draw_bus() {
  const float h = drawn_heading();
  const bool spin = car.leci && lecileci;
  glPushMatrix();
  glTranslatef(car.x, car.y, car.z);
  glRotatef(h, 0, 1, 0);
  if (spin && car.leciczas > 40) glRotatef(car.obrot1, 0, -1, -1);
  if (!car.mamigac) {
    glRotatef(car.speed * 100, 1, 0, 0);
    glRotatef(car.speed * carskret * 300, 0, 0, 1);
    // The roll fades as part of the drawing, so it holds still on frames when the blink hides the
    // bus.
    DecaySteerRoll(g_rt);
    draw_bus_model(BusModelOf(car.model).slot, h, spin);
    if (car.model == BUS_MODEL_TRAILER) {
      // Starts again from the matrix outside the bus, so the trailer does not inherit the body's
      // pitch and roll. It is placed 0.26 behind the bus centre and turned by its own angle.
      glPopMatrix();
      glPushMatrix();
      const float a = h * kDegToRad;
      glTranslatef(car.x + kHitch * std::sin(a), car.y, car.z + kHitch * std::cos(a));
      glRotatef(car.katnacz, 0, 1, 0);
      draw_bus_model(MDL_TRAILER, car.katnacz, spin);
      // Collision tests read this point, so it has to follow the bus and trailer as they are
      // drawn; frames with the bus hidden skip this call.
      RenewTrailerPoint();
    }
  }
  glPopMatrix();
}

void draw_roof_gun() {
  if (!roof_gun_shown()) return;
  const float h = drawn_heading(), a = h * kDegToRad;
  // Adds to the mount point 0.145 ahead of the centre: the negative side puts the gun 0.29 ahead,
  // the positive one back on the centre.
  const float side = katbroni > h ? -kMountOffset : kMountOffset;
  glPushMatrix();
  glTranslatef(car.x + runa, car.y, car.z + runb);
  glTranslatef(side * std::sin(a), 0, side * std::cos(a));
  glRotatef(katbroni - pars, 0, 1, 0);
  RenderMs3dS(kRoofGunSlot[bron], cell, 0, 0, katbroni - pars, 0, fog);
  glPopMatrix();
}

void draw_parked_bus(int q) {
  glPushMatrix();
  glTranslatef(qcx[q], 0, qcz[q]);
  glRotatef(defrot, 0, 1, 0);
  RenderMs3dS(BusModelOf(q).slot, cell, 0, 0, defrot, 0, fog);
  glPopMatrix();
  if (q != BUS_MODEL_TRAILER) return;
  const float h = defrot * kDegToRad;
  glPushMatrix();
  glTranslatef(qcx[q] + kHitch * std::sin(h), 0, qcz[q] + kHitch * std::cos(h));
  glRotatef(defrot, 0, 1, 0);
  RenderMs3dS(MDL_TRAILER, cell, 0, 0, defrot, 0, fog);
  glPopMatrix();
}

// One skid mark as a flat quad 0.013 above the ground at (x, z), turned by kat, of half length d.
void draw_skid_mark(float x, float z, float kat, float d) {
  glPushMatrix();
  glTranslatef(x, 0.013f, z);
  glRotatef(kat, 0, 1, 0);
  glBegin(GL_QUADS);
  glTexCoord2f(1, 0);
  glVertex3f(-0.02f, 0, d);
  glTexCoord2f(1, 1);
  glVertex3f(-0.02f, 0, -d);
  glTexCoord2f(0, 1);
  glVertex3f(0.02f, 0, -d);
  glTexCoord2f(0, 0);
  glVertex3f(0.02f, 0, d);
  glEnd();
  glPopMatrix();
}

void draw_skid_marks() {
  if (fog) glDisable(GL_FOG);
  // Lighting stays off after this function, and so does fog when it was on; later drawing that
  // needs them must enable them. Culling is off only for the flat quads and comes back on below.
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  AlphaBlendOn();
  glBindTexture(GL_TEXTURE_2D, gTexturev[TEX_SKIDMARKS]);
  const ViewWindow w = terrain_window;
  for (int s = 0; s < SLIDE_CAP; ++s) {
    if (!SkidMarkShown(s, w.x0, w.x1, w.z0, w.z1)) continue;
    const poslizg& m = slide[s];
    draw_skid_mark(m.x1, m.y1, m.kat, m.dlugosc);
    draw_skid_mark(m.x2, m.y2, m.kat, m.dlugosc);
  }
  glEnable(GL_CULL_FACE);
  AlphaBlendOff();
}

void draw_change_cone(int q) {
  if (!quadratic) return;
  float x = 0, z = 0;
  change_point_of(q, x, z);
  glColor3f(0, 0, 1);
  const double base = target.rozmiar * 0.3 + 0.1;
  DrawBeam(x, 0.24f, z, base, base - 0.15, 0.6, 10);
  // Back to white, or the blue would tint what is drawn next with the current colour.
  glColor4f(1, 1, 1, 1);
}

void draw_shield_glow() {
  const float h = car.rotate * kDegToRad, step = (car.speed > 0 ? 0.04f : -0.04f) * g_rt;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Additive blending brightens what lies behind the glow. The function stays set when blending is
  // disabled below, so the next blended drawing must choose its own.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glPushMatrix();
  glTranslatef(car.x + step * std::sin(h), car.y + 0.02f, car.z + step * std::cos(h));
  glRotatef(swiatlokoguta * 4, 0, 1, 0);
  DrawTexturedCube(gTexturev[TEX_FORCEFIELD], 0, 0, 0, 0, 0, 0, 0, 0, 0.35f, 0.02f, 0.35f, 1, 1, 0, 0);
  glPopMatrix();
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

int joypad_aim_step(int axis) {
  if (axis > kJoypadAxisHigh) return kJoypadAimStep;
  if (axis < kJoypadAxisLow) return -kJoypadAimStep;
  return 0;
}

// The mines' point behind the bus, or behind the trailer of model 4.
void aim_behind() {
  // With the trailer in line with the bus, the point lies 0.26 + 0.5 = 0.76 behind the bus centre,
  // against 0.55 without a trailer.
  if (car.model == BUS_MODEL_TRAILER) {
    const float a = drawn_heading() * kDegToRad, k = car.katnacz * kDegToRad;
    celownikx = car.x + kHitch * std::sin(a) + kMineBehindTrailer * std::sin(k);
    celownikz = car.z + kHitch * std::cos(a) + kMineBehindTrailer * std::cos(k);
    return;
  }
  const float h = car.rotate * kDegToRad;
  celownikx = car.x + kMineBehind * std::sin(h);
  celownikz = car.z + kMineBehind * std::cos(h);
}

// Takes (x, z) as the aim point when it lies within reach; true when taken.
bool take_aim(float x, float z) {
  // A refused point leaves the old aim untouched, which the sliding below relies on.
  if (!within_aim(x, z)) return false;
  celownikx = x;
  celownikz = z;
  return true;
}

// Camera 1: the point moves along the world axes; a refused move may slide up to four steps along the other
// axis (first toward -z, then +z for the x move; first +x, then -x for the z move).
void aim_world_axes(float along_x, float along_z, bool slide) {
  // With a mousespeed of 2 the slide step is 0.02, so the furthest try is 0.08 away. This lets the
  // aim glide along the edge of its circle instead of sticking there.
  const float s = static_cast<float>(mousespeed) * 0.01f;
  const float x = celownikx + along_x;
  if (!take_aim(x, celownikz) && slide) {
    bool taken = false;
    for (int k = 0; k < 5 && !taken; ++k) taken = take_aim(x, celownikz - static_cast<float>(k) * s);
    for (int k = 0; k < 5 && !taken; ++k) taken = take_aim(x, celownikz + static_cast<float>(k) * s);
  }
  // Starts from the aim the x move left behind, so a refused x move does not block the z move.
  const float z = celownikz - along_z;
  if (!take_aim(celownikx, z) && slide) {
    bool taken = false;
    for (int k = 0; k < 5 && !taken; ++k) taken = take_aim(celownikx + static_cast<float>(k) * s, z);
    for (int k = 0; k < 5 && !taken; ++k) taken = take_aim(celownikx - static_cast<float>(k) * s, z);
  }
}

// The other cameras: the point moves along the bus's heading and across it.
void aim_along_bus(float along, float across) {
  const float h = car.rotate * kDegToRad, hs = (car.rotate + 90) * kDegToRad;
  // The two parts are tried separately, so the aim can still move across when the move along the
  // heading is refused.
  take_aim(celownikx + std::sin(h) * along, celownikz + std::cos(h) * along);
  take_aim(celownikx + std::sin(hs) * across, celownikz + std::cos(hs) * across);
}

}  // namespace

const BusModelKind& BusModelOf(int m) { return kBusModels[DepotSpotOf(m)]; }

bool BusTouchesQuad(float cx, float cz, float hw, float hl, float a) {
  // The heading goes in negated, with the handbrake drift included, to match what is drawn; the
  // other quad's angle is passed unchanged.
  if (Quad2dCollisionQuad2dv(car.x, car.z, BUS_HALF_WIDTH, BUS_HALF_LENGTH, -(car.rotate + narecznym), cx, cz, hw, hl,
                             a))
    return true;
  return czynaczepa &&
         Quad2dCollisionQuad2dv(cxx, czz, TRAILER_HALF_WIDTH, TRAILER_HALF_LENGTH, -car.katnacz, cx, cz, hw, hl, a);
}

bool BusTouchesPoint(float x, float z, float r, float trailer_r) {
  if (PointCollisionRadius2d(x, z, car.x, car.z, r)) return true;
  // A trailer_r of 0 or less leaves the trailer out of the test.
  return czynaczepa && trailer_r > 0 && PointCollisionRadius2d(cxx, czz, x, z, trailer_r);
}

int DepotSpotOf(int model) {
  // Holds any number to a valid index, so -3 gives 0 and 9 gives 5. BusModelOf and PutBusAtSpot
  // depend on this for their array reads.
  if (model < 0) return 0;
  return model < BUS_MODELS ? model : BUS_MODELS - 1;
}

void PutBusAtSpot(int spot) {
  const int q = DepotSpotOf(spot);
  car.x = qcx[q];
  car.z = qcz[q];
  car.rotate = defrot;
  // The aim moves with the bus; left at the old place it could lie outside its reach.
  celownikx = car.x;
  celownikz = car.z;
}

// ---- step 1 ----

void AdvanceRespawn(float g_rt) {
  if (dopowrotu <= 0) return;
  dopowrotu -= g_rt;
  // Held at 0 on each frame of the wait, so the bus cannot drive off before it is put back.
  car.speed = 0;
  if (dopowrotu > 0) return;
  dopowrotu = 0;
  car.damage = 100;
  // StepBus draws before it advances the blink, so this hides the bus at its first drawing; after
  // that BlinkHidden decides.
  car.mamigac = true;
  car.miga = kBlinkStart;
  car.zadow = 50;
  PutBusAtSpot(car.model);
  RouteToFirstStop();
}

void AdvanceTemporaryCamera(float g_rt) {
  // The countdown stands still while expjest is non-zero, so the special view outlasts an
  // explosion.
  if (innakamera <= 0 || expjest != 0) return;
  innakamera -= g_rt;
  if (innakamera > 0) return;
  innakamera = 0;
  camera = defcam;
  RequestPerspective(PLAIN_VIEW_FOV);
  defpersp = PLAIN_VIEW_FOV;
  comicframe = 450;
}

void AdvanceFlight(float g_rt, float fps) {
  if (!car.leci) return;
  car.leciczas -= kFlightRate * g_rt;
  if (car.leciczas <= 50 && lecileci) {
    // dczas lets the sound play once per flight, although this branch is entered on each later
    // frame.
    if (!dczas) ULO_PlaySound(muzyka[SND_SLOW2]);
    dczas = true;
  }
  if (car.leciczas < kFlightEnd) {
    car.leciczas = 0;
    car.leci = false;
    car.obrot1 = car.obrot2 = 0;
    camera = defcam;
    dczas = false;
    RequestPerspective(PLAIN_VIEW_FOV);
    defpersp = PLAIN_VIEW_FOV;
    // Either condition needs the slow motion ended, and lecileci must be read before it is cleared
    // below.
    if (lecileci || slow_motion_muted) EndSlowMotion();
    lecileci = false;
    return;
  }
  // Position is left alone at 2 fps or less, as in MoveBus. The aim takes the same shift, so it
  // keeps its place relative to the bus.
  if (fps > 2) {
    const float k = car.lecikat * kDegToRad;
    const float dx = std::sin(k) * car.speed * g_rt, dz = std::cos(k) * car.speed * g_rt;
    car.x -= dx;
    car.z -= dz;
    celownikx -= dx;
    celownikz -= dz;
  }
  // Applied once per call and not scaled by g_rt, unlike the other changes here.
  car.speed *= 0.98f;
  car.obrot2 += (car.lecistrona ? -kFlightRate : kFlightRate) * g_rt;
  if (car.leciczas > 30)
    car.obrot1 += 0.4f * g_rt;
  else
    car.obrot1 = 0;
  if (lecileci) {
    // Counting down from 100, the bus rises by about 0.39 until 70, holds its height until 40,
    // then could fall about 0.52 by 20. The clamp at 0 takes up the difference, so it is down
    // before the flight ends.
    if (car.leciczas > 70) car.y += (car.leciczas - 70) * 0.0007f * g_rt;
    if (car.leciczas <= 40) car.y -= 0.0007f * car.leciczas * g_rt;
    if (car.y < 0) car.y = 0;
  }
}

// ---- step 2 ----

void RefillNitro(float g_rt) {
  if (czekanarespawnnitro > 0) {
    czekanarespawnnitro -= 0.2f * g_rt;
    if (czekanarespawnnitro < 0) czekanarespawnnitro = 0;
  }
  // The exact comparison works because the wait is clamped to 0 just above.
  if (czekanarespawnnitro == 0) car.nitro += 0.02f * g_rt;
  if (car.nitro > 100) car.nitro = 100;
}

void UnlockWeapons() {
  // The weakest of the three rampage counts decides: counts of 6, 5 and 12 give 5, enough for the
  // first two weapons but not for the third.
  int least = car.ilerampagedrzewa;
  if (car.ilerampageauta < least) least = car.ilerampageauta;
  if (car.ilerampagebudynki < least) least = car.ilerampagebudynki;
  give_weapon(car.czyrail, least > 0);
  give_weapon(car.czymachine, least > 4);
  give_weapon(car.czynuke, least > 9);
}

bool UnlockBusModels() {
  if (rampages) return false;
  bool unlocked = false;
  // Tested before the loop, so a call that unlocks model 4 leaves model 5 to a later call.
  if (car.ilerampagefront > kModelFiveRampages && car.ilerampageback > kModelFiveRampages && car.maxmodel == 4 &&
      car.score > kBusModels[5].unlock_score) {
    unlock_model(5);
    unlocked = true;
  }
  // unlock_model changes the driven model, so one call can climb several steps: model 0 with a
  // score of 310000 becomes 1 and then 2. Driving an older model than the best one unlocks
  // nothing.
  for (int k = 0; k < 4; ++k)
    if (car.maxmodel <= k && car.model == k && car.score > kBusModels[k + 1].unlock_score) {
      unlock_model(k + 1);
      unlocked = true;
    }
  return unlocked;
}

void ApplyBusModel() {
  const BusModelKind& m = BusModelOf(car.model);
  car.ladownosc = m.seats;
  // The collision tests look at the trailer only while this flag is set, so it must follow each
  // change of model.
  czynaczepa = car.model == BUS_MODEL_TRAILER;
  maxispeed = m.top_speed;
}

bool BlinkHidden(float miga) {
  if (!(miga > 0) || miga > kBlinkLastHidden) return false;
  // Odd bands are hidden: 640 / 50 rounds up to 13 and hides the bus, 590 / 50 rounds up to 12 and
  // shows it. Values above 650 are shown.
  return static_cast<int>(std::ceil(miga / kBlinkBand)) % 2 == 1;
}

void AdvanceBlink(float g_rt) {
  if (!(car.miga > 0)) return;
  car.miga -= kBlinkRate * g_rt;
  if (car.miga <= 0) {
    car.miga = 0;
    car.mamigac = false;
    return;
  }
  car.mamigac = BlinkHidden(car.miga);
}

void DecaySteerRoll(float g_rt) { carskret = toward(carskret, 0, 0.02f * g_rt); }

void RenewTrailerPoint() {
  const float a = drawn_heading() * kDegToRad, k = car.katnacz * kDegToRad;
  // First 0.26 back along the bus to the hitch, then 0.13 back along the trailer's own angle.
  cxx = car.x + kHitch * std::sin(a) + kTrailerPoint * std::sin(k);
  czz = car.z + kHitch * std::cos(a) + kTrailerPoint * std::cos(k);
}

float RoofGunCorrection(float h, float k) {
  float p = h - k;
  // Folds the difference by quarter turns into at most 90 either way. For h - k = 200 this takes
  // off 180 and leaves 20, which becomes -2.5 and then a correction of 3.5.
  if (p > 90) p -= 90 * std::ceil((p - 90) / 90);
  if (p < -90) p += 90 * std::ceil((-90 - p) / 90);
  p *= -0.125f;
  return p > 0 ? p - 6 : p + 6;
}

void RoofGunMount() {
  // Uses the drawn heading, drift included, so the gun stays on the roof during a handbrake slide.
  const float a = drawn_heading() * kDegToRad;
  runa = -kMountOffset * std::sin(a);
  runb = -kMountOffset * std::cos(a);
  pars = RoofGunCorrection(drawn_heading(), katbroni);
}

// ---- step 3 ----

bool DepotHit(int q) {
  if (q < 0 || q >= BUS_MODELS) return false;
  const float px = qcx[q], pz = qcz[q];
  // While towing, the trailer is tested too, and the spot counts as one quad even at the trailer's
  // own place.
  if (car.model == BUS_MODEL_TRAILER) return BusTouchesQuad(px, pz, BUS_HALF_WIDTH, BUS_HALF_LENGTH, defrot);
  if (!PointCollisionRadius2d(car.x, car.z, px, pz, kDepotReach)) return false;
  const float a = -(car.rotate + narecznym);
  if (Quad2dCollisionQuad2dv(car.x, car.z, BUS_HALF_WIDTH, BUS_HALF_LENGTH, a, px, pz, BUS_HALF_WIDTH, BUS_HALF_LENGTH,
                             defrot))
    return true;
  // Only the parked trailer model has a second quad, 0.26 behind the first and taken to be the
  // size of a bus.
  if (q != BUS_MODEL_TRAILER) return false;
  const float h = defrot * kDegToRad;
  return Quad2dCollisionQuad2dv(car.x, car.z, BUS_HALF_WIDTH, BUS_HALF_LENGTH, a, px + kHitch * std::sin(h),
                                pz + kHitch * std::cos(h), BUS_HALF_WIDTH, BUS_HALF_LENGTH, defrot);
}

void DepotHitResponse() {
  car.damage -= 20;
  Po_kolizji(true);
  ULO_PlaySound(muzyka[SND_METAL_WOOD]);
  // Pushes the bus back against its motion, so the sign of the speed is read before the bounce
  // reverses it.
  const float h = car.rotate * kDegToRad, back = car.speed > 0 ? 0.02f : -0.02f;
  car.x += back * std::sin(h);
  car.z += back * std::cos(h);
  car.speed *= -0.6f;
  // StepDepotBuses tests hits only at 0, so this also spares the bus a second hit from the
  // remaining spots in the same loop.
  brakruchu = 15;
}

// ---- step 4 ----

void AimRule(int mouse_x, int mouse_y) {
  // Returns before katbroni is set, so the gun angle keeps its last value while mines are chosen.
  if (bron == 6) {
    aim_behind();
    return;
  }
  // An aim left outside its circle (the bus was moved without it) comes back onto the bus.
  if (!within_aim(celownikx, celownikz)) take_aim(car.x, car.z);
  const bool pad = sterow == 1;
  const float scale = static_cast<float>(mousespeed) * 0.005f;
  // The pad moves the aim 2 x 0.01 = 0.02 per call; the mouse moves it 0.01 per count when
  // mousespeed is 2. The first value is the mouse's y but the pad's celowx.
  const float first = pad ? static_cast<float>(celowx) * 0.01f : static_cast<float>(mouse_y) * scale;
  const float second = pad ? static_cast<float>(celowz) * 0.01f : static_cast<float>(mouse_x) * scale;
  if (camera == CAMERA_HIGH)
    aim_world_axes(first, second, !pad);
  else
    aim_along_bus(first, second);
  // Car minus aim, in that order, gives 0 for an aim straight ahead at heading 0, matching the
  // bus's own heading.
  katbroni = std::atan2(car.x - celownikx, car.z - celownikz) * kRadToDeg;
}

// ---- step 5 ----

void ApplyFriction(float g_rt) { car.speed = toward(car.speed, 0, 0.0002f * g_rt); }

void MoveBus(float g_rt, float fps) {
  if (!(fps > 2)) return;
  const float h = car.rotate * kDegToRad;
  const float dx = std::sin(h) * 2 * car.speed * g_rt, dz = std::cos(h) * 2 * car.speed * g_rt;
  car.x -= dx;
  car.z -= dz;
  celownikx -= dx;
  celownikz -= dz;
}

void TrailerFollow(float g_rt) {
  if (car.model != BUS_MODEL_TRAILER) return;
  // Going forward, the trailer turns toward the bus; in reverse, the trailer steers the bus at
  // twice the rate. At speed 0.02 the trailer turns 2 degrees per unit of g_rt.
  if (car.speed >= 0)
    car.katnacz = toward(car.katnacz, car.rotate, car.speed * 100 * g_rt);
  else
    car.rotate = toward(car.rotate, car.katnacz, -car.speed * 200 * g_rt);
  const float h = car.rotate + narecznym;
  // The limit follows the drawn heading, so at a heading of 90 without drift the trailer stays
  // between 60 and 120.
  if (car.katnacz > h + kTrailerSwing) car.katnacz = h + kTrailerSwing;
  if (car.katnacz < h - kTrailerSwing) car.katnacz = h - kTrailerSwing;
}

bool SkidMarkShown(int s, int x0, int x1, int z0, int z1) {
  if (s < 0 || s >= SLIDE_CAP) return false;
  const poslizg& m = slide[s];
  const float fx0 = static_cast<float>(x0), fx1 = static_cast<float>(x1 - 1);
  const float fz0 = static_cast<float>(z0), fz1 = static_cast<float>(z1 - 1);
  if (!(fx0 < m.x1 && m.x1 < fx1 && fz0 < m.y1 && m.y1 < fz1)) return false;
  // Adding 0.5 before the cast picks the nearest cell, so 7.6 reads cell 8. The range check must
  // come before pole is indexed.
  const float cx = m.x1 + 0.5f, cz = m.y1 + 0.5f;
  if (!(cx > -1 && cx < GRID_CAP && cz > -1 && cz < GRID_CAP)) return false;
  return pole[static_cast<int>(cx)][static_cast<int>(cz)].typ != 1;
}

// ---- step 6 ----

bool ChangeBus(int q) {
  if (q < 0 || q >= BUS_MODELS) return false;
  float x = 0, z = 0;
  change_point_of(q, x, z);
  if (!PointCollisionRadius2d(car.x, car.z, x, z, kChangeReach)) return false;
  car.model = q;
  comicframe = 450;
  // Only the model number and place change here; seats, top speed and the trailer flag follow at
  // the next ApplyBusModel.
  PutBusAtSpot(q);
  car.speed = 0;
  return true;
}

// ---- step 7 ----

void DrainShield(float g_rt) {
  car.force -= 0.3f * g_rt;
  if (car.force < 0) car.force = 0;
}

// ---- the steps ----

void StepJoypadAim() {
  // Cleared first, so an early return leaves no movement from the previous reading.
  celowx = celowz = 0;
  if (ULO_JoypadWarning(0)) {
    directx = directy = 0;
    return;
  }
  directx = ULO_GetJoypadAnalog(0, kJoypadAxisX);
  directy = ULO_GetJoypadAnalog(0, kJoypadAxisZ);
  celowx = joypad_aim_step(directx);
  celowz = joypad_aim_step(directy);
}

void StepBusRespawnFlight() {
  AdvanceRespawn(g_rt);
  AdvanceTemporaryCamera(g_rt);
  AdvanceFlight(g_rt, fps);
}

void StepBus() {
  RefillNitro(g_rt);
  glEnable(GL_LIGHTING);
  UnlockWeapons();
  // Runs before ApplyBusModel, so a bus unlocked in this step is drawn with its own model and gets
  // its seats and top speed at once.
  UnlockBusModels();
  ApplyBusModel();
  draw_bus();
  AdvanceBlink(g_rt);
  // Must precede the drawing below, which takes its mount point and angle correction from here.
  RoofGunMount();
  draw_roof_gun();
  if (car.speed > 0.02f && std::rand() % 5 == 0) add_flats(FLAT_PUFF, 0, 0, 0, 0);
}

void StepDepotBuses() {
  const int last = last_depot_model();
  for (int q = 0; q <= last; ++q) {
    if (q == car.model) continue;
    draw_parked_bus(q);
    if (brakruchu == 0 && DepotHit(q)) DepotHitResponse();
  }
}

void StepAiming() { AimRule(xm, ym); }

void StepSkidsMotion() {
  draw_skid_marks();
  // Friction comes before the move, so the bus travels at the reduced speed, and the trailer then
  // turns by that same speed.
  ApplyFriction(g_rt);
  MoveBus(g_rt, fps);
  TrailerFollow(g_rt);
}

void StepDepotChange() {
  const int last = last_depot_model();
  for (int q = 0; q <= last; ++q) {
    if (q == car.model) continue;
    draw_change_cone(q);
    ChangeBus(q);
  }
}

void StepShieldGlow() {
  // With cheat on, the glow shows even at force 0, and DrainShield holds the force there.
  if ((car.force > 0 || cheat) && !car.mamigac) {
    if (renderuj != 1) draw_shield_glow();
    DrainShield(g_rt);
  }
  // Runs with or without a shield, so what is drawn next has no depth test until something enables
  // it again.
  glDisable(GL_DEPTH_TEST);
}
