// Test helper: a town started as NEW GAME starts it, and in-town frames.
#include "tests/town_view/town_session.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/controls.h"
#include "game/world/main.h"
#include "tests/gl/pin_gl_driver.h"
#include "tests/present/fixture.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_sound_openal.h"

namespace town_session {

// Moves the whole process into the data directory, so relative paths used later resolve there.
bool Open(int w, int h) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || chdir(data) != 0) return false;
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return false;
  // SDL reads these attributes when the window is created, so they have to be set before
  // CreateGLWindow.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 2);
  width = w;
  height = h;
  if (!CreateGLWindow("Marovel", w, h, 32, 0)) return false;
  // GLEW looks its functions up in the current context, which exists once the window does.
  glewInit();
  PinGlDriver();
  ULO_InitTextureManager(300);
  present_fixture::OpenSoundAndLoadingScreen();
  if (!ULO_SoundIsUp()) return false;
  quadratic = gluNewQuadric();
  gluQuadricNormals(quadratic, GLU_SMOOTH);
  gluQuadricTexture(quadratic, GL_TRUE);
  // One push takes each stack from depth 1 to 2, the depth the display tests expect after a frame.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  InitGameTime();
  InitFPS();
  return !done;
}

bool NewGameTown() {
  // Raised first, so that finding it down afterwards shows that NewGame left the menu.
  menu = true;
  NewGame();
  return !menu;
}

void PlayFrame() {
  FrameHead();
  InGameFrame();
}

void EndFrame() { CommonTail(); }

void Play(int frames) {
  for (int i = 0; i < frames; ++i) {
    PlayFrame();
    EndFrame();
  }
}

void UseCamera(int which) {
  camera = which == 1 ? 2 : 1;  // one press of the camera action steps to the camera asked for
  ca = 0;
  ControlInput in{};
  in.action[ACT_CAMERA] = true;
  // Asked for 2, the toggle starts from 1 and steps to 2; the second call, with the action
  // released, ends the press.
  const CameraRequest r = CameraToggle(in);
  in.action[ACT_CAMERA] = false;
  CameraToggle(in);
  if (r.fog) {
    glFogf(GL_FOG_START, 12);
    glFogf(GL_FOG_END, 16);
  }
}

void Close() {
  // The quadric goes before SDL_Quit, and the null pointer keeps a second Close from deleting it
  // again.
  if (quadratic) gluDeleteQuadric(quadratic);
  quadratic = nullptr;
  ULO_CloseSound();
  SDL_Quit();
}

}  // namespace town_session
