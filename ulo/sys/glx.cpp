// OpenGL context queries and the swap interval through GLX (in place of WGL_EXT_swap_control).
#include "ulo/sys/sys.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

namespace ulo_sys {
namespace {

// Answers questions about the current OpenGL context and sets or reads its swap interval. Without
// a current context, each query and setter fails at once. The interval functions try the EXT, MESA
// and SGI extensions in that order, checking each name in the extension list before they fetch its
// entry point.
int g_sgi_interval = -1;  // what was last set through glXSwapIntervalSGI (it has no query)

// Finds name as a whole word in a space-separated list. A search for "GLX_EXT_swap_control" meets
// "GLX_EXT_swap_control_tear" but passes over it, because the next character is '_' and not a
// space or the end.
bool has_word(const char* list, const char* name) {
  if (!list || !name || !*name) return false;
  const size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[n] == '\0' || p[n] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

// A pointer that is not null does not prove support, as GLX may return one for a function the
// driver lacks; callers check the extension string too.
void (*proc(const char* name))() { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

}  // namespace

bool gl_context_current() { return glXGetCurrentContext() != nullptr; }

bool gl_extension_supported(const char* name) {
  if (!gl_context_current()) return false;
  // glGetString gives null for this query in a core profile; has_word then answers false.
  return has_word(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

bool glx_extension_supported(const char* name) {
  if (!gl_context_current()) return false;
  Display* dpy = glXGetCurrentDisplay();
  if (!dpy) return false;
  int screen = DefaultScreen(dpy);
  // The screen of the current context, where GLX 1.3 can tell it.
  using query_context_fn = int (*)(Display*, GLXContext, int, int*);
  if (auto q = reinterpret_cast<query_context_fn>(proc("glXQueryContext"))) {
    int s = 0;
    if (q(dpy, glXGetCurrentContext(), GLX_SCREEN, &s) == Success) screen = s;
  }
  return has_word(glXQueryExtensionsString(dpy, screen), name);
}

bool set_swap_interval(int interval) {
  if (!gl_context_current()) return false;
  Display* dpy = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!dpy) return false;
  // The EXT interval belongs to a drawable, so this path needs one bound.
  if (glx_extension_supported("GLX_EXT_swap_control") && drawable) {
    using fn = void (*)(Display*, GLXDrawable, int);
    if (auto f = reinterpret_cast<fn>(proc("glXSwapIntervalEXT"))) {
      f(dpy, drawable, interval);
      // The EXT call returns nothing, so true means only that the request was made.
      return true;
    }
  }
  if (glx_extension_supported("GLX_MESA_swap_control")) {
    using fn = int (*)(unsigned);
    if (auto f = reinterpret_cast<fn>(proc("glXSwapIntervalMESA"))) {
      // The MESA function takes an unsigned value, so a negative interval falls through to the SGI
      // path, which turns it down as well.
      if (interval >= 0) return f(static_cast<unsigned>(interval)) == 0;
    }
  }
  if (glx_extension_supported("GLX_SGI_swap_control")) {
    using fn = int (*)(int);
    if (auto f = reinterpret_cast<fn>(proc("glXSwapIntervalSGI"))) {
      if (interval > 0 && f(interval) == 0) {  // SGI rejects 0
        g_sgi_interval = interval;
        return true;
      }
    }
  }
  return false;
}

int get_swap_interval() {
  if (!gl_context_current()) return -1;
  Display* dpy = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!dpy) return -1;
  if (glx_extension_supported("GLX_EXT_swap_control") && drawable) {
    unsigned value = 0;
    glXQueryDrawable(dpy, drawable, GLX_SWAP_INTERVAL_EXT, &value);
    return static_cast<int>(value);
  }
  if (glx_extension_supported("GLX_MESA_swap_control")) {
    using fn = int (*)();
    if (auto f = reinterpret_cast<fn>(proc("glXGetSwapIntervalMESA"))) return f();
  }
  // This is -1 until set_swap_interval has succeeded through SGI.
  if (glx_extension_supported("GLX_SGI_swap_control")) return g_sgi_interval;
  return -1;
}

}  // namespace ulo_sys
