// The one game window of the GL tests and the GL state it had right after it was opened.
#ifndef TESTS_PRESENT_GL_ENV_H
#define TESTS_PRESENT_GL_ENV_H

#include <string>

namespace present_fixture {

constexpr int kWidth = 640, kHeight = 480;

// What CreateGLWindow left, read before any test draws.
struct WindowState {
  bool opened = false;
  int surface_w = 0, surface_h = 0;
  int viewport[4] = {};
  double projection[16] = {}, modelview[16] = {};
  bool depth_test = false, texture_2d = false, light0 = false, lighting = false, fog = true, normalize = false;
  int depth_func = 0, fog_mode = 0;
  float ambient[4] = {}, diffuse[4] = {}, position[4] = {}, fog_color[4] = {}, fog_start = 0, fog_end = 0;
  int perspective_hint = 0;
  std::string caption;
};
extern WindowState initial_state;

// Puts the GL state the frame code normally leaves before 2D drawing: no lighting, no depth test, no
// culling, no blending, texturing on, white colour; clears to black.
void Plain2dState();

}  // namespace present_fixture

#endif
