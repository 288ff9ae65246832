// Frame timer and system utilities: frame timer, tick clock, clock fields, delay, random numbers
// and file functions.
#ifndef ULO_CORE_TIMER_H
#define ULO_CORE_TIMER_H

#include <cstdint>

// ---- frame timer ----
// Reads the counter frequency; false (nothing stored) when it cannot be had. Otherwise stores the start reading
// and returns whether that counter read succeeded.
bool ULO_InitFPS();
// Seconds since ULO_InitFPS (also updates the latest reading); does not start a frame.
float ULO_StartFPS();
// Ends the current frame: returns the instantaneous frame rate, 1 / (length of the frame just ended) in frames
// per second; the first frame runs from ULO_InitFPS. The frame length comes from the 64-bit counter difference,
// so it stays exact in a session of any length; a frame shorter than one counter tick counts as one tick (the
// rate stays finite).
float ULO_UpdateFPS();

// The frame timer's file-scope state, for inspection.
struct ULO_FrameTimerState {
  int64_t startclock;  // counter at ULO_InitFPS
  int64_t endclock;    // most recent counter reading of ULO_StartFPS / ULO_UpdateFPS
  int64_t frameclock;  // counter at the start of the current frame (the last ULO_UpdateFPS, else ULO_InitFPS)
  float rate_inv;      // seconds per counter step
  float framestart;    // seconds since ULO_InitFPS at the last ULO_UpdateFPS
  float frameend;      // same value as framestart
  float frametime;     // length of the last frame in seconds
};
ULO_FrameTimerState ULO_GetFrameTimerState();

// ---- tick clock ----
// Reads the counter frequency and the start reading.
void ULO_StartTicks();
// Whole milliseconds since ULO_StartTicks (truncating); 0 when ULO_StartTicks has not run.
int64_t ULO_GetTicks();
// Milliseconds of the multimedia clock (timeGetTime), wrapping at 2^32.
uint32_t ULO_GetTime();

// ---- clock fields from a millisecond count ----
// Hours, minutes of the hour and seconds of the minute of ms (truncating).
void ULO_GetTimeHMS(uint32_t ms, uint32_t& h, uint32_t& m, uint32_t& s);
// Minutes, seconds of the minute and hundredths of the second of ms (truncating).
void ULO_GetTimeMSM(uint32_t ms, uint32_t& m, uint32_t& s, uint32_t& cs);

// ---- delay ----
// Suspends the calling thread for ms milliseconds.
void ULO_Delay(uint32_t ms);

// ---- random numbers (rand(); the engine never seeds it) ----
// rand() mod (b - a) + a in unsigned arithmetic: [a, b) for b > a; a when b == a.
uint32_t ULO_Rndl(uint32_t a, uint32_t b);
// rand() mod (b - a) + a in signed arithmetic: [a, b) for b > a; a when b == a. Computed without overflow
// (in 64 bits, the result wrapped to 32).
int32_t ULO_Rndi(int32_t a, int32_t b);
// A value spread between a and b: a + (b - a) * u with u uniform in [0, 1) from rand().
float ULO_Rndf(float a, float b);

// ---- files ----
// Size in bytes of a regular file (truncated to 32 bits); 0 when it cannot be opened or is not a regular file
// (a directory).
uint32_t ULO_GetFileSize(const char* path);
// Copies source to target in chunks of n bytes through one buffer of n bytes. Nothing happens when the source
// cannot be opened or is a directory, or n is 0; a target that cannot be opened leaves the source closed and
// untouched. Stops at the end of the source, at a read error or at a write error.
void ULO_CopyFile(const char* source, const char* target, uint32_t n);
// Deletes a file (DeleteFileA).
void ULO_DeleteFile(const char* path);
// Renames a file: true when rename succeeds.
bool ULO_RenameFile(const char* oldname, const char* newname);

#endif
