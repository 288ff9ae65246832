// The game's window and OpenGL context through SDL, its fixed GL state, and the quit routine.
#include "game/present/window.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "game/present/backdrop.h"
#include "game/present/loading.h"
#include "game/present/texture.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

int width = 800;
int height = 600;

float LightPosition0[4] = {LIGHT0_X, LIGHT0_Y, LIGHT0_Z, 1.0f};

namespace {

const GLfloat kLightAmbient[4] = {0.5f, 0.5f, 0.5f, 0.5f};
const GLfloat kLightDiffuse[4] = {0.9f, 0.9f, 0.9f, 0.9f};
const GLuint kFogModes[3] = {GL_EXP, GL_EXP2, GL_LINEAR};
const GLfloat kFogColor[4] = {0.45f, 0.65f, 0.96f, 0.2f};

// Action, key (Windows virtual-key code) and joypad code of the default bindings of player 0.
struct Binding {
  int action, key, joy;
};
const Binding kDefaultBindings[ACT_COUNT] = {
    {ACT_LEFT, 37, 1},          // Left arrow
    {ACT_RIGHT, 39, 2},         // Right arrow
    {ACT_ACCELERATE, 38, 9},    // Up arrow
    {ACT_BRAKE, 40, 10},        // Down arrow
    {ACT_ACCEPT, 32, 7},        // Space
    {ACT_NITRO, 88, 6},         // X
    {ACT_HANDBRAKE, 67, 12},    // C
    {ACT_CAMERA, 9, 5},         // Tab
    {ACT_NEXT_WEAPON, 69, 11},  // E
    {ACT_PREV_WEAPON, 82, 8},   // R
    {ACT_MAP, 77, 13},          // M
    {ACT_PAUSE, 27, 14},        // Escape
};

}  // namespace

int CreateGLWindow(const char* title, int w, int h, int bits, int fullscreenflag) {
  Uint32 flags = SDL_OPENGL;
  if (fullscreenflag) flags |= SDL_FULLSCREEN;
  if (!SDL_SetVideoMode(w, h, bits, flags)) {
    std::fprintf(stderr, "Couldn't set a %dx%d OpenGL video mode: %s\n", w, h, SDL_GetError());
    return 0;
  }
  // A mode without a usable context (no GLX on the display) is no better than no window at all.
  if (!glGetString(GL_VERSION)) {
    std::fprintf(stderr, "Couldn't get an OpenGL context for the %dx%d window\n", w, h);
    return 0;
  }
  SDL_WM_SetCaption(title, "opengl");

  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(55.0, static_cast<double>(w) / static_cast<double>(h), static_cast<double>(0.01f), 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_TEXTURE_2D);

  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, LightPosition0);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);

  // Fog is switched on and off by the frame code per drawing group; only its parameters are set here.
  glFogi(GL_FOG_MODE, static_cast<GLint>(kFogModes[2]));
  glFogfv(GL_FOG_COLOR, kFogColor);
  glFogf(GL_FOG_START, 5.0f);
  glFogf(GL_FOG_END, 11.0f);

  glEnable(GL_NORMALIZE);
  return 1;
}

void CreateGLWindowOrExit(const char* title, int w, int h, int bits, int fullscreenflag) {
  if (CreateGLWindow(title, w, h, bits, fullscreenflag)) return;
  std::fprintf(stderr, "Marovel cannot run without an OpenGL window.\n");
  SDL_Quit();
  std::exit(1);
}

void Wyjscie() {
  ReleaseBackdrop();
  RemoveTextureSlots();
  for (int i = 0; i < M_MODEL_SLOTS; ++i) m_model[i].Unload();
  ULO_CloseSound();
  SDL_Quit();
}

void SetDefaultPlayerInput() {
  for (const Binding& b : kDefaultBindings) ULO_SetPlayerInput(0, b.action, b.key, b.joy);
}

void ChangeControlerType(int /*player*/, int sterow) {
  ULO_JoypadInit();
  ULO_InitPlayerInput(1, 18);
  ULO_SetPlayerControler(0, sterow);
  SetDefaultPlayerInput();
}
