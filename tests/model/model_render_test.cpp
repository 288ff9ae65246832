// Drawing models under Xvfb: pixels read back for render types, textures, keywords, transparency,
// forced colour and buffer objects; texture references; shadow volumes through the feedback buffer.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/model/model_fixtures.h"
#include "ulo/core/gl_state.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_model_ms3d.h"

namespace {

constexpr int kSide = 64;

struct Rgb {
  int r, g, b;
};

// An uncompressed 32-bit TGA: the left half one colour, the right half another.
void write_tga(const std::string& path, const uint8_t left[4], const uint8_t right[4]) {
  const int w = 4, h = 4;
  uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w, 0, h, 0, 32, 8};
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(header, 1, sizeof header, f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* c = x < w / 2 ? left : right;
      uint8_t bgra[4] = {c[2], c[1], c[0], c[3]};
      std::fwrite(bgra, 1, 4, f);
    }
  std::fclose(f);
}

class ModelRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    ASSERT_NE(SDL_SetVideoMode(kSide, kSide, 0, SDL_OPENGL), nullptr) << SDL_GetError();
    ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    dir_ = testing::TempDir() + "model_render/";
    std::string cmd = "mkdir -p '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const uint8_t red[4] = {255, 0, 0, 255}, green[4] = {0, 255, 0, 255};
    const uint8_t white[4] = {255, 255, 255, 255}, black[4] = {0, 0, 0, 255};
    write_tga(dir_ + "split.tga", red, green);
    write_tga(dir_ + "mask.tga", white, black);
  }
  // SDL stays up until the process ends, so the GL driver stays loaded and its own leftovers are
  // named (and suppressed) by the leak checker.

  void SetUp() override {
    ULO_InitTextureManager(16);
    ULO_ms3d_SetVBO(false);
    ULO_ms3d_FreeColor();
    ULO_ms3d_Textured(1);
    glViewport(0, 0, kSide, kSide);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override { ULO_FreeTextureManager(); }

  // Writes the model file and loads it with its textures.
  void load(ULO_model_ms3d& m, const ms3dw::Model& src, const char* name = "m.ms3d") {
    std::string path = dir_ + name;
    ASSERT_TRUE(ms3dw::write_file(src, path));
    ASSERT_TRUE(m.Load(path.c_str()));
    m.LoadTextures();
  }

  static ms3dw::Model textured(const char* comment = "", float transparency = 1) {
    ms3dw::Model q = fixtures::quad();
    q.materials[0].texture = "split.tga";
    q.materials[0].comment = comment;
    q.materials[0].transparency = transparency;
    return q;
  }

  Rgb pixel(int x, int y) {
    uint8_t p[4];
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
  }
  Rgb left() { return pixel(kSide / 4, kSide / 2); }
  Rgb right() { return pixel(3 * kSide / 4, kSide / 2); }

  // Saves the frame as a PPM when MAROVEL_MODEL_SHOTS names a folder (to look at by eye).
  void shot(const char* name) {
    const char* d = std::getenv("MAROVEL_MODEL_SHOTS");
    if (!d) return;
    std::vector<uint8_t> px(kSide * kSide * 3);
    glReadPixels(0, 0, kSide, kSide, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    FILE* f = std::fopen((std::string(d) + "/" + name + ".ppm").c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6 %d %d 255\n", kSide, kSide);
    for (int y = kSide - 1; y >= 0; --y) std::fwrite(&px[y * kSide * 3], 1, kSide * 3, f);
    std::fclose(f);
  }

  static std::string dir_;
};

std::string ModelRender::dir_;

void expect_rgb(Rgb got, Rgb want, int tol, const char* what) {
  EXPECT_NEAR(got.r, want.r, tol) << what;
  EXPECT_NEAR(got.g, want.g, tol) << what;
  EXPECT_NEAR(got.b, want.b, tol) << what;
}

TEST_F(ModelRender, TexturedQuadAndRenderTypes) {
  ULO_model_ms3d m;
  load(m, textured());
  EXPECT_EQ(m.numTextures, 1);  // the loaded count is set
  ASSERT_NE(m.textures[0], 0u);
  m.Render();
  shot("textured");
  expect_rgb(left(), {255, 0, 0}, 2, "left half red");
  expect_rgb(right(), {0, 255, 0}, 2, "right half green");

  glClear(GL_COLOR_BUFFER_BIT);
  m.SetRenderType(0);
  m.Render();
  expect_rgb(left(), {0, 0, 255}, 0, "hidden");

  m.SetRenderType(2);
  m.Render();
  shot("outline");
  expect_rgb(pixel(kSide / 4, kSide / 3), {0, 0, 255}, 0, "outline leaves the inside");
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);

  // Colour texture only level 0: untextured white.
  glClear(GL_COLOR_BUFFER_BIT);
  m.SetRenderType(1);
  ULO_ms3d_Textured(0);
  m.Render();
  expect_rgb(right(), {255, 255, 255}, 2, "no textures");

  // Level 3: keyword effects stay, the colour texture does not.
  ULO_model_ms3d nl;
  load(nl, textured("#nl"), "nl3.ms3d");
  ULO_ms3d_Textured(3);
  glEnable(GL_LIGHTING);
  glClear(GL_COLOR_BUFFER_BIT);
  nl.Render();
  expect_rgb(right(), {255, 255, 255}, 2, "level 3: unlit, untextured");
  glDisable(GL_LIGHTING);

  // Render mode 2 draws without depth writes and turns them back on.
  ULO_ms3d_Textured(1);
  m.SetRenderMode(2);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.Render();
  float depth = 0;
  glReadPixels(kSide / 4, kSide / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_EQ(depth, 1.0f);
  expect_rgb(left(), {255, 0, 0}, 2, "drawn without depth");
  GLboolean writes = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
  EXPECT_TRUE(writes);
  m.SetRenderMode(0);
  m.Render();
  glReadPixels(kSide / 4, kSide / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
  EXPECT_LT(depth, 1.0f);  // a normal draw does write depth
  glDisable(GL_DEPTH_TEST);
}

TEST_F(ModelRender, MaterialMinusOneUsesTheCurrentColour) {
  ULO_model_ms3d m;
  load(m, fixtures::quad(-1, -1, 1, 1, -1));
  glColor4f(1, 1, 0, 1);
  m.Render();
  expect_rgb(left(), {255, 255, 0}, 2, "no material");
}

TEST_F(ModelRender, TransparencyHidesOrBlends) {
  ULO_model_ms3d hidden, half;
  load(hidden, textured("", 0), "hidden.ms3d");
  hidden.Render();
  expect_rgb(left(), {0, 0, 255}, 0, "transparency 0 draws nothing");

  load(half, textured("#blend_alpha", 0.5f), "half.ms3d");
  half.Render();
  shot("half");
  expect_rgb(left(), {128, 0, 128}, 3, "half red over blue");
  EXPECT_FALSE(glIsEnabled(GL_BLEND));

  // Blending already on at the call: transparency and blend are ignored.
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  hidden.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "blend on: drawn opaque");
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(ModelRender, ForcedColourAndNoLightKeyword) {
  ULO_model_ms3d lit, nl;
  load(lit, textured(), "lit.ms3d");
  load(nl, textured("#nl"), "nl.ms3d");
  glEnable(GL_LIGHTING);  // no light: only the global ambient (0.2) lights the material
  lit.Render();
  Rgb dim = left();
  EXPECT_LT(dim.r, 100);
  EXPECT_GT(dim.r, 20);
  glClear(GL_COLOR_BUFFER_BIT);
  nl.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "#nl draws unlit");
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));  // set back afterwards

  float black[4] = {0, 0, 0, 0};
  ULO_ms3d_ForceColor(black);
  glClear(GL_COLOR_BUFFER_BIT);
  lit.Render();
  expect_rgb(left(), {0, 0, 0}, 1, "forced black");
  GLfloat amb[4];
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, amb);
  EXPECT_FLOAT_EQ(amb[0], 0.2f);  // the colours before Render are back
  ULO_ms3d_FreeColor();
  EXPECT_EQ(ulo_ms3d_forced_color[0], 0);
  glDisable(GL_LIGHTING);
}

TEST_F(ModelRender, CullKeywordAndCornerOrder) {
  ULO_model_ms3d plain, cull;
  load(plain, textured(), "plain.ms3d");
  load(cull, textured("#cull"), "cull.ms3d");
  // Corners go out as 2, 1, 0: the file's counter-clockwise quad arrives clockwise, a back face.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  plain.Render();
  expect_rgb(left(), {0, 0, 255}, 0, "back face culled");
  cull.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "#cull draws both sides");
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // "#cull" turns culling on after its mesh even when it was off before.
  glDisable(GL_CULL_FACE);
  cull.Render();
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
}

TEST_F(ModelRender, MaskWithAndWithoutAlphaMap) {
  ULO_model_ms3d masked, bare;
  ms3dw::Model q = textured("#mask");
  q.materials[0].alphamap = "mask.tga";
  load(masked, q, "masked.ms3d");
  EXPECT_EQ(masked.numTexturesAlpha, 1);
  masked.Render();
  shot("mask");
  expect_rgb(left(), {255, 0, 0}, 2, "white alpha kept");
  expect_rgb(right(), {0, 0, 255}, 0, "black alpha cut away");
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  // "#mask" or "#env" without an alpha map: the colour texture alone, no layer from nowhere.
  load(bare, textured("#mask #env"), "bare.ms3d");
  EXPECT_EQ(bare.numTexturesAlpha, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  bare.Render();
  expect_rgb(right(), {0, 255, 0}, 2, "mask without alpha map");
  // Its colour texture is made directly (not by the manager), so Unload deletes it itself.
  GLuint direct = masked.textures[0];
  ASSERT_TRUE(glIsTexture(direct));
  masked.Unload();
  EXPECT_FALSE(glIsTexture(direct));
}

TEST_F(ModelRender, BufferObjectsDrawTheSameAndUnbind) {
  ULO_model_ms3d client, buffered;
  load(client, textured(), "client.ms3d");
  ULO_ms3d_SetVBO(true);
  load(buffered, textured(), "vbo.ms3d");
  ULO_ms3d_SetVBO(false);
  ASSERT_TRUE(buffered.vbo);
  EXPECT_EQ(buffered.mesh[0].Vertex, nullptr);
  EXPECT_NE(buffered.mesh[0].VBOVertices, 0u);
  buffered.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "vbo left");
  expect_rgb(right(), {0, 255, 0}, 2, "vbo right");
  GLint bound = -1;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0);  // a buffer left bound made the next client-array model read from it
  glClear(GL_COLOR_BUFFER_BIT);
  client.Render();
  expect_rgb(right(), {0, 255, 0}, 2, "client arrays after a vbo model");
  // Shadow-map layer on unit 1 from its own buffer: every corner samples the red texel at (0, 0).
  buffered.ShadowMapTexture = buffered.textures[0];
  buffered.ArrayBufferShadow(false);
  EXPECT_NE(buffered.mesh[0].VBOTexCoordsShadow, 0u);
  EXPECT_EQ(buffered.mesh[0].TexCoordShadow, nullptr);
  glClear(GL_COLOR_BUFFER_BIT);
  buffered.Render();
  shot("shadowmap");
  expect_rgb(left(), {255, 0, 0}, 2, "red modulated by red");
  expect_rgb(right(), {0, 0, 0}, 2, "green modulated by red");
  buffered.Unload();
  buffered.Unload();
}

// Fault guarded: unit 1 was switched off only after a mesh that drew its shadow-map layer, so a
// shadow-mapped mesh drawn without it (colour texture only) left the caller's unit 1 texturing on.
TEST_F(ModelRender, ShadowMappedMeshSwitchesUnitOneOff) {
  ULO_model_ms3d m;
  load(m, textured(), "shadowed.ms3d");
  m.ShadowMapTexture = m.textures[0];
  m.ArrayBufferShadow(false);
  ASSERT_TRUE(m.mesh[0].ShadowMap);
  ULO_ms3d_Textured(2);
  glActiveTexture(GL_TEXTURE1);
  glEnable(GL_TEXTURE_2D);
  glActiveTexture(GL_TEXTURE0);
  m.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "colour texture alone, no layer");
  expect_rgb(right(), {0, 255, 0}, 2, "colour texture alone, no layer");
  glActiveTexture(GL_TEXTURE1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  glActiveTexture(GL_TEXTURE0);
}

TEST_F(ModelRender, TextureReferencesReleasedOnce) {
  ULO_model_ms3d a, b;
  load(a, textured(), "a.ms3d");
  load(b, textured(), "b.ms3d");
  ASSERT_EQ(a.textures[0], b.textures[0]);
  ASSERT_EQ(ULO_TextureManager->max, 1);
  EXPECT_EQ(ULO_TextureManager->ilosc[0], 2);
  // Loading the textures again replaces the references instead of adding to them.
  a.LoadTextures();
  EXPECT_EQ(ULO_TextureManager->ilosc[0], 2);
  // RemoveTextures then Unload released a's reference twice, taking b's texture away.
  a.RemoveTextures();
  a.Unload();
  ASSERT_EQ(ULO_TextureManager->max, 1);
  EXPECT_EQ(ULO_TextureManager->ilosc[0], 1);
  EXPECT_TRUE(glIsTexture(b.textures[0]));
  b.Render();
  expect_rgb(left(), {255, 0, 0}, 2, "b still textured");
  // With its materials freed, a mesh's material index names nothing: drawn as without material.
  b.FreeTextures();
  glColor4f(1, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  b.Render();
  expect_rgb(left(), {255, 255, 0}, 2, "materials freed");
  // Reloading a model releases its earlier textures.
  load(b, textured(), "b.ms3d");
  load(b, textured(), "b.ms3d");
  EXPECT_EQ(ULO_TextureManager->ilosc[0], 1);
}

// Shadow volume through the feedback buffer: every vertex sent arrives (the projection keeps
// points at infinity inside the clip volume).
std::vector<GLfloat> feedback(ULO_model_ms3d& m, float* light, bool caps) {
  std::vector<GLfloat> buf(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
  glRenderMode(GL_FEEDBACK);
  m.RenderShadow(light, caps);
  GLint n = glRenderMode(GL_RENDER);
  buf.resize(n > 0 ? n : 0);
  return buf;
}

int feedback_vertices(const std::vector<GLfloat>& fb, int* polygons = nullptr) {
  int vertices = 0, polys = 0;
  for (size_t i = 0; i < fb.size();) {
    GLint token = static_cast<GLint>(fb[i]);
    if (token == GL_POLYGON_TOKEN) {
      int n = static_cast<int>(fb[i + 1]);
      vertices += n;
      ++polys;
      i += 2 + 3 * n;
    } else {
      ++i;
    }
  }
  if (polygons) *polygons = polys;
  return vertices;
}

TEST_F(ModelRender, ShadowVolumeVertexCounts) {
  // Light above the model; w' = 2w - 0.1y keeps finite and infinite points in the clip volume.
  glMatrixMode(GL_PROJECTION);
  const GLfloat proj[16] = {0.01f, 0, 0, 0, 0, 0.01f, 0, -0.1f, 0, 0, 0.01f, 0, 0, 0, 0, 2};
  glLoadMatrixf(proj);
  glMatrixMode(GL_MODELVIEW);
  float light[4] = {0.2f, 10, 0.3f, 1};

  ULO_model_ms3d tet;
  load(tet, fixtures::tetrahedron(), "tet.ms3d");
  tet.SetConnectivity();
  tet.CalcVisiblePlaneAnim(light);
  // Only the slanted face sees the light: its three edges are the silhouette.
  int polys = 0;
  int sides = feedback_vertices(feedback(tet, light, false), &polys);
  EXPECT_GT(polys, 0);
  EXPECT_EQ(sides, polys == 3 ? 12 : 18);  // three quads (as quads or split in two triangles)
  int all = feedback_vertices(feedback(tet, light, true), &polys);
  EXPECT_EQ(all - sides, 4 * 3);  // caps: every triangle, near or far

  // An open quad facing the light: four rim edges, no caps asked.
  ms3dw::Model flat = fixtures::quad();
  for (auto& v : flat.vertices) {
    v.pos[2] = -v.pos[1];  // the quad lies flat, facing up to the light
    v.pos[1] = 0;
  }
  flat.materials[0].comment = "";
  ULO_model_ms3d q;
  load(q, flat, "flat.ms3d");
  q.SetConnectivity();
  q.CalcVisiblePlaneAnim(light);
  ASSERT_EQ(q.tri[0].visible, q.tri[1].visible);
  int rim = feedback_vertices(feedback(q, light, false), &polys);
  EXPECT_EQ(rim, polys == 4 ? 16 : 24);

  // "#ns" casts nothing.
  flat.materials[0].comment = "#ns";
  ULO_model_ms3d ns;
  load(ns, flat, "ns.ms3d");
  ns.SetConnectivity();
  ns.CalcVisiblePlaneAnim(light);
  EXPECT_EQ(feedback_vertices(feedback(ns, light, true)), 0);
}

TEST_F(ModelRender, SkinnedDrawingLinksAndJoints) {
  ULO_model_ms3d arm, hat;
  load(arm, fixtures::arm(), "arm.ms3d");
  load(hat, fixtures::quad(-0.2f, -0.2f, 0.2f, 0.2f, -1), "hat.ms3d");
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-3, 3, -3, 3, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glColor4f(1, 1, 1, 1);
  arm.RenderAnim();
  shot("arm");
  // The triangle (0,0)-(2,0)-(1,1) in the bind pose.
  Rgb inside = pixel(kSide / 2 + kSide / 6, kSide / 2 + 2);
  EXPECT_EQ(inside.r, 255);
  // The hat follows the elbow; it has no frames, so it is drawn with Render.
  ASSERT_TRUE(arm.InitLinks(1));
  ASSERT_TRUE(arm.Link(0, "elbow", &hat));
  glClear(GL_COLOR_BUFFER_BIT);
  arm.SetRenderType(0);  // hidden, but its links still draw
  arm.RenderAnim();
  shot("link");
  // The hat quad sits at the elbow (1, 0).
  EXPECT_EQ(pixel(kSide / 2 + kSide / 6, kSide / 2).r, 255);
  EXPECT_EQ(pixel(kSide / 2 - kSide / 6, kSide / 2).r, 0);

  // Joints draw nothing until debug drawing is on.
  std::vector<GLfloat> buf(1 << 18);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D, buf.data());
  glRenderMode(GL_FEEDBACK);
  arm.RenderJoints();
  EXPECT_EQ(glRenderMode(GL_RENDER), 0);
  ULO_ms3d_InitDebug();
  glRenderMode(GL_FEEDBACK);
  arm.RenderJoints();
  EXPECT_GT(glRenderMode(GL_RENDER), 0);
}

TEST_F(ModelRender, LinkCyclesEnd) {
  ms3dw::Model a = fixtures::arm();
  ULO_model_ms3d one, two;
  load(one, a, "one.ms3d");
  load(two, a, "two.ms3d");
  ASSERT_TRUE(one.InitLinks(1) && two.InitLinks(1));
  ASSERT_TRUE(one.Link(0, 1, &two));
  ASSERT_TRUE(two.Link(0, 1, &one));
  one.RenderAnim();  // recursed without end before
  ULO_ms3d_InitDebug();
  one.RenderJoints();
  SUCCEED();
}

}  // namespace
