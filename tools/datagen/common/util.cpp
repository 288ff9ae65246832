// The generator's thread pool loop and tileable value noise.
#include "tools/datagen/common/util.h"
#include "tools/datagen/common/files.h"

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace datagen {

// Spreads an index loop over threads and computes repeatable, tileable noise. Workers, the calling
// thread among them, draw indices from one atomic counter, so slow items do not hold up the rest
// and each index runs once, in no fixed order. The noise functions share no state: fractal_noise
// sums layers of value_noise, which blends four hashed corner values from lattice.
void parallel_for(int n, const std::function<void(int)>& fn, int jobs) {
  if (n <= 0) return;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  if (threads < 1) threads = 4;
  if (jobs > 0 && jobs < threads) threads = jobs;
  if (threads > n) threads = n;
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < n; i = next++) fn(i);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
}

static float lattice(int x, int y, int period, uint32_t seed) {
  // The second modulo brings negative coordinates into 0..period-1: with period 4, -1 becomes 3,
  // so opposite edges hash alike.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / 16777215.0f;
}

float value_noise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Smoothstep flattens the slope at cell borders, hiding the grid; 0.25 becomes about 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
  float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float fractal_noise(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * value_noise(x, y, period, seed + o * 7919u);
    norm += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    // The period doubles along with x and y, so every octave still repeats at the base period.
    period *= 2;
  }
  return sum / norm;
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("common");
}
