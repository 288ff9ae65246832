// Message boxes: MessageBoxA as a small X11 window, standard error, and the test observer.
#include "ulo/sys/sys.h"

#include <SDL/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace ulo_sys {
namespace {

// Puts a message before the user and returns the code of the chosen answer. message_box first runs
// the prepare hooks, frees SDL's grab and writes the text to standard error; only then does it
// take an answer from the observer, from an X11 box or, without a display, from default_answer.
// For the X11 box, lay_out computes one box_layout that window creation, drawing and hit testing
// all share, so what is drawn and what can be clicked agree. The hook table and the observer set
// here are the state kept between calls.
msgbox_observer g_observer = nullptr;
void* g_observer_user = nullptr;
constexpr int kMaxPrepare = 8;
// A null slot is free. Removal leaves gaps, so the loops over this table visit all slots instead
// of stopping at the first null.
void (*g_prepare[kMaxPrepare])() = {};

// Every result is non-zero, which run_box needs because it waits for as long as its answer is 0.
int close_answer(msgbox_buttons b) {
  switch (b) {
    case msgbox_buttons::yes_no:
      return kAnswerNo;
    case msgbox_buttons::ok_cancel:
      return kAnswerCancel;
    default:
      return kAnswerOk;
  }
}

struct button_def {
  const char* label;
  int answer;
};

// The order matters: the first entry is drawn leftmost and has the focus when the box opens, so it
// must stay the button that default_answer names.
std::vector<button_def> buttons_of(msgbox_buttons b) {
  switch (b) {
    case msgbox_buttons::yes_no:
      return {{"Yes", kAnswerYes}, {"No", kAnswerNo}};
    case msgbox_buttons::ok_cancel:
      return {{"OK", kAnswerOk}, {"Cancel", kAnswerCancel}};
    default:
      return {{"OK", kAnswerOk}};
  }
}

// Xlib's default handler ends the process on a protocol error; with this one installed, a failed
// request is dropped and the box carries on.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// What a box shows and where: its text lines, buttons and the sizes they were laid out with.
struct box_layout {
  std::vector<std::string> lines;
  std::vector<button_def> buttons;
  XFontStruct* font = nullptr;
  // These metrics stay in force when there is no font, together with the six pixels per character
  // that text_width then assumes.
  int ascent = 11, line_h = 14, icon_w = 0;
  int width = 0, height = 0, x = 0, y = 0;
  int buttons_x = 0, buttons_y = 0;
  static constexpr int button_w = 80, button_h = 26, gap = 12, margin = 20;

  int text_width(const std::string& s) const {
    return font ? XTextWidth(font, s.c_str(), static_cast<int>(s.size())) : static_cast<int>(s.size()) * 6;
  }
  int button_left(size_t i) const { return buttons_x + static_cast<int>(i) * (button_w + gap); }
  // The button under the point (px, py) of the box, -1 for none.
  int button_at(int px, int py) const {
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int bx = button_left(i);
      // The bounds are half open, so the gap belongs to no button. In a 240 pixel wide Yes/No box,
      // buttons_x is 34: x from 34 to 113 is Yes, 114 to 125 is nothing, and 126 to 205 is No.
      if (px >= bx && px < bx + button_w && py >= buttons_y && py < buttons_y + button_h) return static_cast<int>(i);
    }
    return -1;
  }
};

// The result is never empty: null or empty text gives one empty line, and a newline at the end
// adds an empty last line.
std::vector<std::string> split_lines(const char* text) {
  std::vector<std::string> lines;
  const std::string s(text ? text : "");
  size_t start = 0;
  for (;;) {
    const size_t nl = s.find('\n', start);
    lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

// Sizes the box for its text, icon and buttons, centred on the screen (no wider than the screen allows).
box_layout lay_out(Display* dpy, int screen, XFontStruct* font, const char* text, msgbox_buttons kind,
                   msgbox_icon icon) {
  box_layout l;
  l.font = font;
  l.lines = split_lines(text);
  l.buttons = buttons_of(kind);
  if (font) {
    l.ascent = font->ascent;
    l.line_h = font->ascent + font->descent + 2;
  }
  // The 40 pixels are the 28 pixel circle of draw_box plus 12 pixels before the text.
  l.icon_w = icon == msgbox_icon::none ? 0 : 40;
  int text_w = 0;
  for (const auto& line : l.lines) text_w = std::max(text_w, l.text_width(line));
  const int n = static_cast<int>(l.buttons.size());
  const int buttons_w = n * l.button_w + (n - 1) * l.gap;
  // The lower bound of 240 also applies to the screen limit, so it wins on a very narrow screen.
  // Text 300 pixels wide with an icon gives 300 + 40 + 2 * 20 = 380.
  l.width = std::min(std::max({text_w + l.icon_w + 2 * l.margin, buttons_w + 2 * l.margin, 240}),
                     std::max(240, DisplayWidth(dpy, screen) - 40));
  // An icon needs 32 pixels even beside a single line. With the fallback metrics such a box is 20
  // + 32 + 20 + 26 + 20 = 118 high, and its buttons start at 72.
  const int text_h = std::max(static_cast<int>(l.lines.size()) * l.line_h, l.icon_w ? 32 : 0);
  l.height = l.margin + text_h + l.margin + l.button_h + l.margin;
  // Clamping at 0 keeps the top left corner on the screen when the box is larger than the display.
  l.x = std::max(0, (DisplayWidth(dpy, screen) - l.width) / 2);
  l.y = std::max(0, (DisplayHeight(dpy, screen) - l.height) / 2);
  l.buttons_x = (l.width - buttons_w) / 2;
  l.buttons_y = l.height - l.margin - l.button_h;
  return l;
}

// A fixed-size dialog window with the caption as title, kept above, closable through the window manager.
Window create_box_window(Display* dpy, int screen, const box_layout& l, const char* caption, Atom wm_delete) {
  const unsigned long white = WhitePixel(dpy, screen), black = BlackPixel(dpy, screen);
  Window w = XCreateSimpleWindow(dpy, RootWindow(dpy, screen), l.x, l.y, static_cast<unsigned>(l.width),
                                 static_cast<unsigned>(l.height), 1, black, white);
  XStoreName(dpy, w, caption ? caption : "");
  XSizeHints hints{};
  hints.flags = PPosition | PMinSize | PMaxSize;
  hints.x = l.x;
  hints.y = l.y;
  // Equal minimum and maximum sizes ask the window manager not to offer resizing; the layout is
  // computed once and would not follow a new size.
  hints.min_width = hints.max_width = l.width;
  hints.min_height = hints.max_height = l.height;
  XSetWMNormalHints(dpy, w, &hints);
  // With this protocol set, a close request arrives as a ClientMessage that run_box can answer,
  // instead of the window manager cutting the connection.
  XSetWMProtocols(dpy, w, &wm_delete, 1);
  Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  // Xlib reads format 32 data as an array of long, which is why the address of an Atom is passed
  // even where long has 64 bits.
  XChangeProperty(dpy, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
  Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
  Atom above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
  // The state is written directly because the window is not mapped yet; once it is, a change has
  // to be requested from the window manager by a message.
  XChangeProperty(dpy, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&above), 1);
  // StructureNotifyMask brings the MapNotify on which run_box takes the focus. ClientMessage needs
  // no mask.
  XSelectInput(dpy, w, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  return w;
}

void draw_box(Display* dpy, Window w, GC gc, const box_layout& l, msgbox_icon icon, int focus) {
  // The whole box is repainted on a focus change too, so the old focus frame has to be wiped
  // first.
  XClearWindow(dpy, w);
  const int m = l.margin;
  if (l.icon_w) {
    XDrawArc(dpy, w, gc, m, m, 28, 28, 0, 360 * 64);
    const char* sym = icon == msgbox_icon::information ? "i" : icon == msgbox_icon::error ? "x" : "!";
    XDrawString(dpy, w, gc, m + 12, m + 14 + l.ascent / 2, sym, 1);
  }
  for (size_t i = 0; i < l.lines.size(); ++i)
    XDrawString(dpy, w, gc, m + l.icon_w, m + l.ascent + static_cast<int>(i) * l.line_h, l.lines[i].c_str(),
                static_cast<int>(l.lines[i].size()));
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    const int bx = l.button_left(i), by = l.buttons_y;
    XDrawRectangle(dpy, w, gc, bx, by, l.button_w, l.button_h);
    if (static_cast<int>(i) == focus) XDrawRectangle(dpy, w, gc, bx + 2, by + 2, l.button_w - 4, l.button_h - 4);
    const char* label = l.buttons[i].label;
    // The y coordinate is the text's baseline. With the fallback metrics, "OK" is 12 pixels wide
    // and starts 34 pixels into the button, 17 below its top.
    XDrawString(dpy, w, gc, bx + (l.button_w - l.text_width(label)) / 2, by + (l.button_h + l.ascent) / 2 - 1, label,
                static_cast<int>(std::strlen(label)));
  }
  XFlush(dpy);
}

// Waits for the answer: a click released on the button it was pressed on, Enter or Space (the focused button),
// Escape or the window manager's close (Cancel / No; OK for an OK box); Tab and the arrows move the focus.
int run_box(Display* dpy, Window w, GC gc, const box_layout& l, msgbox_buttons kind, msgbox_icon icon, Atom wm_delete) {
  const int n = static_cast<int>(l.buttons.size());
  // An answer of 0 means none yet, and a pressed value of -1 means that no button is armed.
  int focus = 0, pressed = -1, answer = 0;
  while (answer == 0) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    switch (ev.type) {
      case MapNotify:
        // This waits for MapNotify because the X server rejects a focus request for a window that
        // is not viewable.
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        break;
      case Expose:
        // A count of 0 marks the last of a run of exposures, so the run costs one repaint.
        if (ev.xexpose.count == 0) draw_box(dpy, w, gc, l, icon, focus);
        break;
      case ButtonPress:
        if (ev.xbutton.button == Button1) pressed = l.button_at(ev.xbutton.x, ev.xbutton.y);
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1) {
          const int b = l.button_at(ev.xbutton.x, ev.xbutton.y);
          // The test for b >= 0 matters: a press and a release both outside the buttons give -1
          // twice and would otherwise match.
          if (b >= 0 && b == pressed) answer = l.buttons[static_cast<size_t>(b)].answer;
          pressed = -1;
        }
        break;
      case KeyPress: {
        // Index 0 is the key's unshifted symbol, so Shift+Tab also moves the focus forward.
        const KeySym sym = XLookupKeysym(&ev.xkey, 0);
        if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_space)
          answer = l.buttons[static_cast<size_t>(focus)].answer;
        else if (sym == XK_Escape)
          answer = close_answer(kind);
        else if (sym == XK_Tab || sym == XK_Right) {
          focus = (focus + 1) % n;
          draw_box(dpy, w, gc, l, icon, focus);
        } else if (sym == XK_Left) {
          // Adding n first keeps the left operand from going negative: from button 0 of 2, (0 + 2
          // - 1) % 2 is 1.
          focus = (focus + n - 1) % n;
          draw_box(dpy, w, gc, l, icon, focus);
        }
        break;
      }
      case ClientMessage:
        if (static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete) answer = close_answer(kind);
        break;
      default:
        break;
    }
  }
  return answer;
}

// The box itself: a plain Xlib window on a connection of its own, modal to the calling thread.
int show_x_box(Display* dpy, const char* text, const char* caption, msgbox_buttons kind, msgbox_icon icon) {
  // The handler is process-wide, not per connection, so the previous one is kept and put back at
  // the end.
  XErrorHandler old_handler = XSetErrorHandler(ignore_x_errors);
  const int screen = DefaultScreen(dpy);
  XFontStruct* font = XLoadQueryFont(dpy, "fixed");
  if (!font) font = XQueryFont(dpy, XGContextFromGC(DefaultGC(dpy, screen)));
  const box_layout l = lay_out(dpy, screen, font, text, kind, icon);
  Atom wm_delete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  Window w = create_box_window(dpy, screen, l, caption, wm_delete);
  GC gc = XCreateGC(dpy, w, 0, nullptr);
  if (font) XSetFont(dpy, gc, font->fid);
  // Mapping comes after create_box_window has selected its events; otherwise the first MapNotify
  // and Expose could be missed.
  XMapRaised(dpy, w);
  const int answer = run_box(dpy, w, gc, l, kind, icon, wm_delete);
  XFreeGC(dpy, gc);
  XDestroyWindow(dpy, w);
  if (font) XFreeFont(dpy, font);
  // Waits until the server has handled the clean-up requests, so that their errors still reach
  // ignore_x_errors and not the restored handler.
  XSync(dpy, False);
  XSetErrorHandler(old_handler);
  return answer;
}

}  // namespace

int default_answer(msgbox_buttons buttons) { return buttons == msgbox_buttons::yes_no ? kAnswerYes : kAnswerOk; }

// The user pointer is only stored and handed back, so it must stay valid for as long as the
// observer is set. A null observer brings back the real box.
void set_message_box_observer(msgbox_observer observer, void* user) {
  g_observer = observer;
  g_observer_user = user;
}

void add_message_box_prepare(void (*prepare)()) {
  if (!prepare) return;
  // The whole table is searched before a slot is taken. After adding A and B and removing A,
  // adding B again would otherwise fill slot 0 while slot 1 still holds it.
  for (auto& p : g_prepare)
    if (p == prepare) return;
  for (auto& p : g_prepare)
    if (!p) {
      p = prepare;
      return;
    }
}

void remove_message_box_prepare(void (*prepare)()) {
  for (auto& p : g_prepare)
    if (p == prepare) p = nullptr;
}

// The connection is only a probe and is closed again, so the result holds just for the moment of
// the call.
bool display_available() {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) return false;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XCloseDisplay(dpy);
  return true;
}

void release_grab_show_cursor() {
  // SDL video can be initialised before a video mode is set; without a surface there is no window
  // to release.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) {
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

int message_box(const char* text, const char* caption, msgbox_buttons buttons, msgbox_icon icon) {
  // A hook may remove itself while it runs, since removal only clears its slot.
  for (auto& p : g_prepare)
    if (p) p();
  release_grab_show_cursor();
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
  std::fflush(stderr);
  if (g_observer) {
    const int a = g_observer(text ? text : "", caption ? caption : "", buttons, icon, g_observer_user);
    return a ? a : default_answer(buttons);
  }
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) return default_answer(buttons);
  // A separate connection matters because run_box takes every event that arrives on it; on a
  // shared one it would swallow events meant for other windows.
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return default_answer(buttons);
  const int a = show_x_box(dpy, text, caption, buttons, icon);
  XCloseDisplay(dpy);
  return a;
}

}  // namespace ulo_sys
