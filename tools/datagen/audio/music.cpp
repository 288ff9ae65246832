// The music: the menu tune and one tune per town, composed from a style each (tempo, key, scale, chords,
// drums, instruments), rendered in stereo so that the end runs into the start, encoded as Ogg Vorbis.
#include "tools/datagen/audio/synth.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"

#include <vorbis/vorbisfile.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace datagen {

namespace {

const int kRate = 44100;
const int kBars = 16;
const double kTwoPi = 6.283185307179586;

// A tune's character.
struct Style {
  const char* path;
  float bpm;
  int root;                 // MIDI note of the key's root
  std::vector<int> scale;   // semitone steps of the mode from the root
  std::vector<int> chords;  // scale degree of the chord of each bar in a four-bar cycle
  const char* kick;         // 16 steps per bar: 'x' hit, '.' rest
  const char* snare;
  const char* hat;   // 'x' closed, 'o' open
  const char* bass;  // 'x' root, 'o' octave, 'f' fifth
  int lead_wave;     // 0 sine, 1 saw, 2 square, 3 triangle
  int pad_wave;
  float swing;         // delay of the off steps, in steps
  float lead_density;  // chance of a note on a step
  uint32_t seed;
};

const Style kStyles[6] = {
    // Menu: relaxed, major, electric-piano like.
    {"music/menu.ogg",
     108,
     60,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 5, 3, 4},
     "x.....x...x.....",
     "....x.......x...",
     "x.x.x.x.x.x.x.x.",
     "x.....x...o.....",
     3,
     3,
     0.18f,
     0.35f,
     11},
    // Town 1: driving minor synth pop.
    {"music/map01.ogg",
     126,
     57,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 5, 2, 6},
     "x...x...x...x...",
     "....x.......x...",
     "..x...x...x...x.",
     "x.xox.x.x.xox.x.",
     1,
     1,
     0.0f,
     0.45f,
     21},
    // Town 2: laid-back dorian groove.
    {"music/map02.ogg",
     94,
     62,
     {0, 2, 3, 5, 7, 9, 10},
     {0, 3, 0, 4},
     "x......x..x.....",
     "....x.......x..x",
     "x.x.x.xox.x.x.xo",
     "x......f..x...o.",
     2,
     3,
     0.28f,
     0.3f,
     31},
    // Town 3: fast and hard, minor.
    {"music/map03.ogg",
     142,
     52,
     {0, 2, 3, 5, 7, 8, 10},
     {0, 6, 5, 6},
     "x.x...x.x.x...x.",
     "....x.......x...",
     "xxxxxxxxxxxxxxxx",
     "xxxxxxxxxxxxxxxx",
     2,
     1,
     0.0f,
     0.4f,
     41},
    // Town 4: desert, phrygian dominant.
    {"music/map04.ogg",
     100,
     52,
     {0, 1, 4, 5, 7, 8, 10},
     {0, 1, 0, 6},
     "x.....x.x.......",
     "....x.....x.x...",
     "x..x..x.x..x..x.",
     "x.....x.f.......",
     3,
     0,
     0.12f,
     0.4f,
     51},
    // Town 5: bright, major, bouncy.
    {"music/map05.ogg",
     118,
     65,
     {0, 2, 4, 5, 7, 9, 11},
     {0, 4, 5, 3},
     "x.......x.......",
     "....x.......x...",
     "x.xxx.xxx.xxx.xx",
     "x.o.x.o.x.o.f.o.",
     0,
     2,
     0.1f,
     0.5f,
     61},
};

float midi_hz(float n) { return 440.0f * std::pow(2.0f, (n - 69) / 12.0f); }

// A stereo tune being rendered; notes past the end wrap to the start so that the tune loops cleanly.
struct Track {
  std::vector<float> l, r;
  size_t len;
  explicit Track(size_t n) : l(n, 0), r(n, 0), len(n) {}
  void add(size_t i, float v, float pan) {  // pan -1 left .. 1 right
    i %= len;
    l[i] += v * (1 - pan) * 0.5f;
    r[i] += v * (1 + pan) * 0.5f;
  }
};

void kick(Track& t, size_t at) {
  double p = 0;
  for (size_t i = 0; i < kRate * 0.3f; ++i) {
    float s = static_cast<float>(i) / kRate;
    p += (45 + 110 * std::exp(-s * 30)) / kRate;
    t.add(at + i, osc_sine(p) * decay(s, 0.12f) * 0.9f, 0);
  }
}

void snare(Track& t, size_t at, Rng& rng) {
  BandPass bp;
  for (size_t i = 0; i < kRate * 0.25f; ++i) {
    float s = static_cast<float>(i) / kRate;
    float v = bp.step(noise(rng), 1900, 0.8f, kRate) * decay(s, 0.07f) * 0.9f;
    v += std::sin(static_cast<float>(kTwoPi) * 185 * s) * decay(s, 0.05f) * 0.35f;
    t.add(at + i, v, 0.1f);
  }
}

void hat(Track& t, size_t at, Rng& rng, bool open) {
  LowPass lp;
  float tau = open ? 0.1f : 0.025f;
  for (size_t i = 0; i < kRate * (open ? 0.3f : 0.08f); ++i) {
    float s = static_cast<float>(i) / kRate;
    float n = noise(rng);
    float v = (n - lp.step(n, 7000, kRate)) * decay(s, tau) * 0.3f;
    t.add(at + i, v, 0.45f);
  }
}

// A plucked or held voice: waveform through a low-pass whose cut-off follows the envelope.
void voice(Track& t, size_t at, float hz, float dur, int wave, float amp, float pan, float cut, float attack,
           float detune = 0) {
  LowPass lp1, lp2;
  double p = 0, q = 0.37;
  size_t n = static_cast<size_t>((dur + 0.25f) * kRate);
  for (size_t i = 0; i < n; ++i) {
    float s = static_cast<float>(i) / kRate;
    p += hz / kRate;
    q += hz * (1 + detune) / kRate;
    auto w = [wave](double ph) {
      return wave == 0 ? osc_sine(ph) : wave == 1 ? osc_saw(ph) : wave == 2 ? osc_square(ph) : osc_tri(ph);
    };
    float v = detune != 0 ? 0.5f * (w(p) + w(q)) : w(p);
    float env = std::min(1.0f, s / attack) * (s < dur ? 1.0f : decay(s - dur, 0.06f)) *
                (0.6f + 0.4f * decay(s, dur * 0.8f + 0.05f));
    float c = cut * (0.4f + 0.6f * env);
    v = lp2.step(lp1.step(v, c, kRate), c, kRate);
    t.add(at + i, v * env * amp, pan);
  }
}

// The note of scale degree d (any integer; wraps into octaves) in the style's key.
float degree_note(const Style& st, int d) {
  int n = static_cast<int>(st.scale.size());
  int oct = d >= 0 ? d / n : -((-d + n - 1) / n);
  int idx = d - oct * n;
  return static_cast<float>(st.root + 12 * oct + st.scale[idx]);
}

// Where step `step` of bar `bar` starts, in samples, with the style's swing on the off steps.
size_t step_at(const Style& st, float step_s, int bar, int step) {
  float pos = (bar * 16 + step + (step % 2 ? st.swing : 0)) * step_s;
  return static_cast<size_t>(pos * kRate);
}

// The rhythm section of one bar: drums, then the bass on the chord's root (both wait for the intro).
void play_rhythm(const Style& st, Track& t, Rng& rng, float step_s, int bar, int chord) {
  bool intro = bar < 2, breakdown = bar >= 12 && bar < 14;
  for (int s = 0; s < 16; ++s) {
    size_t p = step_at(st, step_s, bar, s);
    if (!breakdown && st.kick[s] == 'x') kick(t, p);
    if (!intro && st.snare[s] == 'x') snare(t, p, rng);
    if (st.hat[s] != '.') hat(t, p, rng, st.hat[s] == 'o');
    if (!intro && st.bass[s] != '.') {
      float n = degree_note(st, chord) - 24 + (st.bass[s] == 'o' ? 12 : 0) + (st.bass[s] == 'f' ? 7 : 0);
      voice(t, p, midi_hz(n), step_s * 1.6f, st.pad_wave == 0 ? 1 : 2, 0.32f, -0.05f, 700, 0.004f);
    }
  }
}

// The harmony and tune of one bar: the held chord, the lead from bar 4 on (the motif moved onto the
// chord and varied in bars 8 to 11) and an arpeggio in the breakdown.
void play_melody(const Style& st, Track& t, float step_s, int bar, int chord, const std::vector<int>& motif) {
  bool breakdown = bar >= 12 && bar < 14;
  for (int k = 0; k < 3; ++k) {
    float n = degree_note(st, chord + 2 * k) - 12;
    voice(t, step_at(st, step_s, bar, 0), midi_hz(n), step_s * 15.5f, st.pad_wave, 0.09f,
          k == 0 ? -0.6f : (k == 1 ? 0.6f : 0.0f), 1400, 0.15f, 0.004f);
  }
  if (bar >= 4 && !breakdown) {
    for (int s = 0; s < 16; ++s) {
      int m = motif[(bar % 2) * 16 + s];
      if (m < -50) continue;
      int d = chord + m + ((bar >= 8 && bar < 12 && s % 4 == 2) ? 2 : 0);
      int lenst = 1;
      while (s + lenst < 16 && motif[(bar % 2) * 16 + s + lenst] < -50 && lenst < 4) ++lenst;
      voice(t, step_at(st, step_s, bar, s), midi_hz(degree_note(st, d) + 12), step_s * lenst * 0.9f, st.lead_wave,
            0.16f, -0.25f, st.lead_wave == 0 ? 4000 : 2600, 0.006f);
    }
  }
  if (breakdown)
    for (int s = 0; s < 16; s += 2)
      voice(t, step_at(st, step_s, bar, s), midi_hz(degree_note(st, chord + 2 * ((s / 2) % 4)) + 12), step_s * 1.5f, 3,
            0.12f, 0.3f, 3000, 0.003f);
}

void render(const Style& st, std::vector<float>& left, std::vector<float>& right) {
  const float step_s = 60.0f / st.bpm / 4;
  const size_t len = static_cast<size_t>(std::lround(kBars * 16 * step_s * kRate));
  Track t(len);
  Rng rng(st.seed);
  // A two-bar melody motif, repeated with changes: a tune with a shape rather than random notes.
  std::vector<int> motif(32, -100);
  for (int s = 0; s < 32; ++s)
    if (rng.uniform() < st.lead_density || s == 0) motif[s] = rng.below(5) + (s % 8 == 0 ? 0 : rng.below(3) - 1);
  for (int bar = 0; bar < kBars; ++bar) {
    int chord = st.chords[bar % st.chords.size()];
    play_rhythm(st, t, rng, step_s, bar, chord);
    play_melody(st, t, step_s, bar, chord, motif);
  }
  // A soft limit keeps it smooth; the peak is then set well below full scale.
  left = std::move(t.l);
  right = std::move(t.r);
  float peak = 0;
  for (size_t i = 0; i < len; ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  for (size_t i = 0; i < len; ++i) {
    left[i] = std::tanh(left[i] / peak * 1.2f) / std::tanh(1.2f) * 0.8f;
    right[i] = std::tanh(right[i] / peak * 1.2f) / std::tanh(1.2f) * 0.8f;
  }
}

const std::string kMusicVersion = "music 1\n";

}  // namespace

int generate_music(const Context& ctx) {
  std::vector<std::string> files;
  for (const Style& s : kStyles) files.push_back(s.path);
  std::string version = kMusicVersion + build_tags("music");
  if (family_up_to_date(ctx, "music", version, files)) return 0;
  std::atomic<int> errors{0};
  parallel_for(6, [&](int i) {
    std::vector<float> l, r;
    render(kStyles[i], l, r);
    if (!write_ogg(data_path(ctx, kStyles[i].path), kRate, l, r, 0.3f, 0x4d41 + i)) {
      std::fprintf(stderr, "datagen: cannot write %s\n", kStyles[i].path);
      ++errors;
    }
  });
  if (!errors) family_mark_done(ctx, "music", version);
  return errors;
}

// Each tune opens completely with libvorbisfile, is stereo, lasts 15 to 60 seconds, does not clip and
// joins its end to its start without a jump.
int check_music(const Context& ctx) {
  int problems = 0;
  for (const Style& s : kStyles) {
    std::string path = data_path(ctx, s.path);
    FILE* f = std::fopen(path.c_str(), "rb");
    OggVorbis_File vf;
    if (!f || ov_open(f, &vf, nullptr, 0) != 0) {
      if (f) std::fclose(f);
      std::fprintf(stderr, "%s: missing or not Ogg Vorbis\n", s.path);
      ++problems;
      continue;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    int ch = vi ? vi->channels : 0;
    long rate = vi ? vi->rate : 0;
    std::vector<int16_t> pcm;
    char buf[8192];
    int bs = 0;
    long n;
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &bs)) > 0)
      pcm.insert(pcm.end(), reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf + n));
    ov_clear(&vf);
    double secs = (ch > 0 && rate > 0) ? static_cast<double>(pcm.size()) / ch / rate : 0;
    int peak = 0;
    for (int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
    if (ch != 2 || secs < 15 || secs > 60) {
      std::fprintf(stderr, "%s: %d channels, %.1f s\n", s.path, ch, secs);
      ++problems;
    } else if (peak >= 32700 || peak < 3000) {
      std::fprintf(stderr, "%s: level out of range (peak %d)\n", s.path, peak);
      ++problems;
    } else {
      int jump = std::abs(pcm[0] - pcm[pcm.size() - 2]);
      if (jump > 6000) {
        std::fprintf(stderr, "%s: the loop jumps by %d\n", s.path, jump);
        ++problems;
      }
    }
  }
  return problems;
}

DATAGEN_BUILD_TAG("music");

}  // namespace datagen
