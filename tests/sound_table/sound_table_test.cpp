// The game's sound table: which file lands in which slot, in which order, and which slots loop.
#include "game/present/sound_table.h"
#include "tests/sound/fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace snd_fixture;

namespace {

// The table as the game expects it, in load order.
struct Entry {
  int slot;
  const char* path;
};
const Entry kExpected[] = {
    {0, "music/menu.ogg"},   {15, "sfx/select.wav"},     {16, "sfx/choose.wav"},    {1, "sfx/engine.wav"},
    {26, "sfx/engine2.wav"}, {2, "sfx/skid.wav"},        {27, "sfx/slow1.wav"},     {28, "sfx/slow2.wav"},
    {3, "sfx/rocket.wav"},   {4, "sfx/explosion.wav"},   {5, "sfx/bonus.wav"},      {6, "sfx/nitro.wav"},
    {7, "sfx/police.wav"},   {8, "sfx/metal&metal.wav"}, {9, "sfx/metal&wood.wav"}, {10, "sfx/pistol.wav"},
    {11, "sfx/ric.wav"},     {12, "sfx/brakes.wav"},     {13, "sfx/horn1.wav"},     {14, "sfx/horn2.wav"},
    {17, "sfx/boing.wav"},   {18, "sfx/outofnitro.wav"}, {19, "sfx/gong.wav"},      {20, "sfx/building.wav"},
    {21, "sfx/tree.wav"},    {22, "sfx/oil.wav"},        {23, "sfx/foto.wav"},      {24, "sfx/complete.wav"},
    {25, "music/menu.ogg"},  {29, "sfx/ufogun.wav"},     {30, "sfx/catch.wav"},     {31, "sfx/fiufiu.wav"},
    {32, "sfx/carexp.wav"},  {33, "sfx/secret.wav"},     {34, "sfx/budzik.wav"},    {35, "sfx/overgrats.wav"},
};
const std::set<int> kLooping = {0, 1, 7, 26, 34};

ALint buffer_size(ALuint b) {
  ALint v = -1;
  alGetBufferi(b, AL_SIZE, &v);
  return v;
}

class SoundTable : public testing::Test {
 protected:
  std::string cwd;
  void SetUp() override {
    cwd = std::filesystem::current_path().string();
    testing::internal::CaptureStdout();
    ASSERT_GE(ULO_InitSound(), 1);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(ULO_InitSoundSource(24), 24);
    for (ULO_Sound& s : muzyka) s = ULO_Sound();
  }
  void TearDown() override {
    ULO_CloseSound();
    std::filesystem::current_path(cwd);
  }
  void expect_loop_flags() {
    for (int i = 0; i < MUZYKA_SLOTS; ++i) EXPECT_EQ(muzyka[i].loop, kLooping.count(i) == 1) << "slot " << i;
  }
};

}  // namespace

TEST_F(SoundTable, EveryFileLandsInItsSlotInLoadOrder) {
  std::string dir = make_temp_dir("sndtable");
  // Each effect has a length of its own, so a file in the wrong slot shows.
  for (const Entry& e : kExpected) {
    if (e.slot == SND_TOWN_MUSIC) continue;
    std::string p = dir + "/" + e.path;
    if (e.slot == SND_MENU_MUSIC)
      write_ogg_sine(p, 2, 22050, 5000);
    else
      write_wav_sine(p, 1, 11025, 100 + 10 * e.slot);
  }
  std::filesystem::current_path(dir);
  load_sounds();

  // The town music's copy comes from the menu music's one decoding, so it is made with the menu music.
  ALuint previous = 0;
  for (const Entry& e : kExpected) {
    const ULO_Sound& s = muzyka[e.slot];
    ASSERT_NE(s.buffers[0], 0u) << e.path;
    if (e.slot != SND_TOWN_MUSIC) {
      EXPECT_GT(s.buffers[0], previous) << "slot " << e.slot << " loaded out of order";
      previous = s.buffers[0];
    }
    EXPECT_EQ(buffer_size(s.buffers[0]),
              e.slot == SND_MENU_MUSIC || e.slot == SND_TOWN_MUSIC ? 20000 : 2 * (100 + 10 * e.slot))
        << e.path;
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    EXPECT_FLOAT_EQ(s.ref_distance, 1.0f);
  }
  // The menu music twice, in two records with a buffer each: a town's load frees the town music's buffer and
  // the menu music goes on.
  EXPECT_NE(muzyka[SND_MENU_MUSIC].buffers[0], muzyka[SND_TOWN_MUSIC].buffers[0]);
  ULO_Sound town = muzyka[SND_TOWN_MUSIC];
  ULO_FreeSound(town);
  EXPECT_TRUE(alIsBuffer(muzyka[SND_MENU_MUSIC].buffers[0]));
  EXPECT_GE(ULO_PlaySound(muzyka[SND_MENU_MUSIC]), 0);
  ULO_StopSound(muzyka[SND_MENU_MUSIC]);
  for (int i = SND_LOADED_SLOTS; i < MUZYKA_SLOTS; ++i) EXPECT_EQ(muzyka[i].buffers[0], 0u) << "slot " << i;
  expect_loop_flags();
  remove_tree(dir);
}

TEST_F(SoundTable, WithoutTheFilesEverySlotIsEmptyAndHarmless) {
  std::string dir = make_temp_dir("sndtable-none");
  std::filesystem::current_path(dir);
  testing::internal::CaptureStderr();
  load_sounds();
  testing::internal::GetCapturedStderr();
  for (int i = 0; i < MUZYKA_SLOTS; ++i) {
    EXPECT_EQ(muzyka[i].buffers[0], 0u);
    EXPECT_EQ(ULO_PlaySound(muzyka[i]), -1);
    ULO_StopSound(muzyka[i]);
    ULO_SetVolume(muzyka[i], 0.5f);
  }
  expect_loop_flags();
  remove_tree(dir);
}

TEST_F(SoundTable, TheGeneratedDataLoadsWhole) {
  const char* data = std::getenv("MAROVEL_DATA");
  if (!data || !std::filesystem::exists(std::filesystem::path(data) / "music" / "menu.ogg"))
    GTEST_SKIP() << "no generated data tree";
  std::filesystem::current_path(data);
  testing::internal::CaptureStderr();
  load_sounds();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.empty()) << err;
  for (int i = 0; i < SND_LOADED_SLOTS; ++i) {
    ASSERT_NE(muzyka[i].buffers[0], 0u) << "slot " << i;
    EXPECT_GT(buffer_size(muzyka[i].buffers[0]), 0) << "slot " << i;
  }
  for (int i = SND_LOADED_SLOTS; i < MUZYKA_SLOTS; ++i) EXPECT_EQ(muzyka[i].buffers[0], 0u);
  expect_loop_flags();
  // A looping slot started twice plays twice, on two sources.
  int a = ULO_PlaySound(muzyka[SND_ENGINE]);
  int b = ULO_PlaySound(muzyka[SND_ENGINE]);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_NE(a, b);
  ULO_StopSound(muzyka[SND_ENGINE]);
}
