// Clocks: QueryPerformanceCounter/Frequency, timeGetTime and Sleep over CLOCK_MONOTONIC and nanosleep.
#include "ulo/sys/sys.h"

#include <cerrno>
#include <ctime>

namespace ulo_sys {
namespace {
// counter_now feeds both the counter and the millisecond clock, from the function given to
// set_counter_source or else the system's monotonic clock, so a replaced source moves both;
// sleep_ms ignores it and waits in real time.
int64_t (*g_counter_source)() = nullptr;

int64_t monotonic_us() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The nanoseconds are cut to microseconds, so the sum holds only with kCounterFrequency at
  // 1,000,000.
  return static_cast<int64_t>(ts.tv_sec) * kCounterFrequency + ts.tv_nsec / 1000;
}
}  // namespace

int64_t counter_frequency() { return kCounterFrequency; }

int64_t counter_now() { return g_counter_source ? g_counter_source() : monotonic_us(); }

// Keeps the low 32 bits: 4294967296 ms, about 49.7 days, wraps to 0.
uint32_t millis32_from(uint64_t ms) { return static_cast<uint32_t>(ms & 0xFFFFFFFFu); }

uint32_t millis32() {
  const int64_t us = counter_now();
  return millis32_from(static_cast<uint64_t>(us / 1000));
}

void sleep_ms(uint32_t ms) {
  // tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
  timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  timespec rem{};
  while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

void set_counter_source(int64_t (*now)()) { g_counter_source = now; }

}  // namespace ulo_sys
