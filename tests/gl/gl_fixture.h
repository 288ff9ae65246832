// Test fixture: an SDL OpenGL window of 256 x 256 with GLEW, an orthographic pixel projection and helpers.
#ifndef TESTS_GL_GL_FIXTURE_H
#define TESTS_GL_GL_FIXTURE_H

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <string>

constexpr int kSide = 256;

class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  // RGB of pixel (x, y) of the back buffer (origin bottom left).
  static void Pixel(int x, int y, unsigned char rgb[3]);
  // Saves the back buffer as a PPM picture under the build tree (for looking at), returns its path.
  static std::string Snapshot(const char* name);
  // A scratch file path under the test's temporary folder.
  static std::string Scratch(const char* name);
  // Writes text to a scratch file and returns its path.
  static std::string WriteScratch(const char* name, const std::string& text);
};

#endif
