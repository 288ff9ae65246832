// Textures under a real GL context: the texture manager, sizes, colour key, filters, alpha and
// mixed textures, cube maps, surface scaling and screen capture.
#include "tests/image/fixtures.h"
#include "ulo/core/gl_state.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

using namespace fx;

namespace {

// Checks the ULO texture functions by what GL ends up holding: a helper writes a small TGA, a ULO
// call turns it into a texture, and info(), texels() or a screen read bring sizes and bytes back
// for comparison. One window, opened before the tests run, supplies the GL context they share.
// ULO's options are global too, so the fixture resets them and the texture manager before each
// test, then frees the manager and looks for a pending GL error. Textures made outside the manager
// are deleted by the test itself.
class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_SetVideoMode(128, 128, 0, SDL_OPENGL)) << SDL_GetError();
  }
  // No SDL_Quit: unloading the GL driver would hide its own allocations from the leak report.
};
// Registered before main runs. GoogleTest owns the object and deletes it, so nothing here may.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

// A TGA of w x h from R G B (A) pixels, top row first.
std::string tga(const std::string& name, int w, int h, const Bytes& px, int c = 3) {
  Builder b;
  // The 18-byte header: type 2 is uncompressed true colour, the depth is 24 or 32 from c, and
  // descriptor 0x20 puts the top row first.
  b.u8(0).u8(0).u8(2).le16(0).le16(0).u8(0).le16(0).le16(0).le16(w).le16(h).u8(c * 8).u8(0x20);
  // TGA stores B G R (A). px has to hold whole pixels of c bytes, or the last step reads past its
  // end.
  for (size_t i = 0; i < px.size(); i += (size_t)c) {
    b.u8(px[i + 2]).u8(px[i + 1]).u8(px[i]);
    if (c == 4) b.u8(px[i + 3]);
  }
  return write_file(name, b.b);
}

// The length of rgb picks the layout: three values give a 24-bit file, four a 32-bit one.
std::string solid(const std::string& name, int w, int h, Bytes rgb) {
  Bytes px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), rgb.begin(), rgb.end());
  return tga(name, w, h, px, (int)rgb.size());
}

struct TexInfo {
  int w = 0, h = 0, internal = 0;
};
// Leaves tex bound to target, which texels() relies on. A cube map is sized by face, so +X is
// asked instead. A level that was never defined reports width 0.
TexInfo info(unsigned tex, int level = 0, GLenum target = GL_TEXTURE_2D) {
  TexInfo t;
  glBindTexture(target, tex);
  GLenum q = target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X : target;
  glGetTexLevelParameteriv(q, level, GL_TEXTURE_WIDTH, &t.w);
  glGetTexLevelParameteriv(q, level, GL_TEXTURE_HEIGHT, &t.h);
  glGetTexLevelParameteriv(q, level, GL_TEXTURE_INTERNAL_FORMAT, &t.internal);
  return t;
}

// Reads level 0 as R G B A whatever the internal format, so an RGB texture comes back with alpha
// 255.
Bytes texels(unsigned tex) {
  const TexInfo t = info(tex);
  Bytes out((size_t)t.w * (size_t)t.h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

class Textures : public ::testing::Test {
 protected:
  // These settings outlive a test. Option 0 turns on mipmaps, 1 the colour key and 2 the stretch
  // limit; they start off, with black as the key.
  void SetUp() override {
    for (int o = 0; o < 3; ++o) ULO_Disable(o);
    ULO_SetFilter(GL_NEAREST);
    ULO_SetWrap(GL_REPEAT);
    ULO_SetEnv(GL_MODULATE);
    ULO_SetStretch(0, 0);
    ULO_SetAlphaRGB(0, 0, 0);
    ULO_InitTextureManager(300);
  }
  // GL keeps an error flag until glGetError reads it, so a GL call that failed earlier in the test
  // shows up here.
  void TearDown() override {
    ULO_FreeTextureManager();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
  }
};

TEST_F(Textures, SharedByNameWithCounts) {
  const std::string a = solid("share.tga", 2, 2, {9, 9, 9});
  const unsigned t1 = ULO_LoadTexture(a.c_str()), t2 = ULO_LoadTexture(a.c_str());
  ASSERT_NE(t1, 0u);
  EXPECT_EQ(t1, t2);
  ulo_texture_manager* m = ULO_TextureManager;
  EXPECT_EQ(m->max, 1);
  EXPECT_EQ(m->ilosc[0], 2);
  // The count falls from 2 to 1, so the texture has to survive; only the second removal deletes it
  // and clears the slot.
  ULO_RemoveTexture(t1);
  EXPECT_EQ(m->max, 1);
  EXPECT_TRUE(glIsTexture(t1));
  ULO_RemoveTexture(t1);
  EXPECT_EQ(m->max, 0);
  EXPECT_FALSE(glIsTexture(t1));
  EXPECT_EQ(m->nazwa[0], nullptr);
  EXPECT_EQ(m->ilosc[0], 0);
  // Names differing only in case are two entries.
  solid("Case.tga", 1, 1, {1, 1, 1});
  solid("case.tga", 1, 1, {1, 1, 1});
  EXPECT_NE(ULO_LoadTexture((scratch() + "/Case.tga").c_str()), ULO_LoadTexture((scratch() + "/case.tga").c_str()));
  EXPECT_EQ(m->max, 2);
}

TEST_F(Textures, GrowsAndMovesTheLastEntryIntoAHole) {
  std::vector<unsigned> tex;
  // One load more than the 300 slots asked for makes the tables grow by 100, to 400.
  for (int i = 0; i < 301; ++i)
    tex.push_back(ULO_LoadTexture(solid("grow" + std::to_string(i) + ".tga", 1, 1, {1, 2, 3}).c_str()));
  ulo_texture_manager* m = ULO_TextureManager;
  EXPECT_EQ(m->max_rez, 400);
  ASSERT_EQ(m->max, 301);
  for (int i = 0; i < 301; ++i) {
    EXPECT_EQ(m->tekstura[i], tex[(size_t)i]);
    EXPECT_EQ(std::string(m->nazwa[i]), scratch() + "/grow" + std::to_string(i) + ".tga");
  }
  // Starting the manager again empties it, so the loads below fill slots 0 to 9. The pointer is
  // fetched again, as the old one may be stale.
  ULO_InitTextureManager(300);
  m = ULO_TextureManager;
  tex.clear();
  for (int i = 0; i < 10; ++i)
    tex.push_back(ULO_LoadTexture((scratch() + "/grow" + std::to_string(i) + ".tga").c_str()));
  // The last entry, grow9 in slot 9, moves to slot 3 and slot 9 is cleared. Entries stay packed
  // from 0 to max - 1, but their order can change.
  ULO_RemoveTexture(tex[3]);
  EXPECT_EQ(m->max, 9);
  EXPECT_EQ(m->tekstura[3], tex[9]);
  EXPECT_EQ(std::string(m->nazwa[3]), scratch() + "/grow9.tga");
  EXPECT_EQ(m->tekstura[9], 0u);
  // Texture 0 and textures the manager does not hold change nothing.
  ULO_RemoveTexture(0);
  ULO_RemoveTexture(tex[3]);
  m->remove(0);
  EXPECT_EQ(m->max, 9);
}

// A picture that opened but could not be read stayed for ever as texture 0.
TEST_F(Textures, UnreadablePictureIsNotKept) {
  const std::string bad = write_file("garbage.tga", Bytes(40, 0xEE));
  testing::internal::CaptureStderr();
  EXPECT_EQ(ULO_LoadTexture(bad.c_str()), 0u);
  // The second message shows that the first failure left no entry behind.
  EXPECT_EQ(ULO_LoadTexture(bad.c_str()), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error: Unable to load " + bad + "\nError: Unable to load " + bad + "\n");
  EXPECT_EQ(ULO_TextureManager->max, 0);
  EXPECT_EQ(ULO_LoadTexture((scratch() + "/not_there.tga").c_str()), 0u);
  EXPECT_EQ(ULO_TextureManager->max, 0);
  // With the manager gone, loading and removing must still be possible to call, and TearDown frees
  // it a second time.
  ULO_FreeTextureManager();
  EXPECT_EQ(ULO_LoadTexture(bad.c_str()), 0u);
  ULO_RemoveTexture(5);
}

TEST_F(Textures, PowerOfTwoAndStretchSizes) {
  const std::string pic = solid("300x200.tga", 300, 200, {200, 100, 50});
  struct Case {
    bool stretch;
    int sw, sh, w, h;
  } const cases[] = {
      {false, 0, 0, 512, 256}, {true, 128, 128, 128, 128}, {true, 1024, 1024, 512, 256}, {true, 300, 100, 512, 128}};
  // Each side is rounded up to a power of two, and the limit, rounded the same way, can only lower
  // it. The picture alone gives 512 x 256. A limit of 300 x 100 rounds to 512 x 128, so the width
  // stays and the height drops to 128.
  for (const Case& c : cases) {
    c.stretch ? ULO_Enable(2) : ULO_Disable(2);
    ULO_SetStretch(c.sw, c.sh);
    const unsigned t = ULO_CheckTexture(pic.c_str(), false, false);
    const TexInfo i = info(t);
    EXPECT_EQ(i.w, c.w);
    EXPECT_EQ(i.h, c.h);
    const Bytes px = texels(t);
    EXPECT_EQ(Bytes(px.begin(), px.begin() + 4), (Bytes{200, 100, 50, 255}));
    glDeleteTextures(1, &t);
  }
  // Option 2 off but a stretch size set: no limit.
  ULO_Disable(2);
  ULO_SetStretch(16, 16);
  int W = 0, H = 0, format = 0;
  // The caller owns the returned array; the size and format come back through the arguments.
  std::unique_ptr<unsigned char[]> px(ULO_PrepareImage(pic.c_str(), W, H, format));
  EXPECT_EQ(W, 512);
  EXPECT_EQ(H, 256);
  EXPECT_EQ(format, GL_RGB);
}

TEST_F(Textures, ColourKeyBecomesTransparent) {
  const std::string pic = tga("key.tga", 2, 1, {0, 0, 0, 10, 0, 0});
  ULO_Enable(1);
  // The key is black from SetUp and must match exactly: 0 0 0 gets alpha 0, while 10 0 0 keeps
  // 255. The 24-bit file becomes RGBA to hold this.
  const unsigned t = ULO_CheckTexture(pic.c_str(), false, false);
  EXPECT_EQ(info(t).internal, GL_RGBA);
  EXPECT_EQ(texels(t), (Bytes{0, 0, 0, 0, 10, 0, 0, 255}));
  glDeleteTextures(1, &t);
  ULO_SetAlphaRGB(10, 0, 0);
  const unsigned u = ULO_CheckTexture(pic.c_str(), false, false);
  EXPECT_EQ(texels(u), (Bytes{0, 0, 0, 255, 10, 0, 0, 0}));
  glDeleteTextures(1, &u);
  // Flips apply before the upload: flipX swaps the two pixels.
  const unsigned v = ULO_CheckTexture(pic.c_str(), true, false);
  EXPECT_EQ(texels(v), (Bytes{10, 0, 0, 0, 0, 0, 0, 255}));
  glDeleteTextures(1, &v);
}

TEST_F(Textures, MipmapFilters) {
  const std::string pic = solid("mip.tga", 8, 8, {1, 2, 3});
  ULO_SetFilter(GL_LINEAR_MIPMAP_NEAREST);
  ULO_Enable(0);
  const unsigned t = ULO_CheckTexture(pic.c_str(), false, false);
  GLint minf = 0, magf = 0;
  glBindTexture(GL_TEXTURE_2D, t);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minf);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magf);
  EXPECT_EQ(minf, GL_LINEAR_MIPMAP_NEAREST);
  // Magnification has no mipmap modes, so the filter has to be turned into plain GL_LINEAR for it.
  EXPECT_EQ(magf, GL_LINEAR);
  EXPECT_EQ(info(t, 3).w, 1);  // the whole chain down to 1 x 1
  glDeleteTextures(1, &t);
  ULO_Disable(0);
  ULO_SetFilter(GL_NEAREST);
  const unsigned u = ULO_CheckTexture(pic.c_str(), false, false);
  glBindTexture(GL_TEXTURE_2D, u);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magf);
  EXPECT_EQ(magf, GL_NEAREST);
  // With option 0 off only level 0 exists.
  EXPECT_EQ(info(u, 1).w, 0);
  glDeleteTextures(1, &u);
}

// RGB rows of 9 bytes were uploaded and read back with GL's 4-byte row alignment.
TEST_F(Textures, OddRgbRowsUploadExactly) {
  const Bytes px = pattern(3, 2, 3);
  // The rows are packed: the second starts at byte 9, not at 12 as a 4-byte alignment would place
  // it.
  const unsigned t = ULO_GenTexture(3, 2, GL_RGB, px.data());
  const Bytes got = texels(t);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Bytes(got.begin() + 4 * i, got.begin() + 4 * i + 3), Bytes(px.begin() + 3 * i, px.begin() + 3 * i + 3));
  glDeleteTextures(1, &t);
  const unsigned black = ULO_CreateTexture(4, 2, 4);
  EXPECT_EQ(texels(black), Bytes(32, 0));
  glDeleteTextures(1, &black);
}

TEST_F(Textures, AlphaFromASecondPicture) {
  const std::string colour = tga("alpha_c.tga", 2, 1, {10, 20, 30, 255, 40, 50, 60, 128}, 4);
  const std::string alpha = solid("alpha_a.tga", 1, 1, {90, 30, 0});
  // The alpha is the mean of the second picture's R, G and B: (90 + 30 + 0) / 3 = 40. Its single
  // pixel is spread over both colour pixels, and the colour file's own alpha is dropped.
  const unsigned t = ULO_LoadTextureAlpha(colour.c_str(), alpha.c_str());
  ASSERT_NE(t, 0u);
  EXPECT_EQ(texels(t), (Bytes{10, 20, 30, 40, 40, 50, 60, 40}));
  glDeleteTextures(1, &t);
  // Without an alpha picture, or with a missing one: no texture and no crash.
  EXPECT_EQ(ULO_LoadTextureAlpha(colour.c_str(), nullptr), 0u);
  EXPECT_EQ(ULO_LoadTextureAlpha(nullptr, alpha.c_str()), 0u);
  EXPECT_EQ(ULO_LoadTextureAlpha(colour.c_str(), (scratch() + "/none.tga").c_str()), 0u);
}

// Pictures of other layouts than the first were read as if they had its bytes per pixel.
TEST_F(Textures, MixedTextureByMask) {
  const std::string a = solid("mix_a.tga", 2, 1, {200, 100, 0});
  const std::string b = solid("mix_b.tga", 2, 1, {0, 100, 200, 7});
  const std::string mask = tga("mix_m.tga", 2, 1, {255, 255, 255, 0, 0, 0});
  // White in the mask picks the first picture, black the second. The files have 3 and 4 bytes per
  // pixel, and the alpha of 7 does not reach the result.
  const unsigned t = ULO_GenMixedTexture(a.c_str(), b.c_str(), mask.c_str(), false, false);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(texels(t), (Bytes{200, 100, 0, 255, 0, 100, 200, 255}));
  glDeleteTextures(1, &t);
  const unsigned f = ULO_GenMixedTexture(a.c_str(), b.c_str(), mask.c_str(), true, false);
  EXPECT_EQ(texels(f), (Bytes{0, 100, 200, 255, 200, 100, 0, 255}));
  glDeleteTextures(1, &f);
  EXPECT_EQ(ULO_GenMixedTexture(a.c_str(), nullptr, mask.c_str(), false, false), 0u);
}

TEST_F(Textures, CubeMapAndBumpMap) {
  const std::string base = scratch() + "/sky";
  for (int i = 0; i < 6; ++i) {
    char n[16];
    // The loader adds a two-digit face number and the ending to the base name: sky00.tga to
    // sky05.tga.
    snprintf(n, sizeof n, "sky%02d.tga", i);
    solid(n, 4, 4, {(unsigned char)(i * 40), 0, 0});
  }
  const unsigned cube = ULO_LoadTextureCubeMap(base.c_str(), "tga");
  ASSERT_NE(cube, 0u);
  EXPECT_EQ(info(cube, 0, GL_TEXTURE_CUBE_MAP).w, 4);
  glDeleteTextures(1, &cube);
  // A missing face gives no texture instead of handing GLU no pixels.
  EXPECT_EQ(ULO_LoadTextureCubeMap((scratch() + "/nosky").c_str(), "tga"), 0u);
  const unsigned bump = ULO_LoadTextureBumpMap((scratch() + "/sky00.tga").c_str());
  EXPECT_NE(bump, 0u);
  // Reading the flag clears it; otherwise TearDown would fail the test.
  glGetError();  // the signed format is an NVIDIA extension that Mesa may refuse
  glDeleteTextures(1, &bump);
  EXPECT_EQ(ULO_LoadTextureBumpMap((scratch() + "/none.tga").c_str()), 0u);
}

TEST_F(Textures, ScaleAndScreenCapture) {
  Surface s(ULO_AllocSurface(3, 3, 3));
  memset(s->data, 120, 27);
  Surface scaled(ULO_ScaleSurface(s.get(), 64, 32));
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->r, 64 * 3);
  EXPECT_EQ(scaled->data[64 * 32 * 3 - 1], 120);

  // Draw: left half red, right half textured green, then read the screen back.
  glViewport(0, 0, 128, 128);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel, so the vertices below are screen coordinates.
  glOrtho(0, 128, 0, 128, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3ub(255, 0, 0);
  glRecti(0, 0, 64, 128);
  const unsigned green = ULO_LoadTexture(solid("green.tga", 2, 2, {0, 255, 0}).c_str());
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, green);
  // The texture is multiplied by the current colour. Left at red, it would turn the green texels
  // black.
  glColor3ub(255, 255, 255);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2i(64, 0);
  glTexCoord2f(1, 0), glVertex2i(128, 0);
  glTexCoord2f(1, 1), glVertex2i(128, 128);
  glTexCoord2f(0, 1), glVertex2i(64, 128);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glFinish();

  // The 100 x 60 asked for is rounded up to 128 x 64. The width is unchanged, so the border
  // between red and green stays at x = 64.
  Surface shot(ULO_CopyScreenToSurface(0, 0, 128, 128, 100, 60));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 128);
  EXPECT_EQ(shot->h, 64);
  EXPECT_EQ(pixel(shot.get(), 10, 10), (Bytes{255, 0, 0}));
  EXPECT_EQ(pixel(shot.get(), 120, 10), (Bytes{0, 255, 0}));
  // An odd-width rectangle into a surface that holds it exactly.
  Surface part(ULO_AllocSurface(5, 3, 3));
  // Columns 62 to 66: two red, then three green. A row is 15 bytes, so padding rows to 16 would
  // overrun the 45-byte surface.
  ASSERT_TRUE(ULO_CopyScreenToSurface(part.get(), 62, 0, 5, 3));
  EXPECT_EQ(pixel(part.get(), 0, 0), (Bytes{255, 0, 0}));
  EXPECT_EQ(pixel(part.get(), 4, 2), (Bytes{0, 255, 0}));
  // A rectangle larger than the surface is refused (it once overran the buffer).
  EXPECT_FALSE(ULO_CopyScreenToSurface(part.get(), 0, 0, 6, 3));
  EXPECT_FALSE(ULO_CopyScreenToSurface(nullptr, 0, 0, 1, 1));
  if (const char* out = getenv("MAROVEL_IMAGE_SHOT")) {
    FILE* f = fopen(out, "wb");  // a PPM of the frame, for looking at by eye
    if (f) {
      fprintf(f, "P6 128 128 255\n");
      Bytes px(128 * 128 * 3);
      ULO_CopyScreenToData(px.data(), 0, 0, 128, 128);
      // GL delivers the bottom row first and PPM wants the top one first.
      for (int y = 127; y >= 0; --y) fwrite(&px[(size_t)y * 128 * 3], 1, 128 * 3, f);
      fclose(f);
    }
  }
  // The swap comes last, since the back buffer is undefined after it.
  SDL_GL_SwapBuffers();
}

TEST_F(Textures, DrawSurfaceAtTheRasterPosition) {
  glViewport(0, 0, 128, 128);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 128, 0, 128, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // 3 x 2 RGB: rows of 9 bytes, bottom row first.
  Surface s(ULO_AllocSurface(3, 2, 3));
  const Bytes px = pattern(3, 2, 3);
  std::copy(px.begin(), px.end(), s->data);
  glRasterPos2i(10, 20);
  ULO_DrawSurface(s.get());
  glRasterPos2i(40, 20);
  // Covers 6 x 4 pixels from x = 40, clear of the first copy at 10 to 12.
  ULO_DrawSurfaceZoom(s.get(), 2.0f, 2.0f);
  glFinish();
  Bytes got(3 * 2 * 3), zoomed(6 * 4 * 3);
  ULO_CopyScreenToData(got.data(), 10, 20, 3, 2);
  ULO_CopyScreenToData(zoomed.data(), 40, 20, 6, 4);
  EXPECT_EQ(got, px);
  // Zoomed: pixel (x, y) of the picture covers 2 x 2 screen pixels.
  EXPECT_EQ(Bytes(zoomed.begin() + (1 * 6 + 5) * 3, zoomed.begin() + (1 * 6 + 5) * 3 + 3),
            Bytes(px.begin() + 6, px.begin() + 9));
  // Screen pixel (0, 3) halves to picture pixel (0, 1), which starts at byte 1 * 9 = 9. In the
  // check above (5, 1) comes from (2, 0), at byte 6.
  EXPECT_EQ(Bytes(zoomed.begin() + (3 * 6 + 0) * 3, zoomed.begin() + (3 * 6 + 0) * 3 + 3),
            Bytes(px.begin() + 9, px.begin() + 12));
}

}  // namespace
