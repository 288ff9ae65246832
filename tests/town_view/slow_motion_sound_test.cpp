// The spin-out's slow motion mutes the sound table and the end of its flight gives the volumes back, read
// through OpenAL's null output with the generated sounds.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"
#include "ulo/ulo_sound_openal.h"

namespace {

class SlowMotionSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("MAROVEL_DATA");
    if (!data || chdir(data) != 0) return;
    if (ULO_InitSound() == 0) return;
    ULO_InitSoundSource(24);
    load_sounds();
    up_ = true;
  }
  static void TearDownTestSuite() {
    if (up_) ULO_CloseSound();
  }
  void SetUp() override {
    if (!up_) GTEST_SKIP() << "no generated data or no sound device";
    town_test::ClearWorld(20, 10, 10);
    glosnosc = 0.5f;
    for (ULO_Sound& m : muzyka) ULO_SetVolume(m, glosnosc);
    slow_motion_muted = false;
    engine_slot_ = ULO_PlaySound(muzyka[SND_ENGINE]);
  }
  void TearDown() override {
    if (up_) ULO_StopSound(muzyka[SND_ENGINE]);
  }

  // The gain OpenAL holds for the playing engine loop.
  float EngineGain() const {
    ALfloat gain = -1;
    alGetSourcef(ULO_GetSoundSourceName(engine_slot_), AL_GAIN, &gain);
    return gain;
  }

  // Collisions at speed until one throws the bus into a spin-out.
  static void SpinOut() {
    std::srand(11);
    for (int k = 0; k < 1000 && !car.leci; ++k) {
      car.speed = 0.03f;
      car.damage = 100;
      Po_kolizji(false);
    }
    ASSERT_TRUE(car.leci);
    ASSERT_TRUE(lecileci);
  }

  static void FlyToTheEnd() {
    for (int k = 0; k < 1000 && car.leci; ++k) AdvanceFlight(1, 60);
    ASSERT_FALSE(car.leci);
  }

  static bool up_;
  int engine_slot_ = -1;
};
bool SlowMotionSound::up_ = false;

TEST_F(SlowMotionSound, SpinOutMutesAllButTheSlowMotionAndItsEndRestoresTheVolumes) {
  ASSERT_GE(engine_slot_, 0);
  EXPECT_FLOAT_EQ(EngineGain(), 0.5f);
  SpinOut();
  EXPECT_EQ(ULO_GetVolume(muzyka[SND_ENGINE]), 0.0f);
  EXPECT_EQ(EngineGain(), 0.0f);
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_SLOW1]), 0.5f);
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_SLOW2]), 0.5f);
  FlyToTheEnd();
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_ENGINE]), 0.5f);
  EXPECT_FLOAT_EQ(EngineGain(), 0.5f);
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_TOWN_MUSIC]), 0.25f);
}

// Regression: a wreck during the spin-out cleared the spin-out flag, so the end of the flight never gave the
// sound back and the game stayed muted for good.
TEST_F(SlowMotionSound, AWreckDuringTheSpinOutStillGivesTheSoundBack) {
  SpinOut();
  car.damage = -1;
  car.speed = 0.02f;
  Po_kolizji(false);
  ASSERT_FALSE(lecileci);
  ASSERT_EQ(dopowrotu, 100.0f);
  EXPECT_EQ(EngineGain(), 0.0f);
  FlyToTheEnd();
  EXPECT_FLOAT_EQ(EngineGain(), 0.5f);
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_TOWN_MUSIC]), 0.25f);
  EXPECT_FALSE(slow_motion_muted);
}

TEST_F(SlowMotionSound, AWreckAloneLeavesTheVolumesAlone) {
  car.damage = -1;
  car.speed = 0.02f;
  Po_kolizji(false);
  ULO_SetVolume(muzyka[SND_TOWN_MUSIC], 0.4f);
  FlyToTheEnd();
  EXPECT_FLOAT_EQ(ULO_GetVolume(muzyka[SND_TOWN_MUSIC]), 0.4f);
}

}  // namespace
