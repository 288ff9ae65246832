// The 34 sound effects, synthesised: engines, crashes, shots, horns, menu blips, jingles and alarms.
#include "tools/datagen/audio/synth.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>

namespace datagen {

namespace {

// Renders a table of named sound recipes to WAV files and can later verify the files on disk. The
// one-shot recipes start from a silent buffer and sum layers into it, so layers may overlap and
// the raw level may pass 1; looping recipes also fold their tail into their start before
// returning. generate_sounds then scales each result, fades the ones that do not loop and writes
// them, one table entry per parallel task, and marks the family done only if no write failed.
// check_sounds walks the same table and tests format, level and loop seam.
const int kRate = 22050;
const double kTwoPi = 6.283185307179586;

// One effect: its file, whether the game loops it, and how to make it.
struct Effect {
  const char* path;
  // Decides three things later on: the level targets and the edge fade in generate_sounds, and
  // whether check_sounds tests the seam. A recipe marked true has to call make_loop itself,
  // because nothing after it does.
  bool loops;
  std::function<Sound()> make;
};

// A sum of exponentially decaying partials (bells, metal, gongs).
void partials(Sound& s, float start, const std::vector<float>& freqs, const std::vector<float>& taus, float amp) {
  // The start index is truncated, so t can be a hair below zero on the first sample; decay returns
  // 0 there and that sample adds nothing. There is no length argument: the partials ring until the
  // buffer ends.
  for (size_t i = static_cast<size_t>(start * s.rate); i < s.size(); ++i) {
    float t = s.t(i) - start;
    float v = 0;
    // taus needs at least as many entries as freqs, since both are read with the same index. Later
    // partials are weaker: the divisors run 1, 1.4, 1.8 and so on.
    for (size_t k = 0; k < freqs.size(); ++k)
      v += std::sin(static_cast<float>(kTwoPi) * freqs[k] * t) * decay(t, taus[k]) / (1 + k * 0.4f);
    // The ramp reaches full level after 0.5 ms, about 11 samples, which softens the strike. The
    // result is added, so earlier layers survive.
    s.s[i] += v * amp * std::min(1.0f, t * 2000);
  }
}

// Filtered noise burst: band centre sweeping from f0 to f1, envelope attack a and decay tau.
void noise_burst(Sound& s, uint32_t seed, float start, float len, float f0, float f1, float q, float a, float tau,
                 float amp) {
  Rng r(seed);
  BandPass bp;
  // A burst that would run past the buffer is cut off by the loop condition; the buffer does not
  // grow.
  size_t i0 = static_cast<size_t>(start * s.rate), n = static_cast<size_t>(len * s.rate);
  for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
    float t = static_cast<float>(i) / s.rate, k = t / len;
    // The sweep is geometric, equal ratios in equal times: from 300 to 3000 Hz the halfway point
    // is about 949 Hz, not 1650. Both ends must therefore be above zero. BandPass::step caps the
    // centre at 0.16 of the rate, 3528 Hz here, so higher values act as 3528.
    float f = f0 * std::pow(f1 / f0, k);
    s.s[i0 + i] += bp.step(noise(r), f, q, s.rate) * ad(t, a, tau) * amp;
  }
}

// Low noise, low-passed with a falling cut-off: the body of explosions and collapses.
void rumble(Sound& s, uint32_t seed, float start, float len, float cut0, float cut1, float tau, float amp) {
  Rng r(seed);
  // Two one-pole filters in series fall off twice as steeply as one. Each keeps its own state, so
  // they cannot be merged into a single object.
  LowPass a, b;
  size_t i0 = static_cast<size_t>(start * s.rate), n = static_cast<size_t>(len * s.rate);
  for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
    float t = static_cast<float>(i) / s.rate;
    // Moves geometrically from cut0 to cut1 over len. The cut-off may also rise, as the nitro
    // effect does with 300 to 600 Hz.
    float cut = cut0 * std::pow(cut1 / cut0, t / len);
    s.s[i0 + i] += b.step(a.step(noise(r), cut, s.rate), cut, s.rate) * ad(t, 0.005f, tau) * amp;
  }
}

// A tone whose frequency follows f(t), with an envelope env(t) and a waveform.
void tone(Sound& s, float start, float len, const std::function<float(float)>& f,
          const std::function<float(float)>& env, int wave, float amp) {
  // Phase in cycles, accumulated sample by sample. Adding f(t) / rate keeps the wave continuous
  // while the pitch moves; computing the phase as f(t) * t would bend the pitch of a sweep away
  // from f(t). It is a double so that small increments are not lost.
  double p = 0;
  size_t i0 = static_cast<size_t>(start * s.rate), n = static_cast<size_t>(len * s.rate);
  for (size_t i = 0; i < n && i0 + i < s.size(); ++i) {
    // f and env receive the time since the start of this tone, not since the start of the buffer.
    float t = static_cast<float>(i) / s.rate;
    p += f(t) / s.rate;
    // 0 is sine, 1 saw, 2 square and any other value triangle.
    float w = wave == 0 ? osc_sine(p) : wave == 1 ? osc_saw(p) : wave == 2 ? osc_square(p) : osc_tri(p);
    s.s[i0 + i] += w * env(t) * amp;
  }
}

// A running engine: pulses at the firing rate through a resonant body, with a little noise.
Sound engine(float rpm_hz, float body, uint32_t seed) {
  // make_loop removes the 0.3 s overlap at the end, so about 1.3 s of the 1.6 s remain.
  Sound s(kRate, 1.6f);
  Rng r(seed);
  LowPass lp, lpn;
  double p = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = s.t(i);
    // The firing rate drifts by 1 % three times a second, which keeps the pulses from being
    // perfectly even.
    float f = rpm_hz * (1 + 0.01f * std::sin(static_cast<float>(kTwoPi) * 3 * t));
    p += f / s.rate;
    double ph = p - std::floor(p);
    // A sharp spike at the start of each cycle that dies away before the next. The mean of exp(-9
    // * ph) over one cycle is about 0.11, so subtracting that removes the constant offset.
    float pulse = static_cast<float>(std::exp(-ph * 9)) - 0.11f;
    // The saw runs at half the phase and so repeats every second pulse, adding a tone an octave
    // below the firing rate. body is the low-pass cut-off in Hz and sets how dark the engine
    // sounds.
    float v = lp.step(pulse + 0.25f * osc_saw(p * 0.5), body, s.rate);
    v += 0.15f * lpn.step(noise(r), body * 2, s.rate);
    s.s[i] = v;
  }
  make_loop(s, 0.3f);
  return s;
}

// The pitch swings between 550 and 1250 Hz, one full swing every 1.15 s. After the 0.4 s overlap
// is folded in, about 2.2 s are left to repeat.
Sound siren() {
  Sound s(kRate, 2.6f);
  double p = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = s.t(i);
    float f = 900 + 350 * std::sin(static_cast<float>(kTwoPi) * t / 1.15f);
    p += f / s.rate;
    s.s[i] = 0.7f * osc_tri(p) + 0.3f * osc_square(p) * 0.5f;
  }
  make_loop(s, 0.4f);
  return s;
}

// The buffer is one ring period plus the 0.25 s that make_loop folds away, so the loop lasts about
// 1 s. The 18 hammer strokes and both bell tones complete whole cycles in that second, so the
// overlapped stretches line up. Changing the length, the period or the overlap alone would break
// this.
Sound alarm_clock() {
  Sound s(kRate, 1.25f);
  for (size_t i = 0; i < s.size(); ++i) {
    float t = s.t(i);
    float ring = std::fmod(t, 1.0f) < 0.6f ? 1.0f : 0.0f;  // ring for 0.6 s of every second
    // The square wave is -1 or 1, so this is a gate of 0 or 1, open for half of each stroke.
    float hammer = 0.5f + 0.5f * osc_square(t * 18.0);     // the hammer strikes 18 times a second
    float bell =
        std::sin(static_cast<float>(kTwoPi) * 2100 * t) + 0.5f * std::sin(static_cast<float>(kTwoPi) * 3350 * t);
    s.s[i] = bell * hammer * ring;
  }
  LowPass lp;
  // Rounds the hard edges of the gates. It runs before make_loop because the filter starts from
  // zero; filtering the finished loop would leave a first sample that does not follow from the
  // last.
  for (float& v : s.s) v = lp.step(v, 6000, kRate);
  make_loop(s, 0.25f);
  return s;
}

Sound sk(float len) { return Sound(kRate, len); }

// A car horn: two steady notes f1 and f2 for len seconds in the tone's `wave` and `amp`, rising at
// `rise` and falling at `fall` per second at its ends, darkened by a low-pass at `cutoff` Hz.
Sound horn(float len, float f1, float f2, float rise, float fall, int wave, float amp, float cutoff) {
  Sound s = sk(len);
  // The smaller of the two ramps' effects shapes the ends: with rise 80 and fall 30 the note is
  // full after 12.5 ms and starts to fall 33 ms before len. tone keeps t below len, so the second
  // factor does not go negative.
  auto env = [=](float t) { return std::min(1.0f, t * rise) * std::min(1.0f, (len - t) * fall); };
  tone(
      s, 0, len, [=](float) { return f1; }, env, wave, amp);
  tone(
      s, 0, len, [=](float) { return f2; }, env, wave, amp);
  LowPass lp;
  // One filter object runs through the whole buffer in order, since each output depends on the one
  // before.
  for (float& v : s.s) v = lp.step(v, cutoff, kRate);
  return s;
}

// Driving: engines, skids, nitro, the siren.
void add_driving(std::vector<Effect>& e) {
  e.push_back({"sfx/engine.wav", true, [] { return engine(38, 260, 1); }});
  e.push_back({"sfx/skid.wav", false, [] {
                 Sound s = sk(0.9f);
                 noise_burst(s, 2, 0, 0.9f, 2500, 1800, 6, 0.03f, 0.35f, 0.8f);
                 // A triangle whistle over the noise. The sine takes radians, so 40 * t wobbles
                 // the pitch by 60 Hz about 6.4 times a second.
                 tone(
                     s, 0, 0.9f, [](float t) { return 1250 + 60 * std::sin(40 * t); },
                     [](float t) { return ad(t, 0.03f, 0.3f); }, 3, 0.5f);
                 return s;
               }});
  e.push_back({"sfx/rocket.wav", false, [] {
                 Sound s = sk(1.1f);
                 // No two noise sources in the table share a seed, so layered bursts such as this
                 // one and the rumble below do not start from the same generator state. Give a new
                 // layer an unused number.
                 noise_burst(s, 3, 0, 1.1f, 300, 3000, 1.5f, 0.02f, 0.5f, 1.0f);
                 rumble(s, 4, 0, 1.1f, 400, 150, 0.4f, 1.2f);
                 return s;
               }});
}

// Explosions and pick-ups.
void add_blasts(std::vector<Effect>& e) {
  e.push_back({"sfx/explosion.wav", false, [] {
                 Sound s = sk(1.8f);
                 rumble(s, 5, 0, 1.8f, 1800, 90, 0.5f, 3.0f);
                 // A bright crack with an 80 ms decay on top of the long rumble, which gives the
                 // blast its onset.
                 noise_burst(s, 6, 0, 0.3f, 3000, 800, 1, 0.001f, 0.08f, 0.8f);
                 return s;
               }});
  e.push_back({"sfx/bonus.wav", false, [] {
                 Sound s = sk(0.6f);
                 const float notes[4] = {523.3f, 659.3f, 784.0f, 1046.5f};
                 // Notes start 80 ms apart but last up to 0.3 s, so they overlap. The last ends at
                 // 0.54 s, inside the 0.6 s buffer.
                 for (int k = 0; k < 4; ++k)
                   tone(
                       s, k * 0.08f, 0.3f, [=](float) { return notes[k]; },
                       [](float t) { return ad(t, 0.005f, 0.09f); }, 2, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/nitro.wav", false, [] {
                 Sound s = sk(1.3f);
                 noise_burst(s, 7, 0, 1.3f, 600, 4500, 1.2f, 0.05f, 0.6f, 1.0f);
                 rumble(s, 8, 0, 1.3f, 300, 600, 0.6f, 1.5f);
                 return s;
               }});
  e.push_back({"sfx/police.wav", true, siren});
}

// Hits, shots, brakes and horns.
void add_hits(std::vector<Effect>& e) {
  e.push_back({"sfx/metal&metal.wav", false, [] {
                 Sound s = sk(0.9f);
                 // Higher partials get shorter decays, from 0.25 s down to 0.05 s, so the clang
                 // starts bright and ends on its lowest tone.
                 partials(s, 0, {523, 1231, 1873, 2667, 3511}, {0.25f, 0.18f, 0.12f, 0.08f, 0.05f}, 0.5f);
                 noise_burst(s, 9, 0, 0.1f, 4000, 2000, 1, 0.001f, 0.02f, 0.8f);
                 return s;
               }});
  e.push_back({"sfx/metal&wood.wav", false, [] {
                 Sound s = sk(0.7f);
                 // The thud slides from 110 down to 86 Hz over its 0.4 s. A longer tone with this
                 // formula would keep falling towards zero.
                 tone(
                     s, 0, 0.4f, [](float t) { return 110 - 60 * t; }, [](float t) { return ad(t, 0.002f, 0.08f); }, 0,
                     1.0f);
                 noise_burst(s, 10, 0, 0.25f, 900, 500, 2, 0.001f, 0.05f, 1.0f);
                 partials(s, 0.01f, {410, 967, 1530}, {0.12f, 0.08f, 0.05f}, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/pistol.wav", false, [] {
                 Sound s = sk(0.45f);
                 noise_burst(s, 11, 0, 0.45f, 2500, 600, 0.8f, 0.0005f, 0.05f, 1.2f);
                 // A low thump under the noise, falling from 150 to 110 Hz in 0.2 s.
                 tone(
                     s, 0, 0.2f, [](float t) { return 150 - 200 * t; }, [](float t) { return ad(t, 0.001f, 0.04f); }, 0,
                     0.8f);
                 return s;
               }});
  e.push_back({"sfx/ric.wav", false, [] {
                 Sound s = sk(0.7f);
                 noise_burst(s, 12, 0, 0.05f, 5000, 3000, 1, 0.0005f, 0.01f, 0.8f);
                 // The whine falls geometrically, from 3200 Hz to 1280 Hz after 0.6 s, with a 3 %
                 // vibrato about 14 times a second.
                 tone(
                     s, 0.01f, 0.65f,
                     [](float t) { return 3200 * std::pow(0.4f, t / 0.6f) * (1 + 0.03f * std::sin(90 * t)); },
                     [](float t) { return ad(t, 0.005f, 0.25f); }, 0, 0.6f);
                 return s;
               }});
  e.push_back({"sfx/brakes.wav", false, [] {
                 Sound s = sk(0.8f);
                 tone(
                     s, 0, 0.8f, [](float t) { return 2400 + 80 * std::sin(25 * t); },
                     [](float t) { return ad(t, 0.05f, 0.35f); }, 3, 0.4f);
                 noise_burst(s, 13, 0, 0.8f, 5000, 4000, 2, 0.02f, 0.3f, 0.5f);
                 return s;
               }});
  e.push_back({"sfx/horn1.wav", false, [] { return horn(0.6f, 415, 523, 80, 30, 2, 0.25f, 2500); }});
  // Lower and slower than the first horn: a saw instead of a square, 25 ms to rise, 50 ms to fall
  // and a darker cut-off.
  e.push_back({"sfx/horn2.wav", false, [] { return horn(0.9f, 185, 233, 40, 20, 1, 0.3f, 1500); }});
}

// Menu blips, bounces, falling things and slippery oil.
void add_menu_and_world(std::vector<Effect>& e) {
  e.push_back({"sfx/select.wav", false, [] {
                 Sound s = sk(0.09f);
                 tone(
                     s, 0, 0.09f, [](float) { return 880; }, [](float t) { return ad(t, 0.002f, 0.025f); }, 2, 0.4f);
                 return s;
               }});
  e.push_back({"sfx/choose.wav", false, [] {
                 Sound s = sk(0.25f);
                 tone(
                     s, 0, 0.1f, [](float) { return 660; }, [](float t) { return ad(t, 0.002f, 0.05f); }, 2, 0.4f);
                 // The second blip starts 20 ms before the first one ends and fills the buffer
                 // exactly, 0.08 + 0.17 = 0.25 s.
                 tone(
                     s, 0.08f, 0.17f, [](float) { return 990; }, [](float t) { return ad(t, 0.002f, 0.06f); }, 2, 0.4f);
                 return s;
               }});
  e.push_back({"sfx/boing.wav", false, [] {
                 Sound s = sk(0.7f);
                 // Starts at 340 Hz and settles towards 180. The wobble is multiplied by the same
                 // decaying term, so it dies out with the drop.
                 tone(
                     s, 0, 0.7f, [](float t) { return 180 + 160 * std::exp(-t * 6) * (1 + 0.5f * std::sin(70 * t)); },
                     [](float t) { return ad(t, 0.003f, 0.25f); }, 0, 0.9f);
                 return s;
               }});
  e.push_back({"sfx/outofnitro.wav", false, [] {
                 Sound s = sk(0.7f);
                 // The pitch falls from 400 to 190 Hz while the envelope stutters: 50 ms at full
                 // level, then 30 ms at a fifth of it, repeated.
                 tone(
                     s, 0, 0.7f, [](float t) { return 400 - 300 * t; },
                     [](float t) { return ad(t, 0.01f, 0.3f) * (std::fmod(t, 0.08f) < 0.05f ? 1.0f : 0.2f); }, 1, 0.5f);
                 noise_burst(s, 14, 0, 0.7f, 2000, 500, 1, 0.01f, 0.2f, 0.5f);
                 return s;
               }});
  e.push_back({"sfx/gong.wav", false, [] {
                 Sound s = sk(2.6f);
                 // The lowest partial decays so slowly that about 16 % of it is left when the 2.6
                 // s buffer ends; the closing fade in generate_sounds takes it to zero.
                 partials(s, 0, {110, 164, 233, 291, 367, 442}, {1.4f, 1.0f, 0.8f, 0.6f, 0.45f, 0.3f}, 0.4f);
                 return s;
               }});
  e.push_back({"sfx/building.wav", false, [] {
                 Sound s = sk(3.0f);
                 rumble(s, 15, 0, 3.0f, 600, 120, 1.4f, 3.0f);
                 Rng r(16);
                 // Fourteen knocks scattered over the rumble. The latest can start at 2.2 s and
                 // lasts 0.3 s, so all finish within the 3 s buffer.
                 for (int k = 0; k < 14; ++k)
                   noise_burst(s, 100 + k, r.range(0, 2.2f), 0.3f, r.range(400, 1500), 300, 2, 0.002f, 0.06f, 0.6f);
                 return s;
               }});
  e.push_back({"sfx/tree.wav", false, [] {
                 Sound s = sk(1.6f);
                 for (int k = 0; k < 4; ++k)
                   noise_burst(s, 17 + k, k * 0.05f, 0.08f, 1800, 900, 3, 0.001f, 0.02f, 0.8f);
                 // The swish swells for 0.3 s and ends at 1.15 s, just before the thud and its
                 // rumble, which both start at 1.2 s. Those starts have to move together.
                 noise_burst(s, 22, 0.25f, 0.9f, 400, 1600, 1, 0.3f, 0.3f, 0.4f);
                 tone(
                     s, 1.2f, 0.4f, [](float t) { return 80 - 40 * t; }, [](float t) { return ad(t, 0.003f, 0.1f); }, 0,
                     1.0f);
                 rumble(s, 23, 1.2f, 0.4f, 500, 100, 0.15f, 1.5f);
                 return s;
               }});
  e.push_back({"sfx/oil.wav", false, [] {
                 Sound s = sk(0.7f);
                 // Six blips, each beginning 40 Hz above the previous one and rising by about 108
                 // Hz during its 0.12 s. Each overlaps the next by 30 ms.
                 for (int k = 0; k < 6; ++k)
                   tone(
                       s, k * 0.09f, 0.12f, [=](float t) { return 300 + k * 40 + 900 * t; },
                       [](float t) { return ad(t, 0.005f, 0.03f); }, 0, 0.5f);
                 noise_burst(s, 24, 0, 0.7f, 800, 400, 1.5f, 0.02f, 0.25f, 0.5f);
                 return s;
               }});
}

// Events: snapshots, completions, the second engine, slow motion, the rail gun and the passenger catch.
void add_events(std::vector<Effect>& e) {
  e.push_back({"sfx/foto.wav", false, [] {
                 Sound s = sk(0.45f);
                 noise_burst(s, 25, 0, 0.03f, 5000, 4000, 1, 0.0005f, 0.008f, 1.0f);
                 noise_burst(s, 26, 0.12f, 0.04f, 3500, 3000, 1, 0.0005f, 0.01f, 1.0f);
                 // The envelope already holds a factor of 0.3, so with amp the tone peaks at only
                 // 0.09, far below the two clicks.
                 tone(
                     s, 0.15f, 0.3f, [](float t) { return 900 + 500 * t; },
                     [](float t) { return 0.3f * ad(t, 0.05f, 0.1f); }, 2, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/complete.wav", false, [] {
                 Sound s = sk(1.2f);
                 const float notes[3] = {784.0f, 987.8f, 1174.7f};
                 // Each note has upper partials slightly off 2 and 3 times its pitch, which gives
                 // a bell-like colour. Earlier notes keep ringing under later ones.
                 for (int k = 0; k < 3; ++k)
                   partials(s, k * 0.15f, {notes[k], notes[k] * 2.01f, notes[k] * 3.02f}, {0.4f, 0.2f, 0.1f}, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/engine2.wav", true, [] { return engine(85, 700, 27); }});
  e.push_back({"sfx/slow1.wav", false, [] {
                 Sound s = sk(2.2f);
                 rumble(s, 28, 0, 2.2f, 500, 60, 0.9f, 3.0f);
                 partials(s, 0.02f, {131, 309, 468}, {0.8f, 0.6f, 0.4f}, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/slow2.wav", false, [] {
                 Sound s = sk(1.6f);
                 noise_burst(s, 29, 0, 1.6f, 900, 150, 1.5f, 0.2f, 0.6f, 1.0f);
                 // Falls geometrically from 300 to 90 Hz across the buffer, with the same 0.2 s
                 // swell as the noise.
                 tone(
                     s, 0, 1.6f, [](float t) { return 300 * std::pow(0.3f, t / 1.6f); },
                     [](float t) { return ad(t, 0.2f, 0.6f); }, 3, 0.3f);
                 return s;
               }});
  e.push_back({"sfx/ufogun.wav", false, [] {
                 Sound s = sk(0.9f);
                 // The charge climbs with the square of time, from 200 to 2600 Hz at 0.5 s, and
                 // reaches full level at 0.25 s. It has no release: it stops where the falling
                 // tone and the noise burst start, so the three times belong together.
                 tone(
                     s, 0, 0.5f, [](float t) { return 200 + 2400 * t * t * 4; },
                     [](float t) { return std::min(1.0f, t * 4); }, 1, 0.25f);
                 tone(
                     s, 0.5f, 0.4f, [](float t) { return 1800 * std::pow(0.2f, t / 0.4f); },
                     [](float t) { return ad(t, 0.001f, 0.12f); }, 2, 0.4f);
                 noise_burst(s, 30, 0.5f, 0.3f, 6000, 2000, 1, 0.001f, 0.06f, 0.8f);
                 return s;
               }});
  e.push_back({"sfx/catch.wav", false, [] {
                 Sound s = sk(0.45f);
                 // Rises from 400 to 2000 Hz; the burst that follows begins 20 ms before the tone
                 // ends.
                 tone(
                     s, 0, 0.35f, [](float t) { return 400 + 1600 * t / 0.35f; },
                     [](float t) { return ad(t, 0.01f, 0.2f); }, 0, 0.6f);
                 noise_burst(s, 31, 0.33f, 0.1f, 1200, 800, 2, 0.001f, 0.02f, 0.8f);
                 return s;
               }});
}

// The effects the game never plays or only stops (the whistle, the secret, the alarm clock), the car
// explosion and the rampage fanfare.
void add_rarities(std::vector<Effect>& e) {
  e.push_back({"sfx/fiufiu.wav", false, [] {
                 Sound s = sk(0.9f);
                 // Two whistles, each sliding up an octave from 1400 to 2800 Hz. The half-sine
                 // envelope is zero at both ends, so neither clicks.
                 for (int k = 0; k < 2; ++k)
                   tone(
                       s, k * 0.4f, 0.35f, [](float t) { return 1400 + 1400 * t / 0.35f; },
                       [](float t) { return std::sin(3.14159f * std::min(1.0f, t / 0.35f)); }, 0, 0.5f);
                 return s;
               }});
  e.push_back({"sfx/carexp.wav", false, [] {
                 Sound s = sk(2.2f);
                 rumble(s, 32, 0, 2.2f, 2200, 80, 0.6f, 3.0f);
                 noise_burst(s, 33, 0, 0.25f, 3500, 900, 1, 0.001f, 0.07f, 0.8f);
                 Rng r(34);
                 // Five pieces of debris, one each quarter second from 0.5 s to 1.5 s, each with a
                 // drawn base pitch and fixed ratios above it.
                 for (int k = 0; k < 5; ++k) {
                   float f = r.range(600, 1400), at = 0.5f + k * 0.25f;
                   partials(s, at, {f, f * 2.37f, f * 3.9f}, {0.1f, 0.07f, 0.05f}, 0.15f);
                 }
                 return s;
               }});
  e.push_back({"sfx/secret.wav", false, [] {
                 Sound s = sk(1.4f);
                 const float notes[6] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f, 3136.0f};
                 for (int k = 0; k < 6; ++k) partials(s, k * 0.09f, {notes[k], notes[k] * 2.0f}, {0.35f, 0.15f}, 0.2f);
                 return s;
               }});
  // The functions for the looping alarm and siren are stored directly, as they take no arguments.
  e.push_back({"sfx/budzik.wav", true, alarm_clock});
  e.push_back(
      {"sfx/overgrats.wav", false, [] {
         Sound s = sk(1.6f);
         const float chord[3][3] = {{261.6f, 329.6f, 392.0f}, {349.2f, 440.0f, 523.3f}, {392.0f, 493.9f, 587.3f}};
         const float at[4] = {0, 0.18f, 0.36f, 0.6f};
         // Three short chords, then a long one. The short ones last 0.16 s at 0.18 s spacing,
         // which leaves a gap between them; the fourth starts at 0.6 s and fills the buffer to 1.6
         // s.
         for (int k = 0; k < 4; ++k) {
           // The fourth step reuses the first chord, and the factor of 2 below lifts it an octave.
           const float* c = chord[k == 3 ? 0 : k];
           float len = k == 3 ? 1.0f : 0.16f;
           for (int n = 0; n < 3; ++n)
             tone(
                 s, at[k], len, [=](float) { return c[n] * (k == 3 ? 2.0f : 1.0f); },
                 [=](float t) {
                   // The short chords ramp down over their last 25 ms, while the final one decays
                   // exponentially.
                   return std::min(1.0f, t * 60) * (k == 3 ? decay(t, 0.45f) : std::min(1.0f, (len - t) * 40));
                 },
                 1, 0.2f);
         }
         LowPass lp;
         for (float& v : s.s) v = lp.step(v, 3000, kRate);
         return s;
       }});
}

// The order here is the order of the task indices and of the reports from check_sounds.
std::vector<Effect> effects() {
  std::vector<Effect> e;
  add_driving(e);
  add_blasts(e);
  add_hits(e);
  add_menu_and_world(e);
  add_events(e);
  add_rarities(e);
  return e;
}

const std::vector<Effect>& effect_list() {
  // Built on the first call and then shared. The parallel tasks only read it.
  static const std::vector<Effect> list = effects();
  return list;
}

// Becomes part of the version string that generate_sounds compares and records, so editing it
// makes that string differ from one recorded earlier.
const std::string kSoundsVersion = "sounds 1\n";

}  // namespace

// Returns the number of files that could not be written, and 0 also when the family was already up
// to date.
int generate_sounds(const Context& ctx) {
  const std::vector<Effect>& list = effect_list();
  std::vector<std::string> files;
  for (const Effect& e : list) files.push_back(e.path);
  std::string version = kSoundsVersion + build_tags("sounds");
  if (family_up_to_date(ctx, "sounds", version, files)) return 0;
  // Atomic because several tasks may fail at the same time.
  std::atomic<int> errors{0};
  parallel_for(static_cast<int>(list.size()), [&](int i) {
    Sound s = list[i].make();
    // Balance: bring every effect to about the same loudness, but never past its peak limit.
    float peak = 0, sum = 0;
    for (float v : s.s) {
      peak = std::max(peak, std::fabs(v));
      sum += v * v;
    }
    // The size is raised to at least 1 so that an empty buffer does not divide by zero.
    float rms = std::sqrt(sum / std::max<size_t>(1, s.size()));
    // The smaller gain wins. A one-shot with peak 2.0 and rms 0.3 gets min(0.4, 0.67) = 0.4: the
    // peak limit holds and the loudness stays below target. Loops get lower targets, and the 1e-6
    // floors keep a silent buffer from dividing by zero.
    float gain = std::min((list[i].loops ? 0.55f : 0.8f) / std::max(peak, 1e-6f),
                          (list[i].loops ? 0.16f : 0.2f) / std::max(rms, 1e-6f));
    for (float& v : s.s) v *= gain;
    // Loops are left out because a fade would put a dip at the seam on each repeat. The fade comes
    // after the gain, which it can only reduce.
    if (!list[i].loops) fade_edges(s, 0.002f, 0.02f);
    if (!write_wav(data_path(ctx, list[i].path), s.rate, s.s)) {
      std::fprintf(stderr, "datagen: cannot write %s\n", list[i].path);
      ++errors;
    }
  });
  // Left unmarked after a failure, so a failed run is not recorded as complete.
  if (!errors) family_mark_done(ctx, "sounds", version);
  return errors;
}

// Reads a 16-bit PCM WAV the way the game's loader does (RIFF header, "fmt " and "data" chunks).
static bool read_wav(const std::string& path, int& channels, int& rate, std::vector<int16_t>& pcm, std::string& why) {
  std::string d;
  if (!read_file(path, d)) {
    why = "missing";
    return false;
  }
  // Bytes are assembled lowest first and through unsigned char, since a negative char would spill
  // sign bits into the higher bytes.
  auto u32 = [&](size_t o) {
    return static_cast<uint32_t>(static_cast<unsigned char>(d[o]) | static_cast<unsigned char>(d[o + 1]) << 8 |
                                 static_cast<unsigned char>(d[o + 2]) << 16 |
                                 static_cast<uint32_t>(static_cast<unsigned char>(d[o + 3])) << 24);
  };
  auto u16 = [&](size_t o) {
    return static_cast<unsigned>(static_cast<unsigned char>(d[o]) | static_cast<unsigned char>(d[o + 1]) << 8);
  };
  // 44 bytes is the smallest useful file: 12 for the RIFF header, 24 for the format chunk and 8
  // for the data header. compare returns nonzero on a mismatch.
  if (d.size() < 44 || d.compare(0, 4, "RIFF") || d.compare(8, 4, "WAVE")) {
    why = "not a RIFF WAVE file";
    return false;
  }
  size_t o = 12;
  bool fmt = false;
  int bits = 0;
  // Walks the chunks, skipping unknown ones. The condition guarantees that the id and length can
  // be read.
  while (o + 8 <= d.size()) {
    std::string id = d.substr(o, 4);
    uint32_t len = u32(o + 4);
    if (id == "fmt ") {
      // The format fields are 16 bytes; a shorter chunk or one cut by the end of the file is broken.
      if (len < 16 || o + 8 + 16 > d.size()) {
        why = "format chunk too short";
        return false;
      }
      if (u16(o + 8) != 1) {
        why = "not PCM";
        return false;
      }
      channels = static_cast<int>(u16(o + 10));
      rate = static_cast<int>(u32(o + 12));
      bits = static_cast<int>(u16(o + 22));
      fmt = true;
    } else if (id == "data") {
      // The format chunk has to come before the data, because the samples cannot be interpreted
      // without it.
      if (!fmt || bits != 16) {
        why = "not 16-bit PCM";
        return false;
      }
      if (o + 8 + len > d.size()) {
        why = "data chunk runs past the end";
        return false;
      }
      // An odd last byte is dropped. Stereo samples stay interleaved, so the size counts samples,
      // not frames.
      pcm.resize(len / 2);
      for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(u16(o + 8 + 2 * i));
      return true;
    }
    // Chunks are padded to an even length and the padding is not counted in len: a 5-byte chunk
    // moves the offset by 8 + 5 + 1 = 14.
    o += 8 + len + (len & 1);
  }
  why = "no data chunk";
  return false;
}

// Returns the number of problems, not of bad files; one file can fail the format, level and seam
// tests together.
int check_sounds(const Context& ctx) {
  int problems = 0;
  for (const Effect& e : effect_list()) {
    int ch = 0, rate = 0;
    std::vector<int16_t> pcm;
    std::string why;
    if (!read_wav(data_path(ctx, e.path), ch, rate, pcm, why)) {
      std::fprintf(stderr, "%s: %s\n", e.path, why.c_str());
      ++problems;
      continue;
    }
    int peak = 0;
    double sum = 0, step = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
      sum += static_cast<double>(pcm[i]) * pcm[i];
      if (i) step += std::abs(pcm[i] - pcm[i - 1]);
    }
    double rms = pcm.empty() ? 0 : std::sqrt(sum / pcm.size());
    // rate / 20 asks for at least 50 ms of sound, 1102 samples at 22050 Hz.
    if (ch < 1 || ch > 2 || rate < 8000 || pcm.size() < static_cast<size_t>(rate / 20)) {
      std::fprintf(stderr, "%s: %d channels at %d Hz, %zu samples\n", e.path, ch, rate, pcm.size());
      ++problems;
    }
    // A peak this near 32767 suggests clipping, and a tiny rms near silence. Generated one-shots
    // are limited to 0.8, a peak of about 26214.
    if (peak >= 32700 || rms < 300) {
      std::fprintf(stderr, "%s: level out of range (peak %d, rms %.0f)\n", e.path, peak, rms);
      ++problems;
    }
    if (e.loops && pcm.size() > 2) {
      // The jump from the last sample back to the first must look like any other step of the sound.
      double mean_step = step / (pcm.size() - 1);
      double jump = std::abs(pcm.front() - pcm.back());
      // The limit scales with the sound's own movement: with a mean step of 500 a jump of up to
      // 2200 passes. The constant 200 keeps smooth, quiet loops from failing over tiny jumps.
      if (jump > 4 * mean_step + 200) {
        std::fprintf(stderr, "%s: loop clicks (jump %.0f, mean step %.0f)\n", e.path, jump, mean_step);
        ++problems;
      }
    }
  }
  return problems;
}

// The name has to match the one generate_sounds passes to build_tags.
DATAGEN_BUILD_TAG("sounds");

}  // namespace datagen
