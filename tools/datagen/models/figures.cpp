// Pedestrians, pick-ups, gems, coins, mines, debris, the roof guns and the gunman's arm.
#include <cmath>

#include "tools/datagen/common/files.h"
#include "tools/datagen/models/kit.h"

namespace datagen {

// Builds small figures out of primitives: people, pick-ups, loose parts and roof guns. Each
// builder paints a 16-tile atlas, stores it with Kit::picture(), then adds the solid material and,
// except for people, a glowing one over the same picture. Its variant then selects the shapes
// added to k.mesh, and each shape takes its colour by tile number. The kit must arrive without
// materials: the first one added becomes current, and later calls to use(0) count on the solid one
// having index 0. A placement or material stays in force until it is changed, so helpers that move
// the mesh call reset() before they return.
DATAGEN_BUILD_TAG("models");
namespace mdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// A general atlas: tiles 0..15 in fixed colours, some with a mark drawn on them.
Canvas figure_atlas(Rgb a, Rgb b, Rgb c3, bool cross = false) {
  Canvas c(128, 128);
  // The order must match FTile below, because shapes look colours up by enumerator: tile(kGold) is
  // entry 7. Only the first three entries come from the caller.
  const Rgb cols[16] = {a,
                        b,
                        c3,
                        {230, 190, 150},
                        {40, 30, 25},
                        {30, 30, 35},
                        {200, 200, 205},
                        {250, 210, 40},
                        {230, 40, 30},
                        {40, 110, 230},
                        {40, 190, 70},
                        {250, 250, 250},
                        {170, 60, 200},
                        {100, 100, 105},
                        {150, 100, 60},
                        {120, 220, 255}};
  // Each tile gets its own seed, so the grain differs from tile to tile. Marks have to be drawn
  // after this loop, since paint_tile() fills the whole tile.
  for (int i = 0; i < 16; ++i) paint_tile(c, i, cols[i], 0.05f, 700 + i);
  int x0, y0, x1, y1;
  if (cross) {
    // Tile 2: white with a red cross (the repair kit).
    c.tile_px(2, 4, x0, y0, x1, y1);
    c.rect(x0 + 12, y0 + 5, x0 + 20, y1 - 5, {220, 30, 30});
    c.rect(x0 + 5, y0 + 12, x1 - 5, y0 + 20, {220, 30, 30});
  }
  // The face goes into the skin tile itself, so whatever uses tile(kSkin) shows these marks, hands
  // included.
  c.tile_px(3, 4, x0, y0, x1, y1);  // face
  c.rect(x0 + 9, y0 + 12, x0 + 12, y0 + 15, {40, 30, 30});
  c.rect(x0 + 20, y0 + 12, x0 + 23, y0 + 15, {40, 30, 30});
  c.rect(x0 + 11, y0 + 22, x0 + 21, y0 + 24, {150, 60, 60});
  return c;
}

// Tile numbers of figure_atlas.
enum FTile {
  // The values are positions in the cols array of figure_atlas. Insert or move one only together
  // with its colour there.
  kA = 0,
  kB,
  kC,
  kSkin,
  kHair,
  kBlack,
  kSteel,
  kGold,
  kRed,
  kBlue,
  kGreen,
  kWhite,
  kPurple,
  kGrey,
  kWood,
  kIce
};

// People's size: the figure drawn below, shrunk to stand beside the bus.
constexpr float kPersonScale = 0.8f;

}  // namespace

void build_person(Kit& k, int variant) {
  // variant = look * 2 + pose (0 waiting, 1 boarding with the arms up).
  const int look = variant / 2;
  // Valid variants are 0 to 5, as shirts and trousers hold three looks. Variant 5 is look 2 with
  // the arms up; 6 would read past both arrays.
  const bool up = variant % 2 == 1;
  const Rgb shirts[3] = {{200, 60, 50}, {60, 110, 190}, {230, 200, 60}};
  const Rgb trousers[3] = {{50, 50, 70}, {90, 70, 50}, {40, 90, 60}};
  const std::string tex = k.picture("", figure_atlas(shirts[look], trousers[look], {90, 60, 40}));
  k.solid(tex);
  Mesh& m = k.mesh;
  // Drawn at 0.142 high, scaled to about 1.8 m beside the 3 m roof of the start bus.
  m.place({0, 0, 0}, 0, kPersonScale);
  // Heights of hip and shoulder before scaling. Legs, trunk and arms are all measured from these
  // two, so changing one keeps the body joined.
  const float hip = 0.06f, sh = 0.11f;
  // The two sides mirror each other: the legs span x -0.020 to -0.004 and 0.004 to 0.020, leaving
  // a gap of 0.008 between them.
  for (float s : {-1.0f, 1.0f})
    m.box({s * 0.012f - 0.008f, 0, -0.008f}, {s * 0.012f + 0.008f, hip, 0.008f}, tile(kB), tile(kB));
  m.box({-0.022f, hip, -0.012f}, {0.022f, sh, 0.012f}, tile(kA), tile(kA));
  // Head: the face looks towards -z.
  m.box5({-0.013f, sh + 0.004f, -0.013f}, {0.013f, sh + 0.032f, 0.013f}, tile(kSkin), tile(kHair), tile(kSkin),
         tile(kSkin), tile(look == 2 ? kC : kHair));
  for (float s : {-1.0f, 1.0f}) {
    // The arms start exactly at the trunk's half width of 0.022. If the trunk changes, this number
    // must follow or a gap opens.
    const float x0 = s > 0 ? 0.022f : -0.032f, x1 = x0 + 0.01f;
    // Raised arms run from 0.10 to 0.16 and so end above the head, whose top is at 0.142. Their
    // top face takes the skin tile to serve as hands.
    if (up)
      m.box({x0, sh - 0.01f, -0.006f}, {x1, sh + 0.05f, 0.006f}, tile(kA), tile(kSkin));
    else
      m.box({x0, hip + 0.005f, -0.006f}, {x1, sh, 0.006f}, tile(kA), tile(kA));
  }
  // Puts the scale back to 1, so shapes added to this mesh later are not shrunk as well.
  m.reset();
}

namespace {

// An upright disc at height y facing -z and +z, its faces from tile face and its rim from tile rim.
void upright_disc(Mesh& m, float y, float r, int face, int rim) {
  // Moves the origin to the disc's centre, so the loop below can work around zero.
  m.place({0, y, 0}, 0);
  const int n = 12;
  // Each step adds one wedge: a triangle on the front, one on the back and a strip of rim between
  // them.
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
    V3 p0{r * std::cos(a0), r * std::sin(a0), -0.015f}, p1{r * std::cos(a1), r * std::sin(a1), -0.015f};
    Rect f = tile(face);
    // Centre and half size of the face tile. The wedges cut a circle out of it, and sine is
    // subtracted because v grows downwards in the picture.
    const float cu = (f.u0 + f.u1) / 2, cv = (f.v0 + f.v1) / 2, hu = (f.u1 - f.u0) / 2, hv = (f.v1 - f.v0) / 2;
    // The rim points go in as p1, p0 here and in rising order on the back. tri() takes the normal
    // from the corner order, so the front faces -z and the back +z.
    m.tri({0, 0, -0.015f}, p1, p0, cu, cv, cu + hu * std::cos(a1), cv - hv * std::sin(a1), cu + hu * std::cos(a0),
          cv - hv * std::sin(a0));
    V3 q0{p0.x, p0.y, 0.015f}, q1{p1.x, p1.y, 0.015f};
    m.tri({0, 0, 0.015f}, q0, q1, cu, cv, cu + hu * std::cos(a0), cv - hv * std::sin(a0), cu + hu * std::cos(a1),
          cv - hv * std::sin(a1));
    m.quad(p0, p1, q1, q0, tile(rim));
  }
  m.reset();
}

// The rocket's body and nose cone, nose towards -z, low over its origin.
void rocket_body(Mesh& m) {
  const int n = 8;
  // The axis lies at 0.05, so the body spans heights 0.025 to 0.075 instead of hovering around 0.2
  // like the other pick-ups.
  const float r = 0.025f, yc = 0.05f;
  for (int s = 0; s < n; ++s) {
    const float a0 = 2 * kPi * s / n, a1 = 2 * kPi * (s + 1) / n;
    V3 b0{r * std::cos(a0), yc + r * std::sin(a0), 0.09f}, b1{r * std::cos(a1), yc + r * std::sin(a1), 0.09f};
    V3 f0{b0.x, b0.y, -0.06f}, f1{b1.x, b1.y, -0.06f};
    m.quad(b1, b0, f0, f1, tile(kSteel));
    // These uv values are written out by hand. On the 4 x 4 atlas, 0.1 to 0.2 falls in tile 0, the
    // caller's first colour, and the tail cap's 0.6 to 0.62 falls in tile 10, kGreen. Moving tiles
    // changes both.
    m.tri(f1, f0, {0, yc, -0.11f}, 0.1f, 0.1f, 0.2f, 0.1f, 0.15f, 0.2f);  // nose cone
    m.tri(b0, b1, {0, yc, 0.09f}, 0.6f, 0.6f, 0.62f, 0.6f, 0.61f, 0.62f);
  }
}

// A five-pointed star standing at height y, 0.04 thick.
void star(Mesh& m, float y) {
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    // Even steps are the points at radius 0.1 and odd steps the notches at 0.04, 36 degrees apart.
    // Step 0 is at 90 degrees, so one point stands straight up.
    const float r = i % 2 ? 0.04f : 0.1f, a = kPi / 2 + i * kPi / 5;
    star.push_back(r * std::cos(a));
    star.push_back(r * std::sin(a));
  }
  // Joins each outline point to the next, and the modulo closes the ring from point 9 back to
  // point 0.
  for (int i = 0; i < 10; ++i) {
    const int j = (i + 1) % 10;
    V3 a{star[2 * i], y + star[2 * i + 1], -0.02f}, b{star[2 * j], y + star[2 * j + 1], -0.02f};
    V3 a2{a.x, a.y, 0.02f}, b2{b.x, b.y, 0.02f};
    m.quad(a, b, b2, a2, tile(kGold));
    m.tri({0, y, -0.02f}, b, a, 0.45f, 0.45f, 0.5f, 0.4f, 0.4f, 0.4f);
    m.tri({0, y, 0.02f}, a2, b2, 0.45f, 0.45f, 0.4f, 0.4f, 0.5f, 0.4f);
  }
}

// Rampage starters 13..18: a coloured pedestal with a sign of the rampage.
void rampage_starter(Mesh& m, float y, int variant) {
  // Only 13 to 18 are valid, giving 0 to 5 for the six colours. Nothing checks this, and
  // build_pickup() sends every variant it has no case for here.
  const int look = variant - 13;
  const int cols[6] = {kPurple, kGreen, kRed, kGrey, kBlue, kGold};
  // The pedestal's top is at y - 0.1 + 0.04 = y - 0.06, which is why several signs below start at
  // exactly that height.
  m.cylinder({0, y - 0.1f, 0}, 0.09f, 0.07f, 0.04f, 8, tile(cols[look]), tile(kWhite));
  switch (look) {
    case 0:
      m.box({-0.06f, y - 0.03f, -0.015f}, {0.06f, y + 0.0f, 0.015f}, tile(kWhite), tile(kWhite));
      // An upper radius of 0 makes cylinder() draw a cone, and with 4 sides a pyramid.
      m.cylinder({0.06f, y - 0.045f, 0}, 0.04f, 0, 0.06f, 4, tile(kWhite), tile(kWhite), false);
      break;
    case 1:
      m.cylinder({0, y - 0.06f, 0}, 0.012f, 0.012f, 0.08f, 5, tile(kWood), tile(kWood));
      m.cylinder({0, y + 0.0f, 0}, 0.06f, 0, 0.12f, 6, tile(kGreen), tile(kGreen), false);
      break;
    case 2:
      m.box({-0.05f, y - 0.06f, -0.05f}, {0.05f, y + 0.1f, 0.05f}, tile(kGrey), tile(kRed));
      break;
    case 3:
      // Radius 0.06 around y lets the ball just touch the pedestal.
      m.ball({0, y, 0}, 0.06f, 0.06f, 0.06f, 4, 6, tile(kGrey));
      break;
    case 4:
      m.box({-0.015f, y - 0.06f, -0.015f}, {0.015f, y + 0.08f, 0.015f}, tile(kBlue), tile(kBlue));
      m.cylinder({0, y + 0.04f, 0}, 0.05f, 0, 0.07f, 4, tile(kWhite), tile(kWhite), false);
      break;
    // Look 5, variant 18: a low body with a smaller cabin that starts at y - 0.01, where the body
    // ends.
    default:
      m.box({-0.04f, y - 0.06f, -0.07f}, {0.04f, y - 0.01f, 0.07f}, tile(kRed), tile(kRed));
      m.box({-0.035f, y - 0.01f, -0.03f}, {0.035f, y + 0.02f, 0.04f}, tile(kIce), tile(kRed));
      break;
  }
}

}  // namespace

void build_pickup(Kit& k, int variant) {
  // Hovering pick-ups, centred about 0.2 above their origin (the game's glow sits there).
  const std::string tex = k.picture("", figure_atlas({40, 80, 220}, {220, 40, 200}, {250, 250, 250}, true));
  k.solid(tex);
  // Adding this material does not select it. The solid one stays current until use(glow).
  const int glow = k.glow(tex);
  Mesh& m = k.mesh;
  const float y = 0.2f;
  switch (variant) {
    case 0:  // nitro bottle
      // The body ends at y + 0.05, where the tapering neck starts with the same radius, so the
      // outline has no step.
      m.cylinder({0, y - 0.09f, 0}, 0.045f, 0.045f, 0.14f, 8, tile(kBlue), tile(kSteel));
      m.cylinder({0, y + 0.05f, 0}, 0.045f, 0.015f, 0.04f, 8, tile(kSteel), tile(kSteel));
      break;
    case 1:  // repair kit
      // Tile kC carries the red cross because this atlas is made with cross set, so all four sides
      // of the box show it.
      m.box({-0.08f, y - 0.05f, -0.04f}, {0.08f, y + 0.05f, 0.04f}, tile(kC), tile(kRed));
      m.box({-0.03f, y + 0.05f, -0.01f}, {0.03f, y + 0.07f, 0.01f}, tile(kBlack), tile(kBlack));
      break;
    case 2:  // rocket, nose towards -z; also drawn as the flying rocket, so it sits low
      rocket_body(m);
      m.use(glow);
      // The fins reach 0.025 past the body on both sides. The last argument keeps their underside,
      // which is visible when the rocket flies.
      m.box({-0.05f, 0.048f, 0.05f}, {0.05f, 0.052f, 0.09f}, tile(kRed), tile(kRed), false);
      break;
    case 3:
      upright_disc(m, y, 0.08f, kGold, kGold);
      // The bars reach z 0.02 either way while the disc ends at 0.015, so the sign stands out on
      // both faces without lying in the same plane.
      m.box({-0.05f, y - 0.012f, -0.02f}, {0.05f, y + 0.012f, 0.02f}, tile(kGreen), tile(kGreen));
      m.box({-0.012f, y - 0.05f, -0.02f}, {0.012f, y + 0.05f, 0.02f}, tile(kGreen), tile(kGreen));
      break;
    case 4:
      upright_disc(m, y, 0.08f, kPurple, kPurple);
      m.box({-0.05f, y - 0.012f, -0.02f}, {0.05f, y + 0.012f, 0.02f}, tile(kBlack), tile(kBlack));
      break;
    case 5:  // medal on a ribbon
      upright_disc(m, y, 0.065f, kGold, kGold);
      // The ribbon starts at y + 0.06, just inside the disc's radius of 0.065, so the two overlap
      // and no gap shows.
      m.box({-0.02f, y + 0.06f, -0.005f}, {0.02f, y + 0.13f, 0.005f}, tile(kRed), tile(kRed));
      break;
    case 6:  // clock
      upright_disc(m, y, 0.08f, kSteel, kBlue);
      // Both hands lie just in front of the -z face at -0.015, so the back of the clock has none.
      m.box({-0.004f, y, -0.02f}, {0.004f, y + 0.06f, -0.016f}, tile(kBlack), tile(kBlack));
      m.box({0, y - 0.004f, -0.02f}, {0.045f, y + 0.004f, -0.016f}, tile(kBlack), tile(kBlack));
      break;
    case 7:  // rail-gun cell
      m.use(glow);
      m.cylinder({0, y - 0.08f, 0}, 0.035f, 0.035f, 0.16f, 6, tile(kPurple), tile(kIce));
      // Back to the solid material for the end caps, which would glow too otherwise. Each cap
      // overlaps the cell's end by 0.01.
      m.use(0);
      m.cylinder({0, y - 0.09f, 0}, 0.05f, 0.05f, 0.02f, 8, tile(kSteel), tile(kSteel));
      m.cylinder({0, y + 0.07f, 0}, 0.05f, 0.05f, 0.02f, 8, tile(kSteel), tile(kSteel));
      break;
    case 8:  // shield bubble
      // Nothing is added to the solid group here. Mesh::finish() drops such empty groups.
      m.use(glow);
      m.ball({0, y, 0}, 0.08f, 0.08f, 0.08f, 5, 8, tile(kIce));
      break;
    case 9:  // secret star
      star(m, y);
      break;
    case 10:  // nuke barrel
      m.cylinder({0, y - 0.08f, 0}, 0.05f, 0.05f, 0.16f, 8, tile(kGold), tile(kBlack));
      // The band is 0.002 wider than the barrel, so its surface does not coincide with the
      // barrel's. It needs no top cap.
      m.cylinder({0, y - 0.02f, 0}, 0.052f, 0.052f, 0.04f, 8, tile(kBlack), tile(kBlack), false);
      break;
    case 11:  // ammunition box
      m.box({-0.08f, y - 0.05f, -0.05f}, {0.08f, y + 0.04f, 0.05f}, tile(kGreen), tile(kGrey));
      // Four tapered rounds, 0.03 apart, standing on the lid at y + 0.04.
      for (float x : {-0.05f, -0.02f, 0.01f, 0.04f})
        m.cylinder({x, y + 0.04f, 0}, 0.01f, 0.004f, 0.05f, 5, tile(kGold), tile(kGold), false);
      break;
    case 12:  // mines, +3
      m.cylinder({0, y - 0.03f, 0}, 0.08f, 0.06f, 0.05f, 10, tile(kGrey), tile(kRed));
      // Two crossed bars on the mine's top, y - 0.03 + 0.05 = y + 0.02, form the plus sign.
      m.box({-0.03f, y + 0.02f, -0.008f}, {0.03f, y + 0.035f, 0.008f}, tile(kWhite), tile(kWhite));
      m.box({-0.008f, y + 0.02f, -0.03f}, {0.008f, y + 0.035f, 0.03f}, tile(kWhite), tile(kWhite));
      break;
    default:
      rampage_starter(m, y, variant);
      break;
  }
}

void build_part(Kit& k, int variant) {
  // Debris, centred at the origin (the game scales and spins it): 0 metal plate, 1 brick chunk, 2 wheel,
  // 3 glass shard, 4 plank, 5 laid mine, 6 coin, 7..9 gems by ride length (1, 3, 5 stops).
  const std::string tex = k.picture("", figure_atlas({120, 120, 125}, {160, 80, 60}, {40, 40, 40}));
  k.solid(tex);
  const int glow = k.glow(tex);
  Mesh& m = k.mesh;
  switch (variant) {
    case 0:
      // The false keeps the bottom face, since a tumbling piece is seen from below as well. The
      // brick and the plank do the same.
      m.box({-0.06f, -0.005f, -0.04f}, {0.06f, 0.005f, 0.04f}, tile(kA), tile(kA), false);
      break;
    case 1:
      m.box({-0.04f, -0.025f, -0.03f}, {0.04f, 0.025f, 0.03f}, tile(kB), tile(kB), false);
      break;
    case 2:
      m.wheel({0, 0, 0}, 0.04f, 0.03f, 8, tile(kBlack), tile(kSteel));
      break;
    case 3:
      m.use(glow);
      // A triangle faces one way only, so the same three corners are added again in reverse order
      // for the back. The uv values all lie in tile 15, kIce.
      m.tri({-0.04f, -0.03f, 0}, {0.05f, -0.02f, 0}, {0, 0.05f, 0}, 0.9f, 0.9f, 0.95f, 0.9f, 0.92f, 0.8f);
      m.tri({0.05f, -0.02f, 0}, {-0.04f, -0.03f, 0}, {0, 0.05f, 0}, 0.95f, 0.9f, 0.9f, 0.9f, 0.92f, 0.8f);
      break;
    case 4:
      m.box({-0.08f, -0.008f, -0.015f}, {0.08f, 0.008f, 0.015f}, tile(kWood), tile(kWood), false);
      break;
    case 5:  // laid mine on the ground
      // Unlike the other parts, the mine has its base at height 0, so it rests on the ground at
      // its origin.
      m.cylinder({0, 0, 0}, 0.07f, 0.06f, 0.025f, 10, tile(kGrey), tile(kGrey));
      m.use(glow);
      m.cylinder({0, 0.025f, 0}, 0.015f, 0.015f, 0.01f, 6, tile(kRed), tile(kRed));
      break;
    case 6: {  // coin standing on its rim about the origin
      const int n = 10;
      const float r = 0.04f;
      m.use(glow);
      // Built in wedges like upright_disc(), but thinner, and each wedge stretches the gold tile
      // from its centre to two of its corners instead of cutting a circle.
      for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        V3 p0{r * std::cos(a0), r * std::sin(a0), -0.006f}, p1{r * std::cos(a1), r * std::sin(a1), -0.006f};
        V3 q0{p0.x, p0.y, 0.006f}, q1{p1.x, p1.y, 0.006f};
        const Rect g = tile(kGold);
        const float cu = (g.u0 + g.u1) / 2, cv = (g.v0 + g.v1) / 2;
        m.tri({0, 0, -0.006f}, p1, p0, cu, cv, g.u0, g.v0, g.u1, g.v1);
        m.tri({0, 0, 0.006f}, q0, q1, cu, cv, g.u1, g.v0, g.u0, g.v1);
        m.quad(p0, p1, q1, q0, tile(kGold));
      }
      break;
    }
    default: {  // gem: an octahedron
      const int cols[3] = {kRed, kGreen, kBlue};
      m.use(glow);
      const float r = 0.025f, h = 0.035f;
      // Variants 7, 8 and 9 give red, green and blue. Any other value that reaches this case reads
      // outside cols.
      const Rect t = tile(cols[variant - 7]);
      for (int i = 0; i < 4; ++i) {
        // One quarter turn per step, from +x towards -z. Step 0 goes from (0.025, 0, 0) to (0, 0,
        // -0.025).
        const float a0 = kPi / 2 * i, a1 = kPi / 2 * (i + 1);
        V3 p0{r * std::cos(a0), 0, -r * std::sin(a0)}, p1{r * std::cos(a1), 0, -r * std::sin(a1)};
        m.tri(p0, p1, {0, h, 0}, t.u0, t.v1, t.u1, t.v1, t.u0, t.v0);
        // The lower half swaps p0 and p1, because with the tip below, the same order would turn
        // the normal inwards.
        m.tri(p1, p0, {0, -h, 0}, t.u1, t.v1, t.u0, t.v1, t.u0, t.v0);
      }
      break;
    }
  }
}

void build_weapon(Kit& k, int variant) {
  // Roof guns 1..5 (pistol, rockets, rail gun, nuke, machine gun) pointing towards -z on the roof;
  // 6 the gunman's arm (out to -z from the car's side), 7 his gun.
  const std::string tex = k.picture("", figure_atlas({70, 75, 80}, {50, 90, 50}, {180, 60, 200}));
  k.solid(tex);
  const int glow = k.glow(tex);
  Mesh& m = k.mesh;
  m.use(0);
  const float y = 0.2f;
  // The roof guns share a post from 0.12 up to y and a housing on top of it. The arm and its gun
  // hang at the window and get neither.
  if (variant <= 5) {
    m.cylinder({0, 0.12f, 0}, 0.012f, 0.012f, y - 0.12f, 6, tile(kGrey), tile(kGrey), false);
    m.box({-0.03f, y, -0.03f}, {0.03f, y + 0.035f, 0.03f}, tile(kA), tile(kA));
  }
  switch (variant) {
    case 1:
      // The barrel begins at z -0.03, the front face of the housing.
      m.box({-0.008f, y + 0.01f, -0.12f}, {0.008f, y + 0.026f, -0.03f}, tile(kBlack), tile(kBlack));
      break;
    case 2:
      for (float x : {-0.022f, 0.022f}) {
        // Each tube is drawn around its own origin on top of the housing. The reset matters,
        // because the glowing quads below use plain model coordinates.
        m.place({x, y + 0.035f, 0}, 0);
        m.box({-0.016f, 0, -0.1f}, {0.016f, 0.03f, 0.05f}, tile(kB), tile(kB));
        m.reset();
      }
      m.use(glow);
      // Red ends 0.001 in front of the tubes at z -0.1, so they are not in the same plane. The
      // corners start at the larger x, which makes the quads face -z.
      for (float x : {-0.022f, 0.022f})
        m.quad({x + 0.01f, y + 0.04f, -0.101f}, {x - 0.01f, y + 0.04f, -0.101f}, {x - 0.01f, y + 0.06f, -0.101f},
               {x + 0.01f, y + 0.06f, -0.101f}, tile(kRed));
      break;
    case 3:
      m.box({-0.01f, y + 0.012f, -0.17f}, {0.01f, y + 0.03f, -0.03f}, tile(kSteel), tile(kSteel));
      m.use(glow);
      // Three glowing rings, wider and taller than the barrel, so they enclose it.
      for (float z : {-0.15f, -0.11f, -0.07f})
        m.box({-0.016f, y + 0.006f, z}, {0.016f, y + 0.036f, z + 0.012f}, tile(kPurple), tile(kPurple));
      break;
    case 4:
      m.box({-0.025f, y + 0.02f, -0.14f}, {0.025f, y + 0.07f, 0.04f}, tile(kGold), tile(kBlack));
      m.use(glow);
      m.quad({0.02f, y + 0.025f, -0.141f}, {-0.02f, y + 0.025f, -0.141f}, {-0.02f, y + 0.065f, -0.141f},
             {0.02f, y + 0.065f, -0.141f}, tile(kRed));
      break;
    case 5:
      // Four barrels in two rows of two: i % 2 picks the side and i / 2 the row. For i = 3 that is
      // x = 0.007 and yy = y + 0.024.
      for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 0.007f : -0.007f), yy = y + 0.012f + (i / 2) * 0.012f;
        m.box({x - 0.004f, yy, -0.14f}, {x + 0.004f, yy + 0.008f, -0.03f}, tile(kBlack), tile(kBlack));
      }
      m.box({0.03f, y, -0.02f}, {0.05f, y + 0.03f, 0.02f}, tile(kGreen), tile(kGreen));
      break;
    case 6:  // sleeve and hand out of the driver's window
      // The sleeve ends at z -0.13 where the hand begins, and the hand is slightly slimmer so it
      // seems to come out of the cloth.
      m.box({-0.01f, 0.085f, -0.13f}, {0.01f, 0.1f, -0.05f}, tile(kB), tile(kB));
      m.box({-0.008f, 0.086f, -0.15f}, {0.008f, 0.099f, -0.13f}, tile(kSkin), tile(kSkin));
      break;
    default:  // pistol held at window height
      m.box({-0.006f, 0.09f, -0.08f}, {0.006f, 0.102f, -0.02f}, tile(kBlack), tile(kBlack));
      // The grip ends at 0.09, right where the barrel's underside lies.
      m.box({-0.005f, 0.07f, -0.035f}, {0.005f, 0.09f, -0.022f}, tile(kBlack), tile(kBlack));
      break;
  }
}

}  // namespace mdl
}  // namespace datagen
