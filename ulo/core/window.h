// The engine's own window with its OpenGL context, message boxes (requesters), cursor and video-mode table.
#ifndef ULO_CORE_WINDOW_H
#define ULO_CORE_WINDOW_H

#include <cstdint>

// ---- window state ----
extern int ULO_WIN_W, ULO_WIN_H, ULO_WIN_D;  // size and colour depth of the engine window (limited to the screen)
extern bool ULO_fullscreen;                  // the window is (or is to be) full screen; on at program start
extern bool ULO_global_grab_mouse;           // clamp mouse positions to the client area
extern bool arbMultisampleSupported;         // a multisampled pixel format was found
extern int arbMultisampleFormat;             // that pixel format's number

// Window handle of the engine window (0 when none is open).
uintptr_t ULO_GetWindowHandle();

// ---- window ----
// Opens the engine window with a current OpenGL context; flags bit 1 full screen, bit 2 multisampling (only with
// bits > 23). Each failure is shown in an "ERROR" box and gives false.
bool ULO_OpenWindow(const char* title, int w, int h, int bits, int flags);
// Leaves full screen, releases the context, drawable and window and closes the display connection, each failure
// in an "ERROR" box (with no window open: the one box "Could Not Unregister Class.").
void ULO_KillWindow();
// ULO_KillWindow, then forgets the multisample format.
void ULO_CloseWindow();
// Swaps the engine window's buffers; false without a window.
bool ULO_SwapBuffers();
// Cursor display counter: each show adds 1, each hide takes 1; the cursor shows while the counter is >= 0.
void ULO_DisplayMouse(bool show);
// Sets ULO_global_grab_mouse.
void ULO_GrabMouse(bool on);
// The screen's width, height and bits per pixel (0 without a display).
int ULO_GetSysW();
int ULO_GetSysH();
int ULO_GetSysD();

// ---- requesters: boxes without an owner window ----
// OK box with the information icon.
void ULO_RequestOK(const char* text, const char* caption);
// Yes/No box with the exclamation icon; true for Yes (No or closing the box: false).
bool ULO_RequestYN(const char* text, const char* caption);
// OK/Cancel box with the exclamation icon; true for OK.
bool ULO_RequestOC(const char* text, const char* caption);

// ---- video-mode table ----
// One video mode: width and height in pixels.
struct ULO_Video_Resolution {
  int w, h;
};
// The ten common modes, filled by ULO_InitAllVideoResolution.
extern ULO_Video_Resolution ulo_video_resolution[10];
// Fills the table: 640x480, 800x600, 960x600, 1024x768, 1152x864, 1280x720, 1280x768, 1280x800, 1280x960, 1280x1024.
void ULO_InitAllVideoResolution();
// Index 0..9 of the first entry equal to w x h; 0 when none (the same as 640 x 480).
int ULO_CompareVideoResolution(int w, int h);
// Width or height of entry i; -1 for i outside 0..9.
int ULO_GetVideoResolutionW(int i);
int ULO_GetVideoResolutionH(int i);

// ---- multisampling ----
// Whether the current OpenGL context's extension list holds name (as a whole entry); false without a context.
bool GL_ARB_isExtensionSupported(const char* name);
// With the engine window's context current: looks for a 4-sample (else 2-sample) pixel format when
// GL_ARB_multisample is there; sets arbMultisampleSupported and arbMultisampleFormat on success.
bool InitMultisample();

#endif
