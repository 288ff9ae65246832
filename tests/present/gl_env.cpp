// The one game window of the GL tests, opened before any test runs, and the GL state it had right away.
#include "tests/present/gl_env.h"

#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include "tests/present/fixture.h"

namespace present_fixture {

// Opens one window for the whole test program and records the GL state it starts with. Googletest
// runs SetUp before the first test, filling initial_state; tests read opened to decide whether to
// skip, and call Plain2dState to undo what earlier drawing left.
WindowState initial_state;

void Plain2dState() {
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);
  // The clear colour stays set, so a test's later bare glClear also gives black.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {

class WindowEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    WindowState& s = initial_state;
    s.opened = OpenGameWindow(kWidth, kHeight);
    // Without a window there is no context to query, so the other fields keep their defaults.
    if (!s.opened) return;
    SDL_Surface* screen = SDL_GetVideoSurface();
    s.surface_w = screen->w;
    s.surface_h = screen->h;
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview);
    s.depth_test = glIsEnabled(GL_DEPTH_TEST);
    s.texture_2d = glIsEnabled(GL_TEXTURE_2D);
    s.light0 = glIsEnabled(GL_LIGHT0);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.fog = glIsEnabled(GL_FOG);
    s.normalize = glIsEnabled(GL_NORMALIZE);
    glGetIntegerv(GL_DEPTH_FUNC, &s.depth_func);
    glGetIntegerv(GL_FOG_MODE, &s.fog_mode);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, s.ambient);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, s.diffuse);
    glGetLightfv(GL_LIGHT0, GL_POSITION, s.position);
    glGetFloatv(GL_FOG_COLOR, s.fog_color);
    glGetFloatv(GL_FOG_START, &s.fog_start);
    glGetFloatv(GL_FOG_END, &s.fog_end);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &s.perspective_hint);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    // SDL owns the string, so it is copied and not freed; null becomes empty.
    s.caption = title ? title : "";
  }
};

// Registered during static initialisation, ahead of RUN_ALL_TESTS; googletest then owns and
// deletes the object.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

}  // namespace
}  // namespace present_fixture
