// Test helper for the mission steps under Xvfb: generated town 1, a camera over the bus, the steps checked.
#include "tests/town_missions/gl_town.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/town/passengers.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/town/weapons.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "ulo/ulo_sound_openal.h"

namespace mission_gl {

// Each stage returns its reason at once when it fails, so the later ones can rely on the window,
// sound and level being there. The changed working directory stays in force for the whole process.
std::string OpenTownOne(int w, int h) {
  const std::string data = present_fixture::DataDir();
  if (data.empty() || chdir(data.c_str()) != 0) return "no generated data (MAROVEL_DATA)";
  if (!present_fixture::OpenGameWindow(w, h)) return "no display";
  present_fixture::PinGraphicsDrivers();
  present_fixture::OpenSoundAndLoadingScreen();
  quadratic = gluNewQuadric();
  gluQuadricNormals(quadratic, GLU_SMOOTH);
  gluQuadricTexture(quadratic, GL_TRUE);
  map = 1;
  if (!generator()) return std::string("town 1 refused: ") + LevelError();
  car.x = car.defx;
  car.z = car.defz;
  celownikx = car.x;
  celownikz = car.z;
  menu = false;
  InitFPS();
  // One extra entry on each stack, because StepUnhappySign pops both: a pop at the base depth
  // would raise GL_STACK_UNDERFLOW and leave the depth as it was. The modelview stack is left
  // current.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  return "";
}

// The eye sits at (x, height, z + back) with +y as up, so `back` must not be 0: a view straight
// down would be parallel to the up vector and gluLookAt could build no matrix. MissionFrame's 5
// and 4 give a view about 51 degrees below the horizontal.
void LookDownAt(float x, float z, float height, float back) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(x, height, z + back, x, 0, z, 0, 1, 0);
}

namespace {

// The 3D matrices of the last frame, for finding world points on the picture.
GLdouble frame_modelview[16], frame_projection[16];
GLint frame_viewport[4];

// Entries on both matrix stacks at one moment; Run compares two of these to catch an unbalanced
// push or pop.
struct Depths {
  int modelview, projection;
};
Depths Now() { return Depths{present_fixture::ModelviewDepth(), present_fixture::ProjectionDepth()}; }

// Runs one step and says what it broke: a matrix depth other than expected or a GL error.
void Run(const char* name, void (*step)(), int pops, StepCheck& check) {
  // `pops` is the number of entries the step should take off both stacks: with 1, depths of 3/2
  // must become 2/1.
  const Depths before = Now();
  step();
  const Depths after = Now();
  // Only the first fault of a frame is kept. Later steps still run, but their results are not
  // examined, since they may only suffer from the first one.
  if (!check.fault.empty()) return;
  const GLenum error = glGetError();
  if (after.modelview != before.modelview - pops || after.projection != before.projection - pops)
    check.fault = std::string(name) + " left the matrix depths at " + std::to_string(after.modelview) + "/" +
                  std::to_string(after.projection) + ", was " + std::to_string(before.modelview) + "/" +
                  std::to_string(before.projection);
  else if (error != GL_NO_ERROR)
    check.fault = std::string(name) + " left GL error " + std::to_string(error);
  else if (glIsEnabled(GL_TEXTURE_2D) != GL_TRUE)
    check.fault = std::string(name) + " left texturing off";
}

}  // namespace

StepCheck MissionFrame(float look_x, float look_z) {
  StepCheck check;
  FrameHead();
  LookDownAt(look_x, look_z, 5, 4);
  // Taken right after the camera is set, because the steps and the 2D part replace the current
  // matrices before CountAround needs them.
  glGetDoublev(GL_MODELVIEW_MATRIX, frame_modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, frame_projection);
  glGetIntegerv(GL_VIEWPORT, frame_viewport);
  // Takes away an error flag raised before the steps, which would otherwise be blamed on the
  // pedestrians.
  glGetError();
  Run("pedestrians", StepPedestrians, 0, check);
  Run("mines and coins", StepMinesCoins, 0, check);
  Run("rockets", StepRockets, 0, check);
  Run("pick-ups", StepPickups, 0, check);
  Run("route run", StepRouteRun, 0, check);
  Run("workshops", StepWorkshops, 0, check);
  Run("aim marker", StepAimMarker, 0, check);
  Run("arrow", StepGuidanceArrow, 0, check);
  Run("nuke smoke", StepNukeSmoke, 0, check);
  Run("weapons fired", StepFireWeapons, 0, check);
  // The one step expected to pop, so it comes last of the 3D steps, just before the 2D matrices
  // are set up.
  Run("unhappy sign", StepUnhappySign, 1, check);
  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);  // the 2D part's start, as the frame makes it
  // Run compares depths only and would miss a matrix altered in place, so the contents are copied
  // before the step and compared byte for byte after it.
  GLfloat projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  Run("rampage progress", StepRampageProgress, 0, check);
  GLfloat projection_after[16], modelview_after[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection_after);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview_after);
  if (check.fault.empty() && (std::memcmp(projection, projection_after, sizeof projection) != 0 ||
                              std::memcmp(modelview, modelview_after, sizeof modelview) != 0))
    check.fault = "the rampage progress changed the 2D matrices";
  // Cleared once the steps have run, so a value set by the caller lasts for one frame.
  strzal = false;
  return check;
}

// The back buffer is undefined after a swap, so pixels must be counted between MissionFrame and
// this call.
void EndFrame() { SDL_GL_SwapBuffers(); }

// The box has 2 * half + 1 pixels a side, so half 2 covers 25. It relies on the matrices of the
// last MissionFrame.
int CountAround(float x, float y, float z, int half, bool (*test)(const unsigned char rgba[4])) {
  GLdouble wx = 0, wy = 0, wz = 0;
  // A point that cannot be projected also gives 0, the same as a box where no pixel passes.
  if (gluProject(x, y, z, frame_modelview, frame_projection, frame_viewport, &wx, &wy, &wz) != GL_TRUE) return 0;
  const int cx = static_cast<int>(wx), cy = static_cast<int>(wy);
  int n = 0;
  for (int py = cy - half; py <= cy + half; ++py)
    for (int px = cx - half; px <= cx + half; ++px) {
      // Pixels off the picture are skipped: around (0, 0) with half 2 only 9 of the 25 are tested.
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      unsigned char rgba[4];
      present_fixture::Pixel(px, py, rgba);
      n += test(rgba);
    }
  return n;
}

}  // namespace mission_gl
