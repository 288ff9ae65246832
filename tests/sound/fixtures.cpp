// Sound fixtures: WAV bytes written directly, Ogg Vorbis through libvorbisenc.
#include "tests/sound/fixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace snd_fixture {

std::string make_temp_dir(const char* tag) {
  std::string templ = (std::filesystem::temp_directory_path() / (std::string("marovel-") + tag + "-XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy of
  // the template.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  return std::string(buf.data());
}

void remove_tree(const std::string& dir) {
  // Taking the error code keeps a folder that is already gone, or cannot be deleted, from throwing
  // during a test's cleanup.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  // An empty vector may have a null data pointer, so the write is skipped; opening with "wb" has
  // already left a zero-length file.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<unsigned char> read_bytes(const std::string& path) {
  std::vector<unsigned char> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty result as an empty file.
  if (!f) return out;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

std::vector<short> sine(int channels, int rate, int frames, float peak, float hz) {
  std::vector<short> s(size_t(frames) * channels);
  for (int i = 0; i < frames; ++i) {
    // The phase comes from the frame index, so every channel of a frame gets the same value. Peak
    // must stay within 0..1 to fit a short: at 0.5 the crest is 16383.5, rounded to 16384.
    double v = peak * std::sin(2.0 * M_PI * hz * i / rate);
    for (int c = 0; c < channels; ++c) s[size_t(i) * channels + c] = static_cast<short>(std::lround(v * 32767.0));
  }
  return s;
}

namespace {
void put32(std::vector<unsigned char>& b, uint32_t v) {
  // Low byte first, as RIFF requires on any host: 22050 (0x5622) becomes 22 56 00 00.
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}
void put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
}  // namespace

void write_wav(const std::string& path, int channels, int rate, const std::vector<short>& samples) {
  std::vector<unsigned char> b;
  uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining headers plus the
  // samples. 1000 mono samples give 2000 data bytes, a size of 2036 and a file of 2044 bytes.
  put32(b, 36 + data_bytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<uint16_t>(channels));
  put32(b, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(b, static_cast<uint32_t>(rate * channels * 2));
  put16(b, static_cast<uint16_t>(channels * 2));
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, data_bytes);
  for (short s : samples) put16(b, static_cast<uint16_t>(s));
  write_bytes(path, b);
}

void write_wav_sine(const std::string& path, int channels, int rate, int frames, float peak) {
  write_wav(path, channels, rate, sine(channels, rate, frames, peak, 440.0f));
}

void write_ogg_sine(const std::string& path, int channels, int rate, int frames, float peak, bool noisy) {
  // A fixed seed makes the noise the same on every run.
  uint32_t seed = 12345;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 12345);
  ogg_packet hdr, hdr_comm, hdr_code;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdr_comm, &hdr_code);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdr_comm);
  ogg_stream_packetin(&os, &hdr_code);
  ogg_page og;
  // Flushing forces the three header packets out even on a part-filled page, so audio starts on a
  // page of its own, as Ogg Vorbis requires.
  while (ogg_stream_flush(&os, &og) != 0) {
    std::fwrite(og.header, 1, og.header_len, out);
    std::fwrite(og.body, 1, og.body_len, out);
  }
  const int block = 1024;
  int done = 0;
  bool eos = false;
  while (!eos) {
    // 2205 frames go in as 1024, 1024 and 157; the next pass gets 0 and signals the end.
    int n = frames - done < block ? frames - done : block;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, n);
      for (int i = 0; i < n; ++i) {
        // Counting from done keeps the sine continuous across blocks.
        float v = peak * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * (done + i) / rate));
        if (noisy) {
          seed = seed * 1664525u + 1013904223u;
          // The top 24 bits scale to 0..1, so the noise spans about -0.2 to 0.2; with a peak of
          // 0.5 the sum stays within 0.45.
          v = 0.5f * v + 0.4f * (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f);
        }
        for (int c = 0; c < channels; ++c) buf[c][i] = v;
      }
      vorbis_analysis_wrote(&vd, n);
      done += n;
    } else {
      // Zero samples mark the end of input, which lets the encoder flag the last packet and trim
      // the length to the exact frame count.
      vorbis_analysis_wrote(&vd, 0);
    }
    // The encoder looks ahead, so one submission may yield no block or several; drain them before
    // submitting more.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // Takes only pages that libogg considers ready; the remainder waits for later packets or
        // the final flush.
        while (!eos && ogg_stream_pageout(&os, &og) != 0) {
          std::fwrite(og.header, 1, og.header_len, out);
          std::fwrite(og.body, 1, og.body_len, out);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n <= 0 && !eos) {
      // Flush whatever is left once the end has been signalled.
      while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, og.header_len, out);
        std::fwrite(og.body, 1, og.body_len, out);
        if (ogg_page_eos(&og)) eos = true;
      }
      // Ends the loop even if no flushed page carried the end flag.
      eos = true;
    }
  }
  // Torn down in reverse order of set-up, because the block refers to the DSP state and that to
  // the info.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(out);
}

}  // namespace snd_fixture
