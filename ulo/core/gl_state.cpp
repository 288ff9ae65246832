// Texture options and GL state switches.
#include "ulo/core/gl_state.h"
#include "ulo/sys/sys.h"

#include <GL/gl.h>

// Holds the texture options as plain globals and applies a few driver switches. The setters only
// store values and make no GL call, so a change matters to code that reads the globals afterwards.
// Vertical sync goes straight to the platform layer, while wireframe drawing changes the polygon
// mode at once if a context is current.
bool ulo_global_mipmap = false;
bool ulo_global_alpha = false;
bool ulo_global_stretch = false;
uint8_t ulo_global_alpha_r = 0;
uint8_t ulo_global_alpha_g = 0;
uint8_t ulo_global_alpha_b = 0;
int ulo_global_stretch_w = 0;
int ulo_global_stretch_h = 0;
unsigned int ulo_global_filter = GL_NEAREST;
unsigned int ulo_global_wrap = GL_REPEAT;
unsigned int ulo_global_env = GL_MODULATE;

namespace {
// Single mapping from option number to flag; the null for an unknown number is what lets the three
// callers ignore it.
bool* option_flag(int option) {
  switch (option) {
    case ULO_OPTION_MIPMAP:
      return &ulo_global_mipmap;
    case ULO_OPTION_ALPHA:
      return &ulo_global_alpha;
    case ULO_OPTION_STRETCH:
      return &ulo_global_stretch;
    default:
      return nullptr;
  }
}

// Doubles from 1 until n is reached, so 300 gives 512 and 0 or a negative n gives 1. The cap at
// 2^30 keeps the shift from overflowing an int.
int power_of_two(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

bool wireframe = false;  // the toggle's state, kept by ULO_WireFrame()
}  // namespace

void ULO_Enable(int option) {
  if (bool* f = option_flag(option)) *f = true;
}

void ULO_Disable(int option) {
  if (bool* f = option_flag(option)) *f = false;
}

bool ULO_IsEnable(int option) {
  const bool* f = option_flag(option);
  return f && *f;
}

void ULO_SetFilter(unsigned int filter) { ulo_global_filter = filter; }
unsigned int ULO_GetFilter() { return ulo_global_filter; }
void ULO_SetWrap(unsigned int mode) { ulo_global_wrap = mode; }
void ULO_SetEnv(unsigned int mode) { ulo_global_env = mode; }

void ULO_SetStretch(int w, int h) {
  ulo_global_stretch_w = w;
  ulo_global_stretch_h = h;
}

void ULO_GetStretch(int& w, int& h) {
  w = ulo_global_stretch_w;
  h = ulo_global_stretch_h;
}

void ULO_GetStretchLimit(int& w, int& h) {
  w = power_of_two(ulo_global_stretch_w);
  h = power_of_two(ulo_global_stretch_h);
}

void ULO_SetAlphaRGB(uint8_t r, uint8_t g, uint8_t b) {
  ulo_global_alpha_r = r;
  ulo_global_alpha_g = g;
  ulo_global_alpha_b = b;
}

void ULO_GetAlphaRGB(uint8_t& r, uint8_t& g, uint8_t& b) {
  r = ulo_global_alpha_r;
  g = ulo_global_alpha_g;
  b = ulo_global_alpha_b;
}

bool ULO_CmpAlphaRGB(uint8_t r, uint8_t g, uint8_t b) {
  return r == ulo_global_alpha_r && g == ulo_global_alpha_g && b == ulo_global_alpha_b;
}

void ULO_SetVSync(int interval) { ulo_sys::set_swap_interval(interval); }

int ULO_GetVSync() { return ulo_sys::get_swap_interval(); }

// The flag starts false, so the first call asks for lines and the second for filled polygons.
void ULO_WireFrame() {
  wireframe = !wireframe;
  ULO_WireFrame(wireframe);
}

void ULO_WireFrame(bool on) {
  if (!ulo_sys::gl_context_current()) return;  // no context: no GL call
  glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}
