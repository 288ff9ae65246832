// Sound really mixed: OpenAL Soft's wave writer records the output, and a sound played at a set
// volume appears in it at that level.
#include "tests/sound/fixtures.h"
#include "ulo/ulo_sound_openal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

using namespace snd_fixture;

namespace {

// Samples of the first channel of a 16-bit PCM WAV file.
std::vector<int> first_channel(const std::vector<unsigned char>& f, int& channels) {
  std::vector<int> out;
  channels = 0;
  size_t at = 12;
  while (at + 8 <= f.size()) {
    uint32_t len = f[at + 4] | (f[at + 5] << 8) | (f[at + 6] << 16) | (uint32_t(f[at + 7]) << 24);
    if (std::memcmp(&f[at], "fmt ", 4) == 0) channels = f[at + 10] | (f[at + 11] << 8);
    if (std::memcmp(&f[at], "data", 4) == 0) {
      size_t end = f.size();
      if (len != 0 && at + 8 + len < end) end = at + 8 + len;
      size_t frame = size_t(channels) * 2;
      for (size_t p = at + 8; frame && p + frame <= end; p += frame) out.push_back(int16_t(f[p] | (f[p + 1] << 8)));
      break;
    }
    at += 8 + len;
  }
  return out;
}

// RMS of each burst of sound (runs of samples separated by long silence), over its middle part.
std::vector<double> burst_levels(const std::vector<int>& s, int gap) {
  std::vector<double> levels;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::abs(s[i]) < 200) ++i;
    if (i >= s.size()) break;
    size_t start = i, last = i;
    while (i < s.size() && i - last < size_t(gap)) {
      if (std::abs(s[i]) >= 200) last = i;
      ++i;
    }
    size_t len = last - start;
    if (len > size_t(gap)) {
      double sum = 0;
      size_t a = start + len / 5, b = last - len / 5;
      for (size_t k = a; k < b; ++k) sum += double(s[k]) * s[k];
      levels.push_back(std::sqrt(sum / double(b - a)));
    }
  }
  return levels;
}

void play_to_end(ULO_Sound& s) {
  int slot = ULO_PlaySound(s);
  ASSERT_GE(slot, 0);
  ALint state = AL_PLAYING;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (state == AL_PLAYING && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    alGetSourcei(ULO_GetSoundSourceName(slot), AL_SOURCE_STATE, &state);
  }
  EXPECT_EQ(state, AL_STOPPED);
}

}  // namespace

TEST(SoundWaveWriter, SoundAtASetVolumeAppearsAtThatLevel) {
  std::string dir = make_temp_dir("snd-wave");
  std::string out = dir + "/out.wav";
  {
    std::ofstream conf(dir + "/alsoft.conf");
    conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
            "output-limiter = false\ndither = false\n[wave]\nfile = "
         << out << "\n";
  }
  // Before the device opens: OpenAL Soft reads its configuration once.
  setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  write_wav_sine(dir + "/tone.wav", 1, 44100, 13230, 0.5f);  // 0.3 s at half scale
  testing::internal::CaptureStdout();
  ASSERT_GE(ULO_InitSound(), 1);
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(ULO_InitSoundSource(24), 24);
  ULO_Sound full = ULO_LoadSound((dir + "/tone.wav").c_str());
  ULO_Sound quarter = ULO_LoadSound((dir + "/tone.wav").c_str(), 0.5f, 1.0f);
  ASSERT_NE(full.buffers[0], 0u);
  ULO_SetVolume(quarter, 0.5f);  // master 0.5 x 0.5
  ASSERT_FLOAT_EQ(ULO_GetVolume(quarter), 0.25f);

  play_to_end(full);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  play_to_end(quarter);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ULO_CloseSound();

  int channels = 0;
  std::vector<int> s = first_channel(read_bytes(out), channels);
  ASSERT_EQ(channels, 2);
  std::vector<double> levels = burst_levels(s, 44100 / 20);
  ASSERT_EQ(levels.size(), 2u) << "samples written: " << s.size();
  // A half-scale sine has an RMS of 0.354 of full scale; panned to the centre it is lower, not silent.
  EXPECT_GT(levels[0], 0.1 * 32767);
  EXPECT_LT(levels[0], 0.5 * 32767);
  EXPECT_NEAR(levels[1] / levels[0], 0.25, 0.02);
  remove_tree(dir);
}
