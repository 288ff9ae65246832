// The sky, the ground with the cloud shadows, the grass layer and the view window.
#include "game/town/terrain.h"

#include <GL/gl.h>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/town/cameras.h"
#include "game/world/main.h"

// Draws the sky, ground, cloud shadows and grass layer around the bus and sets the view window
// shared through poczx, konx, poczz and konz. Each frame's window comes from the bus position and
// seetable, then WindowRows and the cell texture functions turn it into one batch of quads per
// layer. StepTerrain also advances the cloud scroll, while StepGrass draws before it clamps the
// shared window.
float cloudsare = 0;

namespace {

constexpr float kBorderInset = 0.00015625f;
constexpr float kCloudsWrap = 250;
constexpr float kGroundY = -0.02f, kCloudsY = -0.018f, kGrassY = 0.0001f;

int clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// Which picture the window's cells show.
enum class CellLayer { ground, clouds };

// Every cell of window w as the top face of a flat box at height y (the face DrawTexturedCube draws, all
// cells in one batch).
void draw_window_cells(ViewWindow w, float y, CellLayer layer) {
  const bool full = camera == CAMERA_CHASE;
  const unsigned int tex = gTexturev[layer == CellLayer::ground ? TEX_GRID : TEX_SHADOWMAP];
  // Leaves before any OpenGL state changes, so a picture without a texture draws nothing instead
  // of untextured quads.
  if (tex == 0) return;
  // Seen from above the quads below wind clockwise, which is back-facing under OpenGL's default,
  // so culling front faces keeps their tops visible.
  glCullFace(GL_FRONT);
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  glNormal3f(0, 1, 0);
  for (int x = w.x0; x < w.x1; ++x) {
    const RowSpan rows = WindowRows(w, x, full);
    const float x0 = static_cast<float>(x) - 0.5f, x1 = static_cast<float>(x) + 0.5f;
    for (int z = rows.from; z < rows.to; ++z) {
      const CellTexture t =
          layer == CellLayer::ground ? GroundCellTexture(x, z, MAXPOLE) : CloudCellTexture(x, z, MAXPOLE, cloudsare);
      const float z0 = static_cast<float>(z) - 0.5f, z1 = static_cast<float>(z) + 0.5f;
      // u2 and v2 hold the lower texture edge and so pair with x0 and z0; swapping them would
      // mirror every cell.
      glTexCoord2f(t.u2, t.v);
      glVertex3f(x0, y, z1);
      glTexCoord2f(t.u2, t.v2);
      glVertex3f(x0, y, z0);
      glTexCoord2f(t.u, t.v2);
      glVertex3f(x1, y, z0);
      glTexCoord2f(t.u, t.v);
      glVertex3f(x1, y, z1);
    }
  }
  glEnd();
}

void fog_on() {
  if (fog) glEnable(GL_FOG);
}

void fog_off() {
  if (fog) glDisable(GL_FOG);
}

}  // namespace

CellTexture GroundCellTexture(int x, int z, int side) {
  // A town of 100 cells gives 63, so cell 80 repeats picture cell 63; a side of 0 gives -1, which
  // the next line raises to 0.
  const int last = (side < GROUND_PICTURE_CELLS ? side : GROUND_PICTURE_CELLS) - 1;
  const int cx = clamp(x, 0, last > 0 ? last : 0), cz = clamp(z, 0, last > 0 ? last : 0);
  // With side 64, cells 2 to 62 on both axes get no inset.
  const bool inner = x > 1 && x < side - 1 && z > 1 && z < side - 1;
  const float e = inner ? 0.0f : kBorderInset;
  const float n = static_cast<float>(GROUND_PICTURE_CELLS);
  return CellTexture{static_cast<float>(cx + 1) / n - e, static_cast<float>(cz + 1) / n - e,
                     static_cast<float>(cx) / n + e, static_cast<float>(cz) / n + e};
}

CellTexture CloudCellTexture(int x, int z, int side, float scroll) {
  const float m = static_cast<float>(side) * 0.001f, c = 0.01f * scroll;
  const float fx = static_cast<float>(x), fz = static_cast<float>(z);
  return CellTexture{(fx + 1) * m + c, (fz + 1) * m, fx * m + c, fz * m};
}

RowSpan WindowRows(ViewWindow w, int x, bool full) {
  if (full) return RowSpan{w.z0, w.z1};
  // Column x0 + 10 gives 3.5, cut to 3, so three rows go at each end; once from reaches to, the
  // column draws nothing.
  const int k = static_cast<int>(static_cast<float>(x - w.x0) * 0.35f);
  return RowSpan{w.z0 + k, w.z1 - k};
}

float AdvanceClouds(float scroll, float g_rt) {
  scroll += 0.01f * g_rt;
  return scroll > kCloudsWrap ? 0.0f : scroll;
}

ViewWindow ViewWindowAround(float bus_x, float bus_z, const int reach[4]) {
  ViewWindow w;
  w.x0 = static_cast<int>(bus_x - static_cast<float>(reach[0]));
  w.x1 = static_cast<int>(bus_x + static_cast<float>(reach[1]));
  w.z0 = static_cast<int>(bus_z - static_cast<float>(reach[2]));
  w.z1 = static_cast<int>(bus_z + static_cast<float>(reach[3]));
  return w;
}

ViewWindow InnerWindow(ViewWindow w) { return ViewWindow{w.x0 + 1, w.x1 - 1, w.z0 + 1, w.z1 - 1}; }

ViewWindow OuterWindow(ViewWindow w) { return ViewWindow{w.x0 - 1, w.x1 + 1, w.z0 - 1, w.z1 + 1}; }

// Ends are exclusive, so side 64 leaves cells 1 to 62; a window wholly outside the grid comes out
// empty.
ViewWindow ClampWindow(ViewWindow w, int side) {
  if (w.x0 <= 0) w.x0 = 1;
  if (w.z0 <= 0) w.z0 = 1;
  if (w.x1 > side - 1) w.x1 = side - 1;
  if (w.z1 > side - 1) w.z1 = side - 1;
  return w;
}

void SetViewWindow(ViewWindow w) {
  poczx = w.x0;
  konx = w.x1;
  poczz = w.z0;
  konz = w.z1;
}

ViewWindow CurrentViewWindow() { return ViewWindow{poczx, konx, poczz, konz}; }

void StepSkybox() {
  fog_off();
  glDisable(GL_LIGHTING);
  // The camera sits inside the box, so its faces must show whichever way they wind.
  glDisable(GL_CULL_FACE);
  glColor4f(1, 1, 1, 1);
  glPushMatrix();
  if (edit)
    glTranslatef(ruch_x, 0, ruch_z);
  else
    glTranslatef(car.x, 0, car.z);
  glRotatef(skyrotate, 0, 1, 0);
  DrawTexturedCube(gTexturev[TEX_SKY_UP], gTexturev[TEX_SKY_FRONT], gTexturev[TEX_SKY_RIGHT], gTexturev[TEX_SKY_LEFT],
                   0, gTexturev[TEX_SKY_BACK], 0, 0, 0, 100, 100, 100, 1, 1, 0, 0);
  glPopMatrix();
  glEnable(GL_CULL_FACE);
}

void StepTerrain() {
  fog_on();
  const ViewWindow w = ViewWindowAround(car.x, car.z, seetable);
  SetViewWindow(w);
  // This copy stays unclamped when later steps change the shared bounds; the traffic passes test
  // cars against it.
  terrain_window = w;
  // The scroll advances even while clouds is off.
  cloudsare = AdvanceClouds(cloudsare, g_rt);
  draw_window_cells(w, kGroundY, CellLayer::ground);
  if (clouds) {
    AlphaBlendOn();
    glDepthFunc(GL_LEQUAL);  // the shadows lie 0.002 over the ground: less than a step of a 16-bit depth buffer
    draw_window_cells(w, kCloudsY, CellLayer::clouds);
    AlphaBlendOff();
  }
  fog_off();
}

void StepGrass() {
  const ViewWindow w = ViewWindowAround(car.x, car.z, seetable);
  SetViewWindow(w);
  fog_on();
  glColor4f(1, 1, 1, 0.6f);
  glEnable(GL_BLEND);
  // The result is s * s + d * (1 - d) per channel: 0.8 over 0.4 gives 0.64 + 0.24 = 0.88.
  glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR);
  glDepthFunc(GL_LEQUAL);  // the layer lies 0.0001 over the ground
  draw_window_cells(w, kGrassY, CellLayer::ground);
  glDepthFunc(GL_LESS);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_BLEND);
  fog_off();
  // Clamping comes after drawing because the layer also covers cells outside the town, which must
  // not reach code that indexes the grid.
  SetViewWindow(ClampWindow(w, MAXPOLE));
}
