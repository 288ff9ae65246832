// The message pump (PeekMessageA, TranslateMessage, DispatchMessageA, DefWindowProcA, PostMessageA) and the cursor.
#include "ulo/sys/sys.h"
#include "ulo/sys/sys_internal.h"

#include <SDL/SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <deque>

namespace ulo_sys {
namespace {

// Feeds a Windows-style message loop that calls peek_message, translate_message and
// dispatch_message in turn. Posted messages wait in one queue that is emptied before the installed
// source is asked, and dispatch_message looks up the window's procedure in a small table. Key
// messages change g_msg_keys only when peek_message hands them out, and key_snapshot merges that
// state with SDL's.
std::deque<message>& posted() {
  static std::deque<message> q;
  return q;
}
bool (*g_source)(message&) = nullptr;
constexpr int kMaxWindows = 8;
struct proc_entry {
  uintptr_t window;
  window_proc proc;
};
// An entry is in use when its proc is set; the window value alone says nothing.
proc_entry g_procs[kMaxWindows] = {};
uint8_t g_msg_keys[256] = {};

void note_key_message(const message& m) {
  // Keeps the index within the 256 entries of g_msg_keys.
  if (m.wparam > 255) return;
  if (m.id == WM_KEYDOWN || m.id == WM_SYSKEYDOWN)
    g_msg_keys[m.wparam] = 0x80;
  else if (m.id == WM_KEYUP || m.id == WM_SYSKEYUP)
    g_msg_keys[m.wparam] = 0;
}

// One X connection for the cursor queries, opened on first use.
Display* cursor_display() {
  static Display* dpy = nullptr;
  // A failed attempt is remembered as well, so without a display later calls return null at once.
  static bool tried = false;
  if (!tried) {
    tried = true;
    const char* d = std::getenv("DISPLAY");
    if (d && *d) dpy = XOpenDisplay(nullptr);
  }
  return dpy;
}

}  // namespace

namespace detail {
const uint8_t* message_key_state() { return g_msg_keys; }
}  // namespace detail

void clear_message_key_state() { std::memset(g_msg_keys, 0, sizeof g_msg_keys); }

void set_message_source(bool (*next)(message& out)) { g_source = next; }

void register_window_proc(uintptr_t window, window_proc proc) {
  // An existing entry is looked for first, so registering a window again replaces its procedure
  // instead of taking a second slot.
  for (auto& e : g_procs) {
    if (e.proc && e.window == window) {
      e.proc = proc;
      if (!proc) e.window = 0;
      return;
    }
  }
  if (!proc) return;
  for (auto& e : g_procs) {
    if (!e.proc) {
      e.window = window;
      e.proc = proc;
      return;
    }
  }
}

void post_message(const message& m) {
  message c = m;
  if (c.time == 0) c.time = millis32();
  if (c.pt_x == 0 && c.pt_y == 0) {
    int x = 0, y = 0;
    if (cursor_pos(x, y)) {
      c.pt_x = x;
      c.pt_y = y;
    }
  }
  posted().push_back(c);
}

bool peek_message(message& out) {
  SDL_PumpEvents();  // SDL's window: into SDL's own queue, nothing taken out of it
  auto& q = posted();
  if (!q.empty()) {
    out = q.front();
    q.pop_front();
    note_key_message(out);
    return true;
  }
  if (g_source) {
    // The source fills a local message, so out stays untouched when it has none.
    message m;
    if (g_source(m)) {
      out = m;
      note_key_message(out);
      return true;
    }
  }
  return false;
}

bool translate_message(const message& m) {
  if ((m.id != WM_KEYDOWN && m.id != WM_SYSKEYDOWN) || m.character == 0) return false;
  message c;
  c.window = m.window;
  c.id = m.id == WM_KEYDOWN ? WM_CHAR : 0x0106u;  // WM_SYSCHAR
  c.wparam = m.character;
  c.lparam = m.lparam;
  c.time = m.time;
  c.pt_x = m.pt_x;
  c.pt_y = m.pt_y;
  posted().push_front(c);  // the character comes next, before later messages
  return true;
}

intptr_t dispatch_message(const message& m) {
  for (const auto& e : g_procs)
    if (e.proc && e.window == m.window) return e.proc(m.window, m.id, m.wparam, m.lparam);
  return default_window_proc(m.window, m.id, m.wparam, m.lparam);
}

intptr_t default_window_proc(uintptr_t, uint32_t, uintptr_t, intptr_t) { return 0; }

bool cursor_pos(int& x, int& y) {
  x = y = 0;
  Display* dpy = cursor_display();
  if (!dpy) return false;
  Window root_ret = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  // The query is also false when the pointer is on another screen, and x and y then stay 0.
  if (!XQueryPointer(dpy, DefaultRootWindow(dpy), &root_ret, &child, &rx, &ry, &wx, &wy, &mask)) return false;
  x = rx;
  y = ry;
  return true;
}

bool set_cursor_pos(int x, int y) {
  Display* dpy = cursor_display();
  if (!dpy) return false;
  // With None as the source window the move is unconditional, and x and y count from the root
  // window's corner.
  XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x, y);
  // Without the flush the request could sit in Xlib's buffer until the next query on this
  // connection.
  XFlush(dpy);
  return true;
}

}  // namespace ulo_sys
