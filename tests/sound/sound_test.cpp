// The sound layer on OpenAL Soft's null output: start-up, pool, playback, sound files, streams and reverb.
#include "tests/sound/fixtures.h"
#include "ulo/ulo_sound_openal.h"

#include <gtest/gtest.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace snd_fixture;

// While g_reads_fail is set, the decoder (the test binary's ov_read stands in front of libvorbisfile's)
// reports a damaged stream on every read and never reaches the end; g_failed_reads counts those reads.
// After 100000 of them it gives up with an end of stream, so a fill without a bound ends the test
// with a failure instead of a hang.
static bool g_reads_fail = false;
static long g_failed_reads = 0;

extern "C" long ov_read(OggVorbis_File* vf, char* buffer, int length, int bigendianp, int word, int sgned,
                        int* bitstream) {
  using Fn = long (*)(OggVorbis_File*, char*, int, int, int, int, int*);
  static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "ov_read"));
  if (!g_reads_fail) return real(vf, buffer, length, bigendianp, word, sgned, bitstream);
  return ++g_failed_reads < 100000 ? OV_HOLE : 0;
}

namespace {

ALint source_int(int slot, ALenum what) {
  ALint v = -1;
  alGetSourcei(ULO_GetSoundSourceName(slot), what, &v);
  return v;
}
float source_float(int slot, ALenum what) {
  ALfloat v = -1.0f;
  alGetSourcef(ULO_GetSoundSourceName(slot), what, &v);
  return v;
}
ALint buffer_int(ALuint buffer, ALenum what) {
  ALint v = -1;
  alGetBufferi(buffer, what, &v);
  return v;
}
// Waits up to `ms` for a predicate, polling.
template <typename F>
bool wait_for(F pred, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return pred();
}
int count_lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

// Start-up read a key from standard input to choose a device: a game run from a terminal
// waited for a key. It must print the list and open the default device without reading.
TEST(SoundStartUp, NeverReadsStandardInputAndIsDownAfterClose) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "3\n", 2), 2);
  int saved_stdin = dup(0);
  ASSERT_GE(saved_stdin, 0);
  ASSERT_EQ(dup2(fds[0], 0), 0);

  testing::internal::CaptureStdout();
  int up = ULO_InitSound();
  std::string out = testing::internal::GetCapturedStdout();

  fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
  char left[8] = {0};
  ssize_t n = read(0, left, sizeof left);
  dup2(saved_stdin, 0);
  close(saved_stdin);
  close(fds[0]);
  close(fds[1]);

  ASSERT_GE(up, 1);
  EXPECT_TRUE(ULO_SoundIsUp());
  EXPECT_EQ(n, 2) << "standard input was read";
  EXPECT_EQ(std::string(left, n > 0 ? size_t(n) : 0), "3\n");
  EXPECT_NE(out.find("0. NULL Device (Default)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("1. "), std::string::npos) << out;

  // After closing, the layer is down and every call is a harmless no-op.
  ASSERT_EQ(ULO_InitSoundSource(24), 24);
  std::string dir = make_temp_dir("snd-close");
  write_wav_sine(dir + "/a.wav", 1, 22050, 2205);
  ULO_Sound s = ULO_LoadSound((dir + "/a.wav").c_str());
  ASSERT_NE(s.buffers[0], 0u);
  s.loop = true;
  ASSERT_GE(ULO_PlaySound(s), 0);
  ULO_CloseSound();
  EXPECT_FALSE(ULO_SoundIsUp());
  EXPECT_EQ(ULO_PlaySound(s), -1);
  EXPECT_EQ(ULO_GetFrequency(s), -1.0f);
  EXPECT_EQ(ULO_GetVolume(s), 0.0f);
  EXPECT_EQ(ULO_GetFreeSoundSource(), -1);
  ULO_StopSound(s);
  ULO_SetVolume(s, 0.5f);
  ULO_LoopSound(s);
  ULO_StopSoundSource(0);
  ULO_FreeSound(s);
  float p[3] = {0, 0, 0};
  ULO_UpdateListener(p);
  ULO_CloseSound();
  ULO_Sound late = ULO_LoadSound((dir + "/a.wav").c_str());
  EXPECT_EQ(late.buffers[0], 0u);

  // And it starts again.
  EXPECT_GE(ULO_InitSound(), 1);
  EXPECT_EQ(ULO_InitSoundSource(24), 24);
  ULO_CloseSound();
  remove_tree(dir);
}

class Sound : public testing::Test {
 protected:
  static std::string dir;
  static ULO_Sound beep;   // 0.05 s one-shot
  static ULO_Sound tone;   // 0.1 s, looped by the tests that need it
  static ULO_Sound quiet;  // loaded at volume 0.5

  static void SetUpTestSuite() {
    testing::internal::CaptureStdout();
    ASSERT_GE(ULO_InitSound(), 1);
    testing::internal::GetCapturedStdout();
    dir = make_temp_dir("snd");
    write_wav_sine(dir + "/beep.wav", 1, 22050, 1102);
    write_wav_sine(dir + "/tone.wav", 1, 22050, 2205);
    beep = ULO_LoadSound((dir + "/beep.wav").c_str());
    tone = ULO_LoadSound((dir + "/tone.wav").c_str());
    quiet = ULO_LoadSound((dir + "/tone.wav").c_str(), 0.5f, 1.0f);
  }
  static void TearDownTestSuite() {
    ULO_CloseSound();
    remove_tree(dir);
  }
  void SetUp() override {
    // A fresh pool per test: no slot refers to a record of an earlier test.
    ASSERT_EQ(ULO_InitSoundSource(24), 24);
    tone.loop = false;
    ULO_SetVolume(tone, 1.0f);
    ULO_SetVolume(quiet, 1.0f);
  }
  std::string path(const char* name) { return dir + "/" + name; }
};
std::string Sound::dir;
ULO_Sound Sound::beep;
ULO_Sound Sound::tone;
ULO_Sound Sound::quiet;

TEST_F(Sound, PoolOf24RefusesThe25thAndLoopsHoldTheirSlotsUntilStopped) {
  EXPECT_EQ(ULO_GetMaxSoundSource(24), 24);
  EXPECT_EQ(ULO_GetSoundSourceCount(), 24);
  ULO_LoopSound(tone, true);
  for (int i = 0; i < 24; ++i) ASSERT_EQ(ULO_PlaySound(tone), i);
  EXPECT_EQ(ULO_PlaySound(tone), -1);
  EXPECT_EQ(ULO_PlaySound(beep), -1);
  // Long past the sound's length the looping instances still hold every slot.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(ULO_GetFreeSoundSource(), -1);
  ULO_PauseSoundSource(5);
  EXPECT_EQ(source_int(5, AL_SOURCE_STATE), AL_PAUSED);
  EXPECT_EQ(ULO_GetFreeSoundSource(), -1) << "a paused slot is not free";
  // One stop ends every instance, the paused one too.
  ULO_StopSound(tone);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(source_int(i, AL_SOURCE_STATE), AL_STOPPED) << i;
  EXPECT_EQ(ULO_GetFreeSoundSource(), 0);
}

// Building the pool again left the first pool's sources alive, playing on with nobody to stop them.
TEST_F(Sound, PoolBuiltAgainDeletesTheOldSources) {
  ULO_LoopSound(tone, true);
  ASSERT_EQ(ULO_PlaySound(tone), 0);
  std::vector<ALuint> old;
  for (int i = 0; i < 24; ++i) old.push_back(ULO_GetSoundSourceName(i));
  ASSERT_EQ(ULO_InitSoundSource(24), 24);
  ULO_FreeSoundSource();
  for (ALuint src : old) EXPECT_FALSE(alIsSource(src)) << src;
  ASSERT_EQ(ULO_InitSoundSource(24), 24);
  ULO_FreeSoundSource(3);
  EXPECT_EQ(ULO_GetSoundSourceName(3), 0u);
  EXPECT_EQ(ULO_GetSoundSourceCount(), 24);
  ULO_StopSoundSource(3);  // a slot without a source is left alone
  ULO_FreeSoundSource();
  EXPECT_EQ(ULO_GetFreeSoundSource(), -1);
  EXPECT_EQ(ULO_PlaySound(tone), -1);
}

TEST_F(Sound, OneShotFreesItsSlotByItself) {
  ASSERT_EQ(ULO_PlaySound(beep), 0);
  EXPECT_EQ(ULO_GetFreeSoundSource(), 1);
  EXPECT_TRUE(wait_for([] { return ULO_GetFreeSoundSource() == 0; }, 8000));
  EXPECT_EQ(ULO_PlaySound(beep), 0);
  ULO_StopSound(beep);
}

TEST_F(Sound, ReservedSlotsAreNeverHandedOut) {
  write_ogg_sine(path("stream.ogg"), 1, 22050, 22050);
  ULO_Sound st = ULO_OpenStreamSound(path("stream.ogg").c_str());
  ASSERT_EQ(st.stream_source_index, 0);
  ULO_LoopSound(tone, true);
  for (int i = 1; i < 24; ++i) ASSERT_EQ(ULO_PlaySound(tone), i);
  EXPECT_EQ(ULO_PlaySound(tone), -1);
  ULO_StopSound(tone);
  EXPECT_EQ(ULO_GetFreeSoundSource(), 1);
  ULO_ReleaseStreamSound(st);
  EXPECT_EQ(ULO_GetFreeSoundSource(), 0);
}

TEST_F(Sound, TwoInstancesThroughACopyOfTheRecordAreOneSound) {
  ULO_LoopSound(tone, true);
  ULO_Sound copy = tone;
  int a = ULO_PlaySound(tone);
  int b = ULO_PlaySound(copy);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  ASSERT_NE(a, b);
  ULO_SetVolume(tone, 0.25f);
  EXPECT_FLOAT_EQ(source_float(a, AL_GAIN), 0.25f);
  EXPECT_FLOAT_EQ(source_float(b, AL_GAIN), 0.25f);
  ULO_SetFrequency(copy, 1.5f);
  EXPECT_FLOAT_EQ(source_float(a, AL_PITCH), 1.5f);
  EXPECT_FLOAT_EQ(source_float(b, AL_PITCH), 1.5f);
  ULO_StopSound(tone);
  EXPECT_EQ(source_int(a, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(source_int(b, AL_SOURCE_STATE), AL_STOPPED);
  ULO_SetFrequency(tone, 1.0f);
}

TEST_F(Sound, VolumeIsMasterTimesValueClampedToUnit) {
  struct Case {
    float master_loaded;
    float v;
    float want;
  };
  const Case cases[] = {
      {0.5f, 3.0f, 1.0f},  {0.5f, -1.0f, 0.0f}, {0.5f, 1.0f, 0.5f},
      {0.5f, 0.5f, 0.25f}, {1.7f, 0.5f, 0.5f},  // loading clamps the master volume to 1
      {-2.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    ULO_Sound s = ULO_LoadSound(path("tone.wav").c_str(), c.master_loaded, 2.0f);
    ULO_SetVolume(s, c.v);
    EXPECT_FLOAT_EQ(ULO_GetVolume(s), c.want) << c.master_loaded << " x " << c.v;
    EXPECT_FLOAT_EQ(s.ref_distance, 2.0f);
    ULO_FreeSound(s);
  }
  // The value is stored even in an empty record.
  ULO_Sound empty;
  empty.master_volume = 0.5f;
  ULO_SetVolume(empty, 3.0f);
  EXPECT_FLOAT_EQ(empty.volume, 1.0f);

  // Playing gives the record's volume, pitch and distance to the source.
  ULO_LoopSound(quiet, true);
  ULO_SetVolume(quiet, 0.5f);
  ULO_SetFrequency(quiet, 0.75f);
  ULO_SetSoundReferenceDistance(quiet, 4.0f);
  int i = ULO_PlaySound(quiet);
  ASSERT_GE(i, 0);
  EXPECT_FLOAT_EQ(source_float(i, AL_GAIN), 0.25f);
  EXPECT_FLOAT_EQ(source_float(i, AL_PITCH), 0.75f);
  EXPECT_FLOAT_EQ(source_float(i, AL_REFERENCE_DISTANCE), 4.0f);
  // Per slot: gain from the linked record's master volume, clamped; the record is unchanged.
  ULO_SetVolumeSource(i, 4.0f);
  EXPECT_FLOAT_EQ(source_float(i, AL_GAIN), 1.0f);
  ULO_SetVolumeSource(i, 0.2f);
  EXPECT_FLOAT_EQ(source_float(i, AL_GAIN), 0.1f);
  EXPECT_FLOAT_EQ(ULO_GetVolumeSource(i, 0.0f), 0.25f);
  EXPECT_FLOAT_EQ(ULO_GetVolume(quiet), 0.25f);
  ULO_SetFrequencySource(i, 2.0f);
  EXPECT_FLOAT_EQ(source_float(i, AL_PITCH), 2.0f);
  // Slot indexes out of range are ignored.
  ULO_SetVolumeSource(-1, 1.0f);
  ULO_SetVolumeSource(24, 1.0f);
  EXPECT_EQ(ULO_GetVolumeSource(99, 0.0f), 0.0f);
  ULO_StopSound(quiet);
  ULO_LoopSound(quiet, false);
  ULO_SetFrequency(quiet, 1.0f);
  ULO_SetSoundReferenceDistance(quiet, 1.0f);
}

TEST_F(Sound, LoopToggles) {
  ASSERT_FALSE(tone.loop);
  ULO_LoopSound(tone);  // before playing: the flag only
  EXPECT_TRUE(tone.loop);
  int i = ULO_PlaySound(tone);
  ASSERT_GE(i, 0);
  EXPECT_EQ(source_int(i, AL_LOOPING), AL_TRUE);
  ULO_LoopSound(tone);
  EXPECT_FALSE(tone.loop);
  EXPECT_EQ(source_int(i, AL_LOOPING), AL_FALSE);
  ULO_LoopSoundSource(i);
  EXPECT_EQ(source_int(i, AL_LOOPING), AL_TRUE);
  EXPECT_FALSE(tone.loop) << "the slot's twin leaves the record alone";
  ULO_LoopSoundSource(i, false);
  EXPECT_EQ(source_int(i, AL_LOOPING), AL_FALSE);
  ULO_StopSoundSource(i);
  EXPECT_EQ(source_int(i, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(Sound, TwoDModeSetsNoPositions) {
  float at[3] = {5.0f, 0.0f, 0.0f};
  int i = ULO_PlaySound(tone, at);
  ASSERT_GE(i, 0);
  ALfloat pos[3] = {0, 0, 0};
  alGetSourcefv(ULO_GetSoundSourceName(i), AL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 5.0f);
  ULO_Sound2dMode(true);
  float elsewhere[3] = {9.0f, 0.0f, 0.0f};
  ULO_UpdateSound(tone, elsewhere);
  ULO_UpdateSoundSource(i, elsewhere);
  alGetSourcefv(ULO_GetSoundSourceName(i), AL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 5.0f);
  ULO_Sound2dMode(false);
  ULO_UpdateSound(tone, elsewhere);
  alGetSourcefv(ULO_GetSoundSourceName(i), AL_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 9.0f);
  ULO_StopSound(tone);
}

// Freeing a sound that was still attached to a source left its buffer undeleted; and the old
// name, handed out again by OpenAL, made the freed record play whatever sound came next.
TEST_F(Sound, FreeSoundDetachesAndForgetsItsBuffer) {
  ULO_Sound s = ULO_LoadSound(path("tone.wav").c_str());
  ASSERT_NE(s.buffers[0], 0u);
  ALuint old = s.buffers[0];
  s.loop = true;
  int i = ULO_PlaySound(s);
  ASSERT_GE(i, 0);
  ULO_FreeSound(s);
  EXPECT_EQ(source_int(i, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(source_int(i, AL_BUFFER), 0);
  EXPECT_FALSE(alIsBuffer(old)) << "the buffer was not deleted";
  EXPECT_EQ(s.buffers[0], 0u);
  ULO_Sound next = ULO_LoadSound(path("beep.wav").c_str());
  EXPECT_EQ(ULO_PlaySound(s), -1);
  ULO_FreeSound(next);
}

TEST_F(Sound, SoundFilesDecodeWithTheirLayout) {
  write_wav_sine(path("mono.wav"), 1, 22050, 1000);
  write_wav_sine(path("stereo.wav"), 2, 44100, 1000);
  write_ogg_sine(path("mono.ogg"), 1, 22050, 1000);
  write_ogg_sine(path("stereo.ogg"), 2, 44100, 1000);
  // 3 x 16384 mono frames: exactly three decode chunks of 32768 bytes.
  write_ogg_sine(path("chunks.ogg"), 1, 22050, 3 * 16384);
  write_ogg_sine(path("UPPER.OGG"), 1, 22050, 1000);
  write_ogg_sine(path("nodotogg"), 1, 22050, 1000);  // the type is the name's last three letters
  struct Case {
    const char* file;
    int channels;
    int freq;
    int bytes;
  };
  const Case cases[] = {
      {"mono.wav", 1, 22050, 2000},   {"stereo.wav", 2, 44100, 4000},  {"mono.ogg", 1, 22050, 2000},
      {"stereo.ogg", 2, 44100, 4000}, {"chunks.ogg", 1, 22050, 98304}, {"UPPER.OGG", 1, 22050, 2000},
      {"nodotogg", 1, 22050, 2000},
  };
  for (const Case& c : cases) {
    ULO_Sound s = ULO_LoadSound(path(c.file).c_str(), 1.7f, 2.0f);
    ASSERT_NE(s.buffers[0], 0u) << c.file;
    EXPECT_EQ(buffer_int(s.buffers[0], AL_CHANNELS), c.channels) << c.file;
    EXPECT_EQ(buffer_int(s.buffers[0], AL_BITS), 16) << c.file;
    EXPECT_EQ(buffer_int(s.buffers[0], AL_FREQUENCY), c.freq) << c.file;
    EXPECT_EQ(buffer_int(s.buffers[0], AL_SIZE), c.bytes) << c.file;
    EXPECT_FALSE(s.loop);
    EXPECT_EQ(s.stream_source_index, -1);
    EXPECT_FLOAT_EQ(s.pitch, 1.0f);
    EXPECT_FLOAT_EQ(s.volume, 1.0f);
    EXPECT_FLOAT_EQ(s.master_volume, 1.0f);
    EXPECT_FLOAT_EQ(s.ref_distance, 2.0f);
    ULO_FreeSound(s);
  }
  // More than two channels are given the stereo format.
  write_ogg_sine(path("three.ogg"), 3, 22050, 1000);
  std::vector<unsigned char> data;
  int format = 0, freq = 0;
  ASSERT_TRUE(LoadOGG(path("three.ogg").c_str(), data, format, freq));
  EXPECT_EQ(format, AL_FORMAT_STEREO16);
  EXPECT_EQ(freq, 22050);
  EXPECT_EQ(data.size(), 6000u);
}

// One file loaded into several records: one decoding, a buffer of its own for each record, the same samples
// in each; freeing one record leaves the others playing. A file that does not load, or more records than the
// layer loads at once, leaves every record empty with one line.
TEST_F(Sound, CopiesOfOneFileHaveBuffersOfTheirOwn) {
  write_wav_sine(path("copy.wav"), 1, 22050, 1000);
  write_ogg_sine(path("copy.ogg"), 2, 44100, 3000);
  struct Case {
    const char* file;
    int count;
    int bytes;  // 0: every record stays empty
  };
  const Case cases[] = {
      {"copy.wav", 2, 2000}, {"copy.ogg", 3, 12000}, {"copy.ogg", 1, 12000}, {"missing.ogg", 2, 0}, {"copy.ogg", 9, 0}};
  for (const Case& c : cases) {
    ULO_Sound records[9];
    testing::internal::CaptureStderr();
    ULO_LoadSoundCopies(path(c.file).c_str(), 0.5f, 2.0f, records, c.count);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string what = std::string(c.file) + " x" + std::to_string(c.count);
    if (c.bytes == 0) {
      EXPECT_EQ(count_lines(err), 1) << what << ": " << err;
      for (int k = 0; k < c.count; ++k) EXPECT_EQ(records[k].buffers[0], 0u) << what;
      continue;
    }
    EXPECT_TRUE(err.empty()) << what << ": " << err;
    for (int k = 0; k < c.count; ++k) {
      ASSERT_NE(records[k].buffers[0], 0u) << what;
      for (int j = 0; j < k; ++j) EXPECT_NE(records[k].buffers[0], records[j].buffers[0]) << what;
      EXPECT_EQ(buffer_int(records[k].buffers[0], AL_SIZE), c.bytes) << what;
      EXPECT_FLOAT_EQ(records[k].master_volume, 0.5f);
      EXPECT_FLOAT_EQ(records[k].ref_distance, 2.0f);
    }
    ULO_FreeSound(records[0]);
    for (int k = 1; k < c.count; ++k) {
      EXPECT_TRUE(alIsBuffer(records[k].buffers[0])) << what;
      EXPECT_GE(ULO_PlaySound(records[k]), 0) << what;
      ULO_StopSound(records[k]);
      ULO_FreeSound(records[k]);
    }
  }
}

// A missing, empty, truncated or mislabelled file gives an empty record and one line on
// standard error; playing it is refused. Nothing crashes.
TEST_F(Sound, BadSoundFilesGiveEmptyRecordsAndOneLine) {
  write_wav_sine(path("good.wav"), 1, 22050, 1000);
  write_ogg_sine(path("good.ogg"), 1, 22050, 4000);
  std::vector<unsigned char> wav = read_bytes(path("good.wav"));
  std::vector<unsigned char> ogg = read_bytes(path("good.ogg"));
  write_bytes(path("empty.wav"), {});
  write_bytes(path("empty.ogg"), {});
  write_bytes(path("cut.wav"), std::vector<unsigned char>(wav.begin(), wav.begin() + 60));
  write_bytes(path("head.wav"), std::vector<unsigned char>(wav.begin(), wav.begin() + 10));
  write_bytes(path("cut.ogg"), std::vector<unsigned char>(ogg.begin(), ogg.begin() + 200));
  std::vector<unsigned char> junk(5000);
  for (size_t k = 0; k < junk.size(); ++k) junk[k] = static_cast<unsigned char>((k * 2654435761u) >> 13);
  write_bytes(path("corrupt.ogg"), junk);
  write_bytes(path("oggbytes.wav"), ogg);
  write_bytes(path("wavbytes.ogg"), wav);
  write_bytes(path("sound.wave"), wav);
  std::vector<unsigned char> huge = wav;  // data chunk claims far more than the file holds
  huge[40] = huge[41] = huge[42] = 0xff;
  huge[43] = 0x7f;
  write_bytes(path("huge.wav"), huge);
  std::filesystem::create_directories(path("folder.wav"));
  std::filesystem::create_directories(path("folder.ogg"));
  const char* names[] = {"missing.wav", "missing.ogg", "empty.wav",   "empty.ogg",    "cut.wav",
                         "head.wav",    "cut.ogg",     "corrupt.ogg", "oggbytes.wav", "wavbytes.ogg",
                         "sound.wave",  "huge.wav",    "folder.wav",  "folder.ogg"};
  for (const char* name : names) {
    testing::internal::CaptureStderr();
    ULO_Sound s = ULO_LoadSound(path(name).c_str());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.buffers[0], 0u) << name;
    EXPECT_EQ(count_lines(err), 1) << name << ": " << err;
    EXPECT_NE(err.find(name), std::string::npos) << err;
    EXPECT_EQ(ULO_PlaySound(s), -1) << name;
  }
  // A name shorter than an extension.
  ULO_Sound s = ULO_LoadSound("ab");
  EXPECT_EQ(s.buffers[0], 0u);
  std::vector<unsigned char> data;
  int format = 0, freq = 0;
  EXPECT_FALSE(LoadOGG(path("corrupt.ogg").c_str(), data, format, freq));
  EXPECT_TRUE(data.empty());
}

// The stream's decoder was copied out with the record it returned: the slot then linked a dead
// record and a copy of an open decoder. The decoder now stays with the slot.
TEST_F(Sound, StreamPlaysRefillsRewindsAndReleases) {
  write_ogg_sine(path("music.ogg"), 2, 22050, 11025);  // 0.5 s, 44100 bytes
  ULO_Sound st = ULO_OpenStreamSound(path("music.ogg").c_str(), 0.5f, 3.0f);
  ASSERT_NE(st.buffers[0], 0u);
  ASSERT_NE(st.buffers[1], 0u);
  int slot = st.stream_source_index;
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(st.format, AL_FORMAT_STEREO16);
  EXPECT_EQ(ULO_GetStreamSoundBufferSize(st), 32768);
  EXPECT_FLOAT_EQ(st.volume, 0.5f);
  ASSERT_NE(ULO_GetStreamDecoder(st), nullptr);
  EXPECT_EQ(ov_info(ULO_GetStreamDecoder(st), -1)->channels, 2);
  EXPECT_FLOAT_EQ(ULO_GetVolumeSource(slot, 0.0f), 0.5f);

  ULO_SetStreamSoundBufferSize(st, 4096);
  ULO_Sound copy = st;  // a copy of the record is the same stream
  EXPECT_EQ(ULO_PlaySound(copy), slot);
  EXPECT_EQ(source_int(slot, AL_BUFFERS_QUEUED), 2);
  EXPECT_EQ(source_int(slot, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_FLOAT_EQ(source_float(slot, AL_GAIN), 0.5f);
  EXPECT_FLOAT_EQ(source_float(slot, AL_REFERENCE_DISTANCE), 3.0f);

  // Playing it again while it plays rewinds the decoder itself.
  EXPECT_GT(ov_pcm_tell(ULO_GetStreamDecoder(st)), 0);
  EXPECT_EQ(ULO_PlaySound(st), slot);
  EXPECT_EQ(ov_pcm_tell(ULO_GetStreamDecoder(st)), 0);
  EXPECT_EQ(source_int(slot, AL_SOURCE_STATE), AL_PLAYING);

  // Refills run until the stream yields no more data.
  bool active = true;
  EXPECT_TRUE(wait_for([&] { return !(active = ULO_UpdateStreamSound(st)); }, 8000));
  EXPECT_FALSE(active);
  EXPECT_EQ(ov_pcm_tell(ULO_GetStreamDecoder(st)), 11025);

  // Stopping a stream starts it over at the next play.
  ULO_StopSound(st);
  EXPECT_EQ(source_int(slot, AL_SOURCE_STATE), AL_STOPPED);
  EXPECT_EQ(source_int(slot, AL_BUFFERS_QUEUED), 0);
  EXPECT_EQ(ov_pcm_tell(ULO_GetStreamDecoder(st)), 0);
  EXPECT_EQ(ULO_PlaySound(st), slot);
  ULO_PauseSound(st);
  EXPECT_EQ(source_int(slot, AL_SOURCE_STATE), AL_PAUSED);
  ULO_UpdateStreamSound(st);
  EXPECT_EQ(source_int(slot, AL_SOURCE_STATE), AL_PAUSED) << "refilling must not unpause";

  // Release frees and unlinks the slot; neither the record nor its copy reaches the stream again.
  ALuint b0 = st.buffers[0];
  ULO_ReleaseStreamSound(st);
  EXPECT_EQ(st.stream_source_index, -1);
  EXPECT_EQ(st.buffers[0], 0u);
  EXPECT_EQ(ULO_GetStreamDecoder(st), nullptr);
  EXPECT_EQ(ULO_GetStreamDecoder(copy), nullptr);
  EXPECT_FALSE(alIsBuffer(b0));
  EXPECT_EQ(source_int(slot, AL_BUFFERS_QUEUED), 0);
  EXPECT_EQ(ULO_GetVolumeSource(slot, 0.0f), 0.0f) << "the slot still links the stream";
  EXPECT_EQ(ULO_PlaySound(st), -1);
  EXPECT_EQ(ULO_PlaySound(copy), -1);
  EXPECT_FALSE(ULO_UpdateStreamSound(copy));
  ULO_ReleaseStreamSound(copy);
  EXPECT_EQ(ULO_GetFreeSoundSource(), 0);
}

TEST_F(Sound, StreamOpenFailuresGiveEmptyRecords) {
  write_bytes(path("junk.ogg"), std::vector<unsigned char>(3000, 0x5a));
  write_ogg_sine(path("short.ogg"), 1, 22050, 2000);
  testing::internal::CaptureStderr();
  ULO_Sound missing = ULO_OpenStreamSound(path("none.ogg").c_str());
  ULO_Sound junk = ULO_OpenStreamSound(path("junk.ogg").c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err), 2) << err;
  for (ULO_Sound* s : {&missing, &junk}) {
    EXPECT_EQ(s->buffers[0], 0u);
    EXPECT_EQ(s->stream_source_index, -1);
    EXPECT_EQ(ULO_PlaySound(*s), -1);
  }
  // With every slot busy there is nowhere to keep the decoder: the stream is not opened.
  ULO_LoopSound(tone, true);
  for (int i = 0; i < 24; ++i) ASSERT_EQ(ULO_PlaySound(tone), i);
  testing::internal::CaptureStderr();
  ULO_Sound none = ULO_OpenStreamSound(path("short.ogg").c_str());
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err), 1) << err;
  EXPECT_EQ(none.buffers[0], 0u);
  EXPECT_EQ(none.stream_source_index, -1);
  ULO_StopSound(tone);
  // A stream shorter than one fill plays with one buffer queued.
  ULO_Sound shorter = ULO_OpenStreamSound(path("short.ogg").c_str());
  ASSERT_EQ(ULO_PlaySound(shorter), shorter.stream_source_index);
  EXPECT_EQ(source_int(shorter.stream_source_index, AL_BUFFERS_QUEUED), 1);
  ULO_FreeSound(shorter);  // freeing a stream releases it
  EXPECT_EQ(shorter.stream_source_index, -1);
}

TEST_F(Sound, ReverbEffectsAndSlots) {
  ALuint slot = 0, effect = 0;
  EXPECT_TRUE(ULO_CreateAuxEffectSlot(&slot));
  EXPECT_FALSE(ULO_CreateAuxEffectSlot(nullptr));
  ASSERT_TRUE(ULO_CreateEffect(&effect, AL_EFFECT_EAXREVERB));
  EFXEAXREVERBPROPERTIES bathroom = EFX_REVERB_PRESET_BATHROOM;
  EXPECT_TRUE(ULO_SetEFXEAXReverbProperties(&bathroom, effect));
  ALfloat decay = 0.0f;
  auto getf = reinterpret_cast<LPALGETEFFECTF>(alGetProcAddress("alGetEffectf"));
  ASSERT_NE(getf, nullptr);
  getf(effect, AL_EAXREVERB_DECAY_TIME, &decay);
  EXPECT_FLOAT_EQ(decay, bathroom.flDecayTime);
  EXPECT_FALSE(ULO_SetEFXEAXReverbProperties(nullptr, effect));
  ALuint bad = 0;
  EXPECT_FALSE(ULO_CreateEffect(&bad, 0x7777));
  EXPECT_FALSE(ULO_CreateEffect(nullptr, AL_EFFECT_REVERB));
  EXPECT_FLOAT_EQ(eaxHangar.flDecayTime, 10.05f);
  EXPECT_FLOAT_EQ(eaxBathroom.flEnvironmentSize, 1.4f);
  auto del_effects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
  auto del_slots = reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
  del_effects(1, &effect);
  del_slots(1, &slot);
}

// A stream damaged in the middle passes over the hole and still comes to its end; the whole-file
// loader gives the file up.
TEST_F(Sound, DamagedStreamStillEnds) {
  write_ogg_sine(path("long.ogg"), 1, 22050, 3 * 22050, 0.5f, true);
  std::vector<unsigned char> bytes = read_bytes(path("long.ogg"));
  ASSERT_GT(bytes.size(), 10000u);
  size_t at = bytes.size() * 3 / 4;  // well past the headers, before the last page
  for (size_t k = at; k < at + 300; ++k) bytes[k] ^= 0xa5;
  write_bytes(path("damaged.ogg"), bytes);

  ULO_Sound st = ULO_OpenStreamSound(path("damaged.ogg").c_str());
  ASSERT_NE(st.buffers[0], 0u);
  int fills = 0;
  ALuint b = st.buffers[0];
  while (ULO_StreamSound(st, b) && fills < 1000) ++fills;
  EXPECT_GT(fills, 0);
  EXPECT_LT(fills, 1000);
  ULO_ReleaseStreamSound(st);

  testing::internal::CaptureStderr();
  ULO_Sound whole = ULO_LoadSound(path("damaged.ogg").c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(whole.buffers[0], 0u);
  EXPECT_EQ(count_lines(err), 1) << err;
}

// The fill retried a read that failed for as long as the decoder kept failing: a stream that never
// reaches its end held the game in that loop for ever. The retries are bounded now.
TEST_F(Sound, DecoderThatKeepsFailingEndsTheFill) {
  write_ogg_sine(path("failing.ogg"), 1, 22050, 22050);
  ULO_Sound st = ULO_OpenStreamSound(path("failing.ogg").c_str());
  ASSERT_NE(st.buffers[0], 0u);
  g_failed_reads = 0;
  g_reads_fail = true;
  ALuint b = st.buffers[0];
  const bool filled = ULO_StreamSound(st, b);
  g_reads_fail = false;
  EXPECT_FALSE(filled) << "nothing was decoded";
  EXPECT_GT(g_failed_reads, 0);
  EXPECT_LT(g_failed_reads, 100) << "the fill went on retrying";
  // The same decoder still works once it reads again.
  EXPECT_TRUE(ULO_StreamSound(st, b));
  ULO_ReleaseStreamSound(st);
}
