// The decoded image record: allocation, copies, scaling, flips, grey, drawing and screen capture.
#include "ulo/image/gl_pixels.h"
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <GL/glu.h>

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

// Allocates, copies and edits pixel records whose rows lie back to back, w * c bytes apart, so
// pixel i starts at byte i * c. Allocation zeroes the pixels and sets the size fields, but the GL
// format f is set only by ULO_AllocSurface. Flips, grey and edge detection change the buffer in
// place, while scaling and area capture return a new surface that the caller releases with
// ULO_FreeSurface. Scaling, drawing and capture call GL or GLU and need a current context.
bool ULO_AllocSurfaceB(ULO_surface& s, int w, int h, int c) {
  if (c < 1 || c > 4 || !ulo_img::size_ok(w, h)) return false;
  const size_t n = (size_t)w * (size_t)h * (size_t)c;
  unsigned char* data = new (std::nothrow) unsigned char[n];
  if (!data) return false;
  memset(data, 0, n);
  s.c = c;
  s.w = w;
  s.h = h;
  s.r = w * c;
  s.data = data;
  return true;
}

// Returns null when either the record or its pixels cannot be allocated; in the second case the
// record is deleted first, so nothing leaks.
ULO_surface* ULO_AllocSurface(int w, int h, int c) {
  ULO_surface* s = new (std::nothrow) ULO_surface();
  if (!s) return nullptr;
  if (!ULO_AllocSurfaceB(*s, w, h, c)) {
    delete s;
    return nullptr;
  }
  s->f = (c == 4) ? GL_RGBA : GL_RGB;
  return s;
}

void ULO_FreeSurface(ULO_surface* s) {
  if (!s) return;
  delete[] s->data;
  delete s;
}

// Copies pixel by pixel because the channel counts may differ: from 3 to 4 channels, pixel 5 moves
// from byte 15 to byte 20 and gets alpha 255. Surfaces of different size, or with fewer than 3
// channels, leave dst untouched.
void ULO_CopySurface(ULO_surface* dst, const ULO_surface* src) {
  if (!dst || !src || !dst->data || !src->data) return;
  if (dst->w != src->w || dst->h != src->h || dst->c < 3 || src->c < 3) return;
  const size_t n = (size_t)src->w * (size_t)src->h;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = src->data + i * (size_t)src->c;
    unsigned char* q = dst->data + i * (size_t)dst->c;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    if (dst->c == 4) q[3] = (src->c == 4) ? p[3] : 255;
  }
}

ULO_surface* ULO_ScaleSurface(const ULO_surface* s, int w, int h) {
  if (!s || !s->data) return nullptr;
  ULO_surface* out = ULO_AllocSurface(w, h, s->c);
  if (!out) return nullptr;
  // The format must match c exactly, since GLU reads and writes that many bytes per pixel in
  // buffers sized by c.
  const GLenum format = s->c == 4 ? GL_RGBA : s->c == 3 ? GL_RGB : s->c == 2 ? GL_LUMINANCE_ALPHA : GL_LUMINANCE;
  ulo_img::PixelAlign1 align;
  gluScaleImage(format, s->w, s->h, GL_UNSIGNED_BYTE, s->data, w, h, GL_UNSIGNED_BYTE, out->data);
  return out;
}

void ULO_SurfaceFlipX(ULO_surface* s) {
  if (!s || !s->data || (s->c != 3 && s->c != 4)) return;
  const int c = s->c;
  for (int y = 0; y < s->h; ++y) {
    unsigned char* row = s->data + (size_t)y * (size_t)s->r;
    // The two columns meet in the middle: a width of 5 swaps 0 with 4 and 1 with 3, and column 2
    // stays. The guard above keeps c within the 4 bytes of tmp.
    for (int a = 0, b = s->w - 1; a < b; ++a, --b) {
      unsigned char tmp[4];
      memcpy(tmp, row + a * c, c);
      memcpy(row + a * c, row + b * c, c);
      memcpy(row + b * c, tmp, c);
    }
  }
}

void ULO_SurfaceFlipY(ULO_surface* s) {
  if (!s || !s->data || (s->c != 3 && s->c != 4)) return;
  const size_t r = (size_t)s->w * (size_t)s->c;
  std::vector<unsigned char> tmp(r);
  for (int a = 0, b = s->h - 1; a < b; ++a, --b) {
    unsigned char* ra = s->data + (size_t)a * r;
    unsigned char* rb = s->data + (size_t)b * r;
    memcpy(tmp.data(), ra, r);
    memcpy(ra, rb, r);
    memcpy(rb, tmp.data(), r);
  }
}

void ULO_ConvertSurfaceToGrey(ULO_surface* s) {
  if (!s || !s->data || s->c < 3) return;
  const size_t n = (size_t)s->w * (size_t)s->h;
  for (size_t i = 0; i < n; ++i) {
    unsigned char* p = s->data + i * (size_t)s->c;
    // The sum is formed as int, so it cannot wrap: 200, 100 and 50 give 350 / 3 = 116. A fourth
    // channel is left as it was.
    const unsigned char g = (unsigned char)((p[0] + p[1] + p[2]) / 3);
    p[0] = p[1] = p[2] = g;
  }
}

int ULO_GetRGB(const unsigned char* data, int c, int i, unsigned char& r, unsigned char& g, unsigned char& b) {
  const unsigned char* p = data + (size_t)i * (size_t)c;
  r = p[0];
  g = p[1];
  b = p[2];
  // The result is the byte offset just past blue: pixel 2 with 4 channels gives 11, which is that
  // pixel's alpha byte.
  return i * c + 3;
}

int ULO_GetSurfaceRGB(const ULO_surface* s, int i, unsigned char& r, unsigned char& g, unsigned char& b) {
  return ULO_GetRGB(s->data, s->c, i, r, g, b);
}

void ULO_DrawSurfaceZoom(const ULO_surface* s, float zx, float zy) {
  if (!s || !s->data) return;
  ulo_img::PixelAlign1 align;
  // The zoom is GL state and stays set after the call.
  glPixelZoom(zx, zy);
  glDrawPixels(s->w, s->h, (GLenum)s->f, GL_UNSIGNED_BYTE, s->data);
}

void ULO_DrawSurface(const ULO_surface* s) { ULO_DrawSurfaceZoom(s, 1.0f, 1.0f); }

void ULO_CopyScreenToData(unsigned char* buffer, int x, int y, int w, int h) {
  if (!buffer || w < 1 || h < 1) return;
  // Rows must arrive without padding. Under GL's default alignment of 4, a row of 5 RGB pixels
  // would take 16 bytes instead of 15 and run past a buffer of w * h * 3 bytes.
  ulo_img::PixelAlign1 align;
  glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, buffer);
}

bool ULO_CopyScreenToSurface(ULO_surface* s, int x, int y, int w, int h) {
  if (!s || !s->data || w < 1 || h < 1) return false;
  // The capture must fit the surface's buffer.
  if ((size_t)w * (size_t)h * 3 > (size_t)s->w * (size_t)s->h * (size_t)s->c) return false;
  ULO_CopyScreenToData(s->data, x, y, w, h);
  return true;
}

ULO_surface* ULO_CopyScreenToSurface(int x1, int y1, int x2, int y2, int w, int h) {
  // The second corner is exclusive: x from 100 to 356 captures 256 columns.
  const int cw = x2 - x1, ch = y2 - y1;
  ULO_surface* cap = ULO_AllocSurface(cw, ch, 3);
  if (!cap) return nullptr;
  ULO_CopyScreenToData(cap->data, x1, y1, cw, ch);
  // The requested size is rounded up, so 300 becomes 512 and 256 stays. The capture is freed
  // afterwards whether or not scaling succeeded.
  ULO_surface* out = ULO_ScaleSurface(cap, ULO_power_of_two(w), ULO_power_of_two(h));
  ULO_FreeSurface(cap);
  return out;
}

static double colour_distance(const unsigned char* a, const unsigned char* b) {
  const double dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
  return std::sqrt(dr * dr + dg * dg + db * db);
}

void ULO_FX_EdgeDetection(ULO_surface* s, float threshold) {
  if (!s || !s->data || s->c != 3) return;
  const size_t w = (size_t)s->w, h = (size_t)s->h;
  std::unique_ptr<unsigned char[]> copy = ulo_img::try_alloc_bytes(w * h * 3);
  if (!copy) return;
  // The result overwrites s, so neighbours are compared in this copy, which keeps the original
  // colours.
  memcpy(copy.get(), s->data, w * h * 3);
  for (size_t y = 0; y + 1 < h; ++y) {
    for (size_t x = 0; x + 1 < w; ++x) {
      const unsigned char* p = copy.get() + (y * w + x) * 3;
      // A pixel is an edge when the pixel below or to the right is far enough away in colour:
      // differences of 30, 40 and 0 give a distance of 50. The last row and column lack such a
      // neighbour and keep their colours.
      const bool edge = colour_distance(p, p + w * 3) >= threshold || colour_distance(p, p + 3) >= threshold;
      memset(s->data + (y * w + x) * 3, edge ? 255 : 0, 3);
    }
  }
}

unsigned char* ULO_FX_EdgeDetection(unsigned char** data, int h, int w, int c, float threshold) {
  if (!data || !ulo_img::size_ok(w, h)) return nullptr;
  const size_t n = (size_t)w * (size_t)h * 3;
  unsigned char* out = new (std::nothrow) unsigned char[n];
  if (!out) return nullptr;
  // The last row and column are never visited below, so they stay black. The caller releases the
  // result with delete[].
  memset(out, 0, n);
  for (int y = 0; y + 1 < h; ++y) {
    for (int x = 0; x + 1 < w; ++x) {
      const unsigned char* p = data[y] + x * 3;
      const bool edge = colour_distance(p, data[y + 1] + x * 3) >= threshold || colour_distance(p, p + 3) >= threshold;
      memset(out + ((size_t)y * (size_t)w + (size_t)x) * 3, edge ? 255 : 0, 3);
    }
  }
  return out;
}

int ULO_power_of_two(int n) {
  // Zero and negative n give 1, and 100 gives 128. The loop stops at 1 << 30 because another shift
  // would overflow int.
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}
