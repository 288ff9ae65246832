// 2D and glass modes, textured quads, look-at angles and the whole-file text reader.
#include "ulo/core/gl_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Draws immediate-mode textured quads and brackets them with GL state changes, and holds a few
// coordinate and angle helpers and a text loader. The quad variants shift their corner and pass it
// to one of two routines that emit the vertices. Each mode's begin call needs its matching end
// call, since the 2D pair pushes and pops both matrix stacks. The loader stands apart and touches
// no GL state.
void ULO_Beg2dMode() {
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

// Pops in the order projection, modelview so that modelview ends up current. The depth test comes
// on whatever its state was before the begin call.
void ULO_End2dMode() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glEnable(GL_DEPTH_TEST);
}

// While generation is on, GL derives S and T from the eye-space normal and position, so texture
// coordinates given per vertex have no effect.
void ULO_BegGlassMode() {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
}

void ULO_EndGlassMode() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}

// With width 800, scale 2 and mx 400: 400 * 100 / 800 = 50, 0.02 * 50 = 1, minus 1 gives 0, the
// middle. The width must not be 0.
float ULO_GetGlMouseX(int mx, int width, float scale) {
  return (scale / 100.0f) * (static_cast<float>(mx) * 100.0f / static_cast<float>(width)) - 1.0f;
}

float ULO_GetGlMouseY(int my, int height, float scale) {
  return 1.0f - (scale / 100.0f) * (static_cast<float>(my) * 100.0f / static_cast<float>(height));
}

void ULO_SimpleFront(float x, float y, float z, float w, float h, float d, float s, float t) {
  const float zz = z + d;
  glBegin(GL_QUADS);
  glNormal3f(1.0f, 0.0f, 1.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(x, y + h, zz);
  glTexCoord2f(s, 0.0f);
  glVertex3f(x + w, y + h, zz);
  glTexCoord2f(s, t);
  glVertex3f(x + w, y, zz);
  glTexCoord2f(0.0f, t);
  glVertex3f(x, y, zz);
  glEnd();
}

void ULO_SimpleFront_Rev(float x, float y, float z, float w, float h, float d, float s, float t) {
  const float zz = z + d;
  glBegin(GL_QUADS);
  glNormal3f(1.0f, 0.0f, 1.0f);
  glTexCoord2f(0.0f, t);
  glVertex3f(x, y + h, zz);
  glTexCoord2f(s, t);
  glVertex3f(x + w, y + h, zz);
  glTexCoord2f(s, 0.0f);
  glVertex3f(x + w, y, zz);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(x, y, zz);
  glEnd();
}

// The later + d turns z - d/2 into z + d/2, so the quad is the front face of a box centred on z: z
// 5 and d 2 pass 4 and draw at 6.
void ULO_CreateQuad(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s, float t) {
  ULO_SimpleFront(x - w / 2.0f, y - h / 2.0f, z - d / 2.0f, w, h, d, s, t);
}

void ULO_CreateQuad(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d) {
  ULO_CreateQuad(a, b, x, y, z, w, h, d, 1.0f, 1.0f);
}

void ULO_CreateQuad_Rev(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s,
                        float t) {
  ULO_SimpleFront_Rev(x - w / 2.0f, y - h / 2.0f, z - d / 2.0f, w, h, d, s, t);
}

void ULO_CreateQuadL(unsigned a, unsigned b, float x, float y, float z, float w, float h, float d, float s, float t) {
  ULO_SimpleFront(x, y, z, w, h, d, s, t);
}

// Leaves the depth test on, because the end call enables it regardless.
void ULO_CreateQuad2d(unsigned a, unsigned b, float x, float y, float w, float h) {
  ULO_Beg2dMode();
  ULO_SimpleFront(x - w / 2.0f, y - h / 2.0f, 0.0f, w, h, 0.0f, 1.0f, 1.0f);
  ULO_End2dMode();
}

static const float kRadiansPerDegree = 3.14159265358979f / 180.0f;

float ULO_LookAtX(float x1, float z1, float x2, float z2) { return std::atan2(x2 - x1, z2 - z1) / kRadiansPerDegree; }

// The horizontal distance is never negative, so the result stays within -90..90. From the origin
// to (3, 5, 4) the distance is 5, giving 45 degrees.
float ULO_LookAtY(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x2 - x1, dz = z2 - z1;
  return std::atan2(y2 - y1, std::sqrt(dx * dx + dz * dz)) / kRadiansPerDegree;
}

// Turns every CR LF into LF in place; returns the new length.
static long DropCarriageReturns(char* text, long n) {
  long out = 0;
  for (long i = 0; i < n; ++i) {
    // Only a CR directly before an LF goes; a lone or final CR stays. Writing in place works
    // because out never passes i.
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') continue;
    text[out++] = text[i];
  }
  return out;
}

char* ULO_TextFileRead(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  FILE* f = std::fopen(path, mode);
  if (f == nullptr) return nullptr;
  // The size bounds what is read; a stream without a size (a pipe) gives nothing. The buffer grows with
  // what actually arrives, so a directory, whose seek reports a huge size but reads nothing, costs nothing.
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size <= 0 || std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  const long chunk = 64 * 1024;
  char* text = nullptr;
  long got = 0, capacity = 0;
  while (got < size) {
    const long want = (size - got < chunk) ? size - got : chunk;
    // The extra byte keeps room for the terminator. For 200000 bytes the capacity goes 65537,
    // 131074, then 200001, where doubling is cut to the size plus one.
    if (got + want + 1 > capacity) {
      long grown = capacity * 2;
      if (grown < got + want + 1) grown = got + want + 1;
      if (grown - 1 > size)  // written so that a size near the type's limit cannot overflow
        grown = size + 1;
      char* bigger = static_cast<char*>(std::realloc(text, static_cast<size_t>(grown)));
      if (bigger == nullptr) break;
      text = bigger;
      capacity = grown;
    }
    const size_t n = std::fread(text + got, 1, static_cast<size_t>(want), f);
    got += static_cast<long>(n);
    if (n < static_cast<size_t>(want)) break;
  }
  std::fclose(f);
  if (std::strchr(mode, 'b') == nullptr && got > 0) got = DropCarriageReturns(text, got);
  if (got == 0) {
    std::free(text);
    return nullptr;
  }
  text[got] = '\0';
  return text;
}
