// 2D mode, glass mode and the quads: corners and texture coordinates through feedback, pictures through pixels.
#include "tests/gl/gl_fixture.h"

#include "ulo/core/gl_draw.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

using Corner = std::array<float, 4>;  // x, y, s, t

// Draws in feedback mode and returns the distinct vertices (window x, y, texture s, t) and their window z.
std::vector<Corner> FeedbackCorners(const std::function<void()>& draw, std::vector<float>* zs) {
  // One quad fed back as a single polygon takes 2 + 4 * 11 = 46 floats, so 4096 is ample. The
  // buffer has to be handed over before feedback mode is entered, because GL reports an error
  // otherwise.
  std::vector<GLfloat> buf(4096);
  glFeedbackBuffer(static_cast<GLsizei>(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const int n = glRenderMode(GL_RENDER);
  std::vector<Corner> out;
  // The count is negative if the buffer overflowed; the loop then does not run and the empty
  // result fails the caller's comparison.
  for (int i = 0; i < n;) {
    const int token = static_cast<int>(buf[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const int count = static_cast<int>(buf[i++]);
    // In RGBA mode each vertex is 11 floats: x, y, z, four of colour, then s, t, r, q. That puts s
    // at offset 7 and t at offset 8.
    for (int v = 0; v < count; ++v, i += 11) {
      const Corner c = {buf[i], buf[i + 1], buf[i + 7], buf[i + 8]};
      if (zs) zs->push_back(buf[i + 2]);
      // A quad may come back split into triangles that repeat its shared corners, so equal corners
      // are kept once. The z list keeps every vertex, repeats included.
      if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
  }
  // Sorting makes the result independent of which corner GL reports first, so the winding of a
  // quad is not compared.
  std::sort(out.begin(), out.end());
  return out;
}

// Window z of an object z under the fixture's glOrtho(..., -10, 10).
float WindowZ(float z) { return (-z / 10.0f + 1.0f) / 2.0f; }

using DrawTest = GlTest;

// The SimpleFront quads and CreateQuadL start at the given corner: x 10 to 10 + 30 = 40, z 1 + 2 =
// 3. CreateQuad and its _Rev form are centred on the point: x 100 - 40 / 2 = 80 to 120, z 2 + 2 /
// 2 = 3. In the plain forms t is 0 along the top edge; the _Rev forms swap t between top and
// bottom and leave s alone.
TEST_F(DrawTest, QuadCornersAndTextureCoordinates) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    float z;
    std::vector<Corner> corners;
  };
  const std::vector<Case> cases = {
      {"SimpleFront",
       [] { ULO_SimpleFront(10, 20, 1, 30, 40, 2, 0.5f, 0.25f); },
       3,
       {{10, 60, 0, 0}, {40, 60, 0.5f, 0}, {40, 20, 0.5f, 0.25f}, {10, 20, 0, 0.25f}}},
      {"SimpleFront_Rev",
       [] { ULO_SimpleFront_Rev(10, 20, 1, 30, 40, 2, 0.5f, 0.25f); },
       3,
       {{10, 60, 0, 0.25f}, {40, 60, 0.5f, 0.25f}, {40, 20, 0.5f, 0}, {10, 20, 0, 0}}},
      {"CreateQuad",
       [] { ULO_CreateQuad(7, 9, 100, 100, 2, 40, 20, 2, 2, 3); },
       3,
       {{80, 110, 0, 0}, {120, 110, 2, 0}, {120, 90, 2, 3}, {80, 90, 0, 3}}},
      {"CreateQuad s = t = 1",
       [] { ULO_CreateQuad(0, 0, 100, 100, 2, 40, 20, 2); },
       3,
       {{80, 110, 0, 0}, {120, 110, 1, 0}, {120, 90, 1, 1}, {80, 90, 0, 1}}},
      {"CreateQuad_Rev",
       [] { ULO_CreateQuad_Rev(0, 0, 100, 100, 2, 40, 20, 2, 2, 3); },
       3,
       {{80, 110, 0, 3}, {120, 110, 2, 3}, {120, 90, 2, 0}, {80, 90, 0, 0}}},
      {"CreateQuadL",
       [] { ULO_CreateQuadL(0, 0, 10, 20, 1, 30, 40, 2, 1, 1); },
       3,
       {{10, 60, 0, 0}, {40, 60, 1, 0}, {40, 20, 1, 1}, {10, 20, 0, 1}}},
  };
  for (const Case& c : cases) {
    std::vector<float> zs;
    std::vector<Corner> want = c.corners;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(want, FeedbackCorners(c.draw, &zs)) << c.name;
    for (float z : zs) EXPECT_NEAR(WindowZ(c.z), z, 1e-5f) << c.name;
    GLfloat normal[4];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(1.0f, normal[0]) << c.name;  // the quads' normal is (1, 0, 1), as it always was
    EXPECT_EQ(0.0f, normal[1]) << c.name;
    EXPECT_EQ(1.0f, normal[2]) << c.name;
  }
}

TEST_F(DrawTest, TexturedQuadsShowTheirPictureUprightAndMirrored) {
  // 2 x 2 texture: first row (t = 0) red, green; second row blue, white.
  const unsigned char texels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // A row of two RGB texels is 6 bytes. With the default alignment of 4 GL would look for the
  // second row at byte 8 and read past the 12-byte array.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
  // The default minifying filter needs mipmaps, and with only level 0 loaded the texture would be
  // incomplete and not applied. Nearest filtering also keeps the four colours unblended for the
  // probes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glEnable(GL_TEXTURE_2D);
  ULO_CreateQuad(tex, 0, 64, 128, 0, 100, 100, 0);             // upright, left half
  ULO_CreateQuad_Rev(tex, 0, 192, 128, 0, 100, 100, 0, 1, 1);  // mirrored, right half
  glDisable(GL_TEXTURE_2D);
  Snapshot("gl_textured_quads");
  struct Probe {
    int x, y;
    unsigned char r, g, b;
  } probes[] = {
      {30, 160, 255, 0, 0},  {98, 160, 0, 255, 0},      {30, 96, 0, 0, 255},  {98, 96, 255, 255, 255},
      {158, 160, 0, 0, 255}, {226, 160, 255, 255, 255}, {158, 96, 255, 0, 0}, {226, 96, 0, 255, 0},
      {128, 128, 0, 0, 0},   {64, 200, 0, 0, 0},
  };
  // The quads cover x 14 to 114 and 142 to 242, both y 78 to 178, so each of the first eight
  // probes lands inside its own texel. The last two hit the background, between the quads and
  // above the left one.
  for (const Probe& p : probes) {
    unsigned char px[3];
    Pixel(p.x, p.y, px);
    EXPECT_EQ(p.r, px[0]) << p.x << "," << p.y;
    EXPECT_EQ(p.g, px[1]) << p.x << "," << p.y;
    EXPECT_EQ(p.b, px[2]) << p.x << "," << p.y;
  }
  glDeleteTextures(1, &tex);
}

TEST_F(DrawTest, Quad2dDrawsInDeviceCoordinatesAndRestoresTheStacks) {
  GLint proj_depth = 0, model_depth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &proj_depth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &model_depth);
  GLfloat before[16];
  glGetFloatv(GL_PROJECTION_MATRIX, before);
  glColor3f(1, 1, 0);
  ULO_CreateQuad2d(0, 0, 0.5f, 0.5f, 0.5f, 0.5f);  // NDC 0.25..0.75: pixels 160..224
  unsigned char in[3], out[3];
  Pixel(192, 192, in);
  // x = 150 lies just left of the quad's edge at 160, so it must still show the background.
  Pixel(150, 192, out);
  EXPECT_EQ(255, in[0]);
  EXPECT_EQ(255, in[1]);
  EXPECT_EQ(0, out[0]);

  // The depth test is on afterwards even though it was off before.
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint depth = 0, mode = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(proj_depth, depth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(model_depth, depth);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
  GLfloat after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, after);
  EXPECT_TRUE(std::equal(before, before + 16, after));
}

TEST_F(DrawTest, Begin2dModeLoadsIdentitiesWithoutDepthTest) {
  glEnable(GL_DEPTH_TEST);
  // A modelview other than the identity is needed here, both to show that entering 2D mode
  // replaces it and to recognise it on return.
  glTranslatef(5, 6, 7);
  ULO_Beg2dMode();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
  GLfloat m[16], p[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  glGetFloatv(GL_PROJECTION_MATRIX, p);
  for (int i = 0; i < 16; ++i) {
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix.
    EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, m[i]) << i;
    EXPECT_EQ(i % 5 == 0 ? 1.0f : 0.0f, p[i]) << i;
  }
  ULO_End2dMode();
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Matrices are stored by column, so element 12 is the x translation set before 2D mode began.
  EXPECT_EQ(5.0f, m[12]);
}

TEST_F(DrawTest, GlassModeSwitchesSphereMapGeneration) {
  ULO_BegGlassMode();
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLint s = 0, t = 0;
  // S and T each have their own generation mode, so both are read back.
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &s);
  glGetTexGeniv(GL_T, GL_TEXTURE_GEN_MODE, &t);
  EXPECT_EQ(GL_SPHERE_MAP, s);
  EXPECT_EQ(GL_SPHERE_MAP, t);
  ULO_EndGlassMode();
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
}

}  // namespace
