// Whole sound files into buffers: WAV through freealut, Ogg Vorbis through libvorbisfile.
#include "ulo/sound/sound_internal.h"

#include <AL/alut.h>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace {

const int kOggChunk = 32768;
// Decoded music is held whole in memory; past this a file is refused rather than let it eat memory.
const size_t kMaxDecodedBytes = size_t(256) << 20;
// The most records one file is loaded into at once.
const int kMaxCopies = 8;

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Checks a WAV file's chunk layout before freealut sees it, so that a damaged or mislabelled
// file is turned away instead of being trusted for sizes. Null when the layout holds, else why not.
const char* check_wav_layout(FILE* f) {
  if (std::fseek(f, 0, SEEK_END) != 0) return "cannot read the file";
  long size = std::ftell(f);
  std::rewind(f);
  if (size <= 0) return "the file is empty";
  unsigned char head[12];
  if (size < 12 || std::fread(head, 1, 12, f) != 12) return "truncated WAV file";
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return "not a WAV file";
  bool have_fmt = false, have_data = false;
  long at = 12;
  while (at + 8 <= size) {
    unsigned char chunk[8];
    if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, f) != 8) return "truncated WAV file";
    uint32_t len = le32(chunk + 4);
    if (uint64_t(at) + 8 + len > uint64_t(size)) return "truncated WAV file";
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16) return "bad WAV format chunk";
      have_fmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (len == 0) return "WAV file without samples";
      have_data = true;
      break;
    }
    at += 8 + long(len) + long(len & 1);
  }
  std::rewind(f);
  if (!have_fmt) return "WAV file without a format chunk";
  if (!have_data) return "WAV file without samples";
  return nullptr;
}

// Gives each of the n buffers the same samples. Null on success, else why not.
const char* fill_buffers(const ALuint* buffers, int n, ALenum format, const void* data, ALsizei size, ALsizei freq,
                         const char* unsupported) {
  alGetError();
  for (int k = 0; k < n; ++k) alBufferData(buffers[k], format, data, size, freq);
  return alGetError() != AL_NO_ERROR ? unsupported : nullptr;
}

// Loads a checked WAV file through freealut into the n buffers. Null on success, else why not.
const char* load_wav(const char* name, const ALuint* buffers, int n) {
  ALenum format = 0;
  void* data = nullptr;
  ALsizei size = 0, freq = 0;
  ALboolean file_loop = AL_FALSE;  // the file's own loop flag is not used
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  alutLoadWAVFile(reinterpret_cast<ALbyte*>(const_cast<char*>(name)), &format, &data, &size, &freq, &file_loop);
#pragma GCC diagnostic pop
  if (!data) return "WAV data not understood";
  const char* why = nullptr;
  if (size <= 0 || freq <= 0) {
    why = "WAV file without samples";
  } else {
    why = fill_buffers(buffers, n, format, data, size, freq, "WAV sample format not supported");
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  alutUnloadWAV(format, data, size, freq);
#pragma GCC diagnostic pop
  return why;
}

// Decodes a whole Ogg Vorbis file. Null on success, else why not.
const char* decode_ogg(const char* name, std::vector<unsigned char>& data, int& format, int& freq) {
  if (!ulo_sound_init) return "sound is not up";
  FILE* f = std::fopen(name, "rb");
  if (!f) return "cannot open the file";
  OggVorbis_File vf;
  if (ov_open(f, &vf, nullptr, 0) != 0) {
    std::fclose(f);
    return "not an Ogg Vorbis file";
  }
  // From here the decoder owns the file; ov_clear closes it.
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->rate <= 0) {
    ov_clear(&vf);
    return "not an Ogg Vorbis file";
  }
  format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  freq = static_cast<int>(info->rate);
  size_t start = data.size();
  char chunk[kOggChunk];
  for (;;) {
    int bitstream = 0;
    long got = ov_read(&vf, chunk, kOggChunk, 0, 2, 1, &bitstream);
    if (got < 0) {
      ov_clear(&vf);
      data.resize(start);
      return "Ogg Vorbis decode error";
    }
    if (got == 0) break;
    if (data.size() - start + size_t(got) > kMaxDecodedBytes) {
      ov_clear(&vf);
      data.resize(start);
      return "Ogg Vorbis file too long to hold decoded";
    }
    data.insert(data.end(), chunk, chunk + got);
  }
  ov_clear(&vf);
  return nullptr;
}

// Decodes a checked Ogg Vorbis file once into the n buffers. Null on success, else why not.
const char* load_ogg(const char* name, const ALuint* buffers, int n) {
  std::vector<unsigned char> bytes;
  int format = 0, freq = 0;
  if (const char* why = decode_ogg(name, bytes, format, freq)) return why;
  if (bytes.empty()) return "Ogg Vorbis file without samples";
  return fill_buffers(buffers, n, format, bytes.data(), static_cast<ALsizei>(bytes.size()), freq,
                      "Ogg Vorbis sample format not supported");
}

// The name's last three characters, lower-cased; empty for a shorter name.
void extension_of(const char* name, char ext[4]) {
  ext[0] = '\0';
  size_t n = std::strlen(name);
  if (n < 3) return;
  for (int k = 0; k < 3; ++k) ext[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[n - 3 + k])));
  ext[3] = '\0';
}

}  // namespace

bool LoadOGG(const char* name, std::vector<unsigned char>& data, int& format, int& freq) {
  return decode_ogg(name, data, format, freq) == nullptr;
}

void ULO_LoadSoundCopies(const char* name, float volume, float ref_distance, ULO_Sound* out, int n) {
  if (!out || n <= 0) return;
  ULO_Sound s;
  s.buffers[0] = s.buffers[1] = 0;
  s.loop = false;
  s.stream_source_index = -1;
  s.pitch = 1.0f;
  s.ref_distance = ref_distance;
  s.volume = s.master_volume = ulo_sound_detail::clamp01(volume);
  for (int k = 0; k < n; ++k) out[k] = s;
  if (!ulo_sound_init || !name) return;
  if (n > kMaxCopies) {
    std::fprintf(stderr, "ULO_LoadSound: %s: more than %d copies asked for\n", name, kMaxCopies);
    return;
  }

  FILE* f = std::fopen(name, "rb");
  if (!f) {
    std::fprintf(stderr, "ULO_LoadSound: %s: cannot open the file\n", name);
    return;
  }
  char ext[4];
  extension_of(name, ext);
  const char* why = nullptr;
  bool wav = std::strcmp(ext, "wav") == 0, ogg = std::strcmp(ext, "ogg") == 0;
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (!wav && !ogg)
    why = "not a .wav or .ogg sound";
  else if (size <= 0)
    why = "the file is empty";
  else if (wav)
    why = check_wav_layout(f);
  std::fclose(f);

  ALuint buffers[kMaxCopies] = {};
  if (!why) {
    alGenBuffers(n, buffers);
    for (int k = 0; k < n && !why; ++k)
      if (buffers[k] == 0) why = "no OpenAL buffer to load into";
    if (!why) why = wav ? load_wav(name, buffers, n) : load_ogg(name, buffers, n);
    if (why) {
      for (int k = 0; k < n; ++k)
        if (buffers[k] != 0) alDeleteBuffers(1, &buffers[k]);
    } else {
      for (int k = 0; k < n; ++k) out[k].buffers[0] = buffers[k];
    }
  }
  // A sound that did not load stays an empty record: playing it is refused, nothing else breaks.
  if (why) std::fprintf(stderr, "ULO_LoadSound: %s: %s\n", name, why);
}

ULO_Sound ULO_LoadSound(const char* name, float volume, float ref_distance) {
  ULO_Sound s;
  ULO_LoadSoundCopies(name, volume, ref_distance, &s, 1);
  return s;
}

ULO_Sound ULO_LoadSound(const char* name) { return ULO_LoadSound(name, 1.0f, 1.0f); }
