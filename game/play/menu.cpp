// The menu frame: its head, the main page's input and drawing, the game starts, the credits page, its end.
#include "game/play/menu.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "game/play/credits.h"
#include "game/play/frame_state.h"
#include "game/play/menu_page.h"
#include "game/play/menu_texts.h"
#include "game/play/menu_textures.h"
#include "game/play/options_page.h"
#include "game/play/profile_file.h"
#include "game/present/backdrop.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/town/insets.h"
#include "game/world/files.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

namespace {

bool event_fresh = false;  // the last poll of the menu frame returned an event

void play(int s) { ULO_PlaySound(muzyka[s]); }

void full_screen_quad(unsigned int tex) {
  DrawFront2dQuad(tex, 0, 1, 0, 1, 0, 0, static_cast<float>(width), static_cast<float>(height));
}

// The town sounds of play: engines, and the town's music unless a splash shows.
void start_play_sounds() {
  play(SND_ENGINE);
  play(SND_ENGINE2);
  if (splashscreen == 0) play(SND_TOWN_MUSIC);
  ULO_SetVolume(muzyka[SND_TOWN_MUSIC], 0.5f * glosnosc);
}

void no_route() {
  iletras = 0;
  ktoratrasa = 0;
  ktorybusstop = 0;
}

// The head: events, 2D state, slide, background, cup, keys picture, profile name, menu music.
void menu_head() {
  if (!bylodczyt && !domenu) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    event_fresh = SDL_PollEvent(&mainevent) != 0;
    done = HandleEvent(event_fresh ? &mainevent : nullptr);
    keys = SDL_GetKeyState(nullptr);
  } else {
    event_fresh = false;
  }
  bylodczyt = false;
  domenu = false;

  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
  glDisable(GL_LIGHTING);

  SlideModel sm{zmianaopcji, wprawo, xzmiany, options, opcja};
  SlideStep(sm, width, g_rt);
  zmianaopcji = sm.zmianaopcji;
  wprawo = sm.wprawo;
  xzmiany = sm.xzmiany;
  options = sm.options;

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  AlphaBlendOn();
  // The last frame may have ended on a highlighted line's yellow: the backdrop sets its own colour.
  glColor4f(1, 1, 1, 1);
  DrawBackdrop(gTexturev[TEX_MENU_BACKGROUND], width, height);
  if (options == PAGE_CREDITS && puchar > 0) {
    const int cup = CupTextureSlot(puchar);
    if (cup >= 0) full_screen_quad(gTexturev[cup]);
  }
  const bool side_keys =
      (options == PAGE_MAIN && opcja == ITEM_DIFFICULTY) || (options == PAGE_OPTIONS && opcja2 <= OPT_BACK);
  DrawControlsPicture(gTexturev[side_keys ? TEX_ROLE2 : TEX_ROLE], 0, width, height);

  const int s = MenuShadow(width);
  const int x = static_cast<int>(0.115f * w), y = static_cast<int>(0.56f * h);
  const char* name = (slot >= 0 && slot < PROFILES_CAP) ? profiles[slot].name : "";
  glColor4f(0.2f, 0, 0, 1);
  glPrint(x + s, y - s, name, 0, 1.0f);
  glColor4f(1, 0.2f, 0.2f, 1);
  glPrint(x, y, name, 0, 1.0f);
  glColor4f(1, 1, 1, 1);
  AlphaBlendOff();

  if (!muzamenu) {
    play(SND_MENU_MUSIC);
    muzamenu = true;
    domenu = true;
  }
}

// The main page's input.
void main_page_input_step(const MenuInput& in) {
  MainPageModel m{opcja, trudn, map, bylagra, car.koniec, LoadMenuLatches()};
  const MainPageResult r = MainPageInput(m, in);
  opcja = m.opcja;
  trudn = m.trudn;
  map = m.map;
  StoreMenuLatches(m.l);
  for (int i = 0; i < r.selects; ++i) play(SND_SELECT);
  if (r.accepted >= 0) AcceptMenuItem(r.accepted);
}

// The main page's lines.
void main_page_draw() {
  AlphaBlendOn();
  const float ys[9] = {0.40f, 0.35f, 0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f, 0.00f};
  char town[40];
  std::snprintf(town, sizeof town, TownFormat(lanver), map);
  for (int item = 0; item <= 8; ++item) {
    if (item == ITEM_RESUME && !bylagra) continue;
    if (item == ITEM_TOWN && !car.koniec) continue;
    const char* text = item == ITEM_DIFFICULTY ? DifficultyText(trudn, lanver)
                       : item == ITEM_TOWN     ? town
                                               : MenuItemText(item, lanver);
    const float alpha = (item == ITEM_LOAD && !czystan) ? 0.5f : 1.0f;
    PrintMenuLine(text, ys[item], opcja == item, alpha);
    const int len = static_cast<int>(std::strlen(text));
    if (opcja == item && item == ITEM_DIFFICULTY) PrintMenuArrows(len, ys[item], trudn > 1, trudn <= 3);
    if (opcja == item && item == ITEM_TOWN) PrintMenuArrows(len, ys[item], map > 1, map <= 4);
  }
  AlphaBlendOff();
}

// The credits page.
void credits_page(const MenuInput& in) {
  yautorow = CreditsScroll(yautorow, height, g_rt);
  AlphaBlendOn();
  const int advance = MenuAdvance(width);
  for (int q = 0; q < CREDITS_LINES; ++q) {
    const char* line = danaa[q].name ? danaa[q].name : "";
    glColor4f(1, 0.2f, 0.2f, CreditsLineAlpha(yautorow, height, q));
    glPrint(MenuLineX(xzmiany, static_cast<int>(std::strlen(line)), advance), CreditsLineY(yautorow, height, q), line,
            0, 1.0f);
  }
  PrintMenuLine(MenuItemText(ITEM_BACK, lanver), 0.0f, true, 1.0f);
  glColor4f(1, 1, 1, 1);
  AlphaBlendOff();

  if (PressOnce(in.accept, ret)) AcceptCreditsBack();
}

// The end: lighting on, both matrices popped, depth test on; the background's copy goes when the menu ends.
void menu_end() {
  glEnable(GL_LIGHTING);
  EndScreen2d();
  // play and the chooser need no copy of the menu's background; the next menu frame takes it again.
  if (!menu) ReleaseBackdrop();
}

// The level start shared by both game starts; false (with the menu kept) when the town was refused.
bool start_town() {
  EndInset();
  if (bylomenu) ReloadMenuTextures();
  bylomenu = true;
  if (generator()) return true;
  ShowRefusedTown();
  return false;
}

}  // namespace

void ShowRefusedTown() {
  std::fprintf(stderr, "Town %d could not be loaded: %s\n", map, LevelError());
  bylagra = false;
  menu = true;
  options = PAGE_MAIN;
}

void AcceptMenuItem(int item) {
  switch (item) {
    case ITEM_RESUME:
      menu = false;
      ULO_StopSound(muzyka[SND_MENU_MUSIC]);
      if (czyswiatlapolice) play(SND_POLICE);
      if (splashscreen == 0) start_play_sounds();
      break;
    case ITEM_LOAD:
      if (czystan) LoadGame();
      break;
    case ITEM_NEW:
      NewGame();
      break;
    case ITEM_OPTIONS:
      zmianaopcji = wprawo = true;
      opcja2 = 0;
      play(SND_CHOOSE);
      break;
    case ITEM_CREDITS:
      zmianaopcji = wprawo = true;
      play(SND_CHOOSE);
      break;
    case ITEM_PROFILE:
      play(SND_SELECT);
      zapis_profili();
      slotting = true;
      wpis = false;
      menu = false;
      break;
    case ITEM_END:
      play(SND_SELECT);
      zapis_profili();
      done = true;
      break;
    default:
      break;
  }
}

void AcceptCreditsBack() {
  zmianaopcji = wprawo = true;
  opcja = bylagra ? 0 : 1;
  yautorow = 0;
  puchar = 0;
  bylagra = false;
  play(SND_CHOOSE);
}

void LoadGame() {
  const int chosen = map;
  // The record as it was, for a run whose town does not exist.
  const autos car_before = car;
  const std::int64_t scores_before = scores;
  const bool rampages_before = rampages;
  wczytanie_stanu();
  // A finished run starts the town chosen in the menu, any other run its saved one.
  const int town = car.koniec ? chosen : map;
  if (town < 1 || town > TOWN_COUNT) {
    std::fprintf(stderr, "LOAD GAME: town %d does not exist; the saved run %s is not loaded.\n", town, szPathsave);
    car = car_before;
    scores = scores_before;
    rampages = rampages_before;
    map = chosen;
    return;
  }
  map = town;
  wczytanie_stats();

  muzamenu = false;
  ULO_StopSound(muzyka[SND_MENU_MUSIC]);
  bylagra = true;
  no_route();
  play(SND_CHOOSE);
  SDL_GL_SwapBuffers();
  if (!start_town()) return;

  rampages = false;
  car.x = car.defx;
  car.z = car.defz;
  celownikx = car.x;
  celownikz = car.z;
  menu = false;
  for (int i = 0; i < PARTY_USED; ++i) party[i].jest = false;
  start_play_sounds();
  SDL_GL_SwapBuffers();
  RestartFrameClock();
}

namespace {
// The values a new run starts with.
void new_run_values() {
  gdziedialogu = 1;
  ikonadialogu = 0;
  car.x = car.defx;
  car.z = car.defz;
  celownikx = car.x;
  celownikz = car.z;
  czyswiatlapolice = false;
  car.zadow = 50;
  car.model = 0;
  SetDialogText(" ");
  car.rockets = 3;
  car.rail = 10;
  car.nuke = 10;
  car.machine = 100;
  car.damage = 100;
  car.nitro = 100;
  car.maxmodel = 0;
  car.score = 0;
  scores = 0;
  stats = statistics{};
  gsts = globalstats{};
  car.czymachine = car.czynuke = car.czyrail = false;
  car.ilerampagedrzewa = car.ilerampagebudynki = car.ilerampageauta = 0;
  car.ilerampagebusik = car.ilerampagefront = car.ilerampageback = 0;
  car.mines = 5;
  for (int i = 0; i < PARTY_USED; ++i) party[i].jest = false;
  car.koniec = false;
  rampages = false;
  car.force = 0;
  car.secrets = 0;
  car.laur = false;
  car.medal1 = car.medal2 = car.medal3 = car.medal4 = car.medal5 = 0;
  car.ladownosc = 10;
  czynaczepa = false;
  menu = false;
  czasdialogu = 0;
}
}  // namespace

void NewGame() {
  muzamenu = false;
  ULO_StopSound(muzyka[SND_MENU_MUSIC]);
  play(SND_CHOOSE);
  bylagra = true;
  SDL_GL_SwapBuffers();
  no_route();

  map = 1;
  for (int i = 0; i < MINE_CAP; ++i) mine[i] = miny{};
  car.czynitro = car.czyrocket = true;
  if (!start_town()) return;

  new_run_values();
  start_play_sounds();
  SDL_GL_SwapBuffers();
  RestartFrameClock();
}

void MenuFrame() {
  menu_head();
  const MenuInput in = ReadMenuInput(event_fresh ? &mainevent : nullptr);
  if (options == PAGE_MAIN) {
    if (!zmianaopcji) main_page_input_step(in);
    if (options == PAGE_MAIN) main_page_draw();
  }
  if (options == PAGE_OPTIONS) {
    if (!zmianaopcji) OptionsPageInput(in);
    OptionsPageDraw();
  }
  if (options == PAGE_CREDITS) credits_page(in);
  menu_end();
}
