// The game's main function: start-up, intro, credits, profile names, the frame loop and shut-down.
#include "game/play/app.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/play/credits.h"
#include "game/play/frame.h"
#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/intro.h"
#include "game/play/menu_textures.h"
#include "game/play/profile_file.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "ulo/core/gl_state.h"
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_model_ms3d.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

// Brings the game up, runs the frame loop and takes everything down again. SDL_main fixes the
// order: the data folder is checked before anything is opened, the options settle the screen size
// before the window and fonts are made from it, and the intro needs the textures and 2D state
// loaded before it. The steps communicate through globals such as width, height and `done`;
// setting `done` here makes the loop end before its first pass.
void InitFPS() {
  if (ULO_InitFPS())
    ULO_StartFPS();
  else
    done = true;
}

bool InDataFolder() {
  static const char* const kFolders[] = {"gfx", "models", "maps", "music", "sfx"};
  bool all = true;
  // Once one folder is missing, the && stops the later ones from being looked up.
  for (const char* folder : kFolders) all = all && ulo_sys::kind_of(folder) == ulo_sys::path_kind::directory;
  if (all) return true;
  char here[PATH_CAP];
  if (!ulo_sys::current_dir(here, sizeof here)) std::snprintf(here, sizeof here, "the working directory");
  std::fprintf(stderr,
               "Marovel found no game data in %s (it reads the folders gfx, models, maps, music and sfx from the "
               "folder it is started in): start it with ./scripts/play.sh, or inside the data folder: "
               "cd build/data && ../game/marovel\n",
               here);
  return false;
}

bool PrepareUserFolder() {
  // marker has 16 bytes more than folder, so "/cfg.txt" and its terminator fit behind even the
  // longest folder path.
  char base[PATH_CAP], folder[PATH_CAP], marker[PATH_CAP + 16];
  if (!ulo_sys::user_data_dir(base, sizeof base) || !UserFolderPath(base, folder, sizeof folder)) {
    std::fprintf(stderr,
                 "No per-user folder (neither XDG_DATA_HOME nor HOME is usable): "
                 "saved runs and statistics are not kept.\n");
    return false;
  }
  char save[PATH_CAP];
  // The path is built in a local buffer first, so szPathsave keeps its earlier value when the new
  // path does not fit.
  if (UserFilePath(base, "savegame", slot, save, sizeof save)) std::memcpy(szPathsave, save, sizeof save);
  // Must come before the marker is opened, since fopen creates a file but no missing folder.
  ulo_sys::make_dir(folder);
  std::snprintf(marker, sizeof marker, "%s/cfg.txt", folder);
  if (std::FILE* f = std::fopen(marker, "wb")) {
    std::fputs("24\n", f);
    std::fclose(f);
  }
  return true;
}

namespace {

// Sound device, source pool and the sound table; without a device the game runs silent.
void start_sound() {
  if (!ULO_InitSound()) {
    std::fprintf(stderr,
                 "No sound device could be opened; Marovel runs without sound "
                 "(ALSOFT_DRIVERS=null selects OpenAL's silent output).\n");
    return;
  }
  ULO_InitSoundSource(24);
  load_sounds();
}

// The options, the screen size and the language.
void read_options_and_screen() {
  // Comes first because the rozdz used below is one of the options.
  wczytanie_opcji();
  int w = 800, h = 600;
  ScreenSizeOf(rozdz, &w, &h);
  xzmiany = MenuRestX(w);
  StartLanguage();
  // Published for start_graphics, which sizes the window and both fonts from these two globals.
  width = w;
  height = h;
}

// Window, GL extensions and the buffer objects of the models.
void start_graphics() {
  CreateGLWindowOrExit("Marovel", width, height, 32, fullscreen ? 1 : 0);
  SDL_GL_SwapBuffers();
  quadratic = gluNewQuadric();
  gluQuadricNormals(quadratic, GLU_SMOOTH);
  gluQuadricTexture(quadratic, GL_TRUE);
  // Needs the GL context of the window made above, and must precede glewIsSupported, which can
  // only answer once the extensions have been looked up.
  glewInit();
  ULO_ms3d_SetVBO(false);
  ULO_SetFilter(GL_LINEAR);
  ULO_ms3d_SetVBO(glewIsSupported("GL_ARB_vertex_buffer_object") ? true : false);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapBuffers();
  SetGamma(2.0f * gammaopt);
  ULO_InitTextureManager(300);
  TextureMode(1);
  foncik = LoadFont("gfx/fonts/font.png", FontMainSize(width));
  foncik2 = LoadFont2("gfx/fonts/fontsmall.png", FontSmallSize(width));
  UseFont(foncik);
}

// The menu set's first two pictures, the 2D state the intro and every later frame start from, the rest.
void load_menu_set_and_enter_2d() {
  LoadMenuTextures(0, 1, false);
  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
  glDisable(GL_LIGHTING);
  LoadMenuTextures(2, MENU_TEXTURE_COUNT - 1, false);
}

// Saves first, then releases. Both pointers are set to null after release, so a later test or free
// of them does no harm.
void shut_down() {
  zapis_opcji();
  // The names typed in this session are kept however the game is left.
  zapis_profili();
  if (quadratic) gluDeleteQuadric(quadratic);
  quadratic = nullptr;
  Wyjscie();
  // Pairs with the calloc in NewDialogText; free also accepts the null left by a failed
  // allocation.
  std::free(dialogtext);
  dialogtext = nullptr;
}

}  // namespace

int SDL_main(int argc, char** argv) {
  // Nothing has been opened yet, so a plain return is enough here.
  if (!InDataFolder()) return 1;
  // Before SDL starts, so that SDL leaves both signals to the game.
  ulo_sys::catch_quit_signals();
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_WM_GrabInput(SDL_GRAB_ON);
  SDL_ShowCursor(0);
  InitGameTime();

  dialogtext = NewDialogText(DIALOGTEXT_CAP);
  // The scan can only switch cheat on; without the word it keeps its value.
  if (ScanHiddenMode(argc, argv)) cheat = true;

  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 2);

  ULO_JoypadInit();
  ULO_InitPlayerInput(1, 18);
  ULO_SetPlayerControler(0, 0);
  SetDefaultPlayerInput();

  start_sound();
  car.secrets = 0;
  car.laur = false;
  car.medal1 = car.medal2 = car.medal3 = car.medal4 = car.medal5 = 0;
  car.force = 0;
  ktoratrasa = 0;

  // The result is ignored on purpose of play: without a per-user folder the game still starts,
  // after the message on standard error.
  PrepareUserFolder();
  for (int i = 0; i < PARTY_USED; ++i) party[i].jest = false;
  read_options_and_screen();
  start_graphics();

  std::srand(static_cast<unsigned>(std::time(nullptr)));
  InitFPS();
  load_menu_set_and_enter_2d();

  // A quit signal during start-up skips the intro. RunFrameLoop tests the same signal before its
  // first pass, so control still reaches shut_down and the options and profiles are written.
  if (!QuitSignalled()) RunIntro();
  FillCredits();
  // Has to happen before the loop, because shut_down writes the profiles back.
  ReadProfiles(PROFILE_FILE);
  wpis = false;

  RunFrameLoop();
  shut_down();
  return 0;
}
