// The town's street furniture: the passes of its rules and their drawing.
#include "game/town/street.h"

#include <GL/gl.h>

#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/streetlights.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/world/collision.h"
#include "game/world/effects.h"
#include "ulo/ulo_sound_openal.h"

namespace {

// Debris models by kind 0..4.
constexpr int kDebrisModels[] = {MDL_PART00, MDL_PART01, MDL_PART2, MDL_PART3, MDL_PART4};
// Tree models by variant 1..3.
constexpr int kTreeModels[] = {MDL_TREE1, MDL_TREE2, MDL_TREE3};
// Roadside objects by kind 0..3: the hydrant, the bin, the news stand, the flower bed.
constexpr int kRoadsideModels[] = {MDL_HYDRANT, MDL_TRASHCAN, MDL_NEWS, MDL_KLOMB};
// Leaf pictures by kind 0..3 and their half size.
struct LeafLook {
  int texture;
  float half;
};
// Indexed by jaki of a leaf, with the range checked in LeavesPass.
constexpr LeafLook kLeafLooks[] = {{TEX_LEAF1, 0.04f}, {TEX_LEAF2, 0.04f}, {TEX_LEAF3, 0.08f}, {TEX_LEAF4, 0.04f}};

// The length comes from the array's type, so range tests follow a table when rows are added.
template <class T, int N>
constexpr int count(const T (&)[N]) {
  return N;
}

constexpr int kHydrant = 0;
constexpr int kSignalCrossroad = 1;  // every signal post shows the timers of this crossroad
constexpr float kPartReach = 15;     // cameras 0 and 2 draw bushes and trees only this close
constexpr float kBushShadow = 6, kTreeShadow = 9, kLampShadow = 8;
constexpr float kLeafReach = 6, kRoadsideReach = 9, kSignReach = 8;
constexpr float kHitBus = 0.25f, kHitTrailer = 0.2f;
constexpr float kSignTop = 200;

bool near_bus(float x, float z, float r) { return PointCollisionRadius2d(x, z, car.x, car.z, r); }

// Strictly inside the current view window.
bool in_window(float x, float z) {
  return static_cast<float>(poczx) < x && x < static_cast<float>(konx) && static_cast<float>(poczz) < z &&
         z < static_cast<float>(konz);
}

// The smaller of the town's side and the grid's capacity, for loops that index the tree and cell
// grids.
int grid_side() { return MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP; }

StreetLook model_at(int slot, float x, float y, float z, float yaw) {
  StreetLook l{};
  l.slot = slot;
  l.x = x;
  l.y = y;
  l.z = z;
  // The rest starts at zero, but scale must be 1: draw_street would shrink a model with scale 0 to
  // nothing.
  l.scale = 1;
  l.yaw = yaw;
  l.pass = STREET_PLAIN;
  return l;
}

void tilt(StreetLook& l, float tilt, float ax, float ay, float az) {
  l.tilt = tilt;
  l.ax = ax;
  l.ay = ay;
  l.az = az;
}

// The kind-5 puffs of a falling tree or lamp: thinned to a third of the frames above 40 frames per second.
void fall_puff(float x, float z, float slow_dx, float slow_dz) {
  // At 60 frames per second about 20 puffs a second appear, at 30 there are 30. The offset applies
  // only in the slower case.
  if (fps > 40) {
    if (std::rand() % 3 == 0) add_flats(FLAT_PUFF_SMALL, 0, x, z, 0.3f);
  } else {
    add_flats(FLAT_PUFF_SMALL, 0, x + slow_dx, z + slow_dz, 0.3f);
  }
}

// A tree stands with spada 0 and spadlo false, falls while spada is above 0, and lies once spadlo
// is true, after which TreesPass leaves it out. The fall advances here, so it pauses while the
// tree is outside the window or the reach that TreesPass tests.
void pass_tree(int x, int z, StreetDraw draw) {
  ziele& t = ziel[x][z];
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  StreetLook look = model_at(TreeModelSlot(t.rodzaj), fx, 0, fz, static_cast<float>(t.rot));
  if (t.spada > 0) {
    look.yaw = static_cast<float>(static_cast<int>(t.kat));
    // The tilt grows as spada runs down: 90 is upright, 30 leans by 60 degrees. From 90 the fall
    // takes 45 units of g_rt, and a lamp, at half the rate, takes 90.
    tilt(look, static_cast<float>(static_cast<int>(90 - t.spada)), 0, 0, 1);
    t.spada -= 2 * g_rt;
    if (t.spada <= 0) {  // reaching 0 exactly ends the fall too, or the tree would stand up again
      t.spada = 0;
      t.spadlo = true;
      add_flats(FLAT_PUFF_LARGE, 0, fx, fz, 0.01f);
    }
    fall_puff(fx, fz, 0.5f, -0.5f);
  }
  if (near_bus(fx, fz, kTreeShadow)) {
    look.pass = STREET_SHADOW;
    look.shadow_yaw = static_cast<float>(t.rot);
    // Both fall tests are needed: a tree that lands in this very frame already has spada 0, and
    // only spadlo keeps it from being felled again.
    if (brakruchu == 0 && t.spada == 0 && !t.spadlo && BusTouchesPoint(fx, fz, kHitBus, kHitTrailer)) {
      Po_kolizji(false);
      ULO_PlaySound(muzyka[SND_METAL_WOOD]);
      CrashFlash();
      if (!car.leci) add_flats(FLAT_KRACH, 0, 0, 0, 0);
      FellTree(x, z);
    }
  }
  // The look was filled before the hit, so a tree struck now is still drawn standing and leans
  // from the next frame on. With a null draw just the rules run.
  if (draw) draw(look);
}

void pass_lamp(latar& l, StreetDraw draw) {
  const int slot = LampModelSlot(l.slights);
  if (l.spada > 0) {
    // The yaw includes spada, so the post turns about its foot while it falls. The casts cut both
    // angles to whole degrees.
    StreetLook look = model_at(slot, l.x, 0, l.z, static_cast<float>(static_cast<int>(l.kat + l.spada)));
    tilt(look, static_cast<float>(static_cast<int>(90 - l.spada)), 0, 0, 1);
    look.pass = STREET_SHADED;
    l.spada -= g_rt;
    if (l.spada <= 0) {
      l.spada = 0;
      l.spadlo = true;
      add_flats(FLAT_PUFF_LARGE, 0, l.x, l.z, 0.01f);
    }
    fall_puff(l.x, l.z, 0, 0);
    if (draw) draw(look);
    // A falling lamp ends here, so it cannot be struck again. In the frame in which it lands it is
    // still drawn, and from the next one the spadlo test drops it.
    return;
  }
  if (l.spadlo) return;
  StreetLook look = model_at(slot, l.x, 0, l.z, l.tkat);
  if (!near_bus(l.x, l.z, kLampShadow)) {
    if (draw) draw(look);
    return;
  }
  look.pass = STREET_SHADOW;
  look.shadow_yaw = l.tkat;
  // Signal lights are asked for only on a standing post within 8 of the bus; farther posts and
  // falling ones show none.
  look.glow = l.slights != 0;
  if (draw) draw(look);
  if (brakruchu == 0 && l.spada == 0 && BusTouchesPoint(l.x, l.z, kHitBus, kHitTrailer)) {
    Po_kolizji(false);
    CrashFlash();
    if (!car.leci) add_flats(FLAT_PONG, 0, l.x, l.z, 0);
    FellLamp(l);
  }
}

void pass_stop_sign(przystanek& s, StreetDraw draw) {
  const float x = static_cast<float>(s.x), z = static_cast<float>(s.z);
  if (near_bus(x, z, kSignReach)) {
    StreetLook look = model_at(MDL_BUSSTOP, x, 0, z, 0);
    look.pass = STREET_SHADED;
    if (s.leci) {
      look.y = s.y;
      look.yaw = mainrotate;
      tilt(look, 30, 1, 0, 0);
      // A struck sign flies up by 0.05 per unit of g_rt and reaches the top of 200 after 4000
      // units, where it is held.
      s.y += 0.05f * g_rt;
      if (s.y > kSignTop) s.y = kSignTop;
    }
    if (draw) draw(look);
  } else {
    // Once the bus is 8 or more away the sign is back on the ground and can be struck again.
    s.y = 0;
    s.leci = false;
  }
  // The leci test gives one sound and one flash per hit, though the bus may touch the spot for
  // many frames. Unlike trees and lamps, a sign can also be hit while brakruchu runs.
  if (!s.leci && BusTouchesPoint(x, z, kHitBus, kHitTrailer)) {
    s.leci = true;
    s.y = 0;
    ULO_PlaySound(muzyka[SND_METAL_METAL]);
    CrashFlash();
  }
}

// Oil under a bus that is not drifting: the sound above 0.015 and a skid of m = speed x 500 frames.
void oil_skid(const olej& o) {
  // The radius is the same size that OilPass uses as half the side of the picture, so its corners
  // lie outside the slippery circle. A bus already turned by a skid is not pushed again.
  if (!near_bus(o.x, o.z, o.size) || narecznym != 0) return;
  float f = car.speed * 500;
  // Written as a negated test so that a value that is not a number is caught too. With m at most
  // 1000, the divisor of rand() stays at or below 5010.
  if (!(f < 1000)) f = 1000;  // keeps the skid's length a number an int holds
  const int m = f > 0 ? static_cast<int>(f) : 0;
  if (car.speed > 0.015f) ULO_PlaySound(muzyka[SND_OIL]);
  // A bus that reverses, or is slower than 0.002, gets m of 0 or less and does not skid.
  if (m <= 0) return;
  // At speed 0.04, m is 20: k is drawn from 0 to 109 and brakruchu becomes 20. The side depends on
  // naoleju.
  const int k = std::rand() % (5 * m + 10);
  narecznym += naoleju ? static_cast<float>(k) : -static_cast<float>(k);
  brakruchu = static_cast<float>(m);
}

void draw_street(const StreetLook& l) {
  // The slot functions answer -1 for an unknown kind; such an object keeps its rules but is not
  // drawn.
  if (l.slot < 0) return;
  glPushMatrix();
  glTranslatef(l.x, l.y, l.z);
  if (l.scale != 1) glScalef(l.scale, l.scale, l.scale);
  if (l.yaw != 0) glRotatef(l.yaw, 0, 1, 0);
  // GL applies the last call to the model first: it is tilted, then yawed, then moved. The tilt
  // axis thus turns with the yaw, which sets the direction a tree falls in.
  if (l.tilt != 0) glRotatef(l.tilt, l.ax, l.ay, l.az);
  switch (l.pass) {
    case STREET_PLAIN:
      SimpleRenderMs3d(l.slot, cell);
      break;
    case STREET_SHADED:
      RenderMs3d(l.slot, cell, 0);
      break;
    case STREET_SHADOW:
      RenderMs3dS(l.slot, cell, 0, 0, l.shadow_yaw, 0, fog);
      break;
  }
  glPopMatrix();
  // Called after the matrix is popped because it gets the post's place and yaw itself; inside the
  // matrix they would count twice.
  if (l.glow) DrawStreetLights(l.x, l.z, l.yaw, crossr[kSignalCrossroad].czas1, crossr[kSignalCrossroad].czas2);
}

void draw_ground_quad(const GroundQuad& q) {
  glPushMatrix();
  glTranslatef(q.x, q.y, q.z);
  glRotatef(q.yaw, 0, 1, 0);
  DrawQuad(gTexturev[q.texture], 0, 0, 0, q.half_w, q.half_l, q.u, q.v, q.u2, q.v2);
  glPopMatrix();
}

void fog_again() {
  if (fog) glEnable(GL_FOG);
}

}  // namespace

int DebrisModelSlot(int rodzaj) { return rodzaj >= 0 && rodzaj < count(kDebrisModels) ? kDebrisModels[rodzaj] : -1; }
// Variants start at 1, so 1 picks the first model, while 0 and 4 give -1.
int TreeModelSlot(int rodzaj) { return rodzaj >= 1 && rodzaj <= count(kTreeModels) ? kTreeModels[rodzaj - 1] : -1; }
int RoadsideModelSlot(int typ) { return typ >= 0 && typ < count(kRoadsideModels) ? kRoadsideModels[typ] : -1; }
int LampModelSlot(float slights) { return slights == 0 ? MDL_STREET_LAMP : MDL_STREETLIGHTS; }

void ClampViewWindow() { SetViewWindow(ClampWindow(CurrentViewWindow(), MAXPOLE)); }

void AdjustLampWindow() {
  // Camera 1 keeps the window it has; the other cameras get one rebuilt around the bus.
  if (camera != 1) SetViewWindow(ClampWindow(InnerWindow(ViewWindowAround(car.x, car.z, seetable)), MAXPOLE));
}

void DebrisPass(StreetDraw draw) {
  for (int i = 0; i < PARTY_USED; ++i) {
    partsy& p = party[i];
    if (!p.jest) continue;
    StreetLook look = model_at(DebrisModelSlot(p.rodzaj), p.x, p.y, p.z, 0);
    look.scale = p.size;
    tilt(look, p.kat, 1, 1, 0);
    if (draw) draw(look);
    // The piece was drawn before it is moved and aged. Its clock runs at half rate, so a czas of
    // 50 lasts about 100 units of g_rt.
    p.czas -= 0.5f * g_rt;
    if (p.czas < 0) p.jest = false;
    p.kat += 4 * g_rt;
    // The horizontal share of the step, which keeps its length at 0.05 in whatever direction. With
    // roty 30 the piece sinks by 0.025 and moves about 0.043 sideways; with roty 90 it drops
    // straight down.
    const float c = CosDeg(p.roty);
    p.x -= 0.05f * SinDeg(p.rotz) * c * g_rt;
    p.y -= 0.05f * SinDeg(p.roty) * g_rt;
    p.z -= 0.05f * CosDeg(p.rotz) * c * g_rt;
  }
}

void BushesPass(StreetDraw draw) {
  const int n = bushes < 0 ? 0 : (bushes < BUSH_CAP ? bushes : BUSH_CAP);
  for (int i = 0; i < n; ++i) {
    const krzaki& b = bush[i];
    // The window applies to every camera, the reach of 15 to all but camera 1.
    if (!in_window(b.x, b.z) || (camera != 1 && !near_bus(b.x, b.z, kPartReach))) continue;
    const float yaw = static_cast<float>(b.side * 90);
    StreetLook look = model_at(MDL_BUSH, b.x, 0, b.z, yaw);
    if (near_bus(b.x, b.z, kBushShadow)) {
      look.pass = STREET_SHADOW;
      look.shadow_yaw = yaw;
    }
    if (draw) draw(look);
  }
}

void TreesPass(StreetDraw draw) {
  // Clamped to grid_side so that x and z can index ziel, pole and pole2 directly; x1 and z1 are
  // not included.
  const ViewWindow w = ClampWindow(CurrentViewWindow(), grid_side());
  for (int x = w.x0; x < w.x1; ++x)
    for (int z = w.z0; z < w.z1; ++z) {
      if (camera != 1 && !near_bus(static_cast<float>(x), static_cast<float>(z), kPartReach)) continue;
      if (ziel[x][z].typ == 1 && pole[x][z].typ == 1 && pole2[x][z] == 1 && !ziel[x][z].spadlo) pass_tree(x, z, draw);
    }
}

void LampsPass(StreetDraw draw) {
  const int n = ilelatarni < 0 ? 0 : (ilelatarni < LAMP_CAP ? ilelatarni : LAMP_CAP);
  const float edge = static_cast<float>(MAXPOLE - 1);
  for (int i = 0; i < n; ++i) {
    latar& l = lamp[i];
    // Lamps on the outermost cells are left out. A lamp outside the window is not stepped either,
    // so its fall waits until it is in view.
    if (in_window(l.x, l.z) && 1 < l.x && l.x < edge && 1 < l.z && l.z < edge) pass_lamp(l, draw);
  }
}

void LeavesPass(QuadDraw draw) {
  for (const env& l : lisc) {
    if (l.jaki < 0 || l.jaki >= count(kLeafLooks) || !near_bus(l.x, l.z, kLeafReach)) continue;
    const LeafLook& look = kLeafLooks[l.jaki];
    // Leaves lie at 0.015 and oil at 0.018, both just above height 0.
    if (draw) draw(GroundQuad{look.texture, l.x, 0.015f, l.z, l.rot, look.half, look.half, 1, 1, 0, 0});
  }
}

void RoadsidePass(StreetDraw draw) {
  for (trashz& t : trash) {
    if (!t.jest || !near_bus(t.x, t.z, kRoadsideReach)) continue;
    StreetLook look = model_at(RoadsideModelSlot(t.typ), t.x, 0, t.z, 0);
    look.pass = STREET_SHADED;
    if (draw) draw(look);
    // An object touched while brakruchu runs stays in place and can be struck once it is 0 again.
    if (brakruchu != 0 || !BusTouchesPoint(t.x, t.z, kHitBus, kHitTrailer)) continue;
    ULO_PlaySound(muzyka[SND_METAL_METAL]);
    // All hydrants share the one set of particles, so striking another one moves the whole set
    // there.
    if (t.typ == kHydrant)
      for (particle& p : part) {
        p.x = p.defx = t.x;
        p.z = p.defz = t.z;
      }
    // Clearing jest ends both the drawing and the hit test, so each object is struck once.
    t.jest = false;
    CrashFlash();
  }
}

void StopSignsPass(StreetDraw draw) {
  const int routes = iletras < 0 ? 0 : (iletras < TRASA_CAP ? iletras : TRASA_CAP);
  for (int r = 0; r < routes; ++r) {
    // Held for each route on its own, so a count outside 0 to STOP_CAP cannot lead past bstop.
    const int stops = nailebusstop[r] < 0 ? 0 : (nailebusstop[r] < STOP_CAP ? nailebusstop[r] : STOP_CAP);
    for (int s = 0; s < stops; ++s) pass_stop_sign(trasa[r].bstop[s], draw);
  }
}

void OilPass(QuadDraw draw) {
  for (const olej& o : oil) {
    if (!in_window(o.x, o.z)) continue;
    if (draw) draw(GroundQuad{TEX_OIL, o.x, 0.018f, o.z, static_cast<float>(o.kat), o.size, o.size, 0, 0, 1, 1});
    // The skid is reached only for oil inside the window, even when nothing is drawn.
    oil_skid(o);
  }
}

void StepDebrisBushes() {
  // Comes first because BushesPass chooses its bushes by the window set here.
  ClampViewWindow();
  glEnable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
  DebrisPass(draw_street);
  fog_again();
  BushesPass(draw_street);
}

void StepTrees() { TreesPass(draw_street); }

void StepLamps() {
  // Must come before LampsPass, which tests each lamp against the window.
  AdjustLampWindow();
  LampsPass(draw_street);
}

void StepLeaves() {
  AlphaBlendOn();
  glColor3f(1, 1, 1);
  LeavesPass(draw_ground_quad);
  AlphaBlendOff();
}

void StepHydrants() {
  glEnable(GL_LIGHTING);
  fog_again();
  RoadsidePass(draw_street);
}

void StepStopSigns() {
  StopSignsPass(draw_street);
  // With fog false, later fog_again calls do nothing, so in camera 1 the following steps do not
  // switch it on again.
  if (camera == 1) fog = false;
}

void StepOil() {
  AlphaBlendOn();
  OilPass(draw_ground_quad);
  AlphaBlendOff();
  fog_again();
}
