// Message boxes: MessageBoxA as a small X11 window, standard error, and the test observer.
#include "ulo/sys/sys.h"

#include <SDL/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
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

msgbox_observer g_observer = nullptr;
void* g_observer_user = nullptr;
constexpr int kMaxPrepare = 8;
void (*g_prepare[kMaxPrepare])() = {};

int close_answer(msgbox_buttons b) {
  switch (b) {
    case msgbox_buttons::yes_no: return kAnswerNo;
    case msgbox_buttons::ok_cancel: return kAnswerCancel;
    default: return kAnswerOk;
  }
}

struct button_def { const char* label; int answer; };

std::vector<button_def> buttons_of(msgbox_buttons b) {
  switch (b) {
    case msgbox_buttons::yes_no: return {{"Yes", kAnswerYes}, {"No", kAnswerNo}};
    case msgbox_buttons::ok_cancel: return {{"OK", kAnswerOk}, {"Cancel", kAnswerCancel}};
    default: return {{"OK", kAnswerOk}};
  }
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// The box itself: a plain Xlib window on a connection of its own, modal to the calling thread.
int show_x_box(Display* dpy, const char* text, const char* caption, msgbox_buttons kind, msgbox_icon icon) {
  XErrorHandler old_handler = XSetErrorHandler(ignore_x_errors);
  const int screen = DefaultScreen(dpy);
  const Window root = RootWindow(dpy, screen);
  XFontStruct* font = XLoadQueryFont(dpy, "fixed");
  if (!font) font = XQueryFont(dpy, XGContextFromGC(DefaultGC(dpy, screen)));

  std::vector<std::string> lines;
  {
    std::string s(text ? text : "");
    size_t start = 0;
    for (;;) {
      size_t nl = s.find('\n', start);
      lines.push_back(s.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  auto text_width = [&](const std::string& s) {
    return font ? XTextWidth(font, s.c_str(), static_cast<int>(s.size())) : static_cast<int>(s.size()) * 6;
  };
  const int ascent = font ? font->ascent : 11;
  const int line_h = font ? font->ascent + font->descent + 2 : 14;
  const std::vector<button_def> buttons = buttons_of(kind);
  const int icon_w = icon == msgbox_icon::none ? 0 : 40;
  int text_w = 0;
  for (const auto& l : lines) text_w = std::max(text_w, text_width(l));
  const int button_w = 80, button_h = 26, gap = 12, margin = 20;
  const int buttons_w = static_cast<int>(buttons.size()) * button_w + (static_cast<int>(buttons.size()) - 1) * gap;
  const int width = std::min(std::max({text_w + icon_w + 2 * margin, buttons_w + 2 * margin, 240}),
                             std::max(240, DisplayWidth(dpy, screen) - 40));
  const int text_h = std::max(static_cast<int>(lines.size()) * line_h, icon_w ? 32 : 0);
  const int height = margin + text_h + margin + button_h + margin;
  const int x = std::max(0, (DisplayWidth(dpy, screen) - width) / 2);
  const int y = std::max(0, (DisplayHeight(dpy, screen) - height) / 2);

  const unsigned long white = WhitePixel(dpy, screen), black = BlackPixel(dpy, screen);
  Window w = XCreateSimpleWindow(dpy, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), 1,
                                 black, white);
  XStoreName(dpy, w, caption ? caption : "");
  XSizeHints hints{};
  hints.flags = PPosition | PMinSize | PMaxSize;
  hints.x = x; hints.y = y;
  hints.min_width = hints.max_width = width;
  hints.min_height = hints.max_height = height;
  XSetWMNormalHints(dpy, w, &hints);
  Atom wm_delete = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy, w, &wm_delete, 1);
  Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
  Atom dialog = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  XChangeProperty(dpy, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog), 1);
  Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
  Atom above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
  XChangeProperty(dpy, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&above), 1);
  XSelectInput(dpy, w, ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
  GC gc = XCreateGC(dpy, w, 0, nullptr);
  if (font) XSetFont(dpy, gc, font->fid);
  XMapRaised(dpy, w);

  const int buttons_x = (width - buttons_w) / 2;
  const int buttons_y = height - margin - button_h;
  int focus = 0, pressed = -1, answer = 0;
  auto button_at = [&](int px, int py) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int bx = buttons_x + static_cast<int>(i) * (button_w + gap);
      if (px >= bx && px < bx + button_w && py >= buttons_y && py < buttons_y + button_h) return static_cast<int>(i);
    }
    return -1;
  };
  auto draw = [&]() {
    XClearWindow(dpy, w);
    if (icon_w) {
      XDrawArc(dpy, w, gc, margin, margin, 28, 28, 0, 360 * 64);
      const char* sym = icon == msgbox_icon::information ? "i" : icon == msgbox_icon::error ? "x" : "!";
      XDrawString(dpy, w, gc, margin + 12, margin + 14 + ascent / 2, sym, 1);
    }
    for (size_t i = 0; i < lines.size(); ++i)
      XDrawString(dpy, w, gc, margin + icon_w, margin + ascent + static_cast<int>(i) * line_h, lines[i].c_str(),
                  static_cast<int>(lines[i].size()));
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int bx = buttons_x + static_cast<int>(i) * (button_w + gap);
      XDrawRectangle(dpy, w, gc, bx, buttons_y, button_w, button_h);
      if (static_cast<int>(i) == focus) XDrawRectangle(dpy, w, gc, bx + 2, buttons_y + 2, button_w - 4, button_h - 4);
      const int lw = text_width(buttons[i].label);
      XDrawString(dpy, w, gc, bx + (button_w - lw) / 2, buttons_y + (button_h + ascent) / 2 - 1, buttons[i].label,
                  static_cast<int>(std::strlen(buttons[i].label)));
    }
    XFlush(dpy);
  };

  while (answer == 0) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    switch (ev.type) {
      case MapNotify:
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        break;
      case Expose:
        if (ev.xexpose.count == 0) draw();
        break;
      case ButtonPress:
        if (ev.xbutton.button == Button1) pressed = button_at(ev.xbutton.x, ev.xbutton.y);
        break;
      case ButtonRelease:
        if (ev.xbutton.button == Button1) {
          const int b = button_at(ev.xbutton.x, ev.xbutton.y);
          if (b >= 0 && b == pressed) answer = buttons[static_cast<size_t>(b)].answer;
          pressed = -1;
        }
        break;
      case KeyPress: {
        const KeySym sym = XLookupKeysym(&ev.xkey, 0);
        const int n = static_cast<int>(buttons.size());
        if (sym == XK_Return || sym == XK_KP_Enter || sym == XK_space) answer = buttons[static_cast<size_t>(focus)].answer;
        else if (sym == XK_Escape) answer = close_answer(kind);
        else if (sym == XK_Tab || sym == XK_Right) { focus = (focus + 1) % n; draw(); }
        else if (sym == XK_Left) { focus = (focus + n - 1) % n; draw(); }
        break;
      }
      case ClientMessage:
        if (static_cast<Atom>(ev.xclient.data.l[0]) == wm_delete) answer = close_answer(kind);
        break;
      default:
        break;
    }
  }
  XFreeGC(dpy, gc);
  XDestroyWindow(dpy, w);
  if (font) XFreeFont(dpy, font);
  XSync(dpy, False);
  XSetErrorHandler(old_handler);
  return answer;
}

} // namespace

int default_answer(msgbox_buttons buttons) {
  return buttons == msgbox_buttons::yes_no ? kAnswerYes : kAnswerOk;
}

void set_message_box_observer(msgbox_observer observer, void* user) {
  g_observer = observer;
  g_observer_user = user;
}

void add_message_box_prepare(void (*prepare)()) {
  if (!prepare) return;
  for (auto& p : g_prepare)
    if (p == prepare) return;
  for (auto& p : g_prepare)
    if (!p) { p = prepare; return; }
}

void remove_message_box_prepare(void (*prepare)()) {
  for (auto& p : g_prepare)
    if (p == prepare) p = nullptr;
}

bool display_available() {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) return false;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  XCloseDisplay(dpy);
  return true;
}

void release_grab_show_cursor() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) {
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

int message_box(const char* text, const char* caption, msgbox_buttons buttons, msgbox_icon icon) {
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
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return default_answer(buttons);
  const int a = show_x_box(dpy, text, caption, buttons, icon);
  XCloseDisplay(dpy);
  return a;
}

} // namespace ulo_sys
