// The town's buildings: the building window, regrowth, and the building pass with its drawing.
#include "game/town/buildings.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "game/play/frame_state.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/rampage.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "ulo/ulo_sound_openal.h"

// Moves the town's buildings between standing, sinking, gone and regrowing, all held in the shared
// array domek. StepRegrowth settles the windows and counts okreswzrostu down, while StepBuildings
// walks the array, sinks what is collapsing and lets nearby standing buildings meet the bus, cars,
// rockets and coins. A hit only marks the building through count_collapse; the sinking follows in
// later passes, and RegrowBuildings raises it again. What gets drawn is a BuildingLook taken
// before the meetings and handed to a callback, so the rules also run with a null callback.
int poczxb = 0, konxb = 0, poczzb = 0, konzb = 0;

namespace {

// Finished building models: one row per (size, kind) the towns use.
struct BuildingModel {
  int rozmiar, typ, slot;
};
constexpr BuildingModel kBuildingModels[] = {
    {1, 0, MDL_BUILDING01},   // building01
    {1, 1, MDL_BUILDING02},   // building02
    {1, 2, MDL_BUILDING07},   // building07
    {1, 3, MDL_BUILDING13},   // building13
    {1, 4, MDL_BUILDING15},   // building15
    {1, 5, MDL_BUILDING17},   // building17
    {1, 6, MDL_BUILDING06},   // building06: the gate of a pair along z
    {1, 7, MDL_BUILDING22},   // building22: the gate of a pair along x
    {1, 8, MDL_BUILDING27},   // building27: the fuel station
    {1, 54, MDL_BUILDING10},  // building10
    {2, 0, MDL_BUILDING03},   // building03
    {2, 1, MDL_BUILDING05},   // building05
    {2, 2, MDL_BUILDING09},   // building09
    {2, 3, MDL_BUILDING08},   // building08
    {2, 4, MDL_BUILDING11},   // building11
    {2, 5, MDL_BUILDING16},   // building16
    {2, 6, MDL_BUILDING18},   // building18
    {2, 7, MDL_BUILDING20},   // building20
    {2, 8, MDL_BUILDING21},   // building21
    {3, 0, MDL_BUILDING04},   // building04
    {3, 1, MDL_BUILDING19},   // building19
    {3, 2, MDL_BUILDING23},   // building23
    {3, 3, MDL_BUILDING24},   // building24
    {3, 4, MDL_BUILDING25},   // building25
    {3, 5, MDL_BUILDING26},   // building26: the workshop
    {3, 6, MDL_BUILDING30},   // building30
    {3, 7, MDL_BUILDING31},   // building31
    {3, 51, MDL_BUILDING14},  // building14
    {4, 0, MDL_PARKINGTOP},   // parkingtop: the parking deck
    {4, 1, MDL_BUILDING29},   // building29
    {5, 0, MDL_BUDOWA},       // budowa
    {5, 1, MDL_BUILDING28},   // building28
};
// Building sites while a collapsed building grows back, by size 1..5.
constexpr int kSiteModels[] = {MDL_SITE1, MDL_SITE2, MDL_SITE3, MDL_SITE4, MDL_SITE5};
constexpr int kSiteSizes = static_cast<int>(sizeof kSiteModels / sizeof kSiteModels[0]);

// The partner kinds have no row in kBuildingModels, so BuildingModelSlot gives -1 for them and a
// finished partner draws nothing.
constexpr int kGateZ = 6, kGateX = 7, kPartnerZ = -1, kPartnerX = -2;  // the pair kinds of the loader
constexpr int kFuelStation = 8;                                        // size 1: blows up when rammed
// Must stay below kRegrowth: the gap between the two is the time a collapsed building stays down
// before it can be hit again.
constexpr float kRebuilt = 150;      // regrowth below this rebuilds a collapsed building
constexpr float kRegrowth = 200;     // regrowth timer after a collapse
constexpr float kRegrowthAway = 15;  // regrowth runs only while the bus is this far from the corner
constexpr float kSunk = -3;          // a collapsing building is gone at this depth
constexpr float kCollapseSpeed = 0.0271f;
constexpr float kRamDamage = 34;
constexpr float kShadowReach = 14;  // buildings drawn with shadows within this of (bus x - 4, bus z - 4)
constexpr float kBusReach = 6, kCarReach = 6;
constexpr float kPoliceBackOff = 60;

// A size-1 gate or pair partner: the bus cannot bring it down.
bool unbreakable(const buda& b) {
  // Only meet_bus asks this. A rocket can still bring a gate down when its destr is set.
  return b.rozmiar == 1 && (b.typ == kGateZ || b.typ == kPartnerZ || b.typ == kGateX || b.typ == kPartnerX);
}
bool is_fuel_station(const buda& b) { return b.rozmiar == 1 && b.typ == kFuelStation; }

// The counts and the noise of a building that starts to come down.
void count_collapse(buda& b) {
  // From here BuildingStands is false, which ends the loops in meet_cars and meet_rockets and
  // keeps one building from being counted twice.
  b.zawala = true;
  expjest = 100;
  ++stats.buildings;
  ++gsts.buildings;
  ULO_PlaySound(muzyka[SND_BUILDING]);
  if (rampage.czego == RAMPAGE_BUILDINGS) ++rampage.ilemamy;
}

void collapse(buda& b) {
  if (!b.zawala) return;
  // From truey 0 the sinking takes 3 / 0.02 = 150 units of g_rt. The regrowth timer is set only at
  // the bottom.
  b.truey -= 0.02f * g_rt;
  if (b.truey <= kSunk) {
    b.zawalony = true;
    b.zawala = false;
    b.okreswzrostu = kRegrowth;
  }
}

void fade(buda& b, const BuildingSquare& s) {
  if (HidesBus(s)) {
    // The fade rises to its cap of 0.3 in 30 units of g_rt and falls back to 0 twice as fast, in
    // 15.
    b.cblend += 0.01f * g_rt;
    if (b.cblend > 0.3f) b.cblend = 0.3f;
  } else {
    b.cblend -= 0.02f * g_rt;
    if (b.cblend < 0) b.cblend = 0;
  }
}

BuildingLook look_of(const buda& b) {
  BuildingLook l{};
  // The same centre as SquareOf: size 3 at x = 10 gives 10 + 1 = 11 here and 10 + 1.5 - 0.5 = 11
  // there. Change both together, or the model and its collision square drift apart.
  const float d = static_cast<float>(b.rozmiar - 1) * 0.5f;
  l.x = static_cast<float>(b.x) + d;
  l.y = b.truey;
  l.z = static_cast<float>(b.y) + d;
  l.rot = static_cast<float>(b.rot * 90);
  l.wobbles = b.shake > 0 || b.zawala;
  l.wobble = l.wobbles ? (rottruebud - 18) * 0.2f : 0;
  // The site model shows until the timer reaches 0, so between 150 and 0 the building already
  // stands and collides while it still looks like a site.
  l.slot = b.okreswzrostu > 0 ? BuildingSiteSlot(b.rozmiar) : BuildingModelSlot(b.rozmiar, b.typ);
  l.shadow = PointCollisionRadius2d(l.x, l.z, car.x - 4, car.z - 4, kShadowReach);
  l.cblend = b.cblend;
  return l;
}

void wobble_dust(buda& b, const BuildingSquare& s) {
  if (b.shake > 0 || b.zawala) {
    b.shake -= 0.5f * g_rt;
    if (b.shake <= 0) b.shake = 0;
  }
  if (!b.zawala) return;
  // One puff for each unit of size, at most FLATS_CAP. Above 35 fps each puff is added with a
  // chance of one half, which limits the dust on fast frames.
  const int puffs = b.rozmiar < FLATS_CAP ? b.rozmiar : FLATS_CAP;
  for (int k = 0; k < puffs; ++k)
    if (fps <= 35 || (std::rand() & 1) == 0) add_flats(FLAT_PUFF_LARGE, 0, s.x, s.z, s.half);
}

void meet_bus(buda& b, const BuildingSquare& s) {
  // The cheap distance test comes before the exact quad test. A non-zero brakruchu also skips the
  // meeting, so one ram is not counted again on the following frames.
  if (!PointCollisionRadius2d(s.x, s.z, car.x, car.z, kBusReach) || brakruchu != 0) return;
  if (!BusTouchesQuad(s.x, s.z, s.half, s.half, 0)) return;
  Po_kolizji(true);
  ULO_PlaySound(muzyka[SND_METAL_WOOD]);
  // From the rebuilt energy of 100, three rams leave 66, 32 and -2, so the third brings a
  // breakable building down even at low speed.
  b.energy -= kRamDamage;
  if (b.energy < -100) b.energy = -100;
  // Forward motion subtracts the sine and cosine of the heading, so adding them pushes a
  // forward-moving bus back out. The sign must be read before the speed is reversed below.
  const float back = car.speed > 0 ? 0.02f : -0.02f;
  car.x += back * SinDeg(car.rotate);
  car.z += back * CosDeg(car.rotate);
  CrashFlash();
  b.shake = car.speed * 500;
  // Uses the speed of impact, so it has to come before the bounce. A reversing bus has a negative
  // speed and can bring a building down only through its energy. In the bus table, model 2's top
  // speed of 0.026 is below the limit and model 3's 0.028 is above it.
  if ((car.speed >= kCollapseSpeed || b.energy < 0) && b.destr && !unbreakable(b)) {
    b.zawala = true;
    add_parts(s.x, 0.5f, s.z, DEBRIS_BUILDING);
    count_collapse(b);
  }
  car.speed *= -0.6f;
  brakruchu = 15;
  if (is_fuel_station(b)) totalexplode(car.x, car.z);
}

void meet_cars(buda& b, const BuildingSquare& s) {
  if (b.typ == kGateZ || b.typ == kPartnerZ || !b.destr) return;
  for (int k = 0; k < ilememaut && k < CARS_CAP && BuildingStands(b); ++k) {
    const int i = memaut[k];
    if (i < 0 || i >= CARS_CAP) continue;
    carop& c = cars[i];
    if (!c.jest || !PointCollisionRadius2d(c.x, c.z, s.x, s.z, kCarReach)) continue;
    // Only an angry police car that is neither in flight nor marked stanie counts; other traffic
    // leaves buildings alone.
    if (c.rodzaj != POLICE_CAR || !c.wqrzony || c.leci != 0 || c.stanie) continue;
    const float reach = c.rozmiarx + s.half;
    // A margin 0.3 wider than the hit square sets kolbud before contact, and the narrower test
    // below decides the hit itself.
    if (PointCollisionQuad2dv(c.x, c.z, s.x, s.z, reach + 0.3f, reach + 0.3f, 0)) c.kolbud = kPoliceBackOff;
    if (!PointCollisionQuad2dv(c.x, c.z, s.x, s.z, reach, reach, 0)) continue;
    // The building's energy is not consulted: one such hit is enough.
    count_collapse(b);
    ULO_PlaySound(muzyka[SND_METAL_WOOD]);
    c.explode = 200;
    add_flats(FLAT_EXPLODE, 0, c.x, c.z, 0);
    c.czasenergii = 100;
    c.energy -= 100;
    if (c.energy <= 0) WreckCar(c);
  }
}

void meet_rockets(buda& b, const BuildingSquare& s) {
  if (!car.czyrocket || !b.destr) return;
  const float reach = s.half + 0.2f;
  for (int k = 0; k < ROCKET_CAP && BuildingStands(b); ++k) {
    rockit& r = rocket[k];
    if (!r.jest || !PointCollisionQuad2dv(r.x, r.z, s.x, s.z, reach, reach, 0)) continue;
    count_collapse(b);
    add_flats(FLAT_EXPLODE, 0, r.x, r.z, 0);
    // The rocket is used up by its hit, so it cannot strike the next building in the same pass.
    r.jest = false;
    ULO_PlaySound(muzyka[SND_EXPLOSION]);
    add_parts(r.x, 0.5f, r.z, DEBRIS_BUILDING);
    ++stats.shotsintarget;
    ++gsts.shotsintarget;
    if (is_fuel_station(b)) totalexplode(r.x, r.z);
  }
}

void turn_coins(const BuildingSquare& s) {
  const float reach = s.half + 0.2f;
  for (int k = 0; k < COIN_USED; ++k)
    if (coin[k].jest && PointCollisionQuad2dv(coin[k].x, coin[k].z, s.x, s.z, reach, reach, 0)) coin[k].kat -= 180;
}

void draw_building(const BuildingLook& l) {
  if (l.slot < 0) return;
  glPushMatrix();
  glTranslatef(l.x, l.y, l.z);
  glRotatef(l.rot, 0, 1, 0);
  if (l.wobbles) glRotatef(l.wobble, 1, 0, 1);
  if (l.shadow) {
    // This blend function outlives the building; StepBuildings puts the usual one back after the
    // whole pass.
    glBlendFunc(GL_CONSTANT_ALPHA, GL_SRC_COLOR);  // the see-through look of the fade pass
    RenderMs3dS(l.slot, cell, l.cblend, l.wobble, l.rot, l.wobble, fog);
  } else {
    SimpleRenderMs3d(l.slot, cell);
  }
  glPopMatrix();
}

}  // namespace

int BuildingModelSlot(int rozmiar, int typ) {
  for (const BuildingModel& m : kBuildingModels)
    if (m.rozmiar == rozmiar && m.typ == typ) return m.slot;
  return -1;
}

int BuildingSiteSlot(int rozmiar) { return rozmiar >= 1 && rozmiar <= kSiteSizes ? kSiteModels[rozmiar - 1] : -1; }

BuildingSquare SquareOf(const buda& b) {
  // Size 1 gives a half size of 0.4, size 3 gives 1.2 - 0.2 = 1.0 and size 5 gives 2.0 - 0.4 =
  // 1.6, so the square stays a little inside its cells.
  const float r = static_cast<float>(b.rozmiar);
  return BuildingSquare{static_cast<float>(b.x) + r * 0.5f - 0.5f, static_cast<float>(b.y) + r * 0.5f - 0.5f,
                        r * 0.4f - (r - 1) * 0.1f};
}

// The timer test also covers a building that is gone: it is set to 200 at the bottom and must fall
// below 150 first.
bool BuildingStands(const buda& b) { return b.okreswzrostu < kRebuilt && !b.zawala; }

bool HidesBus(const BuildingSquare& s) {
  if (camera != 1) return false;
  // The steps shorten as the camera tilts: at roty 0 they reach 2.5 along the ground, at 60
  // degrees only 1.25. The camera's position is stored negated, hence the minus signs below.
  const float step = 0.5f * CosDeg(cam.roty);
  float x = -cam.x, z = -cam.z;
  for (int k = 0; k < 5; ++k) {
    x += SinDeg(cam.rotx) * step;
    z -= CosDeg(cam.rotx) * step;
    if (PointCollisionRadius2d(x, z, s.x, s.z, s.half)) return true;
  }
  return false;
}

void AdjustBuildingWindows() {
  if (camera != 1) SetViewWindow(ClampWindow(OuterWindow(ViewWindowAround(car.x, car.z, seetable)), MAXPOLE));
  // Held to at least 1: a poczx of 10 gives 7, while 3 or less gives 1. The upper ends are copied
  // as they are.
  poczxb = poczx - 3 > 0 ? poczx - 3 : 1;
  poczzb = poczz - 3 > 0 ? poczz - 3 : 1;
  konxb = konx;
  konzb = konz;
}

void RegrowBuildings() {
  const int n = ILBUD < DOMEK_CAP ? ILBUD : DOMEK_CAP;
  for (int i = 0; i < n; ++i) {
    buda& b = domek[i];
    if (!(b.okreswzrostu > 0)) continue;
    const float bx = static_cast<float>(b.x), bz = static_cast<float>(b.y);
    // Measured from the corner cell, not the centre, so a large building is judged from its low x
    // and z side.
    if (PointCollisionRadius2d(car.x, car.z, bx, bz, kRegrowthAway)) continue;
    // At 0.1 per unit of g_rt, the fall from 200 to 150 takes 500 units and the rest down to 0
    // another 1500.
    b.okreswzrostu -= 0.1f * g_rt;
    // zawalony makes the reset happen once; without it, energy would be restored to 100 on every
    // later step of the countdown.
    if (b.okreswzrostu < kRebuilt && b.zawalony) {
      b.zawalony = false;
      b.truey = 0;
      b.energy = 100;
    }
    if (b.okreswzrostu < 0) b.okreswzrostu = 0;
  }
}

void BuildingsPass(BuildingDraw draw) {
  const float zas = static_cast<float>(seetable[0] + seetable[1] + seetable[2] + seetable[3]) * 0.25f;
  const int n = ILBUD < DOMEK_CAP ? ILBUD : DOMEK_CAP;
  for (int i = 0; i < n; ++i) {
    buda& b = domek[i];
    // Comes before the distance test so that a building the bus has left behind still finishes
    // sinking and starts its timer.
    collapse(b);
    const BuildingSquare s = SquareOf(b);
    if (!PointCollisionRadius2d(s.x, s.z, car.x, car.z, zas + 2)) continue;
    fade(b, s);
    // Taken before the dust and the meetings, so a hit in this pass shows its wobble from the next
    // pass on.
    const BuildingLook look = look_of(b);
    wobble_dust(b, s);
    // Asked again before each meeting because the one before may have started a collapse.
    if (BuildingStands(b)) meet_bus(b, s);
    if (BuildingStands(b)) meet_cars(b, s);
    if (BuildingStands(b)) meet_rockets(b, s);
    if (BuildingStands(b)) turn_coins(s);
    if (draw) draw(look);
  }
}

void StepRegrowth() {
  AdjustBuildingWindows();
  RegrowBuildings();
}

void StepBuildings() {
  BuildingsPass(draw_building);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
