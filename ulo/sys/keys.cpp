// Key state: the SDL 1.2 key symbol and X11 keysym tables to Windows virtual-key codes, and GetKeyboardState.
#include "ulo/sys/sys.h"
#include "ulo/sys/sys_internal.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cstring>

namespace ulo_sys {

int vk_from_sdl_key(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_KP0 && k <= SDLK_KP9) return 96 + (k - SDLK_KP0);
  if (k >= SDLK_F1 && k <= SDLK_F15) return 112 + (k - SDLK_F1);
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_CLEAR: return 12;
    case SDLK_RETURN: return 13;
    case SDLK_PAUSE: return 19;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    // Punctuation: VK_OEM_* of a US keyboard; shifted symbols take their key's code.
    case SDLK_EXCLAIM: return '1';
    case SDLK_QUOTEDBL: return 222;
    case SDLK_HASH: return '3';
    case SDLK_DOLLAR: return '4';
    case SDLK_AMPERSAND: return '7';
    case SDLK_QUOTE: return 222;       // VK_OEM_7
    case SDLK_LEFTPAREN: return '9';
    case SDLK_RIGHTPAREN: return '0';
    case SDLK_ASTERISK: return '8';
    case SDLK_PLUS: return 187;        // VK_OEM_PLUS
    case SDLK_COMMA: return 188;       // VK_OEM_COMMA
    case SDLK_MINUS: return 189;       // VK_OEM_MINUS
    case SDLK_PERIOD: return 190;      // VK_OEM_PERIOD
    case SDLK_SLASH: return 191;       // VK_OEM_2
    case SDLK_COLON: return 186;
    case SDLK_SEMICOLON: return 186;   // VK_OEM_1
    case SDLK_LESS: return 188;
    case SDLK_EQUALS: return 187;
    case SDLK_GREATER: return 190;
    case SDLK_QUESTION: return 191;
    case SDLK_AT: return '2';
    case SDLK_LEFTBRACKET: return 219;   // VK_OEM_4
    case SDLK_BACKSLASH: return 220;     // VK_OEM_5
    case SDLK_RIGHTBRACKET: return 221;  // VK_OEM_6
    case SDLK_CARET: return '6';
    case SDLK_UNDERSCORE: return 189;
    case SDLK_BACKQUOTE: return 192;     // VK_OEM_3
    case SDLK_DELETE: return 46;
    // Keypad.
    case SDLK_KP_PERIOD: return 110;   // VK_DECIMAL
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_ENTER: return 13;
    case SDLK_KP_EQUALS: return 146;   // VK_OEM_NEC_EQUAL
    // Arrows and the navigation block.
    case SDLK_UP: return 38;
    case SDLK_DOWN: return 40;
    case SDLK_RIGHT: return 39;
    case SDLK_LEFT: return 37;
    case SDLK_INSERT: return 45;
    case SDLK_HOME: return 36;
    case SDLK_END: return 35;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    // Locks and modifiers.
    case SDLK_NUMLOCK: return 144;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_SCROLLOCK: return 145;
    case SDLK_RSHIFT: return 161;
    case SDLK_LSHIFT: return 160;
    case SDLK_RCTRL: return 163;
    case SDLK_LCTRL: return 162;
    case SDLK_RALT: return 165;
    case SDLK_LALT: return 164;
    case SDLK_RMETA: return 92;
    case SDLK_LMETA: return 91;
    case SDLK_LSUPER: return 91;       // VK_LWIN
    case SDLK_RSUPER: return 92;       // VK_RWIN
    case SDLK_MODE: return 165;        // AltGr is the right Alt on Windows
    // Miscellaneous function keys.
    case SDLK_HELP: return 47;         // VK_HELP
    case SDLK_PRINT: return 44;        // VK_SNAPSHOT
    case SDLK_SYSREQ: return 44;
    case SDLK_BREAK: return 3;         // VK_CANCEL
    case SDLK_MENU: return 93;         // VK_APPS
    default: return 0;
  }
}

int vk_from_x_keysym(unsigned long s) {
  if (s >= XK_a && s <= XK_z) return 'A' + static_cast<int>(s - XK_a);
  if (s >= XK_A && s <= XK_Z) return 'A' + static_cast<int>(s - XK_A);
  if (s >= XK_0 && s <= XK_9) return '0' + static_cast<int>(s - XK_0);
  if (s >= XK_KP_0 && s <= XK_KP_9) return 96 + static_cast<int>(s - XK_KP_0);
  if (s >= XK_F1 && s <= XK_F24) return 112 + static_cast<int>(s - XK_F1);
  switch (s) {
    case XK_BackSpace: return 8;
    case XK_Tab: case XK_ISO_Left_Tab: return 9;
    case XK_Clear: return 12;
    case XK_Return: return 13;
    case XK_Pause: return 19;
    case XK_Scroll_Lock: return 145;
    case XK_Sys_Req: return 44;
    case XK_Escape: return 27;
    case XK_Delete: return 46;
    case XK_Home: return 36;
    case XK_Left: return 37;
    case XK_Up: return 38;
    case XK_Right: return 39;
    case XK_Down: return 40;
    case XK_Prior: return 33;
    case XK_Next: return 34;
    case XK_End: return 35;
    case XK_Print: return 44;
    case XK_Insert: return 45;
    case XK_Menu: return 93;
    case XK_Help: return 47;
    case XK_Break: return 3;
    case XK_Num_Lock: return 144;
    case XK_KP_Insert: return 96;
    case XK_KP_End: return 97;
    case XK_KP_Down: return 98;
    case XK_KP_Next: return 99;
    case XK_KP_Left: return 100;
    case XK_KP_Begin: return 101;
    case XK_KP_Right: return 102;
    case XK_KP_Home: return 103;
    case XK_KP_Up: return 104;
    case XK_KP_Prior: return 105;
    case XK_KP_Delete: case XK_KP_Decimal: return 110;
    case XK_KP_Separator: return 108;
    case XK_KP_Multiply: return 106;
    case XK_KP_Add: return 107;
    case XK_KP_Subtract: return 109;
    case XK_KP_Divide: return 111;
    case XK_KP_Enter: return 13;
    case XK_KP_Equal: return 146;
    case XK_Shift_L: return 160;
    case XK_Shift_R: return 161;
    case XK_Control_L: return 162;
    case XK_Control_R: return 163;
    case XK_Caps_Lock: return 20;
    case XK_Meta_L: case XK_Super_L: return 91;
    case XK_Meta_R: case XK_Super_R: return 92;
    case XK_Alt_L: return 164;
    case XK_Alt_R: case XK_ISO_Level3_Shift: case XK_Mode_switch: return 165;
    case XK_space: return 32;
    case XK_apostrophe: case XK_quotedbl: return 222;
    case XK_comma: case XK_less: return 188;
    case XK_minus: case XK_underscore: return 189;
    case XK_period: case XK_greater: return 190;
    case XK_slash: case XK_question: return 191;
    case XK_semicolon: case XK_colon: return 186;
    case XK_equal: case XK_plus: return 187;
    case XK_bracketleft: case XK_braceleft: return 219;
    case XK_backslash: case XK_bar: return 220;
    case XK_bracketright: case XK_braceright: return 221;
    case XK_grave: case XK_asciitilde: return 192;
    case XK_exclam: return '1';
    case XK_at: return '2';
    case XK_numbersign: return '3';
    case XK_dollar: return '4';
    case XK_percent: return '5';
    case XK_asciicircum: return '6';
    case XK_ampersand: return '7';
    case XK_asterisk: return '8';
    case XK_parenleft: return '9';
    case XK_parenright: return '0';
    default: return 0;
  }
}

namespace {

// SDL 1.2 keeps Caps Lock and Num Lock "pressed" for as long as the lock is on, while bit 0x80 means the key is
// held down now. For those two keys the held state comes from the X server's keymap instead, as long as SDL's
// window has the keyboard focus (SDL's other keys follow the focus too).
void held_lock_keys(uint8_t out[256]) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return;
  if (!(SDL_GetAppState() & SDL_APPINPUTFOCUS)) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  Display* dpy = info.info.x11.display;
  char keymap[32] = {};
  if (info.info.x11.lock_func) info.info.x11.lock_func();
  XQueryKeymap(dpy, keymap);
  const KeyCode caps = XKeysymToKeycode(dpy, XK_Caps_Lock);
  const KeyCode num = XKeysymToKeycode(dpy, XK_Num_Lock);
  if (info.info.x11.unlock_func) info.info.x11.unlock_func();
  const auto held = [&](KeyCode kc) { return kc != 0 && ((keymap[kc / 8] >> (kc % 8)) & 1) != 0; };
  if (held(caps)) out[20] = 0x80;   // VK_CAPITAL
  if (held(num)) out[144] = 0x80;   // VK_NUMLOCK
}

} // namespace

void key_snapshot(uint8_t out[256]) {
  std::memset(out, 0, 256);
  int numkeys = 0;
  const Uint8* keys = SDL_GetKeyState(&numkeys);
  if (keys) {
    for (int k = 0; k < numkeys; ++k) {
      if (!keys[k] || k == SDLK_CAPSLOCK || k == SDLK_NUMLOCK) continue;  // the lock state, see held_lock_keys
      const int vk = vk_from_sdl_key(k);
      if (vk > 0 && vk < 256) out[vk] = 0x80;
    }
  }
  held_lock_keys(out);
  const Uint8 b = SDL_GetMouseState(nullptr, nullptr);
  if (b & SDL_BUTTON(SDL_BUTTON_LEFT)) out[1] = 0x80;    // VK_LBUTTON
  if (b & SDL_BUTTON(SDL_BUTTON_RIGHT)) out[2] = 0x80;   // VK_RBUTTON
  if (b & SDL_BUTTON(SDL_BUTTON_MIDDLE)) out[4] = 0x80;  // VK_MBUTTON
  if (b & SDL_BUTTON(SDL_BUTTON_X1)) out[5] = 0x80;      // VK_XBUTTON1
  if (b & SDL_BUTTON(SDL_BUTTON_X2)) out[6] = 0x80;      // VK_XBUTTON2
  const uint8_t* m = detail::message_key_state();
  for (int i = 0; i < 256; ++i) out[i] |= m[i] & 0x80;
  // Generic Shift, Control and Alt: down when either side is.
  if ((out[160] | out[161]) & 0x80) out[16] = 0x80;
  if ((out[162] | out[163]) & 0x80) out[17] = 0x80;
  if ((out[164] | out[165]) & 0x80) out[18] = 0x80;
}

uint8_t get_key_state(int vk) {
  if (vk < 0 || vk > 255) return 0;
  uint8_t all[256];
  key_snapshot(all);
  return all[vk];
}

} // namespace ulo_sys
