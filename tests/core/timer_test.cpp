// Frame timer, tick clock, clock fields, random numbers and file functions.
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

// The fake clock counts in microseconds, like the real counter with its frequency of 1,000,000.
int64_t g_fake_now = 0;
int64_t fake_now() { return g_fake_now; }

// While one of these lives, the clock stands still except for advance_us(). The destructor brings
// the real counter back, even when a failed assertion leaves the test early. The time is one
// global, so only one may exist at a time.
struct FakeClock {
  explicit FakeClock(int64_t start) {
    g_fake_now = start;
    ulo_sys::set_counter_source(fake_now);
  }
  ~FakeClock() { ulo_sys::set_counter_source(nullptr); }
  void advance_us(int64_t us) { g_fake_now += us; }
};

std::string temp_dir() {
  // The array must be writable because mkdtemp fills in the X letters. If no folder can be made,
  // /tmp itself is used.
  char tmpl[] = "/tmp/ulo_timer_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

void write_file(const std::string& path, const std::string& bytes) {
  // The stream closes when the function returns, so the bytes are on disk before the caller goes
  // on. Binary mode keeps them unchanged.
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // A missing file also gives an empty string, so tests that care check exists() first. The extra
  // parentheses keep the line from being parsed as a function declaration.
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// True for a folder as well as for a file.
bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

// Must run first: the tick clock before any ULO_StartTicks (it used to divide by a zero frequency).
TEST(TickClock, GetTicksWithoutStartTicksIsZero) { EXPECT_EQ(ULO_GetTicks(), 0); }

TEST(TickClock, MillisecondsSinceStart) {
  // The start is not zero, so the tick count is right only if the value stored by ULO_StartTicks
  // is subtracted.
  FakeClock clock(5'000'000);
  ULO_StartTicks();
  EXPECT_EQ(ULO_GetTicks(), 0);
  clock.advance_us(1'999);
  EXPECT_EQ(ULO_GetTicks(), 1);  // truncating
  clock.advance_us(1);
  EXPECT_EQ(ULO_GetTicks(), 2);
  // A year of session: the 64-bit arithmetic does not overflow.
  clock.advance_us(int64_t{365} * 24 * 3600 * 1'000'000);
  // That is 31,536,000,002 ms, far past 32 bits. Putting int64_t{365} first makes the whole
  // product 64-bit.
  EXPECT_EQ(ULO_GetTicks(), int64_t{365} * 24 * 3600 * 1000 + 2);
}

TEST(TickClock, RealClockAdvances) {
  ULO_StartTicks();
  const int64_t t0 = ULO_GetTicks();
  ULO_Delay(20);
  const int64_t t1 = ULO_GetTicks();
  // The lower bound gives one millisecond of slack, and the upper one is wide so that a busy
  // machine does not fail the test.
  EXPECT_GE(t1 - t0, 19);
  EXPECT_LT(t1 - t0, 2000);
}

TEST(FrameTimer, FirstUpdateRunsFromInit) {
  FakeClock clock(1'000'000);
  ASSERT_TRUE(ULO_InitFPS());
  clock.advance_us(250'000);
  EXPECT_FLOAT_EQ(ULO_UpdateFPS(), 4.0f);  // 1 / 0.25 s
  // The start count stays at the reading of ULO_InitFPS and the end count moves with each update.
  // The counts are turned into seconds by rate_inv: 250,000 * 1e-6 = 0.25.
  const ULO_FrameTimerState s = ULO_GetFrameTimerState();
  EXPECT_FLOAT_EQ(s.framestart, 0.25f);
  EXPECT_FLOAT_EQ(s.frameend, 0.25f);
  EXPECT_FLOAT_EQ(s.frametime, 0.25f);
  EXPECT_FLOAT_EQ(s.rate_inv, 1e-6f);
  EXPECT_EQ(s.startclock, 1'000'000);
  EXPECT_EQ(s.endclock, 1'250'000);
}

TEST(FrameTimer, StartFpsTwiceGrowsAndLeavesTheFrameAlone) {
  FakeClock clock(0);
  ASSERT_TRUE(ULO_InitFPS());
  clock.advance_us(100'000);
  // ULO_StartFPS returns the seconds since ULO_InitFPS and must not move the start of the frame.
  // Two calls give 0.1 and 0.2, and the first update still measures 0.1 + 0.1 + 0.3 = 0.5 s, which
  // is 2 frames a second.
  const float a = ULO_StartFPS();
  clock.advance_us(100'000);
  const float b = ULO_StartFPS();
  EXPECT_FLOAT_EQ(a, 0.1f);
  EXPECT_FLOAT_EQ(b, 0.2f);
  EXPECT_GT(b, a);
  clock.advance_us(300'000);
  EXPECT_FLOAT_EQ(ULO_UpdateFPS(), 2.0f);  // the frame still runs from ULO_InitFPS: 0.5 s
  clock.advance_us(20'000);
  EXPECT_FLOAT_EQ(ULO_UpdateFPS(), 50.0f);
}

// Regression: float seconds since start lose the frame length after hours. With the 64-bit count the rate
// stays exact after 100 hours, and a frame shorter than a tick gives a finite rate.
TEST(FrameTimer, ExactAfterHundredHoursAndNeverInfinite) {
  FakeClock clock(0);
  ASSERT_TRUE(ULO_InitFPS());
  // At 360,000 seconds neighbouring float values are 1/32 s apart, more than a whole frame of
  // 16.667 ms. The frame length therefore has to come from the integer counts before it is
  // converted.
  clock.advance_us(int64_t{100} * 3600 * 1'000'000);
  // This update takes in the 100-hour gap, so the loop measures only the short frames.
  ULO_UpdateFPS();
  for (int i = 0; i < 10; ++i) {
    clock.advance_us(16'667);
    const float fps = ULO_UpdateFPS();
    EXPECT_NEAR(fps, 1e6 / 16'667.0, 1e-3) << "frame " << i;
    EXPECT_NEAR(ULO_GetFrameTimerState().frametime, 0.016667, 1e-7);
  }
  // Same counter reading twice: no infinite or NaN rate.
  const float fps = ULO_UpdateFPS();
  EXPECT_TRUE(std::isfinite(fps));
  EXPECT_GT(fps, 0.0f);
}

TEST(FrameTimer, RealCounter) {
  ASSERT_TRUE(ULO_InitFPS());
  ULO_Delay(10);
  const float fps = ULO_UpdateFPS();
  EXPECT_GT(fps, 0.0f);
  // A delay of at least 10 ms allows at most 100 frames a second; 101 leaves room for rounding.
  // There is no tighter lower bound because a sleep may run long.
  EXPECT_LT(fps, 101.0f);
}

TEST(Clock, CounterFrequencyIsFixedAndCounterMonotonic) {
  EXPECT_EQ(ulo_sys::counter_frequency(), 1'000'000);
  int64_t last = ulo_sys::counter_now();
  for (int i = 0; i < 1000; ++i) {
    const int64_t now = ulo_sys::counter_now();
    // Equal readings are allowed, since two calls can fall within the same microsecond.
    EXPECT_GE(now, last);
    last = now;
  }
}

TEST(Clock, Millis32WrapsLikeA32BitCounter) {
  EXPECT_EQ(ulo_sys::millis32_from(0), 0u);
  EXPECT_EQ(ulo_sys::millis32_from(0xFFFFFFFFull), 0xFFFFFFFFu);
  EXPECT_EQ(ulo_sys::millis32_from(0x100000000ull), 0u);
  EXPECT_EQ(ulo_sys::millis32_from(0x100000005ull), 5u);
  // 2^32 milliseconds written in microseconds, less two seconds. The 32-bit clock therefore reads
  // 2000 below its wrap, which is 0xFFFFFFFF - 1999.
  FakeClock clock((int64_t{1} << 32) * 1000 - 2'000'000);  // 2 s before the wrap
  EXPECT_EQ(ULO_GetTime(), 0xFFFFFFFFu - 1999u);
  clock.advance_us(2'000'000);
  EXPECT_EQ(ULO_GetTime(), 0u);
  const uint32_t before = ULO_GetTime();
  clock.advance_us(10'000);
  // Unsigned subtraction keeps elapsed times right across the wrap: from 0xFFFFFFFB to 5 it gives
  // 10. Comparing the two times directly would not.
  EXPECT_EQ(static_cast<uint32_t>(ULO_GetTime() - before), 10u);
}

TEST(Clock, SleepWaitsAtLeastTheTime) {
  const int64_t t0 = ulo_sys::counter_now();
  ulo_sys::sleep_ms(30);
  // Only the lower bound is promised; the counter is in microseconds, so 30 ms is 30,000.
  EXPECT_GE(ulo_sys::counter_now() - t0, 30'000);
}

TEST(ClockFields, HoursMinutesSeconds) {
  uint32_t h = 9, m = 9, s = 9;
  // 3,723,456 ms is 3600 + 120 + 3 seconds, and the remaining 456 ms are dropped.
  ULO_GetTimeHMS(3'723'456, h, m, s);
  EXPECT_EQ(h, 1u);
  EXPECT_EQ(m, 2u);
  EXPECT_EQ(s, 3u);
  ULO_GetTimeHMS(0, h, m, s);
  EXPECT_EQ(h + m + s, 0u);
  // The largest input has to come through without overflow, and the hours are not folded into
  // days.
  ULO_GetTimeHMS(0xFFFFFFFFu, h, m, s);  // 1193 h 2 min 47 s
  EXPECT_EQ(h, 1193u);
  EXPECT_EQ(m, 2u);
  EXPECT_EQ(s, 47u);
}

TEST(ClockFields, MinutesSecondsHundredths) {
  uint32_t m = 9, s = 9, cs = 9;
  // After 2 minutes and 3 seconds 456 ms remain, which is 45 hundredths.
  ULO_GetTimeMSM(123'456, m, s, cs);
  EXPECT_EQ(m, 2u);
  EXPECT_EQ(s, 3u);
  EXPECT_EQ(cs, 45u);
  // Truncation keeps the last field at 99; rounding 999 ms would give 100 and break a two-digit
  // display.
  ULO_GetTimeMSM(59'999, m, s, cs);
  EXPECT_EQ(m, 0u);
  EXPECT_EQ(s, 59u);
  EXPECT_EQ(cs, 99u);
}

TEST(Random, RndiCoversItsHalfOpenRange) {
  // A fixed seed keeps the run repeatable. With ten possible values and 5000 draws, each one
  // should turn up, which also shows that the upper bound is left out.
  std::srand(1);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const int v = ULO_Rndi(-5, 5);
    ASSERT_GE(v, -5);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(Random, RndlCoversItsHalfOpenRange) {
  std::srand(2);
  std::set<uint32_t> seen;
  for (int i = 0; i < 5000; ++i) {
    const uint32_t v = ULO_Rndl(10, 20);
    ASSERT_GE(v, 10u);
    ASSERT_LT(v, 20u);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 10u);
}

// Regression: equal bounds divided by zero.
TEST(Random, EqualBoundsGiveTheBound) {
  // Equal bounds make an empty half-open range, so the bound itself is returned although it would
  // normally be excluded.
  EXPECT_EQ(ULO_Rndi(7, 7), 7);
  EXPECT_EQ(ULO_Rndi(-3, -3), -3);
  EXPECT_EQ(ULO_Rndl(0, 0), 0u);
  EXPECT_EQ(ULO_Rndl(42, 42), 42u);
}

TEST(Random, ExtremeBoundsDoNotOverflow) {  // UBSan would stop here on a signed overflow
  // The span from INT_MIN to INT_MAX is 4,294,967,295 and does not fit an int. The calls with
  // reversed bounds only have to return; no value is expected from them.
  for (int i = 0; i < 100; ++i) {
    const int v = ULO_Rndi(INT_MIN, INT_MAX);
    EXPECT_GE(v, INT_MIN);
    (void)ULO_Rndi(INT_MAX, INT_MIN);
    (void)ULO_Rndl(0xFFFFFFFFu, 0);
  }
}

TEST(Random, RndfStaysBetweenItsBounds) {
  std::srand(3);
  // The starting values lie far outside the range on the wrong side, so the first draw replaces
  // both.
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    const float v = ULO_Rndf(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Staying in range is not enough, as a constant would do that too. The draws must also come
  // within 0.05 of both ends.
  EXPECT_LT(lo, 2.05f);
  EXPECT_GT(hi, 2.95f);
  EXPECT_EQ(ULO_Rndf(1.5f, 1.5f), 1.5f);
}

TEST(Files, GetFileSize) {
  const std::string d = temp_dir();
  // Missing and empty files both give 0, so the size cannot be used to test whether a file exists.
  EXPECT_EQ(ULO_GetFileSize((d + "/missing").c_str()), 0u);
  write_file(d + "/empty", "");
  EXPECT_EQ(ULO_GetFileSize((d + "/empty").c_str()), 0u);
  write_file(d + "/five", "12345");
  EXPECT_EQ(ULO_GetFileSize((d + "/five").c_str()), 5u);
  // Regression: a directory opens on Linux; its "size" is 0.
  EXPECT_EQ(ULO_GetFileSize(d.c_str()), 0u);
  EXPECT_EQ(ULO_GetFileSize(nullptr), 0u);
}

TEST(Files, CopyFileInChunks) {
  const std::string d = temp_dir();
  std::string data;
  // The factor is odd, so the data runs through all 256 byte values, zero included. A copy that
  // stopped at a zero byte or changed line ends would show.
  for (int i = 0; i < 10007; ++i) data.push_back(static_cast<char>(i * 31));
  write_file(d + "/src", data);
  // The sizes cover the ways a file can divide: byte by byte, with a rest (4096 twice, then 1815),
  // exactly one chunk, and a chunk larger than the file.
  for (uint32_t n : {1u, 7u, 4096u, 10007u, 20000u}) {
    const std::string target = d + "/dst" + std::to_string(n);
    ULO_CopyFile((d + "/src").c_str(), target.c_str(), n);
    EXPECT_EQ(read_file(target), data) << "chunk " << n;
  }
}

TEST(Files, CopyEmptyAndMissingSource) {
  const std::string d = temp_dir();
  write_file(d + "/empty", "");
  ULO_CopyFile((d + "/empty").c_str(), (d + "/copy").c_str(), 64);
  // An empty source still makes a target, while a missing one must not. The source therefore has
  // to be opened before the target is created.
  ASSERT_TRUE(exists(d + "/copy"));
  EXPECT_EQ(read_file(d + "/copy"), "");
  ULO_CopyFile((d + "/missing").c_str(), (d + "/copy2").c_str(), 64);
  EXPECT_FALSE(exists(d + "/copy2"));
}

// Regression: a directory as the source opened, then every read failed without end-of-file: a loop for ever.
TEST(Files, CopyFromDirectoryReturns) {
  const std::string d = temp_dir();
  ULO_CopyFile(d.c_str(), (d + "/copy").c_str(), 64);
  // A folder as the source must leave no empty target behind, just like a missing file.
  EXPECT_FALSE(exists(d + "/copy"));
  ULO_CopyFile((d + "/x").c_str(), (d + "/copy").c_str(), 0);  // n = 0: nothing to copy with
  EXPECT_FALSE(exists(d + "/copy"));
}

TEST(Files, CopyStopsAtAReadError) {
  // /proc/self/mem is a regular-looking file whose first page cannot be read (EIO): the copy must end.
  const std::string d = temp_dir();
  ULO_CopyFile("/proc/self/mem", (d + "/copy").c_str(), 4096);
  // ULO_GetFileSize also gives 0 for a missing file, so this holds whether or not the target was
  // created. The main point is that the call returns.
  EXPECT_EQ(ULO_GetFileSize((d + "/copy").c_str()), 0u);
}

TEST(Files, CopyToUnopenableTarget) {
  const std::string d = temp_dir();
  write_file(d + "/src", "abc");
  // The target's folder does not exist, so the copy cannot start, and the source must be left as
  // it was.
  ULO_CopyFile((d + "/src").c_str(), (d + "/no/such/dir/target").c_str(), 2);
  EXPECT_EQ(read_file(d + "/src"), "abc");
}

TEST(Files, DeleteAndRename) {
  const std::string d = temp_dir();
  write_file(d + "/a", "x");
  EXPECT_TRUE(ULO_RenameFile((d + "/a").c_str(), (d + "/b").c_str()));
  EXPECT_FALSE(exists(d + "/a"));
  EXPECT_TRUE(exists(d + "/b"));
  // The old name is gone after the first rename, so the second one fails and reports it by its
  // return value.
  EXPECT_FALSE(ULO_RenameFile((d + "/a").c_str(), (d + "/c").c_str()));
  ULO_DeleteFile((d + "/b").c_str());
  EXPECT_FALSE(exists(d + "/b"));
  ULO_DeleteFile((d + "/b").c_str());  // missing: nothing happens
}
