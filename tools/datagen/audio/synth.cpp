// Synthesis helpers: filters, oscillators, loop cross-fades and the WAV and Ogg Vorbis writers.
#include "tools/datagen/audio/synth.h"
#include "tools/datagen/common/files.h"

#include <vorbis/vorbisenc.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {

// Provides the per-sample building blocks of the synthesiser and the encoders that turn finished
// buffers into files. Oscillators and envelopes are pure functions of phase or time, while the
// filters carry state and need one object per signal, stepped in sample order. Edge fades and loop
// folding work on whole buffers afterwards. Both writers assemble the complete file in memory and
// hand it to write_file_if_changed, whose result they return.
static const double kTwoPi = 6.283185307179586;

// Moves y a fraction a of the way to x. At 1000 Hz and a rate of 22050, a is about 0.25. The
// cut-off is passed on each call, so it can sweep without resetting the state.
float LowPass::step(float x, float cutoff, int rate) {
  float a = 1 - std::exp(static_cast<float>(-kTwoPi) * cutoff / rate);
  y += a * (x - y);
  return y;
}

float BandPass::step(float x, float centre, float q, int rate) {
  // The cap at 0.16 of the rate keeps f below 1 (about 0.96), because this filter becomes unstable
  // at high tuning values.
  float f = 2 * std::sin(static_cast<float>(kTwoPi / 2) * std::min(centre, rate * 0.16f) / rate);
  // The order matters: high uses the old low and band, and low then uses the new band. A larger q
  // damps less, so the band is narrower and louder at its centre.
  float high = x - low - band / q;
  band += f * high;
  low += f * band;
  return band;
}

float osc_sine(double p) { return static_cast<float>(std::sin(p * kTwoPi)); }
float osc_saw(double p) { return static_cast<float>(2 * (p - std::floor(p)) - 1); }
float osc_square(double p, float duty) { return (p - std::floor(p)) < duty ? 1.0f : -1.0f; }
// Starts at -1, peaks at 1 halfway through the cycle and returns to -1.
float osc_tri(double p) {
  double f = p - std::floor(p);
  return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
}
float decay(float t, float tau) { return t < 0 ? 0 : std::exp(-t / tau); }
// With a = 0 the second test cannot pass, so there is no division by zero and the envelope starts
// at 1.
float ad(float t, float a, float tau) {
  if (t < 0) return 0;
  if (t < a) return t / a;
  return std::exp(-(t - a) / tau);
}

void normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A silent buffer is left as it is, since it has no peak to scale from.
  if (m <= 0) return;
  for (float& v : s) v *= peak / m;
}

// The first and last samples become exactly zero. A fade of zero samples skips its loop and so its
// division.
void fade_edges(Sound& snd, float in, float out) {
  size_t ni = static_cast<size_t>(in * snd.rate), no = static_cast<size_t>(out * snd.rate);
  for (size_t i = 0; i < ni && i < snd.size(); ++i) snd.s[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no && i < snd.size(); ++i) snd.s[snd.size() - 1 - i] *= static_cast<float>(i) / no;
}

void make_loop(Sound& snd, float overlap) {
  size_t n = static_cast<size_t>(overlap * snd.rate);
  // An overlap of half the buffer or more leaves the sound unchanged.
  if (n == 0 || 2 * n >= snd.size()) return;
  size_t len = snd.size() - n;
  for (size_t i = 0; i < n; ++i) {
    // At i = 0 the weight is 0, so the first sample becomes s[len], the one that originally
    // followed the last kept sample. That is what makes the wrap continuous.
    float w = static_cast<float>(i) / n;
    snd.s[i] = snd.s[i] * w + snd.s[len + i] * (1 - w);
  }
  snd.s.resize(len);
}

static void put16(std::string& o, int v) {
  o.push_back(static_cast<char>(v & 255));
  o.push_back(static_cast<char>((v >> 8) & 255));
}
static void put32(std::string& o, uint32_t v) {
  put16(o, v & 0xFFFF);
  put16(o, v >> 16);
}

bool write_wav(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>* right) {
  int ch = right ? 2 : 1;
  uint32_t frames = static_cast<uint32_t>(left.size()), bytes = frames * ch * 2;
  std::string o;
  o += "RIFF";
  // The RIFF size leaves out its own 8 bytes: 44 + bytes - 8.
  put32(o, 36 + bytes);
  o += "WAVE";
  o += "fmt ";
  put32(o, 16);
  put16(o, 1);
  put16(o, ch);
  put32(o, rate);
  put32(o, rate * ch * 2);
  put16(o, ch * 2);
  put16(o, 16);
  o += "data";
  put32(o, bytes);
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < ch; ++c) {
      // right must be at least as long as left, whose length sets the frame count.
      float v = c ? (*right)[i] : left[i];
      v = std::max(-1.0f, std::min(1.0f, v));
      put16(o, static_cast<int>(std::lround(v * 32767)));
    }
  return write_file_if_changed(path, o);
}

bool write_ogg(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>& right,
               float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "marovel datagen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);
  std::string out;
  ogg_packet h0, h1, h2;
  vorbis_analysis_headerout(&vd, &vc, &h0, &h1, &h2);
  ogg_stream_packetin(&os, &h0);
  ogg_stream_packetin(&os, &h1);
  ogg_stream_packetin(&os, &h2);
  ogg_page og;
  // Flushing forces the three header packets out, so that audio starts on a fresh page as Ogg
  // Vorbis requires.
  while (ogg_stream_flush(&os, &og)) {
    out.append(reinterpret_cast<char*>(og.header), og.header_len);
    out.append(reinterpret_cast<char*>(og.body), og.body_len);
  }
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(chunk, left.size() - pos);
    if (n == 0) {
      // Writing zero samples signals the end of input; the encoder then marks its last packet, and
      // the page carrying it ends the outer loop.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buf[0][i] = left[pos + i];
        buf[1][i] = right[pos + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          out.append(reinterpret_cast<char*>(og.header), og.header_len);
          out.append(reinterpret_cast<char*>(og.body), og.body_len);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // The block and the analysis state are released before the vi they were set up from.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return write_file_if_changed(path, out);
}

// The text changes when this source is recompiled. There are two tags because both families depend
// on these helpers.
static BuildTag synth_tag_sounds("sounds", __FILE__ " " __DATE__ " " __TIME__);
static BuildTag synth_tag_music("music", __FILE__ " " __DATE__ " " __TIME__);

}  // namespace datagen
