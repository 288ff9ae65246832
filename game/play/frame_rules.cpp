// Pure rules of the start-up and the frame loop.
#include "game/play/frame_rules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds the arithmetic of start-up and the frame loop apart from SDL and GL. State comes in as
// arguments and is changed through references, so the callers keep the globals and these functions
// keep nothing between calls. Most per-pass steps scale by g_rt, the factor FrameFactor makes from
// the frame rate, so that speeds hold when that rate changes.
const char* const HIDDEN_MODE_WORD = "quomblevik";

bool ScanHiddenMode(int argc, const char* const* argv) {
  bool on = false;
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strstr(argv[i], HIDDEN_MODE_WORD)) on = true;
  return on;
}

void ScreenSizeOf(int rozdz, int* w, int* h) {
  switch (rozdz) {
    case 1:
      *w = 640;
      *h = 480;
      break;
    case 3:
      *w = 1024;
      *h = 768;
      break;
    case 4:
      *w = 1280;
      *h = 1024;
      break;
    default:
      *w = 800;
      *h = 600;
      break;
  }
}

float MenuRestX(int width) { return 0.23f * static_cast<float>(width); }

double GameSecondsOf(std::int64_t count, std::int64_t frequency) {
  // Avoids a division by zero; the count is then taken as milliseconds.
  if (frequency <= 0) frequency = 1000;
  // Whole seconds and the remainder apart, so a large count keeps its last tick.
  const std::int64_t whole = count / frequency;
  // For 1500 ticks at 1000 a second this is 500, giving 1 + 0.5 = 1.5 seconds.
  const std::int64_t rest = count % frequency;
  return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(frequency);
}

float GameTimeOf(std::int64_t count, std::int64_t frequency, double origin) {
  // The origin is subtracted in double, before narrowing; two large floats would already have lost
  // the small steps.
  return static_cast<float>(GameSecondsOf(count, frequency) - origin);
}

void AdvanceFrameCounters(FrameCounters& c, float g_rt) {
  c.skyrotate += 0.01f * g_rt;
  c.swiatlokoguta += 5.0f * g_rt;
  // Subtracting keeps the overshoot, so 358 + 5 becomes 3 and the turn stays even.
  if (c.swiatlokoguta > 360.0f) c.swiatlokoguta -= 360.0f;
  if (c.niemabum > 0.0f) c.niemabum -= g_rt;
  if (c.niemabum < 0.0f) c.niemabum = 0.0f;
  c.powieksz += 0.001f * g_rt;
  if (c.powieksz > 0.07f) c.powieksz -= 0.07f;
  c.rotbud += 1.5f * g_rt;
  // Jumping from 6 to -6 does not show in rottruebud: its square falls from about 36 to 0 and
  // rises again without a break.
  if (c.rotbud > 6.0f) c.rotbud = -6.0f;
  c.rottruebud = c.rotbud * c.rotbud;
}

void AdvanceTailCounters(float& horn, float& mainrotate, float g_rt) {
  if (horn > 0.0f) horn -= g_rt;
  if (horn < 0.0f) horn = 0.0f;
  mainrotate += 4.0f * g_rt;
  if (mainrotate > 360.0f) mainrotate -= 360.0f;
}

namespace {
// One subtraction is enough because the caller adds a single second at a time.
void carry_seconds(int& seconds, int& minutes) {
  if (seconds > 59) {
    seconds -= 60;
    minutes += 1;
  }
}
}  // namespace

void AdvancePlayClock(statistics& run, globalstats& profile, float fps, float g_rt, float splashscreen) {
  // Written as a negated comparison so that a NaN frame rate also stops the clock.
  if (!(fps > 2.0f) || splashscreen != 0.0f) return;
  // The factor is 1/60: with g_rt = 60 / fps, a frame adds 1 / fps seconds.
  run.time += g_rt * 0.0166667f;
  if (run.time > 1.0f) {
    run.times += 1;
    profile.times += 1;
    // The fraction stays for the next second, so no time is lost.
    run.time -= 1.0f;
    carry_seconds(run.times, run.timem);
    carry_seconds(profile.times, profile.timem);
  }
}

void AdvanceTrigger(float& opzn, bool& juzstrzelal, bool& strzal, float g_rt) {
  if (opzn > 0.0f) opzn -= g_rt;
  if (opzn <= 0.0f) {
    opzn = 0.0f;
    juzstrzelal = false;
  }
  // Cleared even when no shot was fired, so a request lasts one frame at most.
  strzal = false;
}

void SnapshotTrigger(float& akcja, int& renderuj, float g_rt) {
  if (akcja > 7.0f) {
    renderuj = 5;
    akcja = 0.0f;
  }
  if (akcja > 0.0f) akcja -= 0.15f * g_rt;
}

void SnapshotCountdown(int& renderuj) {
  if (renderuj > 0) renderuj -= 1;
  if (renderuj < 0) renderuj = 0;
}

void AdvanceTrafficLights(crossroad* c, int count, float fps, float g_rt) {
  if (!(fps > 5.0f)) return;
  // Keeps the loop inside the array when the count is too large.
  if (count > CROSSR_CAP) count = CROSSR_CAP;
  for (int i = 0; i < count; ++i) {
    c[i].czas1 += 0.1f * g_rt;
    c[i].czas2 += 0.1f * g_rt;
    if (c[i].czas1 > 100.0f) c[i].czas1 = 0.0f;
    if (c[i].czas2 > 100.0f) c[i].czas2 = 0.0f;
  }
}

int ShakeFieldOfView(float& expjest, int defpersp, float g_rt, int jitter) {
  if (expjest > 0.0f) {
    expjest -= g_rt;
    if (expjest < 0.0f) expjest = 0.0f;
  }
  // Tested after the decrease: a timer of 0.5 with g_rt 1 reaches 0, and this very frame is drawn
  // without jitter.
  return expjest > 0.0f ? defpersp + jitter : defpersp;
}

// Zeroed memory reads as an empty string. A cap of 0 still asks for one byte, and the caller
// releases the buffer with free.
char* NewDialogText(std::size_t cap) { return static_cast<char*>(std::calloc(cap ? cap : 1, 1)); }

float FrameFactor(float fps, bool realtime) { return realtime ? 60.0f / fps : 1.0f; }

bool UserFolderPath(const char* folder, char* out, std::size_t cap) {
  if (!folder || !folder[0] || !out || cap == 0) return false;
  char buf[4096];
  const int n = std::snprintf(buf, sizeof buf, "%s/Marovel", folder);
  // n leaves out the terminator, so n equal to cap is already too long: "/d/Marovel" has 10
  // characters and needs a cap of 11.
  if (n < 0 || static_cast<std::size_t>(n) >= cap || static_cast<std::size_t>(n) >= sizeof buf) return false;
  std::memcpy(out, buf, static_cast<std::size_t>(n) + 1);
  return true;
}

bool UserFilePath(const char* folder, const char* stem, int slot, char* out, std::size_t cap) {
  if (!folder || !folder[0] || !stem || !out || cap == 0) return false;
  // Formatting here first is what leaves out untouched on failure; "/d", "savegame" and 2 give
  // "/d/Marovel/savegame2.txt".
  char buf[4096];
  const int n = std::snprintf(buf, sizeof buf, "%s/Marovel/%s%d.txt", folder, stem, slot);
  if (n < 0 || static_cast<std::size_t>(n) >= cap || static_cast<std::size_t>(n) >= sizeof buf) return false;
  std::memcpy(out, buf, static_cast<std::size_t>(n) + 1);
  return true;
}
