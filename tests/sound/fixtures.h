// Sound fixtures written by the tests themselves: WAV and Ogg Vorbis files in a scratch folder.
#ifndef TESTS_SOUND_FIXTURES_H
#define TESTS_SOUND_FIXTURES_H

#include <string>
#include <vector>

namespace snd_fixture {

// A fresh scratch folder under the system temp folder; removed by remove_tree.
std::string make_temp_dir(const char* tag);
// Removes a folder and everything in it.
void remove_tree(const std::string& dir);
// Writes raw bytes to a file.
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Reads a whole file.
std::vector<unsigned char> read_bytes(const std::string& path);
// 16-bit PCM samples of a sine at the given peak (0..1), interleaved for every channel.
std::vector<short> sine(int channels, int rate, int frames, float peak, float hz);
// Writes a 16-bit PCM WAV file.
void write_wav(const std::string& path, int channels, int rate, const std::vector<short>& samples);
// Writes a WAV file of a sine.
void write_wav_sine(const std::string& path, int channels, int rate, int frames, float peak = 0.5f);
// Encodes a sine (with noise mixed in when noisy, which packs far worse) into an Ogg Vorbis file
// of exactly `frames` frames (libvorbisenc).
void write_ogg_sine(const std::string& path, int channels, int rate, int frames, float peak = 0.5f, bool noisy = false);

}  // namespace snd_fixture

#endif
