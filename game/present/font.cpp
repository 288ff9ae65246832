// The two bitmap fonts (main and small): 16 x 16 glyph cells as display lists, printed in screen pixels.
#include "game/present/font.h"

#include <GL/gl.h>

#include "game/present/cube.h"
#include "game/present/texture.h"
#include "game/present/window.h"

unsigned int GL_texturefont = 0;
unsigned int base = 0;
unsigned int GL_texturefont2 = 0;
unsigned int base2 = 0;

// Integer product times a single-precision constant, truncated toward zero; the product is taken in double,
// which keeps 12 * 800 * 0.00125f just below 12.
static int scaled(int product, float factor) {
  return static_cast<int>(static_cast<double>(product) * static_cast<double>(factor));
}

int FontMainSize(int w) { return scaled(48 * w, 0.001f); }
int FontMainAdvance(int w) { return scaled(21 * w, 0.001f); }
int FontSmallSize(int w) { return scaled(21 * w, 0.0012f); }
int FontSmallAdvance(int w) { return scaled(12 * w, 0.00125f); }

int FontGlyph(char c, int set) {
  const int v = static_cast<signed char>(c);
  if (v < 32 || v > 127) return -1;
  if (set > 1) set = 1;
  if (set < 0) set = 0;
  return v - 32 + 128 * set;
}

namespace {

const int kGlyphs = 256;

// Builds the 256 glyph lists of one font over its (bound) texture; returns the first list.
GLuint build_glyph_lists(GLuint old_base, GLuint texture, int size, int advance) {
  if (old_base) glDeleteLists(old_base, kGlyphs);
  const GLuint first = glGenLists(kGlyphs);
  glBindTexture(GL_TEXTURE_2D, texture);
  const float cell = 1.0f / 16.0f;
  const float s = static_cast<float>(size);
  for (int i = 0; i < kGlyphs; ++i) {
    const float cx = static_cast<float>(i % 16) / 16.0f;
    const float cy = static_cast<float>(i / 16) / 16.0f;
    glNewList(first + static_cast<GLuint>(i), GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(cx + cell, cy + cell);
    glVertex2f(s, 0.0f);
    glTexCoord2f(cx, cy + cell);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(cx, cy);
    glVertex2f(0.0f, s);
    glTexCoord2f(cx + cell, cy);
    glVertex2f(s, s);
    glEnd();
    glTranslated(static_cast<double>(advance), 0.0, 0.0);
    glEndList();
  }
  return first;
}

// Calls the glyph lists of the printable bytes of string; other bytes draw nothing and take no room.
void call_glyphs(GLuint first, const char* string, int set) {
  if (!string || first == 0) return;  // no font loaded yet: list numbers from 0 would be someone else's
  glListBase(first);
  GLubyte glyphs[128];
  int n = 0;
  for (const char* p = string; *p; ++p) {
    const int g = FontGlyph(*p, set);
    if (g < 0) continue;
    glyphs[n++] = static_cast<GLubyte>(g);
    if (n == static_cast<int>(sizeof glyphs)) {
      glCallLists(n, GL_UNSIGNED_BYTE, glyphs);
      n = 0;
    }
  }
  if (n > 0) glCallLists(n, GL_UNSIGNED_BYTE, glyphs);
}

// The screen-pixel print both fonts share.
void print_with(GLuint texture, GLuint first, int x, int y, const char* string, int set, float size) {
  glBindTexture(GL_TEXTURE_2D, texture);
  BeginScreen2d(width, height, Switch2d::off, Switch2d::keep);
  glTranslated(x, y, 0);
  if (size > 0.0f) glScalef(size, size, size);
  call_glyphs(first, string, set);
  EndScreen2d();
}

// Loads one font: its picture in mode 0 (kept as the font's texture unless it failed), then its 256 glyph
// lists over the font's texture. Returns the picture's texture or 0.
unsigned int load_font(const char* filename, int size, int advance, GLuint& font_texture, GLuint& first) {
  TextureMode(0);
  const unsigned int texture = LoadTexture(filename);
  if (texture) font_texture = texture;
  first = build_glyph_lists(first, font_texture, size, advance);
  return texture;
}

// Deletes one font's lists, its texture and the texture given (each name once).
void kill_font(unsigned int texture, GLuint& font_texture, GLuint& first) {
  if (first) glDeleteLists(first, kGlyphs);
  first = 0;
  if (texture != font_texture) RemoveTexture(texture);
  RemoveTexture(font_texture);
  font_texture = 0;
}

}  // namespace

unsigned int LoadFont(const char* filename, int size) {
  return load_font(filename, size, FontMainAdvance(width), GL_texturefont, base);
}

void UseFont(unsigned int texture) {
  if (texture) GL_texturefont = texture;
}

void glPrint(int x, int y, const char* string, int set, float size) {
  print_with(GL_texturefont, base, x, y, string, set, size);
}

void KillFont(unsigned int texture) { kill_font(texture, GL_texturefont, base); }

unsigned int LoadFont2(const char* filename, int size) {
  return load_font(filename, size, FontSmallAdvance(width), GL_texturefont2, base2);
}

void UseFont2(unsigned int texture) {
  if (texture) GL_texturefont2 = texture;
}

void glPrint2(int x, int y, const char* string, int set) {
  print_with(GL_texturefont2, base2, x, y, string, set, 0.0f);
}

void KillFont2(unsigned int texture) { kill_font(texture, GL_texturefont2, base2); }
