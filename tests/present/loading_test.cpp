// A town's assets from the generated data: every slot filled, the previous town released, memory flat,
// and the quit routine emptying everything.
#include <AL/al.h>
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "tests/present/fixture.h"
#include "ulo/core/gl_state.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_sound_openal.h"

using namespace present_fixture;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // freed memory stays in quarantine: the resident size says nothing
#else
constexpr bool kSanitized = false;
#endif

class TownLoading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = DataDir();
    if (data.empty() || chdir(data.c_str()) != 0) return;
    opened = OpenGameWindow(640, 480);
    if (!opened) return;
    OpenSoundAndLoadingScreen();
  }
  void SetUp() override {
    if (data.empty()) GTEST_SKIP() << "no generated data (MAROVEL_DATA)";
    if (!opened) GTEST_SKIP() << "no display";
  }
  static std::vector<unsigned int> LevelNames() {
    return std::vector<unsigned int>(gTexturev + LEVEL_TEXTURE_FIRST, gTexturev + LEVEL_TEXTURE_LAST + 1);
  }
  static std::string data;
  static bool opened;
};
std::string TownLoading::data;
bool TownLoading::opened = false;

TEST_F(TownLoading, TownOneFillsEverySlot) {
  const unsigned int menu_bar = gTexturev[TEX_LOADING_BAR];
  loading(1);
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) {
    EXPECT_NE(gTexturev[s], 0u) << "texture slot " << s;
    EXPECT_TRUE(glIsTexture(gTexturev[s])) << s;
  }
  for (int s = LEVEL_TEXTURE_LAST + 1; s < GTEXTURE_SLOTS; ++s) EXPECT_EQ(gTexturev[s], 0u) << s;
  EXPECT_EQ(gTexturev[TEX_LOADING_BAR], menu_bar);
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) EXPECT_GT(m_model[s].numTriangles, 0) << "model slot " << s;
  for (int s = LEVEL_MODEL_COUNT; s < M_MODEL_SLOTS; ++s) EXPECT_EQ(m_model[s].numTriangles, 0) << s;
  const ULO_Sound& music = muzyka[SND_TOWN_MUSIC];
  EXPECT_NE(music.buffers[0], 0u);
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(TM_TYPE, 1);
  EXPECT_TRUE(ULO_IsEnable(ULO_OPTION_MIPMAP));
  EXPECT_EQ(ULO_GetFilter(), static_cast<unsigned int>(GL_LINEAR_MIPMAP_NEAREST));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A level start loaded over the previous town: its pictures, models and music buffer were lost, not freed.
TEST_F(TownLoading, NextTownReleasesThePreviousOne) {
  if (m_model[MDL_BUS4].numTriangles == 0) loading(1);
  const std::vector<unsigned int> old_names = LevelNames();
  const ALuint old_music = muzyka[SND_TOWN_MUSIC].buffers[0];
  ASSERT_NE(old_music, 0u);
  const int source = ULO_PlaySound(muzyka[SND_TOWN_MUSIC]);  // the buffer is attached while it plays
  ASSERT_GE(source, 0);
  loading(2);
  const std::vector<unsigned int> new_names = LevelNames();
  int alive = 0;
  for (unsigned int n : old_names)
    if (glIsTexture(n) && std::find(new_names.begin(), new_names.end(), n) == new_names.end()) ++alive;
  EXPECT_EQ(alive, 0) << "pictures of town 1 still held";
  // A name is handed out again only once it is deleted: either the new music took it, or it is gone.
  const ALuint new_music = muzyka[SND_TOWN_MUSIC].buffers[0];
  EXPECT_TRUE(new_music == old_music || !alIsBuffer(old_music)) << "the old music buffer was not deleted";
  ALint attached = -1;
  alGetSourcei(ULO_GetSoundSourceName(source), AL_BUFFER, &attached);
  EXPECT_EQ(attached, 0) << "the playing source still holds the old music";
  EXPECT_NE(muzyka[SND_TOWN_MUSIC].buffers[0], 0u);
  EXPECT_TRUE(muzyka[SND_TOWN_MUSIC].loop);
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) EXPECT_GT(m_model[s].numTriangles, 0) << s;
}

TEST_F(TownLoading, TwoTownsInARowDoNotGrowTheProcess) {
  loading(1);
  loading(2);
  malloc_trim(0);  // what the allocator keeps for reuse is not a leak
  const long before = RssKb();
  const int held = ULO_TextureManager->max;
  loading(1);
  loading(2);
  malloc_trim(0);
  const long after = RssKb();
  std::printf("resident size after a warm-up pair of towns: %ld kB, after one more pair: %ld kB\n", before, after);
  // The texture manager holds the model textures of the current town only.
  EXPECT_EQ(ULO_TextureManager->max, held);
  if (kSanitized) GTEST_SKIP() << "resident size is not a measure under the address sanitizer";
  // One town's pictures and music alone are tens of megabytes: a leak of any of them shows at once.
  EXPECT_LT(after - before, 4 * 1024);
}

// A mirror of the data tree in a scratch folder, each entry a link to the data's, but for the files replaced.
std::string MirrorData(const std::string& data) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(ScratchDir()) / "damaged";
  fs::remove_all(root);
  fs::create_directories(root);
  for (const char* top : {"gfx", "music", "sfx"}) fs::create_directory_symlink(fs::path(data) / top, root / top);
  for (const char* top : {"models", "maps"}) {
    fs::create_directories(root / top);
    for (const auto& e : fs::directory_iterator(fs::path(data) / top)) {
      const fs::path dir = root / top / e.path().filename();
      fs::create_directories(dir);
      for (const auto& f : fs::directory_iterator(e.path())) fs::create_symlink(f.path(), dir / f.path().filename());
    }
  }
  return root.string();
}

// A model cut short once loaded silently as an empty slot, and a deleted ground picture left a white ground
// without a word.
TEST_F(TownLoading, ADamagedModelAndAMissingGroundPictureAreNamed) {
  namespace fs = std::filesystem;
  const std::string root = MirrorData(data);
  const fs::path bush = fs::path(root) / "models/bush/bush.ms3d";
  const std::uintmax_t size = fs::file_size(bush);
  fs::remove(bush);
  fs::copy_file(fs::path(data) / "models/bush/bush.ms3d", bush);
  fs::resize_file(bush, size / 2);
  fs::remove(fs::path(root) / "maps/map1/grid.png");
  ASSERT_EQ(chdir(root.c_str()), 0);
  ::testing::internal::CaptureStderr();
  loading(1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(chdir(data.c_str()), 0);
  EXPECT_EQ(err,
            "maps/map1/grid.png: picture not loaded (no such file)\n"
            "models/bush/bush.ms3d: model not loaded (not a MilkShape 3D model, or cut short or damaged); the "
            "town goes without it\n");
  EXPECT_EQ(gTexturev[TEX_GRID], 0u);
  EXPECT_EQ(m_model[MDL_BUSH].numTriangles, 0);   // the bush's slot
  EXPECT_GT(m_model[MDL_KLOMB].numTriangles, 0);  // the rest loads
  EXPECT_NE(gTexturev[TEX_GRID + 1], 0u);
}

// A quit signal during the loading screen waits for no more of the town: the game is about to end.
TEST_F(TownLoading, AQuitSignalStopsBeforeTheNextAsset) {
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) {
    RemoveTexture(gTexturev[s]);
    gTexturev[s] = 0;
  }
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) m_model[s].Unload();
  ASSERT_TRUE(ulo_sys::catch_quit_signals());
  std::raise(SIGTERM);
  loading(2);
  ulo_sys::clear_quit_signal();
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) EXPECT_EQ(gTexturev[s], 0u) << s;
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) EXPECT_EQ(m_model[s].numTriangles, 0) << s;
}

TEST_F(TownLoading, QuitRoutineEmptiesEverySlot) {
  loading(3);
  PinGraphicsDrivers();
  Wyjscie();
  for (int s = 0; s < GTEXTURE_SLOTS; ++s) EXPECT_EQ(gTexturev[s], 0u) << s;
  for (int s = 0; s < M_MODEL_SLOTS; ++s) EXPECT_EQ(m_model[s].numTriangles, 0) << s;
  EXPECT_FALSE(ULO_SoundIsUp());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  opened = false;  // the window is gone; the model destructors still run at exit and must do nothing
}

}  // namespace
