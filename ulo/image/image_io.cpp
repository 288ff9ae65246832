// Shared pieces of the image readers: checked reads, size limits and the final pass to a surface.
#include "ulo/image/image_io.h"

#include <cstring>
#include <new>

namespace ulo_img {

// Supplies the steps the readers share, in the order they use them: open the file, read with a
// length check, test the claimed size, allocate a zeroed buffer and turn decoded pixels into a
// surface. Most failures are thrown as BITMAP_ERROR values, while read_some, skip, size_ok,
// try_alloc_bytes and load_or_report answer through their return value. The limit here is a
// variable that size_ok reads on each call, so a change applies to later checks.
long long max_pixels = ULO_IMAGE_MAX_PIXELS;

FILE* open_or_throw(const char* path) {
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) throw BITMAP_ERROR_OPEN_FILE;
  return f;
}

void read_exact(FILE* f, void* dst, size_t n) {
  if (fread(dst, 1, n, f) != n) throw BITMAP_ERROR_FILE;
}

size_t read_some(FILE* f, void* dst, size_t n) { return fread(dst, 1, n, f); }

bool skip(FILE* f, long n) {
  // Read rather than seek, so that skipping past the end is noticed.
  unsigned char tmp[256];
  while (n > 0) {
    // For n = 600 the parts are 256, 256 and 88.
    size_t part = n > (long)sizeof tmp ? sizeof tmp : (size_t)n;
    if (fread(tmp, 1, part, f) != part) return false;
    n -= (long)part;
  }
  return true;
}

bool size_ok(long long w, long long h) {
  if (w < 1 || h < 1) return false;
  if (w > ULO_IMAGE_MAX_SIDE || h > ULO_IMAGE_MAX_SIDE) return false;
  return w * h <= max_pixels;
}

void check_size(long long w, long long h) {
  if (!size_ok(w, h)) throw BITMAP_ERROR_FILE;
}

std::unique_ptr<unsigned char[]> try_alloc_bytes(size_t n) {
  // A request for zero bytes still allocates one, so null can only mean that memory ran out.
  unsigned char* p = new (std::nothrow) unsigned char[n ? n : 1];
  if (p) memset(p, 0, n ? n : 1);
  return std::unique_ptr<unsigned char[]>(p);
}

std::unique_ptr<unsigned char[]> alloc_bytes(size_t n) {
  std::unique_ptr<unsigned char[]> p = try_alloc_bytes(n);
  if (!p) throw BITMAP_ERROR_FILE;
  return p;
}

int layout_bytes(BitmapType t) {
  switch (t) {
    case BITMAP_24_BPP:
      return 3;
    case BITMAP_32_BPP:
      return 4;
    default:
      return 1;
  }
}

ULO_surface* finish(BitmapType t, const unsigned char* buf, int w, int h, const unsigned char* palette, int palette_n) {
  const int c = (t == BITMAP_32_BPP) ? 4 : 3;
  ULO_surface* s = ULO_AllocSurface(w, h, c);
  if (!s) throw BITMAP_ERROR_FILE;
  const size_t n = (size_t)w * (size_t)h;
  unsigned char* out = s->data;
  switch (t) {
    case BITMAP_32_BPP:
    case BITMAP_24_BPP:
      memcpy(out, buf, n * (size_t)c);
      break;
    case BITMAP_GRAY:
      for (size_t i = 0; i < n; ++i) out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = buf[i];
      break;
    default:
      for (size_t i = 0; i < n; ++i) {
        const int k = buf[i];
        // A null palette or an index at or past palette_n leaves the pixel as ULO_AllocSurface
        // delivered it.
        if (palette && k < palette_n) memcpy(out + 3 * i, palette + 3 * k, 3);
      }
      break;
  }
  ULO_SurfaceFlipY(s);
  return s;
}

void report_failure(const char* path) { fprintf(stderr, "Error: Unable to load %s\n", path ? path : "(null)"); }

ULO_surface* load_or_report(const char* path, ULO_surface* (*read)(FILE*)) {
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) return nullptr;
  // read must signal failure by returning null, because the fclose below is reached only when it
  // returns.
  ULO_surface* s = read(f);
  fclose(f);
  if (!s) report_failure(path);
  return s;
}

}  // namespace ulo_img
