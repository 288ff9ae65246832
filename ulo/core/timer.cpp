// Frame timer and system utilities.
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Frame timer (all zero at program start).
int64_t startclock = 0;
int64_t endclock = 0;
// Moved only by ULO_InitFPS and ULO_UpdateFPS, so reading the elapsed time in between does not
// shorten the frame being measured.
int64_t frameclock = 0;
double rate_inv_d = 0.0;  // seconds per counter step, in double for the conversions
float rate_inv = 0.0f;
float framestart = 0.0f;
float frameend = 0.0f;
float frametime = 0.0f;
// Tick clock.
int64_t hires_ticks_per_second = 0;
int64_t hires_start_ticks = 0;
}  // namespace

bool ULO_InitFPS() {
  const int64_t freq = ulo_sys::counter_frequency();
  // Leaves before anything is stored, so a failed call keeps the earlier timer state.
  if (freq <= 0) return false;
  rate_inv_d = 1.0 / static_cast<double>(freq);
  rate_inv = static_cast<float>(rate_inv_d);
  startclock = ulo_sys::counter_now();
  endclock = startclock;
  frameclock = startclock;
  framestart = frameend = frametime = 0.0f;
  return true;
}

float ULO_StartFPS() {
  endclock = ulo_sys::counter_now();
  return static_cast<float>(static_cast<double>(endclock - startclock) * rate_inv_d);
}

float ULO_UpdateFPS() {
  endclock = ulo_sys::counter_now();
  int64_t ticks = endclock - frameclock;  // subtract in 64 bits before converting
  if (ticks < 1) ticks = 1;
  frameclock = endclock;
  // With 10,000,000 steps per second, 166,667 ticks give about 0.01667 s, hence a rate near 60.
  // ULO_InitFPS must have run, as rate_inv_d is 0 until then.
  const double dt = static_cast<double>(ticks) * rate_inv_d;
  frametime = static_cast<float>(dt);
  framestart = frameend = static_cast<float>(static_cast<double>(endclock - startclock) * rate_inv_d);
  return static_cast<float>(1.0 / dt);
}

ULO_FrameTimerState ULO_GetFrameTimerState() {
  return ULO_FrameTimerState{startclock, endclock, frameclock, rate_inv, framestart, frameend, frametime};
}

void ULO_StartTicks() {
  hires_ticks_per_second = ulo_sys::counter_frequency();
  // A frequency of 0 or less stays stored and marks the clock as not running, which ULO_GetTicks
  // tests before it divides.
  if (hires_ticks_per_second > 0) hires_start_ticks = ulo_sys::counter_now();
}

int64_t ULO_GetTicks() {
  if (hires_ticks_per_second <= 0) return 0;
  // Multiplying first keeps the milliseconds that whole-second division would lose: 25,000 steps
  // at 10,000,000 per second give 2.
  return (ulo_sys::counter_now() - hires_start_ticks) * 1000 / hires_ticks_per_second;
}

uint32_t ULO_GetTime() { return ulo_sys::millis32(); }

// Each field takes the total in its own unit and subtracts the larger fields, so h must be set
// before m and s. 3,725,000 ms gives 1, 2 and 5.
void ULO_GetTimeHMS(uint32_t ms, uint32_t& h, uint32_t& m, uint32_t& s) {
  h = ms / 3600000u;
  m = ms / 60000u - 60u * h;
  s = ms / 1000u - (3600u * h + 60u * m);
}

void ULO_GetTimeMSM(uint32_t ms, uint32_t& m, uint32_t& s, uint32_t& cs) {
  // Minutes are not wrapped at 60, as there is no hour field. 83,456 ms gives 1, 23 and 45.
  m = ms / 60000u;
  s = ms / 1000u - 60u * m;
  cs = ms / 10u - (6000u * m + 100u * s);
}

void ULO_Delay(uint32_t ms) { ulo_sys::sleep_ms(ms); }

uint32_t ULO_Rndl(uint32_t a, uint32_t b) {
  const uint32_t d = b - a;
  // Avoids a division by zero in the remainder below.
  if (d == 0) return a;
  return static_cast<uint32_t>(std::rand()) % d + a;
}

int32_t ULO_Rndi(int32_t a, int32_t b) {
  // Widened first because the distance may not fit 32 bits, as from -2,000,000,000 to
  // 2,000,000,000.
  const int64_t d = static_cast<int64_t>(b) - a;
  if (d == 0) return a;
  const int64_t r = static_cast<int64_t>(std::rand()) % d + a;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(r)));
}

float ULO_Rndf(float a, float b) {
  // Adding 1 in double keeps u below 1 and avoids overflowing an int RAND_MAX.
  const double u = static_cast<double>(std::rand()) / (static_cast<double>(RAND_MAX) + 1.0);
  return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

uint32_t ULO_GetFileSize(const char* path) {
  if (!path) return 0;
  // Only a regular file has a size here: a directory opens on Linux, and a pipe would block.
  if (ulo_sys::kind_of(path) != ulo_sys::path_kind::regular) return 0;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return 0;
  uint32_t size = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long pos = std::ftell(f);
    // A failed ftell returns -1, which leaves the size at 0.
    if (pos > 0) size = static_cast<uint32_t>(static_cast<unsigned long>(pos));
  }
  std::fseek(f, 0, SEEK_SET);
  std::fclose(f);
  return size;
}

void ULO_CopyFile(const char* source, const char* target, uint32_t n) {
  if (!source || !target || n == 0) return;
  if (ulo_sys::kind_of(source) == ulo_sys::path_kind::directory) return;
  // The source is opened before the target, so a missing source does not empty an existing target.
  std::FILE* in = std::fopen(source, "rb");
  if (!in) return;
  std::FILE* out = std::fopen(target, "wb");
  if (!out) {
    std::fclose(in);
    return;
  }
  std::vector<unsigned char> buffer(n);
  while (!std::feof(in)) {
    const size_t got = std::fread(buffer.data(), 1, n, in);
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) break;  // write error
    // The end is noticed only by a read that runs into it. Copying 2048 bytes with n = 1024 takes
    // a third read, which gets 0 bytes and stops here.
    if (got < n && (std::ferror(in) || got == 0)) break;                   // read error, or nothing more
  }
  std::fclose(in);
  std::fclose(out);
}

void ULO_DeleteFile(const char* path) { ulo_sys::delete_file(path); }

bool ULO_RenameFile(const char* oldname, const char* newname) {
  if (!oldname || !newname) return false;
  return std::rename(oldname, newname) == 0;
}
