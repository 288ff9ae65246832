// Keyboard and mouse: message pump, key snapshot, key codes and names.
#ifndef ULO_KEYBOARD_H
#define ULO_KEYBOARD_H

#include <cstdint>

// Key codes: Windows virtual-key codes. The values are exactly the listed ones, shared values included
// (ULOK_EXCLAIM and ULOK_PAGEUP are both 33, ULOK_KP_EQUALS and ULOK_F1 both 112, ULOK_QUOTE is 39 = Right).
// Code 256 stands for mouse wheel up and 257 for mouse wheel down; they have no names here.
enum ULOKey {
  ULOK_MOUSE1 = 1,
  ULOK_MOUSE2 = 2,
  ULOK_MOUSE3 = 4,
  ULOK_MOUSE4 = 5,
  ULOK_MOUSE5 = 6,
  ULOK_BACKSPACE = 8,
  ULOK_TAB = 9,
  ULOK_CLEAR = 12,
  ULOK_ENTER = 13,
  ULOK_PAUSE = 19,
  ULOK_CAPSLOCK = 20,
  ULOK_ESCAPE = 27,
  ULOK_SPACE = 32,
  ULOK_EXCLAIM = 33,
  ULOK_QUOTEDBL = 34,
  ULOK_HASH = 35,
  ULOK_DOLLAR = 36,
  ULOK_AMPERSAND = 38,
  ULOK_QUOTE = 39,
  ULOK_LEFTPAREN = 40,
  ULOK_RIGHTPAREN = 41,
  ULOK_ASTERISK = 42,
  ULOK_DELETE = 46,
  ULOK_0 = 48,
  ULOK_1,
  ULOK_2,
  ULOK_3,
  ULOK_4,
  ULOK_5,
  ULOK_6,
  ULOK_7,
  ULOK_8,
  ULOK_9,
  ULOK_COLON = 58,
  ULOK_SEMICOLON = 59,
  ULOK_LESS = 60,
  ULOK_GREATER = 62,
  ULOK_QUESTION = 63,
  ULOK_AT = 64,
  ULOK_a = 65,
  ULOK_b,
  ULOK_c,
  ULOK_d,
  ULOK_e,
  ULOK_f,
  ULOK_g,
  ULOK_h,
  ULOK_i,
  ULOK_j,
  ULOK_k,
  ULOK_l,
  ULOK_m,
  ULOK_n,
  ULOK_o,
  ULOK_p,
  ULOK_q,
  ULOK_r,
  ULOK_s,
  ULOK_t,
  ULOK_u,
  ULOK_v,
  ULOK_w,
  ULOK_x,
  ULOK_y,
  ULOK_z,
  ULOK_KP0 = 96,
  ULOK_KP1,
  ULOK_KP2,
  ULOK_KP3,
  ULOK_KP4,
  ULOK_KP5,
  ULOK_KP6,
  ULOK_KP7,
  ULOK_KP8,
  ULOK_KP9,
  ULOK_KP_ENTER = 13,
  ULOK_KP_MULTIPLY = 106,
  ULOK_KP_PLUS = 107,
  ULOK_KP_MINUS = 109,
  ULOK_KP_PERIOD = 110,
  ULOK_KP_DIVIDE = 111,
  ULOK_KP_EQUALS = 112,
  ULOK_PAGEUP = 33,
  ULOK_PAGEDOWN = 34,
  ULOK_END = 35,
  ULOK_HOME = 36,
  ULOK_LEFT = 37,
  ULOK_UP = 38,
  ULOK_RIGHT = 39,
  ULOK_DOWN = 40,
  ULOK_INSERT = 45,
  ULOK_F1 = 112,
  ULOK_F2,
  ULOK_F3,
  ULOK_F4,
  ULOK_F5,
  ULOK_F6,
  ULOK_F7,
  ULOK_F8,
  ULOK_F9,
  ULOK_F10,
  ULOK_F11,
  ULOK_F12,
  ULOK_F13,
  ULOK_F14,
  ULOK_F15,
  ULOK_NUMLOCK = 144,
  ULOK_SCROLLOCK = 145,
  ULOK_LSHIFT = 160,
  ULOK_RSHIFT = 161,
  ULOK_LCTRL = 162,
  ULOK_RCTRL = 163,
  ULOK_LALT = 164,
  ULOK_RALT = 165,
  ULOK_EQUALS = 187,
  ULOK_PLUS = 187,
  ULOK_COMMA = 188,
  ULOK_MINUS = 189,
  ULOK_PERIOD = 190,
  ULOK_CARET = 190,
  ULOK_SLASH = 191,
  ULOK_UNDERSCORE = 191,
  ULOK_BACKQUOTE = 192,
  ULOK_LEFTBRACKET = 219,
  ULOK_BACKSLASH = 220,
  ULOK_RIGHTBRACKET = 221
};

constexpr int ULO_KEY_CODES = 258;  // codes 0..257

// The Win32 message record (MSG): window, message id, two parameters, time, point.
struct ULO_Msg {
  uintptr_t hwnd;
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
  uint32_t time;
  struct {
    int32_t x, y;
  } pt;
};
// A union of the 32-bit message id and the message record, both starting at the same place.
union ULO_Event {
  int32_t event;
  ULO_Msg msg;
};

// The engine's mouse record.
struct ULO_Mouse {
  bool button[5];  // 0 left, 1 middle, 2 right, 3 wheel up this frame, 4 wheel down this frame
  int32_t x, y;    // last mouse-move position in client pixels
  int32_t x1, y1;  // not written by the engine
};
extern ULO_Mouse ULO_global_mouse;

// Per-frame keyboard state, one flag per code 0..257.
extern uint8_t ULO_global_state[ULO_KEY_CODES];  // down now (snapshot, codes 0..255)
extern uint8_t ULO_global_input[ULO_KEY_CODES];  // went down since the last pump (engine window only)
extern uint8_t ULO_global_ascii[ULO_KEY_CODES];  // this character arrived since the last pump (engine window only)
extern uint32_t ULO_MESSAGE;                     // last message id recorded by the engine's window procedure
extern uint16_t ULO_WIN_STATUS;  // 0 none this frame, 1 engine window activated, 2 deactivated or minimised
extern bool ULO_KEY_REPEAT;      // pump only one message per call
extern const char* const ULO_input_name[ULO_KEY_CODES];  // key names; "?" for codes without one

// ---- message pump and keyboard ----
// Once per frame: clears the per-frame flags, drains the message queue (SDL's events stay in SDL's queue),
// then takes the key snapshot.
void ULO_GetEvent(ULO_Event& ev);
// At most one message, translated and dispatched; returns its id, 0 when there was none.
uint32_t ULO_GetEventFull(ULO_Event& ev);
// The keyboard snapshot alone (codes 0..255).
void ULO_GetKeyState();
// Sets ULO_KEY_REPEAT: ULO_GetEvent then pumps one message per call.
void ULO_KeyRepeat(bool on);
// ULO_MESSAGE: the last message id the engine's window procedure recorded (0 without an engine window).
uint32_t ULO_GetMessage();
// Flags for codes 0..257; false for any other code (negative ones included).
bool ULO_GetKeyboardState(int code);
bool ULO_GetKeyboardEvent(int code);
bool ULO_GetKeyboardAscii(int code);
// The code to bind when the user presses something: right/left Alt, Ctrl, Shift (165..160) first, then 0..159,
// 166..255, then the wheel codes 256 / 257; 0 if nothing is down.
int ULO_GetKeyLastKeyNum();
// ULO_input_name[code] for codes 0..257, null for any other code.
const char* ULO_GetKeyboardKeyName(int code);

// ---- mouse ----
// ULO_global_mouse.button[i] for i 0..4; false otherwise.
bool ULO_GetMouseButton(int i);
// The cursor relative to the engine window's client area; the cursor's screen position when no
// engine window is open.
void ULO_GetMouseState(int& x, int& y);
// The cursor's screen position.
void ULO_GetSysMouseState(int& x, int& y);
// Moves the cursor to the engine window's centre and returns how far it was from it; 0, 0 (cursor untouched)
// when no engine window is open.
void ULO_GetRelativeMouseState(int& dx, int& dy);

// What the mouse functions need to know of the engine window, which installs a query for it while
// its window is open: GetWindowRect, ScreenToClient, GetClientRect, WindowFromPoint, and the engine window's
// ULO_WIN_W, ULO_WIN_H and ULO_global_grab_mouse.
struct ULO_MouseWindow {
  int window_x, window_y;  // the window rectangle's left and top on the screen
  int client_x, client_y;  // the client area's top-left corner on the screen
  int client_w, client_h;  // the client rectangle's size
  int win_w, win_h;        // ULO_WIN_W, ULO_WIN_H
  bool grab;               // ULO_global_grab_mouse
  bool under_cursor;       // the engine window is the one under the cursor
};
// query(cursor_x, cursor_y, out) fills out and returns true while the engine window is open; null removes it.
void ULO_SetMouseWindowQuery(bool (*query)(int cursor_x, int cursor_y, ULO_MouseWindow& out));

// The engine window's procedure (registered by the engine window; Win32 message ids and parameters).
intptr_t WndProc(uintptr_t window, uint32_t message, uintptr_t wparam, intptr_t lparam);

#endif
