// Test fixture: an SDL OpenGL window with GLEW for the drawing, shader and occlusion tests.
#include "tests/gl/gl_fixture.h"
#include "tests/gl/pin_gl_driver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

void GlTest::SetUpTestSuite() {
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
  // SDL applies these attributes when the window is created, so they must be set before
  // SDL_SetVideoMode.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  ASSERT_NE(nullptr, SDL_SetVideoMode(kSide, kSide, 0, SDL_OPENGL));
  // GLEW looks up its entry points in the current context, and PinGlDriver needs the driver
  // loaded, so both come after the window.
  ASSERT_EQ(GLEW_OK, glewInit());
  PinGlDriver();
}

void GlTest::TearDownTestSuite() { SDL_Quit(); }

// The tests of a suite share one context, so the state they may change is put back before each of
// them. The projection makes one unit one pixel with the origin at the bottom left, and z runs
// from -10 to 10.
void GlTest::SetUp() {
  glViewport(0, 0, kSide, kSide);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kSide, 0, kSide, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glUseProgram(0);
  glClearColor(0, 0, 0, 1);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 1, 1);
}

void GlTest::Pixel(int x, int y, unsigned char rgb[3]) {
  glFinish();
  glReadBuffer(GL_BACK);
  glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

std::string GlTest::Snapshot(const char* name) {
  std::vector<unsigned char> px(kSide * kSide * 3);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSide, kSide, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  // Into the build tree under CTest; a run by hand leaves its pictures in the scratch folder, not the source tree.
  const char* build = std::getenv("MAROVEL_BUILD");
  std::string path = (build ? std::string(build) + "/" : ::testing::TempDir()) + name + ".ppm";
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kSide << " " << kSide << "\n255\n";
  // GL returns the bottom row first while a PPM starts at the top, so the rows are written from
  // the last to the first.
  for (int y = kSide - 1; y >= 0; --y) out.write(reinterpret_cast<const char*>(px.data() + y * kSide * 3), kSide * 3);
  return path;
}

std::string GlTest::Scratch(const char* name) { return ::testing::TempDir() + "gl_" + name; }

std::string GlTest::WriteScratch(const char* name, const std::string& text) {
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}
