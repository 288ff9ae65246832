// The main menu's item handlers and the options page's changes under Xvfb with the generated data: what each
// accept sets and which sounds it starts, NEW GAME's values and its reload of the menu pictures, LOAD GAME of
// a finished run, BACK on the credits page, the volume and gamma an options change applies, and the sounds
// the pause stops on its way into the menu.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/menu_page.h"
#include "game/play/menu_rules.h"
#include "game/play/menu_texts.h"
#include "game/play/menu_textures.h"
#include "game/play/options_page.h"
#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/pause.h"
#include "tests/present/fixture.h"
#include "ulo/ulo_sound_openal.h"

using namespace present_fixture;

namespace {

namespace fs = std::filesystem;

// Whether a source of the pool plays the sound of `slot` now.
bool Playing(int slot) {
  for (int i = 0; i < ULO_GetSoundSourceCount(); ++i) {
    ALint state = 0, buffer = 0;
    alGetSourcei(ULO_GetSoundSourceName(i), AL_SOURCE_STATE, &state);
    alGetSourcei(ULO_GetSoundSourceName(i), AL_BUFFER, &buffer);
    if (state == AL_PLAYING && static_cast<ALuint>(buffer) == muzyka[slot].buffers[0]) return true;
  }
  return false;
}

void StopAllSounds() {
  for (ULO_Sound& s : muzyka) ULO_StopSound(s);
}

// The pixels of a texture, for telling two pictures of the same size apart.
std::vector<uint8_t> TexturePixels(unsigned int tex) {
  glBindTexture(GL_TEXTURE_2D, tex);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!px.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

std::vector<uint8_t> PicturePixels(const char* path, int mode) {
  TextureMode(mode);
  const unsigned int tex = LoadTexture(path);
  std::vector<uint8_t> px = TexturePixels(tex);
  RemoveTexture(tex);
  return px;
}

// The building count a town's grid file gives (its second field), which tells the generated towns apart.
int BuildingsOf(int town) {
  char path[256];
  if (!LevelFilePath("", town, LEVEL_GRID, path, sizeof path)) return -1;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  int side = 0, buildings = -1;
  if (std::fscanf(f, "%d %d", &side, &buildings) != 2) buildings = -1;
  std::fclose(f);
  return buildings;
}

class MenuItems : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string data = DataDir();
    if (data.empty()) return;
    // A working folder of its own: the data's folders linked in, "profile.ini" and the per-user folder here.
    root_ = ScratchDir() + "/menu-items";
    fs::create_directories(root_ + "/user/Marovel");
    for (const char* folder : {"gfx", "models", "maps", "music", "sfx"})
      fs::create_directory_symlink(fs::path(data) / folder, fs::path(root_) / folder);
    if (chdir(root_.c_str()) != 0) return;
    setenv("XDG_DATA_HOME", (root_ + "/user").c_str(), 1);
    if (!OpenGameWindow(640, 480)) return;
    PinGraphicsDrivers();
    ULO_InitSound();
    ULO_InitSoundSource(24);
    load_sounds();
    LoadMenuTextures(0, MENU_TEXTURE_COUNT - 1, false);
    dialogtext = dialog_;
    std::snprintf(szPathsave, PATH_CAP, "%s/user/Marovel/savegame0.txt", root_.c_str());
    std::snprintf(szPathstats, PATH_CAP, "%s/user/Marovel/stats0.txt", root_.c_str());
    ready_ = true;
  }
  static void TearDownTestSuite() {
    if (!ready_) return;
    Wyjscie();
    dialogtext = nullptr;
    szPathsave[0] = szPathstats[0] = '\0';
  }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "no display or no generated data (MAROVEL_DATA)";
    StopAllSounds();
    glosnosc = 0.5f;
    menu = true;
    done = false;
    splashscreen = 0;
  }

  static std::string root_;
  static bool ready_;
  static char dialog_[DIALOGTEXT_CAP];
};
std::string MenuItems::root_;
bool MenuItems::ready_ = false;
char MenuItems::dialog_[DIALOGTEXT_CAP];

// The items that start no town: what each accept changes and which sounds play afterwards.
TEST_F(MenuItems, AcceptOfEachItem) {
  struct Case {
    const char* name;
    int item;
    bool police, splash, saved_run;
    bool menu, slotting, done, slide;
    std::vector<int> playing, silent;
  };
  const Case cases[] = {
      {"resume",
       ITEM_RESUME,
       true,
       false,
       true,
       false,
       false,
       false,
       false,
       {SND_POLICE, SND_ENGINE, SND_ENGINE2, SND_TOWN_MUSIC},
       {SND_MENU_MUSIC}},
      {"resume during a splash",
       ITEM_RESUME,
       false,
       true,
       true,
       false,
       false,
       false,
       false,
       {},
       {SND_MENU_MUSIC, SND_POLICE, SND_ENGINE, SND_ENGINE2, SND_TOWN_MUSIC}},
      {"load game without a saved run",
       ITEM_LOAD,
       false,
       false,
       false,
       true,
       false,
       false,
       false,
       {SND_MENU_MUSIC},
       {SND_CHOOSE}},
      {"difficulty", ITEM_DIFFICULTY, false, false, true, true, false, false, false, {SND_MENU_MUSIC}, {SND_SELECT}},
      {"options", ITEM_OPTIONS, false, false, true, true, false, false, true, {SND_MENU_MUSIC, SND_CHOOSE}, {}},
      {"credits", ITEM_CREDITS, false, false, true, true, false, false, true, {SND_MENU_MUSIC, SND_CHOOSE}, {}},
      {"choose profile", ITEM_PROFILE, false, false, true, false, true, false, false, {SND_MENU_MUSIC, SND_SELECT}, {}},
      {"end", ITEM_END, false, false, true, true, false, true, false, {SND_MENU_MUSIC, SND_SELECT}, {}},
      {"town", ITEM_TOWN, false, false, true, true, false, false, false, {SND_MENU_MUSIC}, {SND_SELECT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StopAllSounds();
    ULO_PlaySound(muzyka[SND_MENU_MUSIC]);
    menu = true;
    done = slotting = zmianaopcji = false;
    wprawo = true;
    wpis = true;
    opcja2 = 5;
    czyswiatlapolice = c.police;
    splashscreen = c.splash ? 300.0f : 0.0f;
    czystan = c.saved_run;
    std::remove("profile.ini");
    std::snprintf(profiles[0].name, sizeof profiles[0].name, "ADAM______\n");

    AcceptMenuItem(c.item);
    EXPECT_EQ(menu, c.menu);
    EXPECT_EQ(slotting, c.slotting);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(zmianaopcji, c.slide);
    EXPECT_EQ(opcja2, c.item == ITEM_OPTIONS ? 0 : 5);
    EXPECT_EQ(wpis, c.item != ITEM_PROFILE) << "name entry";
    const bool writes_names = c.item == ITEM_PROFILE || c.item == ITEM_END;
    EXPECT_EQ(fs::exists("profile.ini"), writes_names);
    for (int s : c.playing) EXPECT_TRUE(Playing(s)) << "sound " << s << " does not play";
    for (int s : c.silent) EXPECT_FALSE(Playing(s)) << "sound " << s << " plays";
    if (c.item == ITEM_RESUME && !c.splash) {
      EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_TOWN_MUSIC]), 0.25f);
    }
  }
  done = slotting = false;
  splashscreen = 0;
}

// BACK on the credits page puts the cursor on RESUME while a game is paused, yet clears `bylagra`, so the
// resume line is no longer drawn.
TEST_F(MenuItems, BackOnTheCreditsPage) {
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "a game paused" : "no game");
    bylagra = paused;
    opcja = 5;
    yautorow = 400;
    puchar = 12;
    zmianaopcji = wprawo = false;
    AcceptCreditsBack();
    EXPECT_EQ(opcja, paused ? 0 : 1);
    EXPECT_FALSE(bylagra);
    EXPECT_EQ(yautorow, 0.0f);
    EXPECT_EQ(puchar, 0);
    EXPECT_TRUE(zmianaopcji && wprawo) << "the slide back to the main page";
    EXPECT_TRUE(Playing(SND_CHOOSE));
  }
}

// NEW GAME's values; the first game keeps the start-up menu pictures, the second deletes every texture and
// loads the menu set's reload pictures before its town.
TEST_F(MenuItems, NewGameValuesAndTheMenuPicturesOfTheSecond) {
  const std::vector<uint8_t> play = PicturePixels("gfx/mapsmini/play.png", 2);
  const std::vector<uint8_t> side2 = PicturePixels("gfx/mapsmini/side2.png", 2);
  const std::vector<uint8_t> side = PicturePixels("gfx/mapsmini/side.png", 2);
  ASSERT_NE(play, side2);
  bylomenu = false;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("new game " + std::to_string(round));
    // A run that has been played for a while.
    car.rockets = car.rail = car.nuke = car.machine = car.mines = 0;
    car.damage = car.nitro = 7;
    car.score = 5000;
    scores = 5000;
    car.czyrail = car.czynuke = car.czymachine = car.koniec = car.laur = true;
    car.czynitro = car.czyrocket = false;
    car.ilerampagedrzewa = car.ilerampageback = 4;
    car.model = 2;
    car.maxmodel = 3;
    car.zadow = 9;
    car.force = 3;
    car.secrets = 4;
    car.medal3 = 2;
    car.ladownosc = 1;
    stats.times = 9;
    gsts.cars = 3;
    map = 4;
    mine[2].jest = true;
    party[3].jest = true;
    czynaczepa = czyswiatlapolice = rampages = true;
    czasdialogu = 55;
    gdziedialogu = 3;
    ikonadialogu = 5;
    iletras = ktoratrasa = ktorybusstop = 2;
    std::snprintf(dialogtext, DIALOGTEXT_CAP, "OLD TEXT");
    bylagra = false;
    muzamenu = true;
    ULO_PlaySound(muzyka[SND_MENU_MUSIC]);

    AcceptMenuItem(ITEM_NEW);
    ASSERT_FALSE(menu) << LevelError();
    const auto F = [](auto v) { return static_cast<float>(v); };
    const struct {
      const char* what;
      float value, expected;
    } values[] = {
        {"rockets", F(car.rockets), 3},
        {"rail", F(car.rail), 10},
        {"nuke", F(car.nuke), 10},
        {"machine", F(car.machine), 100},
        {"mines", F(car.mines), 5},
        {"damage", F(car.damage), 100},
        {"nitro", F(car.nitro), 100},
        {"score", F(car.score), 0},
        {"scores", F(scores), 0},
        {"rail gun owned", F(car.czyrail), 0},
        {"nuke owned", F(car.czynuke), 0},
        {"machine gun owned", F(car.czymachine), 0},
        {"nitro owned", F(car.czynitro), 1},
        {"rockets owned", F(car.czyrocket), 1},
        {"finished", F(car.koniec), 0},
        {"laurel", F(car.laur), 0},
        {"rampage trees", F(car.ilerampagedrzewa), 0},
        {"rampage reverse", F(car.ilerampageback), 0},
        {"bus model", F(car.model), 0},
        {"best bus model", F(car.maxmodel), 0},
        {"satisfaction", F(car.zadow), 50},
        {"shield", F(car.force), 0},
        {"secrets", F(car.secrets), 0},
        {"medal of town 3", F(car.medal3), 0},
        {"capacity", F(car.ladownosc), 10},
        {"run seconds", F(stats.times), 0},
        {"profile cars", F(gsts.cars), 0},
        {"town", F(map), 1},
        {"mine 2", F(mine[2].jest), 0},
        {"debris 3", F(party[3].jest), 0},
        {"trailer", F(czynaczepa), 0},
        {"police lights", F(czyswiatlapolice), 0},
        {"rampage running", F(rampages), 0},
        {"speech panel time", F(czasdialogu), 0},
        {"speech panel place", F(gdziedialogu), 1},
        {"speech panel icon", F(ikonadialogu), 0},
        {"current route", F(ktoratrasa), 0},
        {"current stop", F(ktorybusstop), 0},
        {"bus at its start x", F(car.x - car.defx), 0},
        {"aim at the bus z", F(celownikz - car.z), 0},
        {"a game to resume", F(bylagra), 1},
        {"menu music flag", F(muzamenu), 0},
        {"a level loaded from the menu", F(bylomenu), 1},
    };
    for (const auto& v : values) EXPECT_FLOAT_EQ(v.value, v.expected) << v.what;
    EXPECT_STREQ(dialogtext, " ");
    EXPECT_FALSE(Playing(SND_MENU_MUSIC));
    EXPECT_TRUE(Playing(SND_ENGINE) && Playing(SND_ENGINE2) && Playing(SND_TOWN_MUSIC));
    EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_TOWN_MUSIC]), 0.25f);
    EXPECT_EQ(TexturePixels(gTexturev[TEX_PLAY]), round == 1 ? play : side2);
    if (round == 2) {
      EXPECT_EQ(TexturePixels(gTexturev[TEX_MAKER_LOGO]), side);
    }
    menu = true;
  }
}

// LOAD GAME starts the saved town, or for a finished run the town chosen in the menu's town line.
TEST_F(MenuItems, LoadGameStartsTheSavedOrTheChosenTown) {
  for (const bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "a finished run" : "a run under way");
    car = autos{};
    car.rockets = 42;
    car.koniec = finished;
    map = 2;
    ASSERT_TRUE(WriteSavedRun(szPathsave));
    gsts = globalstats{};
    gsts.buildings = 88;
    ASSERT_TRUE(WriteStats(szPathstats));
    car = autos{};
    gsts = globalstats{};
    map = 3;  // chosen in the menu
    czystan = true;
    menu = true;
    AcceptMenuItem(ITEM_LOAD);
    ASSERT_FALSE(menu) << LevelError();
    const int town = finished ? 3 : 2;
    EXPECT_EQ(map, town);
    EXPECT_EQ(ILBUD, BuildingsOf(town)) << "the town loaded";
    EXPECT_EQ(car.rockets, 42);
    EXPECT_EQ(car.koniec, finished);
    EXPECT_EQ(gsts.buildings, 88);
    EXPECT_TRUE(bylagra);
    EXPECT_FALSE(rampages);
    EXPECT_FLOAT_EQ(car.x, car.defx);
    EXPECT_TRUE(Playing(SND_ENGINE) && Playing(SND_TOWN_MUSIC));
  }
  menu = true;
}

// An options change is applied at once: the volume to all 46 sounds with the town's music at half, the gamma
// doubled to the display.
TEST_F(MenuItems, OptionsChangesApplyAtOnce) {
  MenuInput none{}, left{}, right{};
  left.left = true;
  right.right = true;
  StoreMenuLatches(MenuLatches{});
  opcja2 = OPT_VOLUME;
  glosnosc = 0.5f;
  OptionsPageInput(left);
  OptionsPageInput(none);
  EXPECT_FLOAT_EQ(glosnosc, 0.4f);
  for (int i = 0; i < MUZYKA_SLOTS; ++i) {
    const float expected = i >= SND_LOADED_SLOTS ? 0.0f : i == SND_TOWN_MUSIC ? 0.2f : 0.4f;
    EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[i]), expected) << "sound " << i;
  }
  EXPECT_TRUE(Playing(SND_SELECT));

  auto ramp = [] {
    std::vector<Uint16> r(3 * 256);
    EXPECT_EQ(SDL_GetGammaRamp(&r[0], &r[256], &r[512]), 0) << SDL_GetError();
    return r;
  };
  auto ramp_of = [&ramp](float g) {
    SDL_SetGamma(g, g, g);
    return ramp();
  };
  opcja2 = OPT_GAMMA;
  gammaopt = 0.5f;
  OptionsPageInput(right);
  OptionsPageInput(none);
  EXPECT_FLOAT_EQ(gammaopt, 0.6f);
  const std::vector<Uint16> applied = ramp();
  EXPECT_EQ(applied, ramp_of(1.2f)) << "the display gamma is twice the option";
  EXPECT_NE(applied, ramp_of(0.6f));
  glosnosc = 0.5f;
  gammaopt = 0.5f;
}

// The pause stops the town's sounds (both engines, the alarm clock, the falling building, the town's music)
// and the police siren while the police lights are on; other sounds play on.
TEST_F(MenuItems, PauseStopsTheTownsSounds) {
  const int stopped[] = {SND_ENGINE, SND_ENGINE2, SND_BUDZIK, SND_BUILDING, SND_TOWN_MUSIC};
  const int kept[] = {SND_MENU_MUSIC, SND_EXPLOSION, SND_HORN1};
  for (const bool police : {true, false}) {
    SCOPED_TRACE(police ? "police lights on" : "police lights off");
    StopAllSounds();
    for (int s : stopped) ULO_PlaySound(muzyka[s]);
    for (int s : kept) ULO_PlaySound(muzyka[s]);
    ULO_PlaySound(muzyka[SND_POLICE]);
    czyswiatlapolice = police;
    czybudzik = true;
    muzamenu = true;
    PauseEnter();
    for (int s : stopped) EXPECT_FALSE(Playing(s)) << "sound " << s << " plays on";
    for (int s : kept) EXPECT_TRUE(Playing(s)) << "sound " << s << " was stopped";
    EXPECT_EQ(Playing(SND_POLICE), !police);
    EXPECT_FALSE(czybudzik);
    EXPECT_FALSE(muzamenu) << "the menu frame starts the menu music again";
  }
  StopAllSounds();
  czyswiatlapolice = false;
}

}  // namespace

// A reload deletes the level's textures and reloads only the menu slots whose picture changes (the two intro
// pictures, once): the others keep their textures, whose texels the same files would give again. A slot
// that holds another texture than its load made (deleted, as before) or none is loaded again.
TEST_F(MenuItems, MenuReloadKeepsThePicturesItAlreadyHolds) {
  RemoveTextureSlots();
  LoadMenuTextures(0, MENU_TEXTURE_COUNT - 1, false);
  unsigned int before[MENU_TEXTURE_COUNT];
  for (int i = 0; i < MENU_TEXTURE_COUNT; ++i) before[i] = gTexturev[i];
  TextureMode(1);
  const unsigned int level = gTexturev[LEVEL_TEXTURE_FIRST + 3] = LoadTexture("gfx/aim.png");
  ASSERT_NE(level, 0u);

  ReloadMenuTextures();
  EXPECT_EQ(gTexturev[LEVEL_TEXTURE_FIRST + 3], 0u);
  EXPECT_FALSE(glIsTexture(level));
  EXPECT_EQ(TM_TYPE, MenuTextureMode(MENU_TEXTURE_COUNT - 1));
  EXPECT_EQ(TexturePixels(gTexturev[TEX_PLAY]), PicturePixels("gfx/mapsmini/side2.png", 2));
  EXPECT_EQ(TexturePixels(gTexturev[TEX_MAKER_LOGO]), PicturePixels("gfx/mapsmini/side.png", 2));
  for (int i = 0; i < MENU_TEXTURE_COUNT; ++i) {
    if (i == TEX_PLAY || i == TEX_MAKER_LOGO) continue;
    EXPECT_EQ(gTexturev[i], before[i]) << "slot " << i << " loaded again";
    EXPECT_TRUE(glIsTexture(gTexturev[i])) << "slot " << i;
  }

  for (int i = 0; i < MENU_TEXTURE_COUNT; ++i) before[i] = gTexturev[i];
  TextureMode(1);
  const unsigned int stranger = gTexturev[TEX_ROLE] = LoadTexture("gfx/aim.png");
  RemoveTexture(gTexturev[TEX_CURSOR]);
  gTexturev[TEX_CURSOR] = 0;
  ReloadMenuTextures();
  EXPECT_EQ(TexturePixels(gTexturev[TEX_ROLE]), PicturePixels("gfx/role.png", 1));
  EXPECT_FALSE(glIsTexture(stranger)) << "the texture the slot held is deleted, as every reload deleted it";
  EXPECT_NE(gTexturev[TEX_CURSOR], 0u);
  for (int i = 0; i < MENU_TEXTURE_COUNT; ++i) {
    if (i == TEX_ROLE || i == TEX_CURSOR) continue;
    EXPECT_EQ(gTexturev[i], before[i]) << "slot " << i;
  }

  // The start-up set again for the tests after this one.
  RemoveTextureSlots();
  LoadMenuTextures(0, MENU_TEXTURE_COUNT - 1, false);
}
