// The engine's own window: an X11 window with a GLX context, its configs, cursor, full screen and message source.
#include "ulo/sys/sys.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <SDL/SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace ulo_sys {
namespace {

// Opened by win_register and closed by win_unregister; nearly everything below depends on it. The
// build-up runs win_register, win_create, win_get_dc, win_create_context, win_make_current(true),
// and teardown goes the other way, because each step checks for or uses what the one before it
// left in these globals.
Display* g_dpy = nullptr;        // the "registered class": the engine window's connection
Window g_win = 0;                // HWND
GLXWindow g_glx_win = 0;         // HDC
GLXContext g_ctx = nullptr;      // HGLRC
GLXFBConfig g_config = nullptr;  // the window's pixel format
// The GLX config id passed to win_create; 0 while there is no window.
int g_format = 0;
bool g_fullscreen = false;
// The last wish given to win_show_cursor, kept even without a window so that win_create can apply
// it.
bool g_cursor_hidden = false;
Cursor g_blank_cursor = 0;
Atom g_wm_delete = 0;
// Written by note_x_error, reset and read by guarded; 0 means no error arrived.
int g_x_error = 0;

// Stores at least 1, so that an error can't be mistaken for the 0 that guarded reads as success.
int note_x_error(Display*, XErrorEvent* e) {
  g_x_error = e->error_code ? e->error_code : 1;
  return 0;
}

// Runs X calls with errors recorded instead of ending the process; true when none arrived.
template <class F>
bool guarded(F&& f) {
  // Not for nesting: an inner call resets g_x_error and would wipe an error the outer call had
  // already recorded.
  XErrorHandler old = XSetErrorHandler(note_x_error);
  g_x_error = 0;
  f();
  // X requests are buffered and their errors come back later. The round trip brings them in while
  // note_x_error is still installed; without it they would reach the old handler and the result
  // would be true too early.
  if (g_dpy) XSync(g_dpy, False);
  XSetErrorHandler(old);
  return g_x_error == 0;
}

// Turns an id back into a config handle; nullptr for an id of 0 or below, an unknown id, or no
// connection.
GLXFBConfig config_by_id(int id) {
  if (!g_dpy || id <= 0) return nullptr;
  const int attrs[] = {GLX_FBCONFIG_ID, id, None};
  int n = 0;
  GLXFBConfig* list = glXChooseFBConfig(g_dpy, DefaultScreen(g_dpy), attrs, &n);
  GLXFBConfig c = (list && n > 0) ? list[0] : nullptr;
  // This frees the array alone; the config handle copied out of it stays usable.
  if (list) XFree(list);
  return c;
}

// Returns the id of the first matching config that has an X visual, or 0. Configs without a visual
// are passed over because win_create needs one for its window.
int first_config_id(const int* attrs) {
  if (!g_dpy) return 0;
  int n = 0;
  GLXFBConfig* list = glXChooseFBConfig(g_dpy, DefaultScreen(g_dpy), attrs, &n);
  int id = 0;
  for (int i = 0; list && i < n && id == 0; ++i) {
    XVisualInfo* vi = glXGetVisualFromFBConfig(g_dpy, list[i]);
    if (vi) {
      glXGetFBConfigAttrib(g_dpy, list[i], GLX_FBCONFIG_ID, &id);
      XFree(vi);
    }
  }
  if (list) XFree(list);
  return id;
}

// Looks for a whole space-separated word, since a plain strstr would also accept a longer name
// that merely contains it: "GLX_ARB_multisample" is not found in "GLX_ARB_multisample_x".
bool has_word(const char* list, const char* name) {
  if (!list || !name || !*name) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == '\0' || p[n] == ' ')) return true;
  return false;
}

void set_fullscreen_state(bool on) {
  Atom state = XInternAtom(g_dpy, "_NET_WM_STATE", False);
  Atom full = XInternAtom(g_dpy, "_NET_WM_STATE_FULLSCREEN", False);
  if (on) {
    // Format 32 data is handed to Xlib as an array of longs, which is what an Atom is, so one
    // element is passed straight from the variable.
    XChangeProperty(g_dpy, g_win, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&full), 1);
    return;
  }
  // A window manager takes the change from a client message; without one the property is all there is.
  XDeleteProperty(g_dpy, g_win, state);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = g_win;
  ev.xclient.message_type = state;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = 0;  // _NET_WM_STATE_REMOVE
  ev.xclient.data.l[1] = static_cast<long>(full);
  // Sent to the root window with the substructure masks, because that is where a window manager
  // listens for such requests.
  XSendEvent(g_dpy, DefaultRootWindow(g_dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// Only the decorations field is flagged as valid, and it stays 0, which asks for no frame. The
// struct is five longs, matching the count of 5 format 32 items even where a long has 64 bits.
void no_decoration() {
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } hints{};
  hints.flags = 2;  // MWM_HINTS_DECORATIONS
  Atom motif = XInternAtom(g_dpy, "_MOTIF_WM_HINTS", False);
  XChangeProperty(g_dpy, g_win, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
}

// 0 asks for the width, 1 for the height, anything else for the depth. Before win_register a
// temporary connection answers and is closed again; the result is 0 if no display can be opened.
int screen_query(int what) {
  Display* d = g_dpy ? g_dpy : XOpenDisplay(nullptr);
  if (!d) return 0;
  const int s = DefaultScreen(d);
  const int v = what == 0 ? DisplayWidth(d, s) : what == 1 ? DisplayHeight(d, s) : DefaultDepth(d, s);
  if (d != g_dpy) XCloseDisplay(d);
  return v;
}

// A button press or release as a mouse message; false for buttons without one (and wheel releases).
bool button_message(const XButtonEvent& b, bool down, message& out) {
  // The x goes in the low 16 bits and the y in the high 16: x 10 and y 20 give 0x0014000A. The
  // mask keeps a negative x from spilling into the y half.
  out.lparam = static_cast<intptr_t>((b.x & 0xFFFF) | ((b.y & 0xFFFF) << 16));
  out.pt_x = b.x_root;
  out.pt_y = b.y_root;
  switch (b.button) {
    case Button1:
      out.id = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      return true;
    case Button2:
      out.id = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      return true;
    case Button3:
      out.id = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      return true;
    case Button4:
    case Button5:
      if (!down) return false;
      out.id = WM_MOUSEWHEEL;
      // The wheel step sits in the high word: 120 gives 0x00780000, and -120, masked to 0xFF88,
      // gives 0xFF880000.
      out.wparam = static_cast<uintptr_t>((b.button == Button4 ? 120 : -120) & 0xFFFF) << 16;
      return true;
    default:
      return false;
  }
}

// A key press or release as a key message with its virtual key (and, pressed, its character); false for keys
// without a virtual key.
bool key_message(XKeyEvent& k, bool press, message& out) {
  // Index 0 is the unshifted symbol, so holding Shift doesn't change the virtual key; the
  // character below does follow the modifiers.
  const int vk = vk_from_x_keysym(XLookupKeysym(&k, 0));
  if (vk <= 0) return false;
  out.id = press ? WM_KEYDOWN : WM_KEYUP;
  out.wparam = static_cast<uintptr_t>(vk);
  if (press) {
    char buf[8] = {};
    KeySym sym = 0;
    // The buffer is not terminated by the call, so the returned length decides: just a single-byte
    // result counts as a character. The unsigned cast keeps codes above 127 positive.
    if (XLookupString(&k, buf, sizeof buf, &sym, nullptr) == 1) out.character = static_cast<unsigned char>(buf[0]);
  }
  return true;
}

// The window's X events as Win32 messages.
bool next_message(message& out) {
  // XPending is checked first because XNextEvent would block on an empty queue. Events with no
  // message equivalent are dropped and the loop goes on, so false means the queue has run dry, not
  // that one event was skipped.
  while (g_dpy && g_win && XPending(g_dpy) > 0) {
    XEvent ev;
    XNextEvent(g_dpy, &ev);
    // Cleared for each event, since button_message and key_message may fill in fields and still
    // return false.
    out = message{};
    out.window = static_cast<uintptr_t>(g_win);
    out.time = millis32();
    switch (ev.type) {
      case MotionNotify:
        out.id = WM_MOUSEMOVE;
        out.lparam = static_cast<intptr_t>((ev.xmotion.x & 0xFFFF) | ((ev.xmotion.y & 0xFFFF) << 16));
        out.pt_x = ev.xmotion.x_root;
        out.pt_y = ev.xmotion.y_root;
        return true;
      case ButtonPress:
      case ButtonRelease:
        if (button_message(ev.xbutton, ev.type == ButtonPress, out)) return true;
        break;
      case KeyPress:
      case KeyRelease:
        if (key_message(ev.xkey, ev.type == KeyPress, out)) return true;
        break;
      case FocusIn:
      case FocusOut:
        out.id = WM_ACTIVATE;
        out.wparam = ev.type == FocusIn ? 1 : WA_INACTIVE;
        // Releases of keys held now will go to another window, so without this they would still
        // count as pressed on return.
        if (ev.type == FocusOut) clear_message_key_state();
        return true;
      case ClientMessage:
        // The window manager's close button arrives as this protocol atom, which win_create
        // registered; it becomes a request and the window stays open until win_destroy.
        if (static_cast<Atom>(ev.xclient.data.l[0]) == g_wm_delete) {
          out.id = WM_CLOSE;
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

// The window's ancestor that is a child of the root: its frame under a window manager, else the window.
Window top_level() {
  // Climbs from parent to parent until the parent is the root. If a query fails on the way, the
  // engine window itself is the answer.
  Window w = g_win, root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  while (w && XQueryTree(g_dpy, w, &root, &parent, &children, &n)) {
    if (children) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
  return g_win;
}

// Before every message box: the engine window gives up the input and shows its cursor.
void prepare_for_box() {
  if (!g_dpy) return;
  XUngrabPointer(g_dpy, CurrentTime);
  XUngrabKeyboard(g_dpy, CurrentTime);
  if (g_win) XUndefineCursor(g_dpy, g_win);
  XFlush(g_dpy);
}

}  // namespace

int screen_width() { return screen_query(0); }
int screen_height() { return screen_query(1); }
int screen_depth() { return screen_query(2); }

// Refuses a second call while a connection is open, so the connection and the message box hook are
// set up once.
bool win_register() {
  if (g_dpy) return false;
  g_dpy = XOpenDisplay(nullptr);
  if (!g_dpy) return false;
  g_wm_delete = XInternAtom(g_dpy, "WM_DELETE_WINDOW", False);
  XkbSetDetectableAutoRepeat(g_dpy, True, nullptr);  // held keys repeat key-downs only, as on Windows
  add_message_box_prepare(prepare_for_box);
  return true;
}

// The context, drawable and window should be gone by now: this resets just the hook, the blank
// cursor and the connection. The cursor is freed first because that needs the open connection.
bool win_unregister() {
  if (!g_dpy) return false;
  remove_message_box_prepare(prepare_for_box);
  if (g_blank_cursor) XFreeCursor(g_dpy, g_blank_cursor);
  g_blank_cursor = 0;
  XCloseDisplay(g_dpy);
  g_dpy = nullptr;
  return true;
}

// Gives the desktop back for the engine's own window and for an SDL one. The window is kept but
// lowered, and clearing g_fullscreen makes a repeated call skip that step.
void restore_display_mode() {
  if (g_dpy && g_win && g_fullscreen) {
    guarded([] {
      set_fullscreen_state(false);
      XLowerWindow(g_dpy, g_win);
    });
    g_fullscreen = false;
  }
  if (g_dpy) {
    prepare_for_box();
    // The cursor has just been shown again, so the flag must agree, or a later win_create would
    // hide it.
    g_cursor_hidden = false;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    // The call is a toggle, so the flag is tested first; on a windowed surface it would switch
    // full screen on.
    if (screen && (screen->flags & SDL_FULLSCREEN)) SDL_WM_ToggleFullScreen(screen);
  }
  release_grab_show_cursor();
}

int choose_pixel_format(const pixel_format& pf) {
  // The size attributes are minimums: 24 or 32 colour bits ask for at least 8 per channel, while
  // 16 accepts any config with at least 1.
  const int channel = pf.color_bits >= 24 ? 8 : 1;
  const int attrs[] = {GLX_X_RENDERABLE,
                       True,
                       GLX_DRAWABLE_TYPE,
                       GLX_WINDOW_BIT,
                       GLX_RENDER_TYPE,
                       GLX_RGBA_BIT,
                       GLX_RED_SIZE,
                       channel,
                       GLX_GREEN_SIZE,
                       channel,
                       GLX_BLUE_SIZE,
                       channel,
                       GLX_DEPTH_SIZE,
                       pf.depth_bits,
                       GLX_STENCIL_SIZE,
                       pf.stencil_bits,
                       GLX_DOUBLEBUFFER,
                       pf.double_buffer ? True : False,
                       None};
  return first_config_id(attrs);
}

// Returns 0 without a connection, without the extension or without a match. The sample count is a
// minimum, so asking for 2 may give a config with 4; pixel_format_samples tells the real number.
int choose_multisample_format(int samples) {
  if (!g_dpy || !has_word(glXQueryExtensionsString(g_dpy, DefaultScreen(g_dpy)), "GLX_ARB_multisample")) return 0;
  const int attrs[] = {GLX_X_RENDERABLE,
                       True,
                       GLX_DRAWABLE_TYPE,
                       GLX_WINDOW_BIT,
                       GLX_RENDER_TYPE,
                       GLX_RGBA_BIT,
                       GLX_RED_SIZE,
                       8,
                       GLX_GREEN_SIZE,
                       8,
                       GLX_BLUE_SIZE,
                       8,
                       GLX_ALPHA_SIZE,
                       8,
                       GLX_DEPTH_SIZE,
                       16,
                       GLX_STENCIL_SIZE,
                       1,
                       GLX_DOUBLEBUFFER,
                       True,
                       GLX_SAMPLE_BUFFERS,
                       1,
                       GLX_SAMPLES,
                       samples,
                       None};
  return first_config_id(attrs);
}

int pixel_format_samples(int format) {
  GLXFBConfig c = config_by_id(format);
  int buffers = 0, samples = 0;
  if (!c) return 0;
  glXGetFBConfigAttrib(g_dpy, c, GLX_SAMPLE_BUFFERS, &buffers);
  glXGetFBConfigAttrib(g_dpy, c, GLX_SAMPLES, &samples);
  return buffers > 0 ? samples : 0;
}

// Creates the window unmapped; win_show puts it on screen. One window can exist at a time, and the
// format must be an id that still resolves to a config with a visual.
bool win_create(const char* title, int x, int y, int w, int h, bool fullscreen, int format) {
  if (!g_dpy || g_win || w <= 0 || h <= 0) return false;
  GLXFBConfig config = config_by_id(format);
  if (!config) return false;
  XVisualInfo* vi = glXGetVisualFromFBConfig(g_dpy, config);
  if (!vi) return false;
  const Window root = RootWindow(g_dpy, vi->screen);
  bool ok = guarded([&] {
    XSetWindowAttributes a{};
    // The config's visual may differ from the root's, and then X rejects a window that inherits
    // colormap and border; both are therefore set explicitly.
    a.colormap = XCreateColormap(g_dpy, root, vi->visual, AllocNone);
    a.border_pixel = 0;
    a.background_pixmap = None;
    a.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   FocusChangeMask | StructureNotifyMask | ExposureMask;
    g_win = XCreateWindow(g_dpy, root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0, vi->depth,
                          InputOutput, vi->visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &a);
  });
  XFree(vi);
  // XCreateWindow hands out an id before the server has accepted the request, so a nonzero g_win
  // proves nothing by itself. The destroy is guarded because that window may not exist.
  if (!ok || !g_win) {
    if (g_win) guarded([] { XDestroyWindow(g_dpy, g_win); });
    g_win = 0;
    return false;
  }
  XStoreName(g_dpy, g_win, title ? title : "");
  XSizeHints size{};
  size.flags = PPosition | PMinSize | PMaxSize;
  size.x = x;
  size.y = y;
  // Equal minimum and maximum sizes ask the window manager to keep the window from being resized.
  size.min_width = size.max_width = w;
  size.min_height = size.max_height = h;
  XSetWMNormalHints(g_dpy, g_win, &size);
  XSetWMProtocols(g_dpy, g_win, &g_wm_delete, 1);
  // Done before the window is mapped, so a window manager finds both properties when it first
  // handles the window.
  if (fullscreen) {
    no_decoration();
    set_fullscreen_state(true);
  }
  g_config = config;
  g_format = format;
  g_fullscreen = fullscreen;
  if (g_cursor_hidden) win_show_cursor(false);
  set_message_source(next_message);
  return true;
}

// Needs win_create first, and fails if a drawable already exists. An id returned along with an X
// error is discarded.
bool win_get_dc() {
  if (!g_win || g_glx_win) return false;
  const bool ok = guarded([] { g_glx_win = glXCreateWindow(g_dpy, g_config, g_win, nullptr); });
  if (!ok) g_glx_win = 0;
  return g_glx_win != 0;
}

bool win_create_context() {
  if (!g_win || g_ctx) return false;
  const bool ok = guarded([] { g_ctx = glXCreateNewContext(g_dpy, g_config, GLX_RGBA_TYPE, nullptr, True); });
  if (!ok && g_ctx) {
    glXDestroyContext(g_dpy, g_ctx);
    g_ctx = nullptr;
  }
  return g_ctx != nullptr;
}

// Switching on needs both the context and the drawable; switching off needs just the connection.
// Success requires that GLX returned true and that no X error came in.
bool win_make_current(bool on) {
  if (!g_dpy) return false;
  if (on && (!g_ctx || !g_glx_win)) return false;
  Bool done = False;
  const bool ok = guarded([&] {
    done = on ? glXMakeContextCurrent(g_dpy, g_glx_win, g_glx_win, g_ctx)
              : glXMakeContextCurrent(g_dpy, None, None, nullptr);
  });
  return ok && done;
}

// The handle is forgotten even if the call reports an error, so it can't be destroyed twice. A
// context that is still current lives on in GLX until it is released, hence
// win_make_current(false) beforehand.
bool win_delete_context() {
  if (!g_ctx) return false;
  const bool ok = guarded([] { glXDestroyContext(g_dpy, g_ctx); });
  g_ctx = nullptr;
  return ok;
}

bool win_release_dc() {
  if (!g_glx_win) return false;
  const bool ok = guarded([] { glXDestroyWindow(g_dpy, g_glx_win); });
  g_glx_win = 0;
  return ok;
}

// Release the drawable with win_release_dc first, as it is not touched here. The message source is
// detached before the window goes, and held keys are cleared because their releases will no longer
// arrive.
bool win_destroy() {
  if (!g_win) return false;
  set_message_source(nullptr);
  const bool ok = guarded([] { XDestroyWindow(g_dpy, g_win); });
  g_win = 0;
  g_config = nullptr;
  g_format = 0;
  g_fullscreen = false;
  clear_message_key_state();
  return ok;
}

bool win_has_window() { return g_win != 0; }
bool win_has_dc() { return g_glx_win != 0; }
bool win_has_context() { return g_ctx != nullptr; }
uintptr_t win_handle() { return static_cast<uintptr_t>(g_win); }
int win_format() { return g_format; }

void win_show() {
  if (!g_win) return;
  XMapRaised(g_dpy, g_win);
  XFlush(g_dpy);
  XEvent ev;
  // Waits up to about 2 seconds, in 400 steps of 5 ms, for the window to be mapped, because X
  // refuses focus to a window that isn't viewable. Other event types stay queued for next_message.
  for (int waited = 0; waited < 2000; waited += 5) {
    if (XCheckTypedWindowEvent(g_dpy, g_win, MapNotify, &ev)) break;
    sleep_ms(5);
  }
  // After a timeout the window may still be unviewable; the guard turns that X error into a
  // harmless no-op.
  guarded([] { XSetInputFocus(g_dpy, g_win, RevertToParent, CurrentTime); });
}

bool win_swap_buffers() {
  if (!g_glx_win) return false;
  glXSwapBuffers(g_dpy, g_glx_win);
  return true;
}

void win_show_cursor(bool show) {
  g_cursor_hidden = !show;
  if (!g_dpy || !g_win) return;
  if (show) {
    XUndefineCursor(g_dpy, g_win);
  } else {
    // X has no call to hide a cursor per window, so a 1x1 cursor whose mask draws no pixel stands
    // in. It is built once, reused, and freed in win_unregister.
    if (!g_blank_cursor) {
      static const char empty[1] = {0};
      Pixmap p = XCreateBitmapFromData(g_dpy, g_win, empty, 1, 1);
      XColor black{};
      g_blank_cursor = XCreatePixmapCursor(g_dpy, p, p, &black, &black, 0, 0);
      XFreePixmap(g_dpy, p);
    }
    XDefineCursor(g_dpy, g_win, g_blank_cursor);
  }
  XFlush(g_dpy);
}

// Gives the drawable area in screen coordinates, without any frame, by translating the window's
// own 0,0 to the root. The outputs are zeroed first, so they hold 0 when there is no window.
bool win_client_rect(int& left, int& top, int& width, int& height) {
  left = top = width = height = 0;
  if (!g_win) return false;
  XWindowAttributes a{};
  Window child = 0;
  bool ok = guarded([&] {
    XGetWindowAttributes(g_dpy, g_win, &a);
    XTranslateCoordinates(g_dpy, g_win, DefaultRootWindow(g_dpy), 0, 0, &left, &top, &child);
  });
  width = a.width;
  height = a.height;
  return ok;
}

bool win_frame_origin(int& left, int& top) {
  left = top = 0;
  if (!g_win) return false;
  XWindowAttributes a{};
  // Attribute positions are relative to the parent, so the top-level ancestor is queried, whose
  // parent is the root. With a frame at 100,50 and the client area at 104,74, this gives 100,50
  // and win_client_rect gives 104,74.
  const bool ok = guarded([&] { XGetWindowAttributes(g_dpy, top_level(), &a); });
  left = a.x;
  top = a.y;
  return ok;
}

bool win_under_point(int x, int y) {
  if (!g_win) return false;
  Window child = 0;
  int rx = 0, ry = 0;
  const Window root = DefaultRootWindow(g_dpy);
  // Translating from root to root leaves the point unchanged; the call is made for child, the
  // root's direct child at that point. That may be a window manager's frame, so it is compared
  // with top_level() and not g_win, and a point on the frame counts too.
  const bool ok = guarded([&] { XTranslateCoordinates(g_dpy, root, root, x, y, &rx, &ry, &child); });
  return ok && child != 0 && child == top_level();
}

}  // namespace ulo_sys
