// Shared pieces of the image readers: file handles, checked reads, size limits, the final pass.
#ifndef ULO_IMAGE_IMAGE_IO_H
#define ULO_IMAGE_IMAGE_IO_H

#include "ulo/ulo_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace ulo_img {

// Closes the file when it goes out of scope.
struct File {
  FILE* f = nullptr;
  File() = default;
  explicit File(FILE* file) : f(file) {}
  ~File() {
    if (f) fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

// Opens path for binary reading; raises BITMAP_ERROR_OPEN_FILE when it cannot.
FILE* open_or_throw(const char* path);

// Reads exactly n bytes; raises BITMAP_ERROR_FILE on a short read.
void read_exact(FILE* f, void* dst, size_t n);
// Reads up to n bytes, returns how many arrived.
size_t read_some(FILE* f, void* dst, size_t n);
// One byte, or -1 at the end of the file.
inline int next_byte(FILE* f) { return getc(f); }
// Skips n bytes forwards; false when the file ends first.
bool skip(FILE* f, long n);

// Little- and big-endian numbers from bytes.
inline uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t be16(const unsigned char* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
// The same numbers written into bytes.
inline void put_le32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}
inline void put_be32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)(v >> 24);
  p[1] = (unsigned char)(v >> 16);
  p[2] = (unsigned char)(v >> 8);
  p[3] = (unsigned char)v;
}

// The pixel limit size_ok applies: ULO_IMAGE_MAX_PIXELS unless a test harness lowers it (the fuzz
// targets do, so that pictures claiming the largest sizes stay quick to decode).
extern long long max_pixels;

// True when w x h is a size any reader accepts (both sides 1..ULO_IMAGE_MAX_SIDE, pixel limit).
bool size_ok(long long w, long long h);
// Raises BITMAP_ERROR_FILE unless size_ok.
void check_size(long long w, long long h);

// A zeroed byte buffer; raises BITMAP_ERROR_FILE when it cannot be allocated.
std::unique_ptr<unsigned char[]> alloc_bytes(size_t n);
// The same without raising: null on failure.
std::unique_ptr<unsigned char[]> try_alloc_bytes(size_t n);

// Bytes per pixel of an intermediate layout (1 for palette and grey layouts).
int layout_bytes(BitmapType t);

// The readers' final pass: expands the top-row-first intermediate buffer of layout t (palette of
// palette_n R G B entries for the palette layouts; indexes past it give black) into a new surface
// of 3 bytes per pixel (4 for BITMAP_32_BPP) and flips it to bottom row first. Raises
// BITMAP_ERROR_FILE when the surface cannot be allocated.
ULO_surface* finish(BitmapType t, const unsigned char* buf, int w, int h, const unsigned char* palette, int palette_n);

// 5-5-5 pixel (lo, hi) to R G B, as BMP and TGA store it.
inline void rgb555(unsigned char lo, unsigned char hi, unsigned char* out) {
  out[0] = (unsigned char)((hi & 0x7C) * 2);
  out[1] = (unsigned char)(((lo & 0xE0) >> 2) + ((hi * 64) & 0xFF));
  out[2] = (unsigned char)((lo * 8) & 0xFF);
}

// Readers on an open stream (the file is not closed); the path forms open and close around them.
// Each raises BitmapError like its path form.
ULO_surface* read_bmp(FILE* f);
ULO_surface* read_pcx(FILE* f);
ULO_surface* read_tga(FILE* f);
ULO_surface* read_iff(FILE* f);
ULO_surface* read_sgi(FILE* f);
// PNG and JPEG on an open stream: null on failure (no message; the path forms print it).
ULO_surface* read_png(FILE* f);
ULO_surface* read_jpg(FILE* f);

// Prints the loaders' one error line for path.
void report_failure(const char* path);

// The path form of the PNG and JPEG readers: a file that does not open gives null silently; one
// that opens is read with read (null on failure) and closed, and a failure prints the error line.
ULO_surface* load_or_report(const char* path, ULO_surface* (*read)(FILE*));

}  // namespace ulo_img

#endif
