// Texture options and GL state switches.
// Global switches that decide how the engine makes every new OpenGL texture (the texture code reads them at the
// moment a texture is made), plus the swap interval (vertical sync) and wireframe drawing.
// OpenGL enums are held as `unsigned int`, which is exactly GLenum: this header needs no GL header, so it can
// be included before or after <GL/glew.h>.
#ifndef ULO_CORE_GL_STATE_H
#define ULO_CORE_GL_STATE_H

#include <cstdint>

// Option numbers for ULO_Enable / ULO_Disable / ULO_IsEnable.
enum {
  ULO_OPTION_MIPMAP = 0,  // new textures get a full mipmap chain
  ULO_OPTION_ALPHA = 1,   // new textures get an alpha channel, the colour key becomes transparent
  ULO_OPTION_STRETCH = 2  // new texture sizes are limited by the stretch size
};

// ---- file-scope globals (start values in brackets) ----
extern bool ulo_global_mipmap;      // option 0 (off)
extern bool ulo_global_alpha;       // option 1 (off)
extern bool ulo_global_stretch;     // option 2 (off)
extern uint8_t ulo_global_alpha_r;  // colour key (0, 0, 0)
extern uint8_t ulo_global_alpha_g;
extern uint8_t ulo_global_alpha_b;
extern int ulo_global_stretch_w;  // stretch size (0, 0); its powers of two are the limit
extern int ulo_global_stretch_h;
extern unsigned int ulo_global_filter;  // GLenum: filter of new textures (GL_NEAREST)
extern unsigned int ulo_global_wrap;    // GLenum: wrap mode of new textures, both directions (GL_REPEAT)
extern unsigned int ulo_global_env;     // GLenum: texture environment mode (GL_MODULATE)

// ---- texture options ----
void ULO_Enable(int option);    // switches option 0, 1 or 2 on; any other number does nothing
void ULO_Disable(int option);   // switches option 0, 1 or 2 off; any other number does nothing
bool ULO_IsEnable(int option);  // the option's state; false for any other number

void ULO_SetFilter(unsigned int filter);  // stores ulo_global_filter (no check of the value)
unsigned int ULO_GetFilter();             // returns ulo_global_filter
void ULO_SetWrap(unsigned int mode);      // stores ulo_global_wrap
void ULO_SetEnv(unsigned int mode);       // stores ulo_global_env

void ULO_SetStretch(int w, int h);    // stores the stretch size (does not switch option 2 on)
void ULO_GetStretch(int& w, int& h);  // returns the stretch size (accessor for the texture code)
// The size limit option 2 sets: each side's power of two (the smallest power of two >= the side, 1 for a
// side <= 1), e.g. 512 x 256 for a stretch size of 300 x 200. It does not look at whether option 2 is on.
void ULO_GetStretchLimit(int& w, int& h);

void ULO_SetAlphaRGB(uint8_t r, uint8_t g, uint8_t b);     // stores the colour key
void ULO_GetAlphaRGB(uint8_t& r, uint8_t& g, uint8_t& b);  // returns the colour key
bool ULO_CmpAlphaRGB(uint8_t r, uint8_t g, uint8_t b);     // all three components equal the colour key

// ---- GL state switches ----
// Swap interval through GLX (GLX_EXT_swap_control, else GLX_MESA_swap_control, else GLX_SGI_swap_control)
// of the current context. Without a current context or without the extension: ULO_SetVSync does nothing.
void ULO_SetVSync(int interval);
// The current swap interval; -1 without a current context, without the extension or when it cannot be read.
int ULO_GetVSync();
// Flips the toggle's flag; on: polygons of both faces drawn as lines, off: filled.
void ULO_WireFrame();
// Sets the polygon mode of both faces to lines (on) or filled (off); the toggle's flag is not changed.
void ULO_WireFrame(bool on);

#endif
