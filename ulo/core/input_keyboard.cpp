// Input: message pump, key snapshot, key names, mouse and the engine window's procedure.
#include "ulo/sys/sys.h"
#include "ulo/ulo_keyboard.h"

#include <cstring>

// Turns window messages into tables that the program polls. The pump takes messages from the queue
// and dispatches them; WndProc records mouse, key, character and activation changes in the shared
// globals, and the getters read those. Held keys come from a separate snapshot taken at the end of
// ULO_GetEvent, so the state table shows what is down while the input and ascii tables show what
// arrived. Call ULO_GetEvent once per frame before reading, because it clears the previous frame's
// events first.
ULO_Mouse ULO_global_mouse = {};
uint8_t ULO_global_state[ULO_KEY_CODES] = {};
uint8_t ULO_global_input[ULO_KEY_CODES] = {};
uint8_t ULO_global_ascii[ULO_KEY_CODES] = {};
uint32_t ULO_MESSAGE = 0;
uint16_t ULO_WIN_STATUS = 0;
bool ULO_KEY_REPEAT = false;

namespace {

// Supplied by the window code; while it is null the mouse functions behave as if there were no
// engine window.
bool (*g_window_query)(int, int, ULO_MouseWindow&) = nullptr;

void to_ulo_msg(const ulo_sys::message& m, ULO_Msg& out) {
  out.hwnd = m.window;
  out.message = m.id;
  out.wParam = m.wparam;
  out.lParam = m.lparam;
  out.time = m.time;
  out.pt.x = m.pt_x;
  out.pt.y = m.pt_y;
}

// Retrieves, translates and dispatches one message; false when the queue is empty.
bool pump_one(ULO_Event& ev, uint32_t& id) {
  ulo_sys::message m;
  if (!ulo_sys::peek_message(m)) return false;
  // Copied before translation and dispatch, so the caller gets the message as it was retrieved. On
  // an empty queue ev.msg keeps its old contents.
  to_ulo_msg(m, ev.msg);
  ulo_sys::translate_message(m);
  ulo_sys::dispatch_message(m);
  id = m.id;
  return true;
}

// The range check lets the public getters take any int; a code outside the table reads as not set.
bool flag(const uint8_t* table, int code) { return code >= 0 && code < ULO_KEY_CODES && table[code] != 0; }

}  // namespace

// Key names by code; codes without a name hold "?".
const char* const ULO_input_name[ULO_KEY_CODES] = {
    /*   0 */ "?",
    "Mouse1",
    "Mouse2",
    "?",
    "Mouse3",
    "Mouse4",
    "Mouse5",
    "?",
    /*   8 */ "Backspace",
    "Tab",
    "?",
    "?",
    "Clear",
    "Enter",
    "?",
    "?",
    /*  16 */ "?",
    "?",
    "?",
    "Pause",
    "Caps Lock",
    "?",
    "?",
    "?",
    /*  24 */ "?",
    "?",
    "?",
    "Escape",
    "?",
    "?",
    "?",
    "?",
    /*  32 */ "Space",
    "PageUp",
    "PageDown",
    "End",
    "Home",
    "Left",
    "Up",
    "Right",
    /*  40 */ "Down",
    "?",
    "?",
    "?",
    "Print Screen",
    "Insert",
    "Delete",
    "?",
    /*  48 */ "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    /*  56 */ "8",
    "9",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /*  64 */ "?",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    /*  72 */ "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    /*  80 */ "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    /*  88 */ "X",
    "Y",
    "Z",
    "LWin",
    "RWin",
    "Menu",
    "?",
    "?",
    /*  96 */ "Num 0",
    "Num 1",
    "Num 2",
    "Num 3",
    "Num 4",
    "Num 5",
    "Num 6",
    "Num 7",
    /* 104 */ "Num 8",
    "Num 9",
    "Num *",
    "Num +",
    "?",
    "Num -",
    "Num ,",
    "Num /",
    /* 112 */ "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    /* 120 */ "F9",
    "F10",
    "F11",
    "F12",
    "?",
    "?",
    "?",
    "?",
    /* 128 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 136 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 144 */ "Num Lock",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 152 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 160 */ "LShift",
    "RShift",
    "LCtrl",
    "RCtrl",
    "LAlt",
    "RAlt",
    "?",
    "?",
    /* 168 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 176 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 184 */ "?",
    "?",
    "?",
    "+",
    ",",
    "-",
    ".",
    "/",
    /* 192 */ "`",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 200 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 208 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 216 */ "?",
    "?",
    "?",
    "[",
    "\\",
    "]",
    "?",
    "?",
    /* 224 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 232 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 240 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 248 */ "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    "?",
    /* 256 */ "Mouse Wheel Up",
    "Mouse Wheel Down",
};

void ULO_GetEvent(ULO_Event& ev) {
  ULO_WIN_STATUS = 0;
  // The wheel has no release message, so its two flags are dropped here; buttons 0 to 2 stay until
  // their up message.
  ULO_global_mouse.button[3] = false;
  ULO_global_mouse.button[4] = false;
  // Must come before the pump, or the marks WndProc makes during this call would be wiped.
  std::memset(ULO_global_input, 0, sizeof ULO_global_input);
  std::memset(ULO_global_ascii, 0, sizeof ULO_global_ascii);
  uint32_t id = 0;
  // In this mode one message at most is handled per call, so the event tables reflect that message
  // alone and the rest wait in the queue.
  if (ULO_KEY_REPEAT) {
    ev.event = static_cast<int32_t>(ULO_MESSAGE);
    pump_one(ev, id);
  } else {
    for (;;) {
      // Stored before pumping, so it names the message recorded up to then. When the queue runs
      // dry, the last pass, which finds nothing, has already stored the newest one.
      ev.event = static_cast<int32_t>(ULO_MESSAGE);
      if (!pump_one(ev, id)) break;
      if (id == 0) break;  // go on while the id of the message just handled is above 0
    }
  }
  ULO_GetKeyState();
}

// Handles one message without clearing the tables or taking a key snapshot, so marks add up until
// the next ULO_GetEvent. The result 0 stands for an empty queue as well as for a message with id
// 0.
uint32_t ULO_GetEventFull(ULO_Event& ev) {
  ev.event = static_cast<int32_t>(ULO_MESSAGE);
  uint32_t id = 0;
  if (!pump_one(ev, id)) return 0;
  return id;
}

void ULO_GetKeyState() {
  uint8_t snap[256];
  ulo_sys::key_snapshot(snap);
  // The top bit of a snapshot byte means the key is down; the rest is dropped so the table holds
  // just 0 or 1. The wheel codes 256 and 257 are not written here.
  for (int code = 0; code < 256; ++code) ULO_global_state[code] = (snap[code] & 0x80) ? 1 : 0;
}

void ULO_KeyRepeat(bool on) { ULO_KEY_REPEAT = on; }

uint32_t ULO_GetMessage() { return ULO_MESSAGE; }

bool ULO_GetKeyboardState(int code) { return flag(ULO_global_state, code); }
bool ULO_GetKeyboardEvent(int code) { return flag(ULO_global_input, code); }
bool ULO_GetKeyboardAscii(int code) { return flag(ULO_global_ascii, code); }

int ULO_GetKeyLastKeyNum() {
  // The sided modifiers come first, so a combination reports its modifier: with LCtrl (162) and A
  // (65) held the result is 162. It also beats the unsided codes 16 to 18, whose name is "?".
  for (int code = 165; code >= 160; --code)
    if (ULO_global_state[code]) return code;
  for (int code = 0; code < 160; ++code)
    if (ULO_global_state[code]) return code;
  for (int code = 166; code < 256; ++code)
    if (ULO_global_state[code]) return code;
  // The wheel counts only when no key is down, and its flags last until the next ULO_GetEvent.
  if (ULO_global_mouse.button[3]) return 256;
  if (ULO_global_mouse.button[4]) return 257;
  return 0;
}

const char* ULO_GetKeyboardKeyName(int code) {
  if (code < 0 || code >= ULO_KEY_CODES) return nullptr;
  return ULO_input_name[code];
}

bool ULO_GetMouseButton(int i) { return i >= 0 && i < 5 && ULO_global_mouse.button[i]; }

void ULO_SetMouseWindowQuery(bool (*query)(int, int, ULO_MouseWindow&)) { g_window_query = query; }

void ULO_GetMouseState(int& x, int& y) {
  int cx = 0, cy = 0;
  ulo_sys::cursor_pos(cx, cy);
  ULO_MouseWindow w{};
  if (!g_window_query || !g_window_query(cx, cy, w)) {  // no engine window: the screen position
    x = cx;
    y = cy;
    return;
  }
  int px = cx - w.client_x, py = cy - w.client_y;
  // Half-open test: a client width of 640 accepts 0 to 639.
  const bool inside = px >= 0 && py >= 0 && px < w.client_w && py < w.client_h;
  // Over the visible client area the position is the one from the last WM_MOUSEMOVE, so it keeps
  // step with the handled messages and not with the live cursor.
  if (inside && w.under_cursor) {
    x = ULO_global_mouse.x;
    y = ULO_global_mouse.y;
    return;
  }
  // Without grab, a cursor left of or above the client area gives negative values: client_x 100
  // and cursor 90 yield -10, which grab turns into 0.
  if (w.grab) {
    px = px < 0 ? 0 : px > w.client_w ? w.client_w : px;
    py = py < 0 ? 0 : py > w.client_h ? w.client_h : py;
  }
  x = px;
  y = py;
}

void ULO_GetSysMouseState(int& x, int& y) { ulo_sys::cursor_pos(x, y); }

// Measures how far the cursor has strayed from the window's centre and puts it back there, so each
// call starts from zero. With the window at 100 and 800 wide the centre is 500, and a cursor at
// 510 gives dx 10. The first call reports the distance from wherever the cursor happened to be.
void ULO_GetRelativeMouseState(int& dx, int& dy) {
  dx = dy = 0;
  int cx = 0, cy = 0;
  ulo_sys::cursor_pos(cx, cy);
  ULO_MouseWindow w{};
  if (!g_window_query || !g_window_query(cx, cy, w)) return;
  const int centre_x = w.window_x + w.win_w / 2;
  const int centre_y = w.window_y + w.win_h / 2;
  ulo_sys::set_cursor_pos(centre_x, centre_y);
  dx = cx - centre_x;
  dy = cy - centre_y;
}

intptr_t WndProc(uintptr_t window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  using namespace ulo_sys;
  const auto lo16 = [](uintptr_t v) { return static_cast<unsigned>(v & 0xFFFFu); };
  const auto hi16 = [](uintptr_t v) { return static_cast<unsigned>((v >> 16) & 0xFFFFu); };
  switch (message) {
    case WM_MOUSEMOVE:
      ULO_MESSAGE = message;
      ULO_global_mouse.x = static_cast<int32_t>(lo16(static_cast<uintptr_t>(lparam)));
      ULO_global_mouse.y = static_cast<int32_t>(hi16(static_cast<uintptr_t>(lparam)));
      return 0;
    case WM_LBUTTONDOWN:
      ULO_MESSAGE = message;
      ULO_global_mouse.button[0] = true;
      return 0;
    case WM_LBUTTONUP:
      ULO_MESSAGE = message;
      ULO_global_mouse.button[0] = false;
      return 0;
    case WM_MBUTTONDOWN:
      // Index 1 is the middle button and 2 the right one, unlike the key names, where Mouse2 has
      // code 2 and Mouse3 code 4.
      ULO_MESSAGE = message;
      ULO_global_mouse.button[1] = true;
      return 0;
    case WM_MBUTTONUP:
      ULO_MESSAGE = message;
      ULO_global_mouse.button[1] = false;
      return 0;
    case WM_RBUTTONDOWN:
      ULO_MESSAGE = message;
      ULO_global_mouse.button[2] = true;
      return 0;
    case WM_RBUTTONUP:
      ULO_MESSAGE = message;
      ULO_global_mouse.button[2] = false;
      return 0;
    case WM_MOUSEWHEEL: {
      // The signed 16-bit cast matters: a high word of 0xFF88 must read as -120, not 65416, for
      // the direction to come out.
      const int16_t delta = static_cast<int16_t>(hi16(wparam));
      if (delta > 0) ULO_global_mouse.button[3] = true;
      if (delta < 0) ULO_global_mouse.button[4] = true;
      return default_window_proc(window, message, wparam, lparam);
    }
    case WM_KEYDOWN:
      if (wparam < 256) ULO_global_input[wparam] = 1;
      return 0;
    case WM_KEYUP:
      // A key pressed and released within one ULO_GetEvent call therefore ends up unmarked.
      if (wparam < 256) ULO_global_input[wparam] = 0;
      return 0;
    case WM_CHAR:
      if (wparam < 256) ULO_global_ascii[wparam] = 1;
      return 0;
    case WM_ACTIVATE:
      // A non-zero high word means the window is minimised, which counts as inactive even if it is
      // being activated. The value 0 is left for calls with no activation change.
      ULO_WIN_STATUS = (lo16(wparam) == WA_INACTIVE || hi16(wparam) != 0) ? 2 : 1;
      return 0;
    case WM_CLOSE:
      // Skipping the default procedure keeps the window from being destroyed; the program sees
      // WM_CLOSE in ULO_MESSAGE and decides.
      ULO_MESSAGE = message;
      return 0;
    case WM_SYSCOMMAND: {
      // The system uses the low four bits itself, so they are masked off before comparing.
      // Returning 0 holds back the screen saver and monitor power-down.
      const unsigned cmd = static_cast<unsigned>(wparam & 0xFFF0u);
      if (cmd == SC_SCREENSAVE || cmd == SC_MONITORPOWER) return 0;
      return default_window_proc(window, message, wparam, lparam);
    }
    default:
      return default_window_proc(window, message, wparam, lparam);
  }
}
