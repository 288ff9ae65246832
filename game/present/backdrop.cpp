// The full-screen picture of the 2D screens, drawn once and then blitted back from a copy of the screen.
#include "game/present/backdrop.h"

#include <GL/glew.h>

#include "game/present/cube.h"
#include "game/present/texture.h"

namespace {

// The copy: a colour renderbuffer of the screen's size behind a framebuffer of its own.
struct BackdropCopy {
  GLuint framebuffer = 0, pixels = 0;
  int w = 0, h = 0;             // the renderbuffer's size
  unsigned int picture = 0;     // the texture the copy shows (0: no copy)
  unsigned int generation = 0;  // TextureGeneration() when it was taken
  bool failed = false;          // the framebuffer could not be completed: always draw the picture
  bool shown = false;           // the last DrawBackdrop blitted the copy
};
BackdropCopy copy;

bool white_colour() {
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  return c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f;
}

bool whole_screen_viewport(int w, int h) {
  GLint v[4];
  glGetIntegerv(GL_VIEWPORT, v);
  return v[0] == 0 && v[1] == 0 && v[2] == w && v[3] == h;
}

bool window_bound() {
  GLint draw = 0, read = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  return draw == 0 && read == 0;
}

// Whether the picture may come from a copy in the present state.
bool copy_allowed(unsigned int tex, int w, int h) {
  return !copy.failed && w > 0 && h > 0 && GLEW_ARB_framebuffer_object && TextureIsOpaque(tex) &&
         !glIsEnabled(GL_SCISSOR_TEST) && white_colour() && whole_screen_viewport(w, h) && window_bound();
}

// The framebuffer of the copy at w x h; false (and never again tried) when the GL cannot complete it.
bool prepare(int w, int h) {
  if (copy.framebuffer != 0 && copy.w == w && copy.h == h) return true;
  if (copy.framebuffer == 0) {
    glGenFramebuffers(1, &copy.framebuffer);
    glGenRenderbuffers(1, &copy.pixels);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, copy.pixels);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, copy.pixels);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  copy.w = w;
  copy.h = h;
  if (!complete) {
    ReleaseBackdrop();
    copy.failed = true;
  }
  return complete;
}

// Copies the w x h screen between the window (framebuffer 0) and the copy, either way.
void blit(GLuint from, GLuint to, int w, int h) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

void DrawBackdrop(unsigned int tex, int w, int h) {
  copy.shown = false;
  const bool allowed = copy_allowed(tex, w, h);
  if (allowed && copy.picture == tex && copy.generation == TextureGeneration() && copy.w == w && copy.h == h) {
    glBindTexture(GL_TEXTURE_2D, tex);
    blit(copy.framebuffer, 0, w, h);
    copy.shown = true;
    return;
  }
  DrawFront2dQuad(tex, 0, 1, 0, 1, 0, 0, static_cast<float>(w), static_cast<float>(h));
  copy.picture = 0;
  if (!allowed || !prepare(w, h)) return;
  blit(0, copy.framebuffer, w, h);
  copy.picture = tex;
  copy.generation = TextureGeneration();
}

bool BackdropFromCopy() { return copy.shown; }

void ReleaseBackdrop() {
  if (copy.framebuffer != 0) glDeleteFramebuffers(1, &copy.framebuffer);
  if (copy.pixels != 0) glDeleteRenderbuffers(1, &copy.pixels);
  copy = BackdropCopy{};
}
