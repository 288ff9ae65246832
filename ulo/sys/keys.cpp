// Key state: the SDL 1.2 key symbol and X11 keysym tables to Windows virtual-key codes, and GetKeyboardState.
#include "ulo/sys/sys.h"
#include "ulo/sys/sys_internal.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace ulo_sys {

namespace {

struct key_pair {
  unsigned long from;
  int vk;
};

template <size_t N>
int lookup(const key_pair (&table)[N], unsigned long key) {
  for (const key_pair& p : table)
    if (p.from == key) return p.vk;
  return 0;
}

// SDL 1.2 key symbols outside the letter, digit, keypad-digit and F-key runs.
constexpr key_pair kSdlKeys[] = {
    {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},
    {SDLK_CLEAR, 12},
    {SDLK_RETURN, 13},
    {SDLK_PAUSE, 19},
    {SDLK_ESCAPE, 27},
    {SDLK_SPACE, 32},
    // Punctuation: VK_OEM_* of a US keyboard; shifted symbols take their key's code.
    {SDLK_EXCLAIM, '1'},
    {SDLK_QUOTEDBL, 222},
    {SDLK_HASH, '3'},
    {SDLK_DOLLAR, '4'},
    {SDLK_AMPERSAND, '7'},
    {SDLK_QUOTE, 222},  // VK_OEM_7
    {SDLK_LEFTPAREN, '9'},
    {SDLK_RIGHTPAREN, '0'},
    {SDLK_ASTERISK, '8'},
    {SDLK_PLUS, 187},    // VK_OEM_PLUS
    {SDLK_COMMA, 188},   // VK_OEM_COMMA
    {SDLK_MINUS, 189},   // VK_OEM_MINUS
    {SDLK_PERIOD, 190},  // VK_OEM_PERIOD
    {SDLK_SLASH, 191},   // VK_OEM_2
    {SDLK_COLON, 186},
    {SDLK_SEMICOLON, 186},  // VK_OEM_1
    {SDLK_LESS, 188},
    {SDLK_EQUALS, 187},
    {SDLK_GREATER, 190},
    {SDLK_QUESTION, 191},
    {SDLK_AT, '2'},
    {SDLK_LEFTBRACKET, 219},   // VK_OEM_4
    {SDLK_BACKSLASH, 220},     // VK_OEM_5
    {SDLK_RIGHTBRACKET, 221},  // VK_OEM_6
    {SDLK_CARET, '6'},
    {SDLK_UNDERSCORE, 189},
    {SDLK_BACKQUOTE, 192},  // VK_OEM_3
    {SDLK_DELETE, 46},
    // Keypad.
    {SDLK_KP_PERIOD, 110},  // VK_DECIMAL
    {SDLK_KP_DIVIDE, 111},
    {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_MINUS, 109},
    {SDLK_KP_PLUS, 107},
    {SDLK_KP_ENTER, 13},
    {SDLK_KP_EQUALS, 146},  // VK_OEM_NEC_EQUAL
    // Arrows and the navigation block.
    {SDLK_UP, 38},
    {SDLK_DOWN, 40},
    {SDLK_RIGHT, 39},
    {SDLK_LEFT, 37},
    {SDLK_INSERT, 45},
    {SDLK_HOME, 36},
    {SDLK_END, 35},
    {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
    // Locks and modifiers.
    {SDLK_NUMLOCK, 144},
    {SDLK_CAPSLOCK, 20},
    {SDLK_SCROLLOCK, 145},
    {SDLK_RSHIFT, 161},
    {SDLK_LSHIFT, 160},
    {SDLK_RCTRL, 163},
    {SDLK_LCTRL, 162},
    {SDLK_RALT, 165},
    {SDLK_LALT, 164},
    {SDLK_RMETA, 92},
    {SDLK_LMETA, 91},
    {SDLK_LSUPER, 91},  // VK_LWIN
    {SDLK_RSUPER, 92},  // VK_RWIN
    {SDLK_MODE, 165},   // AltGr is the right Alt on Windows
    // Miscellaneous function keys.
    {SDLK_HELP, 47},   // VK_HELP
    {SDLK_PRINT, 44},  // VK_SNAPSHOT
    {SDLK_SYSREQ, 44},
    {SDLK_BREAK, 3},  // VK_CANCEL
    {SDLK_MENU, 93},  // VK_APPS
};

// X11 keysyms outside the letter, digit, keypad-digit and F-key runs.
constexpr key_pair kXKeys[] = {
    {XK_BackSpace, 8},
    {XK_Tab, 9},
    {XK_ISO_Left_Tab, 9},
    {XK_Clear, 12},
    {XK_Return, 13},
    {XK_Pause, 19},
    {XK_Scroll_Lock, 145},
    {XK_Sys_Req, 44},
    {XK_Escape, 27},
    {XK_Delete, 46},
    {XK_Home, 36},
    {XK_Left, 37},
    {XK_Up, 38},
    {XK_Right, 39},
    {XK_Down, 40},
    {XK_Prior, 33},
    {XK_Next, 34},
    {XK_End, 35},
    {XK_Print, 44},
    {XK_Insert, 45},
    {XK_Menu, 93},
    {XK_Help, 47},
    {XK_Break, 3},
    {XK_Num_Lock, 144},
    {XK_KP_Insert, 96},
    {XK_KP_End, 97},
    {XK_KP_Down, 98},
    {XK_KP_Next, 99},
    {XK_KP_Left, 100},
    {XK_KP_Begin, 101},
    {XK_KP_Right, 102},
    {XK_KP_Home, 103},
    {XK_KP_Up, 104},
    {XK_KP_Prior, 105},
    {XK_KP_Delete, 110},
    {XK_KP_Decimal, 110},
    {XK_KP_Separator, 108},
    {XK_KP_Multiply, 106},
    {XK_KP_Add, 107},
    {XK_KP_Subtract, 109},
    {XK_KP_Divide, 111},
    {XK_KP_Enter, 13},
    {XK_KP_Equal, 146},
    {XK_Shift_L, 160},
    {XK_Shift_R, 161},
    {XK_Control_L, 162},
    {XK_Control_R, 163},
    {XK_Caps_Lock, 20},
    {XK_Meta_L, 91},
    {XK_Super_L, 91},
    {XK_Meta_R, 92},
    {XK_Super_R, 92},
    {XK_Alt_L, 164},
    {XK_Alt_R, 165},
    {XK_ISO_Level3_Shift, 165},
    {XK_Mode_switch, 165},
    {XK_space, 32},
    {XK_apostrophe, 222},
    {XK_quotedbl, 222},
    {XK_comma, 188},
    {XK_less, 188},
    {XK_minus, 189},
    {XK_underscore, 189},
    {XK_period, 190},
    {XK_greater, 190},
    {XK_slash, 191},
    {XK_question, 191},
    {XK_semicolon, 186},
    {XK_colon, 186},
    {XK_equal, 187},
    {XK_plus, 187},
    {XK_bracketleft, 219},
    {XK_braceleft, 219},
    {XK_backslash, 220},
    {XK_bar, 220},
    {XK_bracketright, 221},
    {XK_braceright, 221},
    {XK_grave, 192},
    {XK_asciitilde, 192},
    {XK_exclam, '1'},
    {XK_at, '2'},
    {XK_numbersign, '3'},
    {XK_dollar, '4'},
    {XK_percent, '5'},
    {XK_asciicircum, '6'},
    {XK_ampersand, '7'},
    {XK_asterisk, '8'},
    {XK_parenleft, '9'},
    {XK_parenright, '0'},
};

}  // namespace

int vk_from_sdl_key(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_KP0 && k <= SDLK_KP9) return 96 + (k - SDLK_KP0);
  if (k >= SDLK_F1 && k <= SDLK_F15) return 112 + (k - SDLK_F1);
  return lookup(kSdlKeys, k);
}

int vk_from_x_keysym(unsigned long s) {
  if (s >= XK_a && s <= XK_z) return 'A' + static_cast<int>(s - XK_a);
  if (s >= XK_A && s <= XK_Z) return 'A' + static_cast<int>(s - XK_A);
  if (s >= XK_0 && s <= XK_9) return '0' + static_cast<int>(s - XK_0);
  if (s >= XK_KP_0 && s <= XK_KP_9) return 96 + static_cast<int>(s - XK_KP_0);
  if (s >= XK_F1 && s <= XK_F24) return 112 + static_cast<int>(s - XK_F1);
  return lookup(kXKeys, s);
}

namespace {

// SDL 1.2 keeps Caps Lock and Num Lock "pressed" for as long as the lock is on, while bit 0x80 means the key is
// held down now. For those two keys the held state comes from the X server's keymap instead, as long as SDL's
// window has the keyboard focus (SDL's other keys follow the focus too). The server is asked only around a press:
// every press of a lock key flips SDL's state of its lock (whether SDL's idea of the lock matches the server's or
// not), and from that snapshot on the keymap is asked until neither key is held. At rest, lock on or off, no
// snapshot makes a round trip. The key codes of the two keys are looked up once per display.
long keymap_queries = 0;

struct lock_watch {
  Display* dpy = nullptr;
  KeyCode caps = 0, num = 0;
  bool sdl_caps = false, sdl_num = false;  // SDL's lock states at the last snapshot
  bool held = false;                       // the last answer had a lock key held
};

void held_lock_keys(uint8_t out[256], bool caps_on, bool num_on) {
  static lock_watch w;
  const bool pressed = caps_on != w.sdl_caps || num_on != w.sdl_num;
  w.sdl_caps = caps_on;
  w.sdl_num = num_on;
  if (!pressed && !w.held) return;
  w.held = false;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return;
  if (!(SDL_GetAppState() & SDL_APPINPUTFOCUS)) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  Display* dpy = info.info.x11.display;
  char keymap[32] = {};
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  if (w.dpy != dpy) {
    w.dpy = dpy;
    w.caps = XKeysymToKeycode(dpy, XK_Caps_Lock);
    w.num = XKeysymToKeycode(dpy, XK_Num_Lock);
  }
  XQueryKeymap(dpy, keymap);
  ++keymap_queries;
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  const auto held = [&](KeyCode kc) { return kc != 0 && ((keymap[kc / 8] >> (kc % 8)) & 1) != 0; };
  if (held(w.caps)) out[20] = 0x80;  // VK_CAPITAL
  if (held(w.num)) out[144] = 0x80;  // VK_NUMLOCK
  w.held = held(w.caps) || held(w.num);
}

}  // namespace

void key_snapshot(uint8_t out[256]) {
  std::memset(out, 0, 256);
  int numkeys = 0;
  const Uint8* keys = SDL_GetKeyState(&numkeys);
  bool caps_on = false, num_on = false;
  if (keys) {
    caps_on = SDLK_CAPSLOCK < numkeys && keys[SDLK_CAPSLOCK];
    num_on = SDLK_NUMLOCK < numkeys && keys[SDLK_NUMLOCK];
    for (int k = 0; k < numkeys; ++k) {
      if (!keys[k] || k == SDLK_CAPSLOCK || k == SDLK_NUMLOCK) continue;  // the lock state, see held_lock_keys
      const int vk = vk_from_sdl_key(k);
      if (vk > 0 && vk < 256) out[vk] = 0x80;
    }
  }
  held_lock_keys(out, caps_on, num_on);
  const Uint8 b = SDL_GetMouseState(nullptr, nullptr);
  if (b & SDL_BUTTON(SDL_BUTTON_LEFT)) out[1] = 0x80;    // VK_LBUTTON
  if (b & SDL_BUTTON(SDL_BUTTON_RIGHT)) out[2] = 0x80;   // VK_RBUTTON
  if (b & SDL_BUTTON(SDL_BUTTON_MIDDLE)) out[4] = 0x80;  // VK_MBUTTON
  // SDL 1.2 passes X11's button numbers through: 6 and 7 are the horizontal wheel there (SDL's X1 and X2 numbers
  // hold only on other systems) and the first side button is 8, the state's top bit. The second side button, 9,
  // does not fit in SDL's 8-bit state, so VK_XBUTTON2 never shows.
  if (b & SDL_BUTTON(8)) out[5] = 0x80;  // VK_XBUTTON1
  const uint8_t* m = detail::message_key_state();
  for (int i = 0; i < 256; ++i) out[i] |= m[i] & 0x80;
  // Generic Shift, Control and Alt: down when either side is.
  if ((out[160] | out[161]) & 0x80) out[16] = 0x80;
  if ((out[162] | out[163]) & 0x80) out[17] = 0x80;
  if ((out[164] | out[165]) & 0x80) out[18] = 0x80;
}

namespace detail {
long keymap_query_count() { return keymap_queries; }
}  // namespace detail

uint8_t get_key_state(int vk) {
  if (vk < 0 || vk > 255) return 0;
  uint8_t all[256];
  key_snapshot(all);
  return all[vk];
}

}  // namespace ulo_sys
