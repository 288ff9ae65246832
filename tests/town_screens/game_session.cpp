// Test helper: the game's start-up state in this process, and one pass of its frame loop.
#include "tests/town_screens/game_session.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu_textures.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "tests/gl/pin_gl_driver.h"
#include "tests/present/fixture.h"
#include "ulo/core/timer.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

namespace town_screens {

std::string SessionData() { return present_fixture::DataDir(); }

bool OpenGameSession(int w, int h) {
  const std::string data = SessionData();
  if (data.empty() || chdir(data.c_str()) != 0) return false;
  if (!present_fixture::OpenGameWindow(w, h)) return false;
  PinGlDriver();
  InitGameTime();
  ULO_InitSound();
  ULO_InitSoundSource(24);
  load_sounds();
  ULO_InitPlayerInput(1, 18);
  SetDefaultPlayerInput();
  quadratic = gluNewQuadric();
  dialogtext = NewDialogText(DIALOGTEXT_CAP);
  TextureMode(1);
  foncik = LoadFont("gfx/fonts/font.png", FontMainSize(width));
  foncik2 = LoadFont2("gfx/fonts/fontsmall.png", FontSmallSize(width));
  ULO_InitFPS();
  ULO_StartFPS();
  LoadMenuTextures(0, MENU_TEXTURE_COUNT - 1, false);
  BeginScreen2d(width, height);  // the pair every pass starts and ends with
  const std::string run = present_fixture::ScratchDir();
  std::snprintf(szPathsave, PATH_CAP, "%s/savegame0.txt", run.c_str());
  std::snprintf(szPathstats, PATH_CAP, "%s/stats0.txt", run.c_str());
  lanver = 1;
  return true;
}

void Pass() {
  FrameHead();
  if (!menu) InGameFrame();
  CommonTail();
}

}  // namespace town_screens
