// Sound synthesis for the generator: sample buffers, oscillators, noise, envelopes, filters, WAV/Ogg output.
#ifndef DATAGEN_AUDIO_SYNTH_H
#define DATAGEN_AUDIO_SYNTH_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/common/util.h"

namespace datagen {

// Mono samples in -1..1 at a fixed rate.
struct Sound {
  int rate = 22050;
  std::vector<float> s;
  Sound() = default;
  Sound(int rate_, float seconds) : rate(rate_), s(static_cast<size_t>(seconds * rate_), 0.0f) {}
  size_t size() const { return s.size(); }
  float t(size_t i) const { return static_cast<float>(i) / rate; }
};

// Writes 16-bit PCM WAV (mono, or stereo from two equal-length channels). Returns false on failure.
bool write_wav(const std::string& path, int rate, const std::vector<float>& left,
               const std::vector<float>* right = nullptr);
// Encodes interleaved stereo float samples as Ogg Vorbis (VBR, quality -0.1..1) with a fixed stream
// serial so that the file is the same every run. Returns false on failure.
bool write_ogg(const std::string& path, int rate, const std::vector<float>& left, const std::vector<float>& right,
               float quality, int serial);

// Scales so that the largest magnitude is `peak`.
void normalize(std::vector<float>& s, float peak);
// Fades in over `in` seconds and out over `out` seconds.
void fade_edges(Sound& snd, float in, float out);
// Makes a buffer loop without a click: the last `overlap` seconds are cross-faded into the start, and the
// buffer is shortened by that much.
void make_loop(Sound& snd, float overlap);

// One-pole low-pass filter state (cut-off in Hz).
struct LowPass {
  float y = 0;
  float step(float x, float cutoff, int rate);
};
// State-variable band-pass filter (centre in Hz, q > 0).
struct BandPass {
  float low = 0, band = 0;
  float step(float x, float centre, float q, int rate);
};
// Band-limited-enough oscillators of phase p (cycles): sine, saw, square, triangle.
float osc_sine(double p);
float osc_saw(double p);
float osc_square(double p, float duty = 0.5f);
float osc_tri(double p);
// White noise in -1..1 from the generator.
inline float noise(Rng& r) { return r.uniform() * 2 - 1; }
// An exponential decay envelope: 1 at t = 0, 1/e after `tau` seconds.
float decay(float t, float tau);
// Attack-decay envelope: linear rise over `a`, exponential fall with time constant `tau`.
float ad(float t, float a, float tau);

}  // namespace datagen

#endif
