// The engine's platform layer: every operating-system service the engine uses, each beside the Windows call it stands in for.
#ifndef ULO_SYS_SYS_H
#define ULO_SYS_SYS_H

#include <cstdint>
#include <cstddef>

namespace ulo_sys {

// ---- clocks (kernel32 / winmm) ----
// QueryPerformanceFrequency: fixed counter frequency in ticks per second (never 0).
int64_t counter_frequency();
// QueryPerformanceCounter: monotonic 64-bit tick count.
int64_t counter_now();
// timeGetTime: milliseconds since an arbitrary start, wrapping like a 32-bit counter.
uint32_t millis32();
// Sleep: suspends the calling thread for ms milliseconds.
void sleep_ms(uint32_t ms);

// ---- files and folders (kernel32 / shell32) ----
// CreateDirectoryA: creates one directory; an existing directory is no error. False on failure.
bool make_dir(const char* path);
// DeleteFileA: deletes a file; false when it could not be deleted.
bool delete_file(const char* path);
// SHGetFolderPathA(CSIDL_APPDATA | CSIDL_FLAG_CREATE): writes $XDG_DATA_HOME (else $HOME/.local/share),
// created with its parents, into out; false (and out empty) when neither is set or it cannot be created.
bool user_data_dir(char* out, size_t out_size);

// ---- message boxes (user32 MessageBoxA) ----
// Implemented by the platform layer owner; see the section below.

// ---- engine window (X11 / GLX in place of the Win32 window and WGL) ----
// Added by the engine-window work.

} // namespace ulo_sys

#endif
