// The engine's own window (through the platform layer), requesters, cursor counter and the video-mode table.
#include "ulo/core/window.h"

#include "ulo/sys/sys.h"
#include "ulo/ulo_keyboard.h"

// Opens and tears down the one engine window and wraps the platform layer's boxes, cursor and
// screen queries. ULO_OpenWindow works in stages: size, window class, pixel format, window,
// drawable, context; a failure after the class is registered goes through fail, which releases
// what exists so far. The size, depth, full-screen and multisample globals keep their values
// between calls, so a reopen depends on what the last open left. ULO_InitAllVideoResolution has to
// run before the table lookups give useful results.
int ULO_WIN_W = 0, ULO_WIN_H = 0, ULO_WIN_D = 0;
bool ULO_fullscreen = true;
bool ULO_global_grab_mouse = false;
bool arbMultisampleSupported = false;
int arbMultisampleFormat = 0;
ULO_Video_Resolution ulo_video_resolution[10];

namespace {

ulo_sys::pixel_format ulo_pfd;  // kept between calls; its colour bits come from the first open
bool ulo_pfd_bits_set = false;
int ulo_cursor_count = 0;  // the cursor shows while this is >= 0

void error_box(const char* text) {
  ulo_sys::message_box(text, "ERROR", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::information);
}

// The window goes first, so the box appears after full screen has been left and the context
// released. The result is always false, which lets ULO_OpenWindow return it directly.
bool fail(const char* text) {
  ULO_KillWindow();
  error_box(text);
  return false;
}

// What the mouse functions ask of the open window.
bool mouse_window_query(int cursor_x, int cursor_y, ULO_MouseWindow& out) {
  // Without a window, out is left untouched, so its contents count only when this gives true.
  if (!ulo_sys::win_has_window()) return false;
  ulo_sys::win_frame_origin(out.window_x, out.window_y);
  ulo_sys::win_client_rect(out.client_x, out.client_y, out.client_w, out.client_h);
  out.win_w = ULO_WIN_W;
  out.win_h = ULO_WIN_H;
  out.grab = ULO_global_grab_mouse;
  out.under_cursor = ulo_sys::win_under_point(cursor_x, cursor_y);
  return true;
}

// Records the request's full-screen flag, size and depth; a window's size is limited to the screen.
void set_window_size(int& w, int& h, int bits, int flags, int sys_w, int sys_h) {
  ULO_fullscreen = (flags & 1) != 0;
  if (!ULO_fullscreen) {
    // A screen size of 0 is unknown and limits nothing. Since w and h are references, the limited
    // size also reaches the multisample reopen: 2000 on a 1920 screen stays 1920 there.
    if (sys_w > 0 && w > sys_w) w = sys_w;
    if (sys_h > 0 && h > sys_h) h = sys_h;
  }
  ULO_WIN_W = w;
  ULO_WIN_H = h;
  ULO_WIN_D = bits;
}

// Full screen is a window of the screen's size (the screen's mode is never changed); without a screen size the
// window opens windowed after a box.
void fit_full_screen(int sys_w, int sys_h) {
  if (!ULO_fullscreen) return;
  if (sys_w > 0 && sys_h > 0) {
    ULO_WIN_W = sys_w;
    ULO_WIN_H = sys_h;
    return;
  }
  ulo_sys::restore_display_mode();
  error_box("The Requested fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode.");
  ULO_fullscreen = false;
}

}  // namespace

uintptr_t ULO_GetWindowHandle() { return ulo_sys::win_handle(); }

bool ULO_OpenWindow(const char* title, int w, int h, int bits, int flags) {
  const bool multisample = (flags & 2) != 0 && bits > 23;
  if ((flags & 2) != 0 && bits <= 23) arbMultisampleSupported = false;
  const int sys_w = ulo_sys::screen_width(), sys_h = ulo_sys::screen_height();
  set_window_size(w, h, bits, flags, sys_w, sys_h);

  if (!ulo_sys::win_register()) {
    error_box("Failed To Register The Window Class.");
    return false;
  }
  fit_full_screen(sys_w, sys_h);
  // Only the first open sets the colour bits: after a first open with 16, a later one with 32
  // still chooses its format from 16.
  if (!ulo_pfd_bits_set) {
    ulo_pfd.color_bits = bits;
    ulo_pfd_bits_set = true;
  }
  // X11 fixes the visual when the window is made, so the pixel format is chosen first.
  const int format =
      (multisample && arbMultisampleSupported) ? arbMultisampleFormat : ulo_sys::choose_pixel_format(ulo_pfd);
  if (format == 0) return fail("Can't Find A Suitable PixelFormat.");
  int x = 0, y = 0;
  if (!ULO_fullscreen) {
    // Centres the window: 1280 on a 1920 screen gives x = 320. A window as wide as the screen, or
    // an unknown screen size, gives 0.
    x = sys_w > ULO_WIN_W ? (sys_w - ULO_WIN_W) / 2 : 0;
    y = sys_h > ULO_WIN_H ? (sys_h - ULO_WIN_H) / 2 : 0;
  }
  if (!ulo_sys::win_create(title, x, y, ULO_WIN_W, ULO_WIN_H, ULO_fullscreen, format))
    return fail("Window Creation Error.");
  ulo_sys::register_window_proc(ulo_sys::win_handle(), WndProc);
  ULO_SetMouseWindowQuery(mouse_window_query);
  if (!ulo_sys::win_get_dc()) return fail("Can't Create A GL Device Context.");
  if (!ulo_sys::win_create_context()) return fail("Can't Create A GL Rendering Context.");
  if (!ulo_sys::win_make_current(true)) return fail("Can't Activate The GL Rendering Context.");

  // InitMultisample needs a current context, so a plain window is opened first to search for the
  // format and is then replaced, as a window's format is fixed when it is made. The second call
  // finds arbMultisampleSupported set and does not come in here again. The flags are rebuilt from
  // ULO_fullscreen because fit_full_screen may have turned it off. When no format is found, the
  // plain window stays.
  if (multisample && !arbMultisampleSupported && InitMultisample()) {
    ULO_KillWindow();
    return ULO_OpenWindow(title, w, h, bits, (ULO_fullscreen ? 1 : 0) | 2);
  }
  ulo_sys::win_show();
  return true;
}

void ULO_KillWindow() {
  if (ULO_fullscreen) ulo_sys::restore_display_mode();
  // Teardown runs opposite to opening: context, drawable, window, class. The tests for what exists
  // let this run on a half-built window, as fail needs, and a failed step is reported without
  // stopping the later ones.
  if (ulo_sys::win_has_context()) {
    if (!ulo_sys::win_make_current(false)) error_box("Release Of DC And RC Failed.");
    if (!ulo_sys::win_delete_context()) error_box("Release Rendering Context Failed.");
  }
  if (ulo_sys::win_has_dc() && !ulo_sys::win_release_dc()) error_box("Release Device Context Failed.");
  if (ulo_sys::win_has_window()) {
    ULO_SetMouseWindowQuery(nullptr);
    ulo_sys::register_window_proc(ulo_sys::win_handle(), nullptr);
    if (!ulo_sys::win_destroy()) error_box("Could Not Release ULO_WIN_HWND.");
  }
  if (!ulo_sys::win_unregister()) error_box("Could Not Unregister Class.");
}

void ULO_CloseWindow() {
  ULO_KillWindow();
  // Makes the next multisampled open search for a format again, which ULO_KillWindow alone does
  // not.
  arbMultisampleSupported = false;
}

bool ULO_SwapBuffers() { return ulo_sys::win_swap_buffers(); }

void ULO_DisplayMouse(bool show) {
  // Calls have to balance: from 0, two hides give -2, and one show then gives -1, still hidden.
  ulo_cursor_count += show ? 1 : -1;
  ulo_sys::win_show_cursor(ulo_cursor_count >= 0);
}

void ULO_GrabMouse(bool on) { ULO_global_grab_mouse = on; }

int ULO_GetSysW() { return ulo_sys::screen_width(); }

int ULO_GetSysH() { return ulo_sys::screen_height(); }

int ULO_GetSysD() { return ulo_sys::screen_depth(); }

void ULO_RequestOK(const char* text, const char* caption) {
  ulo_sys::message_box(text, caption, ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::information);
}

bool ULO_RequestYN(const char* text, const char* caption) {
  return ulo_sys::message_box(text, caption, ulo_sys::msgbox_buttons::yes_no, ulo_sys::msgbox_icon::exclamation) ==
         ulo_sys::kAnswerYes;
}

bool ULO_RequestOC(const char* text, const char* caption) {
  return ulo_sys::message_box(text, caption, ulo_sys::msgbox_buttons::ok_cancel, ulo_sys::msgbox_icon::exclamation) ==
         ulo_sys::kAnswerOk;
}

void ULO_InitAllVideoResolution() {
  static const ULO_Video_Resolution modes[10] = {{640, 480},  {800, 600},  {960, 600},  {1024, 768}, {1152, 864},
                                                 {1280, 720}, {1280, 768}, {1280, 800}, {1280, 960}, {1280, 1024}};
  for (int i = 0; i < 10; ++i) ulo_video_resolution[i] = modes[i];
}

int ULO_CompareVideoResolution(int w, int h) {
  for (int i = 0; i < 10; ++i)
    if (ulo_video_resolution[i].w == w && ulo_video_resolution[i].h == h) return i;
  return 0;
}

int ULO_GetVideoResolutionW(int i) { return (i >= 0 && i < 10) ? ulo_video_resolution[i].w : -1; }

int ULO_GetVideoResolutionH(int i) { return (i >= 0 && i < 10) ? ulo_video_resolution[i].h : -1; }

bool GL_ARB_isExtensionSupported(const char* name) { return ulo_sys::gl_extension_supported(name); }

bool InitMultisample() {
  if (!GL_ARB_isExtensionSupported("GL_ARB_multisample") || !ulo_sys::glx_extension_supported("GLX_ARB_multisample")) {
    arbMultisampleSupported = false;
    return false;
  }
  int format = ulo_sys::choose_multisample_format(4);
  if (format == 0) format = ulo_sys::choose_multisample_format(2);
  if (format == 0) return false;
  arbMultisampleSupported = true;
  arbMultisampleFormat = format;
  return true;
}
