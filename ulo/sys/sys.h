// The engine's platform layer: every operating-system service the engine uses, each beside the Windows call it stands
// in for. Only ulo/sys/ talks to the operating system (POSIX, Linux devices, X11/GLX, SDL's window-system side); the
// rest of the engine calls these functions. Tests replace the parts that need hardware through the hooks marked "test
// hook".
#ifndef ULO_SYS_SYS_H
#define ULO_SYS_SYS_H

#include <cstddef>
#include <cstdint>

namespace ulo_sys {

// ---- clocks (kernel32 / winmm) ----
// QueryPerformanceFrequency: fixed counter frequency in ticks per second (never 0). It is 1 000 000 (microseconds):
// The tick clock's (counter difference) x 1000 in signed 64 bits overflows only after about 292 years of session.
constexpr int64_t kCounterFrequency = 1000000;
int64_t counter_frequency();
// QueryPerformanceCounter: monotonic 64-bit tick count (CLOCK_MONOTONIC in microseconds).
int64_t counter_now();
// timeGetTime: milliseconds since an arbitrary start, wrapping like a 32-bit counter.
uint32_t millis32();
// The wrap rule of millis32: a 64-bit millisecond count reduced modulo 2^32.
uint32_t millis32_from(uint64_t ms);
// Sleep: suspends the calling thread for ms milliseconds (resumes after signals until the time is up).
void sleep_ms(uint32_t ms);
// Test hook: replaces the counter behind counter_now() and millis32() (millis32 becomes counter / 1000);
// null restores the monotonic clock.
void set_counter_source(int64_t (*now)());

// ---- files and folders (kernel32 / shell32) ----
// CreateDirectoryA: creates one directory; an existing directory is no error. False on failure.
bool make_dir(const char* path);
// SHCreateDirectoryExA: creates a directory with its missing parents; an existing directory is no error.
bool make_dirs(const char* path);
// DeleteFileA: deletes a file; false when it could not be deleted (a directory is never deleted).
bool delete_file(const char* path);
// SHGetFolderPathA(CSIDL_APPDATA | CSIDL_FLAG_CREATE): writes $XDG_DATA_HOME (else $HOME/.local/share),
// created with its parents, into out; false (and out empty) when neither is set or it cannot be created.
bool user_data_dir(char* out, size_t out_size);
// GetCurrentDirectoryA: the working directory's absolute path into out; false (out empty) when it does not fit
// or cannot be had.
bool current_dir(char* out, size_t out_size);
// GetFileAttributesA: what a path names.
enum class path_kind { missing, regular, directory, other };
path_kind kind_of(const char* path);
// GetFileSizeEx on a regular file: its size; -1 when the path is missing or not a regular file
// (a directory, a device, a pipe), never opening it.
int64_t regular_file_size(const char* path);

// ---- interrupt and terminate (kernel32 SetConsoleCtrlHandler) ----
// Installs handlers for SIGINT (Ctrl-C in the terminal) and SIGTERM that only note the request, for the program
// to end through its own shut-down; each handler stays for one signal, so a second one of the same kind ends the
// process the default way. Call it before SDL_Init, which then leaves both signals alone. False when a handler
// could not be installed.
bool catch_quit_signals();
// Whether an interrupt or terminate request has arrived since the handlers were installed (or the last clear).
bool quit_signalled();
// The number of the signal that asked (SIGINT or SIGTERM), 0 when none has.
int quit_signal();
// Test hook: forgets a noted request.
void clear_quit_signal();

// ---- message boxes (user32 MessageBoxA) ----
enum class msgbox_buttons { ok, yes_no, ok_cancel };               // MB_OK, MB_YESNO, MB_OKCANCEL
enum class msgbox_icon { none, information, exclamation, error };  // MB_ICONINFORMATION, MB_ICONEXCLAMATION, ...
// Answers, with the values of IDOK, IDCANCEL, IDYES, IDNO.
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
// The default answer of a box: its first button (OK for ok and ok_cancel, Yes for yes_no), as Enter would pick.
int default_answer(msgbox_buttons buttons);
// MessageBoxA with no owner window. Before the box shows, every prepare hook runs and the input grab is released
// and the cursor shown (SDL's, when SDL video is up). The text always goes to standard error as
// "<caption>: <text>". With an observer set (test hook) the observer answers and nothing is shown. Without a
// display ($DISPLAY unset or the X server unreachable) standard error is all, and the default answer is returned.
// Otherwise a small X11 box with the caption as title waits for a button (mouse, Enter = first button,
// Escape or closing the box = Cancel / No; OK for an OK box). Returns kAnswer*.
int message_box(const char* text, const char* caption, msgbox_buttons buttons, msgbox_icon icon);
// Test hook: an observer sees every box instead of the user and returns its answer (0: the default answer).
using msgbox_observer = int (*)(const char* text, const char* caption, msgbox_buttons buttons, msgbox_icon icon,
                                void* user);
void set_message_box_observer(msgbox_observer observer, void* user);
// Hooks run before every box (e.g. the engine window leaves full screen, releases its grab, shows its cursor).
// Adding the same function twice keeps one entry; at most 8 hooks.
void add_message_box_prepare(void (*prepare)());
void remove_message_box_prepare(void (*prepare)());
// Whether an X display can be reached ($DISPLAY set and XOpenDisplay succeeds); checked at each call.
bool display_available();

// ---- message pump (user32 PeekMessageA / TranslateMessage / DispatchMessageA / DefWindowProcA) ----
// The Win32 message record (MSG).
struct message {
  uintptr_t window = 0;  // HWND: 0 for a thread message
  uint32_t id = 0;       // message id (WM_*)
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;           // millis32() when the message was posted
  int32_t pt_x = 0, pt_y = 0;  // cursor position on the screen
  uint32_t character =
      0;  // key messages: the character the key gives (what TranslateMessage turns into WM_CHAR), 0 none
};
// Message ids the engine's window procedure handles (values of winuser.h).
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t SC_SCREENSAVE = 0xF140;
constexpr uint32_t SC_MONITORPOWER = 0xF170;
constexpr uint32_t WA_INACTIVE = 0;
// WNDPROC.
using window_proc = intptr_t (*)(uintptr_t window, uint32_t id, uintptr_t wparam, intptr_t lparam);
// The engine window code installs a message source while its window is open: next() moves one message of its
// own queue (its X11 events translated into Win32 messages, key codes as virtual keys, see vk_from_x_keysym)
// into out and returns true, or returns false when it has none. Null removes it.
void set_message_source(bool (*next)(message& out));
// RegisterClass/CreateWindow's procedure: messages addressed to window go to proc (null unregisters).
void register_window_proc(uintptr_t window, window_proc proc);
// PostMessageA / PostThreadMessageA: appends a message to the thread's queue (time and point filled in when 0).
void post_message(const message& m);
// PeekMessageA(PM_REMOVE): first SDL_PumpEvents(), which moves SDL's window-system events into SDL's own event
// queue and never takes anything out of it (the game polls SDL itself, a quit request included); then removes
// one message: a posted one first, else one of the installed source. False when there is none. Key-down and
// key-up messages update the key state that get_key_state() reports.
bool peek_message(message& out);
// TranslateMessage: a key-down message with a character posts a WM_CHAR message with that character.
bool translate_message(const message& m);
// DispatchMessageA: hands the message to its window's registered procedure (DefWindowProcA when none).
intptr_t dispatch_message(const message& m);
// DefWindowProcA: the default handling, which here is none; returns 0.
intptr_t default_window_proc(uintptr_t window, uint32_t id, uintptr_t wparam, intptr_t lparam);

// ---- key state (user32 GetKeyState / GetKeyboardState) ----
// The Windows virtual-key code of an SDL 1.2 key symbol (SDLKey), 0 when it has none. The table is complete for
// SDL's key symbols: letters 65-90, digits 48-57, F1-F15 112-126, keypad 96-111 (keypad Enter 13, keypad = 146),
// arrows 37-40, punctuation 186-192 and 219-222, left and right Shift/Ctrl/Alt 160-165 (their generic codes
// 16/17/18 are added by the snapshot), AltGr (SDLK_MODE) 165, Windows/Meta keys 91/92, menu 93. Shifted symbols
// (SDLK_EXCLAIM, SDLK_COLON, ...) take the code of the key that gives them on a US keyboard ('!' -> 49,
// ':' -> 186). SDLK_WORLD_*, COMPOSE, POWER, EURO and UNDO have no Windows code (0). It is never the identity
// (a -> 65, ' -> 222, Delete -> 46).
int vk_from_sdl_key(int sdl_key);
// The virtual-key code of an X11 keysym (for the engine window's key messages), 0 when it has none.
int vk_from_x_keysym(unsigned long keysym);
// GetKeyboardState: out[code] has bit 0x80 set when the key (or mouse button) is down now, for codes 0..255.
// Sources: SDL_GetKeyState through vk_from_sdl_key (either Shift sets 16, either Ctrl 17, either Alt 18 as well as
// 160-165), SDL_GetMouseState for the buttons (left 1, right 2, middle 4, X11's side button 8 as 5) and the key
// messages of the engine window's source taken out by peek_message. Caps Lock (20) and Num Lock (144) are down only
// while held (SDL keeps them pressed while the lock is on): with SDL's window focused, from the X server's keymap.
void key_snapshot(uint8_t out[256]);
// GetKeyState for one code: 0x80 when down, else 0; 0 for a code outside 0..255.
uint8_t get_key_state(int vk);
// Forgets the key state gathered from the engine window's messages (the window lost the focus or closed).
void clear_message_key_state();

// ---- cursor (user32 GetCursorPos / SetCursorPos / ShowCursor, SDL's grab) ----
// GetCursorPos: the cursor's position on the screen; false (x, y = 0) without a display.
bool cursor_pos(int& x, int& y);
// SetCursorPos: moves the cursor on the screen; false without a display.
bool set_cursor_pos(int x, int y);
// Releases SDL's input grab and shows SDL's cursor when SDL video is up (what message_box does first).
void release_grab_show_cursor();

// ---- joysticks (winmm joyGetNumDevs / joyGetDevCapsA / joyGetPosEx) over Linux /dev/input/js* ----
constexpr unsigned kJoyMaxDevices = 16;
// JOYCAPSA, the fields the joypad code reads.
struct joy_caps {
  char name[32] = {};         // szPname: product name
  unsigned axis_min[6] = {};  // X, Y, Z, R, U, V minimum (wXmin ... wVmin)
  unsigned axis_max[6] = {};  // maximum
  unsigned num_buttons = 0;   // wNumButtons (at most 32)
  unsigned caps = 0;          // wCaps: JOYCAPS_* below
  unsigned num_axes = 0;      // wNumAxes (at most 6)
  unsigned max_axes = 6;      // wMaxAxes
  unsigned max_buttons = 32;  // wMaxButtons
};
constexpr unsigned JOYCAPS_HASZ = 0x01, JOYCAPS_HASR = 0x02, JOYCAPS_HASU = 0x04, JOYCAPS_HASV = 0x08,
                   JOYCAPS_HASPOV = 0x10, JOYCAPS_POV4DIR = 0x20, JOYCAPS_POVCTS = 0x40;
// JOYINFOEX.
struct joy_info {
  unsigned flags = 0;          // dwFlags: JOY_RETURN* asked for; on return the ones filled
  unsigned pos[6] = {};        // dwXpos ... dwVpos, 0..65535
  unsigned buttons = 0;        // dwButtons: bit k = button k
  unsigned button_number = 0;  // dwButtonNumber: how many are down
  unsigned pov = 0xFFFF;       // dwPOV: hundredths of a degree, 0xFFFF centred
};
constexpr unsigned JOY_RETURNX = 0x01, JOY_RETURNY = 0x02, JOY_RETURNZ = 0x04, JOY_RETURNR = 0x08, JOY_RETURNU = 0x10,
                   JOY_RETURNV = 0x20, JOY_RETURNPOV = 0x40, JOY_RETURNBUTTONS = 0x80, JOY_RETURNPOVCTS = 0x200,
                   JOY_RETURNALL = 0xFF;
// joyGetNumDevs: the number of device slots (16: /dev/input/js0 .. js15).
unsigned joy_num_devs();
// joyGetDevCapsA: true (JOYERR_NOERROR) when device id is there and is a joystick; out filled.
bool joy_get_caps(unsigned id, joy_caps& out);
// joyGetPosEx: true when the device answered; io.flags says what to return and, on return, what was filled.
// Axes are scaled from Linux's -32767..32767 to 0..65535; hats become the point of view.
bool joy_get_pos(unsigned id, joy_info& io);
// Closes every device the joystick functions opened.
void joy_close_all();
// Test hook: a joystick backend that replaces the Linux devices (a fake device); null restores them.
struct joystick_backend {
  unsigned (*num_devs)();
  bool (*get_caps)(unsigned id, joy_caps& out);
  bool (*get_pos)(unsigned id, joy_info& io);
};
void set_joystick_backend(const joystick_backend* backend);
// Test hook: the printf pattern of the device paths (one %u), default "/dev/input/js%u"; null restores it.
void set_joystick_device_pattern(const char* pattern);

// ---- OpenGL context (opengl32 wglGetCurrentContext / wglGetProcAddress, WGL_EXT_swap_control) through GLX ----
// Whether an OpenGL context is current on this thread.
bool gl_context_current();
// Whether the current context's GL_EXTENSIONS string holds name as a whole word; false without a context.
bool gl_extension_supported(const char* name);
// Whether the current context's GLX extension string holds name as a whole word; false without a context.
bool glx_extension_supported(const char* name);
// wglSwapIntervalEXT: sets the swap interval of the current drawable through glXSwapIntervalEXT, else
// glXSwapIntervalMESA, else glXSwapIntervalSGI (as the GLX extensions offer them). False (nothing done) without a
// current context or without any of them.
bool set_swap_interval(int interval);
// wglGetSwapIntervalEXT: the current swap interval (GLX_SWAP_INTERVAL_EXT, glXGetSwapIntervalMESA, or what was last
// set through the SGI call); -1 without a current context or when it cannot be read.
int get_swap_interval();

// ---- engine window (X11 / GLX in place of the Win32 window and WGL) ----
// Added by the engine-window work.
// Its message source and window procedure plug into the pump above (set_message_source, register_window_proc);
// its full-screen/grab/cursor release before a box into add_message_box_prepare.
// At most one engine window, on an X display connection of its own; its handle is the X11 window id (0: none).
// GetSystemMetrics(SM_CXSCREEN / SM_CYSCREEN), GetDeviceCaps(BITSPIXEL): the default screen's width, height and
// depth, read through the engine window's connection or else a short one of its own; 0 without a display.
int screen_width();
int screen_height();
int screen_depth();
// RegisterClassA: opens the engine window's display connection; false without a display or when already open.
bool win_register();
// UnregisterClassA: closes that connection; false when none is open.
bool win_unregister();
// ChangeDisplaySettingsA(NULL, 0): back to the desktop: the engine window leaves full screen and so does SDL's window
// (when SDL video is up and full screen); every input grab is released and the cursor shown.
void restore_display_mode();
// The pixel format asked of ChoosePixelFormat.
struct pixel_format {
  int color_bits = 32;  // 24 or more: 8 bits per channel; fewer: any
  int depth_bits = 16;
  int stencil_bits = 1;
  bool double_buffer = true;
};
// ChoosePixelFormat: the number (GLX_FBCONFIG_ID) of a window-capable RGBA config that meets pf; 0 when none.
int choose_pixel_format(const pixel_format& pf);
// wglChoosePixelFormatARB: the number of a config with 24 colour, 8 alpha, 16 depth, 1 stencil bits, double
// buffering, one sample buffer and the given samples; 0 when none or GLX_ARB_multisample is missing.
int choose_multisample_format(int samples);
// The samples of config number format (GLX_SAMPLES); 0 when single-sampled or unknown.
int pixel_format_samples(int format);
// CreateWindowExA with SetPixelFormat folded in (X11 fixes a window's visual when it is made): a window of
// config number format; full screen: at (0, 0) without decoration and marked full screen; windowed: at (x, y),
// fixed size, with the title. False (no window) on failure.
bool win_create(const char* title, int x, int y, int w, int h, bool fullscreen, int format);
// GetDC: the GLX drawable of the window; false without a window or on failure.
bool win_get_dc();
// wglCreateContext: a GL context for the window's config; false on failure.
bool win_create_context();
// wglMakeCurrent(dc, rc) with on, wglMakeCurrent(NULL, NULL) without; false on failure.
bool win_make_current(bool on);
// wglDeleteContext, ReleaseDC, DestroyWindow: each false when there is nothing to release or the call fails.
bool win_delete_context();
bool win_release_dc();
bool win_destroy();
// Whether the window, its drawable and its context exist.
bool win_has_window();
bool win_has_dc();
bool win_has_context();
// The window's X11 id (HWND), 0 without one.
uintptr_t win_handle();
// ShowWindow, SetForegroundWindow, SetFocus: maps and raises the window, waits (up to 2 s) until it shows and gives
// it the keyboard focus.
void win_show();
// SwapBuffers: false without a drawable.
bool win_swap_buffers();
// ShowCursor's effect on the engine window: its own cursor or none.
void win_show_cursor(bool show);
// GetClientRect + ClientToScreen: the window's client area in screen pixels; false without a window.
bool win_client_rect(int& left, int& top, int& width, int& height);
// GetWindowRect's left and top: the screen position of the window's frame (the window itself without a window
// manager); false without a window.
bool win_frame_origin(int& left, int& top);
// WindowFromPoint: whether the engine window (or its frame) is the top-level window at screen point (x, y).
bool win_under_point(int x, int y);
// Test hook: the config number the window was made with (0: none).
int win_format();

}  // namespace ulo_sys

#endif
