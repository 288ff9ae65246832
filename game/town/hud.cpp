// The head-up display: panels, weapon icon, radar and bars, counters, score, banner and result pop-up.
#include "game/town/hud.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/teksty.h"
#include "game/present/window.h"
#include "game/town/cameras.h"
#include "game/town/crash.h"
#include "game/town/map.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"

namespace {

// Draws the in-game display in three steps: panels with radar and bars, then counters and score,
// then banner and result. Positions are fractions of the window size, and the rule functions
// compute what to show without drawing. The steps share the text buffer fpss and the timers of the
// weapon panel, so StepHudPanels has to run before StepCountersScore: it blanks the buffer the
// counters print and draws the panel before its time is counted down. The radar turns the bus
// position into a list of cells, paints them, and lays the town's icons on top.
constexpr int kWeapons = 6;
constexpr int kTextCap = 96;  // the longest counter line with any number

// The weapons 1..6 (index 0 unused): icon, the ownership flag (none: always owned), whether the icon dims
// while the weapon is not owned, and the ammunition the panel counts (none: no count).
struct WeaponRow {
  int icon;
  bool autos::*owned;
  bool dims;
  int autos::*count;
};
// The row number is the weapon number. WeaponShown returns 0 for anything outside 1..6, and the
// icon is drawn only above 0, so row 0's icon of -1 never reaches the texture table.
const WeaponRow kWeaponRows[kWeapons + 1] = {
    {-1, nullptr, false, nullptr},
    {TEX_WEAPON_PISTOL, nullptr, false, nullptr},                     // 1 gun
    {TEX_WEAPON_ROCKET, &autos::czyrocket, false, &autos::rockets},   // 2 rockets
    {TEX_WEAPON_UFOGUN, &autos::czyrail, true, &autos::rail},         // 3 rail gun
    {TEX_WEAPON_MACHINE, &autos::czymachine, true, &autos::machine},  // 4 machine gun
    {TEX_WEAPON_NUKE, &autos::czynuke, true, &autos::nuke},           // 5 nuke
    {TEX_WEAPON_MINE, nullptr, false, &autos::mines},                 // 6 mines
};

// A null pointer to member means no flag to ask, so it is tested before car is read through it.
bool owned(const WeaponRow& r) { return !r.owned || car.*r.owned; }

char fpss[kTextCap] = " ";  // the weapon count, the score and the result pop-up's text
char fpss2[kTextCap] = "";  // the rampage's seconds left

float screen_w() { return static_cast<float>(width); }
float screen_h() { return static_cast<float>(height); }
int to_pixel(float v) { return static_cast<int>(v); }

// x1, x2, y1, y2 select the part of the texture; a, b and c, d are two opposite corners in pixels.
void quad(int slot, float x1, float x2, float y1, float y2, float a, float b, float c, float d) {
  DrawFront2dQuad(gTexturev[slot], x1, x2, y1, y2, a, b, c, d);
}

// Satisfaction in a route run, and the rampage panel with its icons.
void satisfaction_rampage_panel() {
  const float w = screen_w(), h = screen_h();
  if (RouteRunActive()) {
    quad(TEX_ZADOWHUD, 0, 1, 0, 1, 0, 0.85f * h, 0.23f * w, 0.92f * h);
    const int n = SatisfactionSegments(car.zadow);
    for (int j = 0; j < n; ++j) {
      // Segments are 0.04 of the width wide and abut: at width 1000 the second covers 50 to 90,
      // and the fifth ends at 210, inside the 230 wide panel.
      const float x = 0.04f * (static_cast<float>(j) * w);
      quad(TEX_PANEL2, 0, 1, 0, 1, 0.01f * w + x, 0.865f * h, 0.04f * w + x + 0.01f * w, 0.905f * h);
    }
  }
  // StepCountersScore prints fpss even when the weapon has no count. Without this blank it would
  // show text left from the previous frame, such as the score.
  std::snprintf(fpss, sizeof fpss, " ");
  if (!rampages) return;
  const bool route = RouteRunActive();
  // The texture holds two backgrounds side by side: the left half for a route run, which has a
  // third line for the seats, the right half for other rampages.
  quad(TEX_TIMER_BACKGROUND, route ? 0 : 0.5f, route ? 0.5f : 1, 0, 1, 0, 0.65f * h, 0.2f * w, 0.85f * h);
  quad(TEX_TIMER_LONG, 0, 0.25f, 0, 1, 0.04f * w, 0.78f * h, 0.07f * w, 0.81f * h);
  quad(TEX_TIMER_LONG, 0.25f, 0.5f, 0, 1, 0.04f * w, 0.735f * h, 0.07f * w, 0.765f * h);
  if (route) quad(TEX_TIMER_LONG, 0.5f, 0.75f, 0, 1, 0.04f * w, 0.69f * h, 0.07f * w, 0.72f * h);
}

void weapon_panel() {
  const float w = screen_w(), h = screen_h();
  glColor4f(1, 1, 1, 1);
  if (czywidachudbroni > 0) {
    glColor4f(1, 1, 1, WeaponPanelAlpha(czywidachudbroni));
    glPushMatrix();
    glTranslatef(0.92f * w, 0.92f * h, 0);
    quad(TEX_WEAPONHUD, 0, 1, 0, 1, -0.067f * w, -0.08f * h, 0.067f * w, 0.08f * h);
    glPopMatrix();
    glPushMatrix();
    glTranslatef(0.92f * w, 0.925f * h, 0);
    const int k = WeaponShown(bron, altbron, altbroni);
    const float a = WeaponIconAlpha(k);
    // -1 leaves the panel's fading alpha in force, so weapons 1 and 2 fade with the panel while 3
    // to 6 use their own fixed alpha.
    if (a >= 0) glColor4f(1, 1, 1, a);
    if (k > 0) quad(kWeaponRows[k].icon, 0, 1, 0, 1, -0.04f * w, -0.04f * h, 0.04f * w, 0.04f * h);
    if (altbroni != 0) altbroni -= g_rt;
    // WeaponShown tests altbroni against exactly 0, so a small negative rest would keep the
    // alternative weapon on show.
    if (altbroni < 0) altbroni = 0;
    glPopMatrix();
    glColor3f(1, 1, 1);
  }
  glColor4f(1, 1, 1, 1);
}

// The radar's cell size and the placement of a point (px, pz) on it, in the radar's turned frame.
struct RadarScale {
  float sx, sy;
};
// At 800 by 600 a cell is 6 by 6 pixels.
RadarScale radar_scale_now() { return RadarScale{0.0075f * screen_w(), 0.01f * screen_h()}; }

// For the bus's own cell (begx + 10, begz + 10) both offsets come to minus half a cell, so a quad
// one cell in size is centred on the radar's middle. z is negated because it runs against the
// screen's y.
void place_on_radar(const RadarFrame& f, const RadarScale& s, float px, float pz) {
  glTranslatef((px + 0.5f - static_cast<float>(f.begx)) * s.sx - 11 * s.sx,
               (pz - 0.5f - static_cast<float>(f.begz)) * (-s.sy) + 9 * s.sy, 0);
}

void radar_cell_quad(const RadarFrame& f, const RadarScale& s, const RadarCell& c) {
  glPushMatrix();
  place_on_radar(f, s, static_cast<float>(c.q), static_cast<float>(c.w));
  // Shifts the cells by the bus's fraction of a cell, so the map glides instead of jumping: at
  // car.x 12.25 it moves a quarter cell to the left.
  glTranslatef(s.sx * f.translx, -s.sy * f.translz, 0);
  quad(TEX_MAP, 0, 1, 0, 1, 0, 0, s.sx, s.sy);
  glPopMatrix();
}

// Leaves a matrix pushed; the caller must pop it after drawing in the turned frame.
void begin_radar() {
  glPushMatrix();
  glTranslatef(0.15f * screen_w(), 0.15f * screen_h(), 0);
  glRotatef(maprot, 0, 0, 1);
}

void radar_ground(const RadarFrame& f, const RadarScale& s) {
  // The list is static, so its contents are overwritten by each call.
  static RadarCell cells[RADAR_CELLS];
  const int n = RadarCells(car.x, car.z, cells);
  begin_radar();
  for (int i = 0; i < n; ++i) {
    if (cells[i].looks & (RADAR_ROAD | RADAR_TARGET)) {
      if (cells[i].looks & RADAR_TARGET)
        glColor4f(0.2f, 0.2f, 0, 0.3f);
      else
        glColor4f(0.2f, 0.2f, 0.2f, 0.3f);
      radar_cell_quad(f, s, cells[i]);
    }
    // Red is tested separately from road and target, so it can be painted over either of them in
    // the same cell.
    if (cells[i].looks & RADAR_RED) {
      glColor4f(1, 0, 0, 0.3f);
      radar_cell_quad(f, s, cells[i]);
    }
  }
  glPopMatrix();
  glColor4f(1, 1, 1, 1);
  begin_radar();
  glColor3f(1, 1, 1);
  // A second walk puts the white map picture over the tints, after all of them are down.
  for (int i = 0; i < n; ++i)
    if (cells[i].looks & RADAR_WHITE) radar_cell_quad(f, s, cells[i]);
  glPopMatrix();
}

void radar_icons(const RadarFrame& f, const RadarScale& s) {
  const float w = screen_w(), h = screen_h();
  TownMark marks[TOWN_MARKS_CAP];
  const int n = TownMarks(1, MAXPOLE - 2, marks);
  begin_radar();
  for (int i = 0; i < n; ++i) {
    const TownMark& m = marks[i];
    const RadarSpot spot = RadarIconSpot(static_cast<float>(m.q), static_cast<float>(m.w), m.x, m.z, car.x, car.z);
    glPushMatrix();
    place_on_radar(f, s, spot.px, spot.pz);
    // The half cells here cancel those in place_on_radar: the icon's origin ends at (spot.px -
    // car.x) cells across and -(spot.pz - car.z) cells up from the centre.
    glTranslatef((f.translx + 0.5f) * s.sx, (f.translz - 0.5f) * (-s.sy), 0);
    // Undoes the radar's turn about the icon's own origin, so icons stay upright while the map
    // rotates.
    glRotatef(-maprot, 0, 0, 1);
    glColor3f(1, 1, 1);
    const MarkPicture p = MarkPictureOf(m.kind);
    quad(p.slot, p.s0, p.s1, 0, 1, -0.005f * w, -0.007f * h, 0.01f * w, 0.014f * h);
    glPopMatrix();
  }
  glPopMatrix();
  glColor4f(1, 1, 1, 1);
}

// One bar: its empty picture (right half), then the filled part (left half) up to value 0..100.
void bar(int slot, float value, float x0, float x1) {
  // f is the pixels per unit: at height 600 it is 1.14, so value 50 fills 57 of 114 pixels. The
  // texture is cut at the same fraction, so the filled picture is revealed rather than squeezed.
  const float h = screen_h(), f = 0.0019f * h;
  DrawPanel(gTexturev[slot], 0.5f, 1, 0, 1, x0, 0.056f * h + 100 * f, x1, 0.056f * h);
  DrawPanel(gTexturev[slot], 0, 0.5f, 0, value * 0.01f, x0, 0.056f * h + value * f, x1, 0.056f * h);
}

void radar_and_bars() {
  const float w = screen_w(), h = screen_h();
  const RadarFrame f = RadarFrameOf(car.x, car.z);
  const RadarScale s = radar_scale_now();
  // The ground goes down before the radar's frame picture and the icons after it. With
  // czywidacmape set the radar is left out, but the bars are still drawn.
  if (!czywidacmape) radar_ground(f, s);
  if (car.czynitro) bar(TEX_PANEL_NITRO, car.nitro, 0.03f * w, 0.15f * w);
  bar(TEX_PANEL_DAMAGE, car.damage, 0.15f * w, 0.27f * w);
  if (czywidacmape) return;
  glColor3f(1, 1, 1);
  glPushMatrix();
  glTranslatef(0.15f * w, 0.15f * h, 0);
  quad(TEX_PANEL1, 0, 1, 0, 1, -0.12f * w, -0.14f * h, 0.12f * w, 0.14f * h);
  glPopMatrix();
  radar_icons(f, s);
}

void rampage_counters() {
  const int x = to_pixel(0.08f * screen_w());
  const float h = screen_h();
  const bool route = RouteRunActive();
  char line[kTextCap];
  glColor3f(1, 1, 1);
  std::snprintf(line, sizeof line, "%d/%d", route ? mamy : rampage.ilemamy, route ? CurrentRouteStops() : rampage.ile);
  glPrint2(x, to_pixel(0.775f * h), line, 0);
  std::snprintf(line, sizeof line, "%.2f", static_cast<double>(rampage.time));
  std::snprintf(fpss2, sizeof fpss2, "%s", line);
  glPrint2(x, to_pixel(0.735f * h), fpss2, 0);
  // The third line exists only in a route run, matching the third icon of the panel.
  if (route) {
    std::snprintf(line, sizeof line, "%d/%d", TakenSeats(), car.ladownosc);
    glPrint2(x, to_pixel(0.695f * h), line, 0);
  }
}

void score() {
  const double shown = car.score;
  // Converting a double outside the 64-bit range is undefined, so such values, and NaN, print as
  // 0.
  const long long whole = shown > -9e18 && shown < 9e18 ? static_cast<long long>(shown) : 0;
  std::snprintf(fpss, sizeof fpss, "%lld", whole);
  // A dark, half-transparent copy goes first, slightly right and down, as the shadow of the white
  // digits.
  glColor4f(0.2f, 0.2f, 0.2f, 0.5f);
  glPrint(to_pixel(0.023f * screen_w()), to_pixel(0.917f * screen_h()), fpss, 0, 0);
  glColor4f(1, 1, 1, 1);
  glPrint(to_pixel(0.02f * screen_w()), to_pixel(0.92f * screen_h()), fpss, 0, 0);
  AdvanceScoreShown(car.score, scores, g_rt);
}

}  // namespace

// One segment shows even at 0 or NaN. zadow 47 gives 2.35 and so 2 segments; 100 and more gives 5.
int SatisfactionSegments(float zadow) {
  const float n = zadow * 0.05f;
  if (!(n >= 1)) return 1;
  return n < 5 ? static_cast<int>(n) : 5;
}

// t counts down, so values above 90 are the fade-in and values below 10 the fade-out: 95 and 5
// both give 0.5.
float WeaponPanelAlpha(float t) {
  if (t > 90) return (100 - t) * 0.1f;
  if (t < 10) return 1 - (10 - t) * 0.1f;
  return 1;
}

int WeaponShown(int bron, int altbron, float altbroni) {
  const int k = altbroni != 0 ? altbron : bron;
  return k >= 1 && k <= kWeapons ? k : 0;
}

// Only rows with dims set go down to 0.2 when not owned: the rail gun does, the mines stay at 1.
float WeaponIconAlpha(int weapon) {
  if (weapon < 3 || weapon > kWeapons) return -1;
  const WeaponRow& r = kWeaponRows[weapon];
  return r.dims && !owned(r) ? 0.2f : 1;
}

// On false, out is left untouched, which StepCountersScore relies on for its blank text.
bool WeaponCountText(int weapon, char* out, size_t cap) {
  if (weapon < 1 || weapon > kWeapons) return false;
  const WeaponRow& r = kWeaponRows[weapon];
  if (!r.count || !owned(r)) return false;
  std::snprintf(out, cap, "%d", car.*r.count);
  return true;
}

void AdvanceScoreShown(double& shown, std::int64_t scores, float g_rt) {
  const double target = static_cast<double>(scores);
  if (shown != target) shown += (target > shown ? 25.0 : -25.0) * g_rt;
  // Snapping within 50 stops the number from swinging around its target. From 1000 to 1100 at g_rt
  // 1 it shows 1025, then 1050, and the third step's 1075 becomes 1100.
  if (target - 50 < shown && shown < target + 50) shown = target;
}

void ResultText(const RampageResult& r, char* out, size_t cap) {
  if (r.success)
    std::snprintf(out, cap, "+%d!", r.reward);
  else
    std::snprintf(out, cap, "-500!");
}

// For a bus at (12.25, 7.5) the corner is (2, -3) and the shifts are -0.25 and -0.5. The corner
// may be negative near the town's edge.
RadarFrame RadarFrameOf(float bus_x, float bus_z) {
  const int cx = static_cast<int>(bus_x), cz = static_cast<int>(bus_z);
  return RadarFrame{cx - 10, cz - 10, static_cast<float>(cx) - bus_x, static_cast<float>(cz) - bus_z};
}

int RadarCells(float bus_x, float bus_z, RadarCell out[RADAR_CELLS]) {
  const int side = MAXPOLE < GRID_CAP ? MAXPOLE : GRID_CAP;
  // Rejects NaN and huge positions before RadarFrameOf casts them to int.
  if (side <= 0 || !(std::fabs(bus_x) < 1e6f && std::fabs(bus_z) < 1e6f)) return 0;
  const RadarFrame f = RadarFrameOf(bus_x, bus_z);
  int tx = 0, tz = 0;
  const bool target = TargetStopCell(&tx, &tz);
  // Cells beyond the grid borrow the looks of the nearest edge cell, so the border ground
  // continues outwards on the radar and the arrays are never read out of range.
  auto nearest = [side](int v) { return v < 0 ? 0 : (v > side - 1 ? side - 1 : v); };
  int n = 0;
  for (int q = f.begx; q < f.begx + RADAR_SIDE; ++q)
    for (int w = f.begz; w < f.begz + RADAR_SIDE; ++w) {
      const float dx = bus_x - static_cast<float>(q), dz = bus_z - static_cast<float>(w);
      if (!(std::sqrt(dx * dx + dz * dz) < RADAR_RANGE)) continue;
      const int xx = nearest(q), zz = nearest(w);
      int looks = 0;
      // The target is compared with the unclamped q and w, so cells outside the grid that borrow
      // its looks are not marked as well.
      if (pole[xx][zz].typ != 1) looks |= (target && q == tx && w == tz ? RADAR_TARGET : RADAR_ROAD) | RADAR_WHITE;
      if (pole2[xx][zz] == 0) looks |= RADAR_RED;
      if (looks) out[n++] = RadarCell{q, w, looks};
    }
  return n;
}

RadarSpot RadarIconSpot(float q, float w, float x, float z, float bus_x, float bus_z) {
  const float dq = bus_x - q, dw = bus_z - w;
  if (std::sqrt(dq * dq + dw * dw) < RADAR_RANGE) return RadarSpot{q, w};
  // The arguments are x first, then z, so sin belongs to x and cos to z. A far mark straight along
  // +x gives 90 degrees and lands at (bus_x + 9, bus_z), on the radar's rim in its true direction.
  const float a = std::atan2(x - bus_x, z - bus_z);
  return RadarSpot{bus_x + 9 * std::sin(a), bus_z + 10 * std::cos(a)};
}

void StepHudPanels() {
  AlphaBlendOn();
  satisfaction_rampage_panel();
  weapon_panel();
  radar_and_bars();
}

void StepCountersScore() {
  if (czywidachudbroni > 0) {
    WeaponCountText(WeaponShown(bron, altbron, altbroni), fpss, sizeof fpss);
    glColor3f(0, 0, 0);
    glPrint2(to_pixel(0.885f * screen_w()), to_pixel(0.885f * screen_h()), fpss, 0);
    glColor3f(1, 1, 1);
    // Counted down after the panel and its number are drawn; from 100 it lasts about 167 units of
    // g_rt.
    czywidachudbroni -= 0.6f * g_rt;
    if (czywidachudbroni < 0) czywidachudbroni = 0;
  }
  glColor4f(1, 1, 1, 1);
  if (rampages) rampage_counters();
  // The score stays hidden, and its count toward scores stands still, until the comic frame has
  // gone.
  if (comicframe == 0) score();
}

void StepBannerResult() {
  if (czastextu > 0) {
    WywalNaEkran(wywaltekst, lanver, FontMainAdvance(width), to_pixel(screen_w() * 0.0025f), width, czasr, iloscr);
    czastextu -= g_rt;
    if (czastextu < 0) czastextu = 0;
  }
  if (kroniki > 0) {
    const int xsh = to_pixel(screen_w() * 0.0025f);
    AlphaBlendOn();
    kroniki -= g_rt;
    // Run out once it reaches 0 (at a steady 60 frames per second it lands on 0 exactly).
    if (kroniki <= 0) {
      kroniki = 0;
      odwiez = false;
    }
    glColor4f(0.2f, 0.2f, 0.2f, 0.5f);
    ResultText(rampage_result, fpss, sizeof fpss);
    const int x = to_pixel(0.4f * screen_w()), y = to_pixel(0.7f * screen_h());
    glPrint(x + xsh, y - xsh, fpss, 0, 0);
    glColor4f(1, 0, 0, 1);
    glPrint(x, y, fpss, 0, 0);
    AlphaBlendOff();
  }
  glColor4f(1, 1, 1, 1);
}
