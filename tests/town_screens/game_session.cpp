// Test helper: the game's start-up state in this process, and one pass of its frame loop.
#include "tests/town_screens/game_session.h"

#include <sys/stat.h>

#include <cstdlib>

#include "game/play/app.h"
#include "game/play/frame.h"
#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/menu_textures.h"
#include "game/play/profile_file.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/main.h"
#include "tests/present/fixture.h"
#include "tests/town_view/town_session.h"
#include "ulo/ulo_player.h"

namespace town_screens {

std::string SessionData() { return present_fixture::DataDir(); }

// The session is opened before the fonts and textures are loaded, since those need the GL context
// that comes with the window. Each failure returns at once and leaves what was already set up in
// place.
bool OpenGameSession(int w, int h) {
  if (SessionData().empty() || !town_session::Open(w, h)) return false;
  ULO_InitPlayerInput(1, 18);
  SetDefaultPlayerInput();
  dialogtext = NewDialogText(DIALOGTEXT_CAP);
  TextureMode(1);
  foncik = LoadFont("gfx/fonts/font.png", FontMainSize(width));
  foncik2 = LoadFont2("gfx/fonts/fontsmall.png", FontSmallSize(width));
  RemoveTextureSlots();
  LoadMenuTextures(0, MENU_TEXTURE_COUNT - 1, false);
  // XDG_DATA_HOME must point into the scratch folder before PrepareUserFolder runs, or the test
  // would work in the user's real data folder. The result of mkdir is not checked, so a folder
  // left by an earlier call is simply used again.
  const std::string user = present_fixture::ScratchDir() + "/xdg";
  mkdir(user.c_str(), 0700);
  setenv("XDG_DATA_HOME", user.c_str(), 1);
  if (!PrepareUserFolder() || !BuildProfilePaths(0)) return false;
  lanver = 1;
  return true;
}

void Pass() {
  FrameHead();
  if (!menu) InGameFrame();
  // This is a second test of menu and not an else, because InGameFrame can turn the menu on.
  if (menu) MenuFrame();
  CommonTail();
}

}  // namespace town_screens
