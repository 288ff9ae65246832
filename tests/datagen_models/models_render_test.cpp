// Every generated model loads with the engine's loader, finds its textures, and draws under Xvfb a
// picture that fills its tile, seen from outside: the game's normal pass (front faces culled) shows
// nearer surfaces than the opposite culling would. The contact sheets are left in the build folder.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/datagen/models/model_table.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_model_ms3d.h"

namespace {

constexpr int kTile = 96, kCols = 8, kRows = 8, kW = kTile * kCols, kH = kTile * kRows;

struct Drawn {
  int covered = 0;  // pixels with depth below 1
  int span_x = 0, span_y = 0;
  double depth = 0;  // mean depth of the covered pixels
};

// Draws model m into tile (cx, cy) seen from the front left and above, with the given face culling.
Drawn draw(ULO_model_ms3d& m, int cx, int cy, GLenum cull) {
  const int x0 = cx * kTile, y0 = kH - (cy + 1) * kTile;
  glViewport(x0, y0, kTile, kTile);
  glScissor(x0, y0, kTile, kTile);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.55f, 0.65f, 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const float c[3] = {(m.box_min_x + m.box_max_x) / 2, (m.box_min_y + m.box_max_y) / 2,
                      (m.box_min_z + m.box_max_z) / 2};
  const float r = std::fmax(m.box_max_x - m.box_min_x, std::fmax(m.box_max_y - m.box_min_y, m.box_max_z - m.box_min_z));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-0.7 * r, 0.7 * r, -0.7 * r, 0.7 * r, -5 * r, 5 * r);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float light[4] = {0.4f, 1, 0.7f, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glRotatef(25, 1, 0, 0);
  glRotatef(-35, 0, 1, 0);
  glTranslatef(-c[0], -c[1], -c[2]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_CULL_FACE);
  glCullFace(cull);
  glColor4f(1, 1, 1, 1);
  m.Render();
  std::vector<float> depth(kTile * kTile);
  glReadPixels(x0, y0, kTile, kTile, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
  Drawn d;
  int lx = kTile, hx = -1, ly = kTile, hy = -1;
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float v = depth[y * kTile + x];
      if (v >= 1) continue;
      ++d.covered;
      d.depth += v;
      lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y), hy = std::max(hy, y);
    }
  if (d.covered) d.depth /= d.covered;
  d.span_x = hx - lx + 1;
  d.span_y = hy - ly + 1;
  return d;
}

// Writes the window as a PPM picture.
void save_sheet(const std::string& path) {
  std::vector<unsigned char> px(kW * kH * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", kW, kH);
  for (int y = kH - 1; y >= 0; --y) std::fwrite(&px[y * kW * 3], 1, kW * 3, f);
  std::fclose(f);
}

TEST(GeneratedModels, LoadFindTheirTexturesAndDrawFromOutside) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !*data) GTEST_SKIP() << "no generated data tree";
  size_t n;
  const datagen::mdl::ModelEntry* table = datagen::mdl::model_table(&n);
  {
    FILE* probe = std::fopen((std::string(data) + "/models/" + table[0].path).c_str(), "rb");
    if (!probe) GTEST_SKIP() << "no models in the data tree";
    std::fclose(probe);
  }
  ASSERT_EQ(n, 127u);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_NE(SDL_SetVideoMode(kW, kH, 0, SDL_OPENGL), nullptr) << SDL_GetError();
  ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
  ULO_InitTextureManager(300);
  ULO_ms3d_SetVBO(false);
  ULO_ms3d_Textured(1);
  const char* build = std::getenv("MAROVEL_BUILD");
  for (size_t i = 0; i < n; ++i) {
    const std::string path = std::string(data) + "/models/" + table[i].path;
    SCOPED_TRACE(path);
    ULO_model_ms3d m;
    ASSERT_TRUE(m.Load(path.c_str()));
    m.LoadTextures();
    EXPECT_GT(m.numTriangles, 0);
    EXPECT_GT(m.numTextures, 0);
    for (int k = 0; k < m.numTextures; ++k) EXPECT_NE(m.textures[k], 0u) << "colour texture " << k;
    for (int k = 0; k < m.numTexturesAlpha; ++k) EXPECT_NE(m.texturesAlpha[k], 0u) << "alpha map " << k;
    // Sizes in cells: nothing larger than a 5 x 5 building, nothing flat, everything near the origin.
    const float dx = m.box_max_x - m.box_min_x, dy = m.box_max_y - m.box_min_y, dz = m.box_max_z - m.box_min_z;
    EXPECT_LT(dx, 5.1f);
    EXPECT_LT(dz, 5.1f);
    EXPECT_GT(std::fmax(dx, std::fmax(dy, dz)), 0.03f);
    EXPECT_GT(dy, 0.005f);
    EXPECT_LT(m.box_max_y, 3.6f);
    const int cell = static_cast<int>(i % (kCols * kRows));
    const int cx = cell % kCols, cy = cell / kCols;
    const Drawn wrong = draw(m, cx, cy, GL_BACK);
    const Drawn right = draw(m, cx, cy, GL_FRONT);
    EXPECT_GT(right.covered, kTile * kTile / 40) << "almost nothing drawn";
    EXPECT_GT(std::max(right.span_x, right.span_y), kTile / 3) << "drawn too small for its box";
    EXPECT_LE(right.depth, wrong.depth + 1e-3) << "faces seen from inside";
    m.RemoveTextures();
    if (build && (cell == kCols * kRows - 1 || i + 1 == n))
      save_sheet(std::string(build) + "/datagen-models-" + std::to_string(i / (kCols * kRows) + 1) + ".ppm");
  }
  ULO_FreeTextureManager();
  // SDL stays open: closing it unloads the GL driver, whose own allocations then show up without names.
}

}  // namespace
