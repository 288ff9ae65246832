// Small shared tools of the data generator: a deterministic random generator and a parallel loop.
#ifndef DATAGEN_COMMON_UTIL_H
#define DATAGEN_COMMON_UTIL_H

#include <cstdint>
#include <functional>

namespace datagen {

// Deterministic pseudo-random numbers (xorshift64*): the same seed gives the same sequence everywhere.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
    if (!s) s = 1;
  }
  // The next 32 random bits.
  uint32_t next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
  }
  // Uniform in [0, 1).
  float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
  // Uniform in [a, b).
  float range(float a, float b) { return a + (b - a) * uniform(); }
  // Uniform integer in [0, n).
  int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }
};

// Runs fn(0) .. fn(n - 1) on a pool of threads (one per core, at most `jobs` when jobs > 0) and returns
// when all have finished. fn must be safe to call from several threads at once.
void parallel_for(int n, const std::function<void(int)>& fn, int jobs = 0);

// Smooth value noise in [0, 1] on a square period (tileable when x, y wrap at `period`).
float value_noise(float x, float y, int period, uint32_t seed);
// Sum of `octaves` of value noise, tileable with the base `period`, in [0, 1].
float fractal_noise(float x, float y, int period, int octaves, uint32_t seed);

}  // namespace datagen

#endif
