// The bus off the map, the full-screen town map and its legend, and the marks both maps show.
#include "game/town/map.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/crash.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"

// Each frame tests the bus against the town's edge, then draws the map and its legend while
// czywidacmape is set. StepFullMap refreshes docelowy through RouteMarkerShown before it tests
// czywidacmape, so TownMarks reads a current value even with the map closed. TownMarks gathers the
// marks sorted by cell, and StepFullMap relies on that order to draw them in one pass over the
// grid. The OffMapOf, NoisePointCount and MapOriginOf calculations make no GL calls; the step
// functions apply their results.
int docelowy = 0;

namespace {

constexpr float kReturnDistance = 6;     // beyond this overshoot the bus is put back
constexpr float kNoiseFullDistance = 4;  // the noise thickens up to this distance
constexpr float kRespawnTime = 100;

// The map legend's four lines per language (0 Polish .. 5 Hungarian), top to bottom: mission start, bus
// stop, parking, workshop.
const char* const kLegend[6][4] = {
    {"START MISJI", "PRZYSTANEK", "PARKING", "WARSZTAT"},    // 0 Polish
    {"MISSION START", "BUS STOP", "PARKING", "WORKSHOP"},    // 1 English
    {"START MISJI", "PRZYSTANEK", "PARKING", "WARSZTAT"},    // 2 German
    {"START MISE", "ZASTrVKA", "PARKOVIdTw", "DuLNA"},       // 3 Czech
    {"dTART MISIE", "ZASTrVKA", "PARKOVISKO", "DIEL'A"},     // 4 Slovak
    {"KjLDETwS KEZDETE", "MEGrLLo", "PARKOLo", "SZERVISZ"},  // 5 Hungarian
};
// Fractions of the window height, index for index with the lines of kLegend.
const float kLegendHeights[4] = {0.2f, 0.15f, 0.1f, 0.05f};

// The whole cell (x, z) holds exactly: true for a position of whole numbers.
bool exact_cell(float x, float z, int* q, int* w) {
  // The range test comes before the casts because converting a float that does not fit an int is
  // undefined; written as a negation, it also rejects NaN.
  if (!(x >= -1e6f && x <= 1e6f && z >= -1e6f && z <= 1e6f)) return false;
  *q = static_cast<int>(x);
  *w = static_cast<int>(z);
  // 4.0 comes back unchanged and passes; 4.5 becomes 4 and fails.
  return static_cast<float>(*q) == x && static_cast<float>(*w) == z;
}

// An out-of-range or NaN position becomes -1000000, a cell that the bounds test in TownMarks drops
// for a grid starting at 0. Truncation goes toward zero, so -0.5 still lands in cell 0.
int truncated(float v) { return v >= -1e6f && v <= 1e6f ? static_cast<int>(v) : -1000000; }

// A mark before another in drawing order: by cell, then by kind.
bool drawn_before(const TownMark& a, const TownMark& b) {
  if (a.q != b.q) return a.q < b.q;
  if (a.w != b.w) return a.w < b.w;
  return a.kind < b.kind;
}

// One map quad at the map's cell (px, pz), in the map's turned frame.
void place_on_map(float px, float pz, float sx, float sy) {
  // A cell quad starts at this point and a centred picture sits on it. For q = 3 the quad runs
  // from -7.5 sx to -6.5 sx.
  glTranslatef((px + 0.5f) * sx - 11 * sx, (pz - 0.5f) * (-sy) + 9 * sy, 0);
}

void draw_map_mark(const TownMark& m, float sx, float sy) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const MarkPicture p = MarkPictureOf(m.kind);
  glPushMatrix();
  place_on_map(static_cast<float>(m.q), static_cast<float>(m.w), sx, sy);
  // Together with the map's 270 degree turn this makes a full circle, so the picture stands
  // upright.
  glRotatef(90, 0, 0, 1);
  glColor3f(1, 1, 1);
  DrawFront2dQuad(gTexturev[p.slot], p.s0, p.s1, 0, 1, -0.01f * w, -0.028f * h, 0.02f * w, 0.007f * h);
  glPopMatrix();
}

void draw_map_cell(int q, int w, float sx, float sy, float r, float g, float b, float a) {
  glColor4f(r, g, b, a);
  glPushMatrix();
  place_on_map(static_cast<float>(q), static_cast<float>(w), sx, sy);
  DrawFront2dQuad(gTexturev[TEX_MAP], 0, 1, 0, 1, 0, 0, sx, sy);
  glPopMatrix();
}

void draw_noise(float d) {
  glBindTexture(GL_TEXTURE_2D, 0);
  glPointSize(2);
  const long n = NoisePointCount(width, d);
  // At least 1, since both serve as divisors of the remainder below.
  const int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
  glBegin(GL_POINTS);
  for (long i = 0; i < n; ++i) {
    const float g = static_cast<float>(std::rand() % 100) * 0.01f;
    glColor3f(g, g, g);
    // Drawn in its own statement because C++ leaves the evaluation order of call arguments open; y
    // thus takes its random number before x.
    const int y = std::rand() % h;
    glVertex2i(std::rand() % w, y);
  }
  glEnd();
}

}  // namespace

bool TargetStopCell(int* x, int* z) {
  if (!RouteRunActive() || !RouteCurrent()) return false;
  // The stop index is checked before trasa is read; on false, x and z stay untouched.
  if (ktorybusstop < 0 || ktorybusstop >= CurrentRouteStops()) return false;
  *x = trasa[ktoratrasa].bstop[ktorybusstop].x;
  *z = trasa[ktoratrasa].bstop[ktorybusstop].z;
  return true;
}

int TownMarks(int lo, int hi, TownMark out[TOWN_MARKS_CAP]) {
  int n = 0;
  auto add = [&](TownMarkKind kind, int q, int w, float x, float z) {
    if (q < lo || q > hi || w < lo || w > hi || n >= TOWN_MARKS_CAP) return;
    // Insertion in drawing order.
    TownMark m{kind, q, w, x, z};
    int i = n++;
    // Later marks shift up one place until the new one fits: a target stop at (2, 9) added after a
    // workshop at (3, 5) ends up in front of it.
    while (i > 0 && drawn_before(m, out[i - 1])) {
      out[i] = out[i - 1];
      --i;
    }
    out[i] = m;
  };
  for (int k = 0; k < WORKSHOP_USED; ++k)
    if (workshop[k].jest)
      add(MARK_WORKSHOP, truncated(workshop[k].x), truncated(workshop[k].z), workshop[k].x, workshop[k].z);
  int sx = 0, sz = 0;
  if (TargetStopCell(&sx, &sz)) add(MARK_TARGET_STOP, sx, sz, static_cast<float>(sx), static_cast<float>(sz));
  int q = 0, w = 0;
  // The index bounds must be tested before exact_cell reads znajdka, and exact_cell fills q and w
  // for the add below.
  if (!rampages && docelowy >= 0 && docelowy < ZNAJDKI && docelowy < ZNAJDKA_CAP &&
      exact_cell(znajdka[docelowy].x, znajdka[docelowy].z, &q, &w))
    add(MARK_ROUTE_MARKER, q, w, znajdka[docelowy].x, znajdka[docelowy].z);
  if (car.maxmodel > 0) add(MARK_DEPOT, truncated(car.defx), truncated(car.defz), car.defx, car.defz);
  return n;
}

MarkPicture MarkPictureOf(TownMarkKind kind) {
  switch (kind) {
    case MARK_TARGET_STOP:
      return MarkPicture{TEX_BUSMINI, 0.5f, 1};
    case MARK_ROUTE_MARKER:
      return MarkPicture{TEX_BUSMINI, 0, 0.5f};
    case MARK_DEPOT:
      return MarkPicture{TEX_ZAJMINI, 0, 1};
    default:
      return MarkPicture{TEX_WARSZMINI, 0, 1};
  }
}

int RouteMarkerShown() {
  const int k = doktorejmission;
  if (k >= 0 && k < ZNAJDKI && k < ZNAJDKA_CAP && znajdka[k].rodzaj == PICKUP_ROUTE_MARKER) return k;
  return 0;
}

OffMap OffMapOf(float x, float z, int side) {
  const float s = static_cast<float>(side);
  OffMap m{};
  m.off = x < 0 || x > s || z < 0 || z > s;
  // Later tests overwrite earlier ones, so at x = -3 and z = side + 2 the distance is 2, not 3.
  float d = 0;
  if (x < 0) d = x;
  if (z < 0) d = z;
  if (x > s) d = x - s;
  if (z > s) d = z - s;
  m.distance = std::fabs(d);
  const float over_x = x < 0 ? -x : (x > s ? x - s : 0);
  const float over_z = z < 0 ? -z : (z > s ? z - s : 0);
  // Judged on each axis separately from the noise distance: x = -7 with z = side + 1 gives
  // distance 1 yet sends the bus back.
  m.send_back = over_x > kReturnDistance || over_z > kReturnDistance;
  return m;
}

long NoisePointCount(int width, float d) {
  // At width 800, d = 0.5 gives 40000 points, and d = 7 counts as 4 and gives 320000.
  if (d > kNoiseFullDistance) d = kNoiseFullDistance;
  const float n = 100.0f * static_cast<float>(width) * d;
  // Zero, negative and NaN products all end here, before the cast.
  if (!(n > 0)) return 0;
  return static_cast<long>(std::ceil(n));
}

void ReturnBusToTown() {
  car.x = memx;
  car.z = memz;
  // Copied after the bus has moved; taken earlier, the aim point would stay beyond the edge.
  celownikx = car.x;
  celownikz = car.z;
  dopowrotu = kRespawnTime;
  car.speed = 0;
  FailRampage();
  EmptySeats();
}

MapOrigin MapOriginOf(int width, int height, int side) {
  const float w = static_cast<float>(width), h = static_cast<float>(height), s = static_cast<float>(side);
  // For an 800 x 600 window and side 20: x = 800 - 72 * 8 * 0.5 = 512, y = 600 - 75 * 6 * 0.5 =
  // 375.
  return MapOrigin{w - (92 - s) * (w * 0.01f) * 0.5f, h - (95 - s) * (h * 0.01f) * 0.5f};
}

const char* LegendLine(int lanver, int line) {
  if (lanver < 0 || lanver > 5 || line < 0 || line > 3) return nullptr;
  return kLegend[lanver][line];
}

void StepOffMap() {
  const OffMap m = OffMapOf(car.x, car.z, MAXPOLE);
  if (m.off) {
    if (m.send_back) ReturnBusToTown();
    // m was taken before the return, so the frame that sends the bus back still shows noise for
    // the old position.
    draw_noise(m.distance);
  }
  // The noise leaves the colour at a random grey, which would tint whatever is drawn next.
  glColor3f(1, 1, 1);
}

void StepFullMap() {
  docelowy = RouteMarkerShown();
  if (!czywidacmape) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  AlphaBlendOn();
  DrawFront2dQuad(gTexturev[TEX_MAPBACKGROUND], 0, 1, 0, 1, 0, 0, w, h);
  DrawFront2dQuad(gTexturev[TEX_RED_POINT_X], 0, 1, 0, 1, 0, 0, 0.3f * w, 0.28f * h);

  const MapOrigin o = MapOriginOf(width, height, MAXPOLE);
  const float sx = 0.01f * w, sy = 0.015f * h;
  glPushMatrix();
  glTranslatef(o.x, o.y, 0);
  glRotatef(270, 0, 0, 1);
  // The smaller of the two keeps the loops inside pole and pole2.
  const int side = MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP;
  TownMark marks[TOWN_MARKS_CAP];
  // The bounds must match the loops below: a mark outside the grid would never be reached, and
  // next would stick on it and hide the marks after it.
  const int count = TownMarks(0, side - 1, marks);
  int next = 0;
  for (int q = 0; q < side; ++q)
    for (int c = 0; c < side; ++c) {
      if (pole[q][c].typ != 1) draw_map_cell(q, c, sx, sy, 0.8f, 0.8f, 0.8f, 0.5f);
      // Laid over the grey quad when both conditions hold for a cell.
      if (pole2[q][c] == 0) draw_map_cell(q, c, sx, sy, 0.8f, 0, 0, 0.3f);
      glColor4f(1, 1, 1, 1);
      // Marks and loops both run by q, then by the second index, so next moves forward without
      // searching; several marks on one cell are drawn in turn.
      for (; next < count && marks[next].q == q && marks[next].w == c; ++next) draw_map_mark(marks[next], sx, sy);
    }
  glPushMatrix();
  // The half-cell shifts put the arrow at the middle of a cell's quad: at car.x = 3 it stands at
  // -7 sx, halfway between -7.5 sx and -6.5 sx.
  place_on_map(car.x + 0.5f, car.z - 0.5f, sx, sy);
  glRotatef(car.rotate, 0, 0, 1);
  DrawFront2dQuad(gTexturev[TEX_ARROW], 0, 1, 0, 1, -0.014f * w, -0.02f * h, 0.014f * w, 0.02f * h);
  glPopMatrix();
  glPopMatrix();
  AlphaBlendOff();
  glColor3f(1, 1, 1);
}

void StepMapLegend() {
  if (!czywidacmape) return;
  const int x = static_cast<int>(0.06f * static_cast<float>(width));
  for (int line = 0; line < 4; ++line) {
    if (const char* text = LegendLine(lanver, line)) SetDialogText(text);
    // In a window 600 high the lines stand at 120, 90, 60 and 30.
    if (dialogtext) glPrint2(x, static_cast<int>(kLegendHeights[line] * static_cast<float>(height)), dialogtext, 0);
  }
}
