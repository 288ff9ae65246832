// Pure rules of the start-up and the frame loop: argument scan, screen sizes, clock, counters, snapshot, lights.
#ifndef MAROVEL_GAME_PLAY_FRAME_RULES_H
#define MAROVEL_GAME_PLAY_FRAME_RULES_H

#include <cstddef>
#include <cstdint>

#include "game/world/main.h"

// The hidden mode's word; an argument holding it anywhere turns the mode on.
extern const char* const HIDDEN_MODE_WORD;
// True when one of arguments 1..argc-1 contains the hidden mode's word (argument 0 is never looked at).
bool ScanHiddenMode(int argc, const char* const* argv);

// Screen size of resolution index rozdz: 1 640x480, 2 800x600, 3 1024x768, 4 1280x1024, else 800x600.
void ScreenSizeOf(int rozdz, int* w, int* h);
// Centre of the menu's text at rest for a screen width: 0.23 width.
float MenuRestX(int width);

// Seconds of the game clock for a counter reading: count / frequency - origin, in double so the result
// keeps sub-millisecond steps however long the machine has been up.
double GameSecondsOf(std::int64_t count, std::int64_t frequency);
float GameTimeOf(std::int64_t count, std::int64_t frequency, double origin);

// The animation counters the end of the in-game frame advances.
struct FrameCounters {
  float skyrotate, swiatlokoguta, niemabum, powieksz, rotbud, rottruebud;
};
// One frame's step of those counters by g_rt.
void AdvanceFrameCounters(FrameCounters& c, float g_rt);
// The common tail's counters: horn falls to 0, mainrotate + 4 g_rt wrapping at 360.
void AdvanceTailCounters(float& horn, float& mainrotate, float g_rt);

// The play clock, at the end of the in-game frame: only while fps > 2 and no splash shows; whole seconds carry into
// both records' seconds and minutes.
void AdvancePlayClock(statistics& run, globalstats& profile, float fps, float g_rt, float splashscreen);

// The weapon trigger, at the end of the in-game frame: the re-fire delay falls; at 0 the trigger re-arms; the shot
// request is consumed.
void AdvanceTrigger(float& opzn, bool& juzstrzelal, bool& strzal, float g_rt);

// The snapshot trigger, last in the in-game frame: past 7 the action meter starts the countdown at 5 and empties; it
// decays by 0.15 g_rt while above 0.
void SnapshotTrigger(float& akcja, int& renderuj, float g_rt);
// The tail's countdown: one lower per pass, never below 0.
void SnapshotCountdown(int& renderuj);

// The traffic-light timers of the tail: only while fps > 5, both phase timers of the first `count`
// crossroads + 0.1 g_rt, a timer above 100 becomes 0. count is limited to the array's capacity.
void AdvanceTrafficLights(crossroad* c, int count, float fps, float g_rt);

// The screen shake of the head: the timer falls by g_rt to 0; returns the field of view to draw with:
// defpersp + jitter (0..5) while the timer is still above 0, else defpersp.
int ShakeFieldOfView(float& expjest, int defpersp, float g_rt, int jitter);

// The text buffer of the map legend and the tutorial panel (cap bytes), empty until something writes it; null
// when no memory is left.
char* NewDialogText(std::size_t cap);

// Frame-time factor for a frame rate: 60 / fps with realtime, else 1.
float FrameFactor(float fps, bool realtime);

// Builds "<folder>/Marovel" into out; false (out untouched) when folder is null or empty or out is too small.
bool UserFolderPath(const char* folder, char* out, std::size_t cap);
// Builds "<folder>/Marovel/<stem><slot>.txt" (stem "savegame" or "stats"); false (out untouched) when folder
// is null or empty or out is too small.
bool UserFilePath(const char* folder, const char* stem, int slot, char* out, std::size_t cap);

#endif
