// Test fixtures for the image readers: byte builders, files in a scratch folder, pixel access.
#ifndef TESTS_IMAGE_FIXTURES_H
#define TESTS_IMAGE_FIXTURES_H

#include "ulo/ulo_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fx {

using Bytes = std::vector<unsigned char>;

// Appends little- and big-endian numbers and raw bytes.
struct Builder {
  Bytes b;
  Builder& u8(int v) {
    b.push_back((unsigned char)v);
    return *this;
  }
  Builder& le16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  Builder& le32(uint32_t v) { return le16((int)(v & 0xFFFF)).le16((int)(v >> 16)); }
  Builder& be16(int v) { return u8((v >> 8) & 0xFF).u8(v & 0xFF); }
  Builder& be32(uint32_t v) { return be16((int)(v >> 16)).be16((int)(v & 0xFFFF)); }
  Builder& str(const char* s) {
    while (*s) u8(*s++);
    return *this;
  }
  Builder& raw(const Bytes& x) {
    b.insert(b.end(), x.begin(), x.end());
    return *this;
  }
  Builder& fill(size_t n, int v) {
    b.insert(b.end(), n, (unsigned char)v);
    return *this;
  }
};

// A scratch folder for one test binary, removed at exit.
inline const std::string& scratch() {
  static std::string dir = [] {
    // Memory-backed when the system has it: the hostile tests write thousands of small files.
    const char* tmp = getenv("TMPDIR");
    FILE* probe = fopen("/dev/shm/.ulo_probe", "wb");
    if (probe) {
      fclose(probe);
      remove("/dev/shm/.ulo_probe");
    }
    const std::string base = tmp && *tmp ? tmp : probe ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/ulo_image_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    const char* made = mkdtemp(buf.data());
    std::string d = made ? made : "/tmp";
    static std::string keep = d;
    atexit([] {
      std::string cmd = "rm -rf '" + keep + "'";
      if (system(cmd.c_str())) {
      }
    });
    return d;
  }();
  return dir;
}

// Writes bytes to scratch()/name and returns the path.
inline std::string write_file(const std::string& name, const Bytes& data) {
  const std::string path = scratch() + "/" + name;
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return path;
  if (!data.empty()) fwrite(data.data(), 1, data.size(), f);
  fclose(f);
  return path;
}

inline Bytes read_file(const std::string& path) {
  Bytes out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  int c;
  while ((c = getc(f)) != EOF) out.push_back((unsigned char)c);
  fclose(f);
  return out;
}

// Runs a body writer on a memory stream and returns what it wrote.
template <typename Fn>
Bytes capture(Fn fn) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  fn(f);
  fclose(f);
  Bytes out(buf, buf + len);
  free(buf);
  return out;
}

struct SurfaceDeleter {
  void operator()(ULO_surface* s) const { ULO_FreeSurface(s); }
};
using Surface = std::unique_ptr<ULO_surface, SurfaceDeleter>;

inline Surface load(const std::string& path) { return Surface(ULO_LoadImage(path.c_str())); }

// Pixel (x, y) counted from the picture's top-left corner (the buffer holds the bottom row first).
inline Bytes pixel(const ULO_surface* s, int x, int y) {
  const unsigned char* p = s->data + ((size_t)(s->h - 1 - y) * (size_t)s->w + (size_t)x) * (size_t)s->c;
  return Bytes(p, p + s->c);
}

// The whole picture top row first, c bytes per pixel, for comparing with what was written.
inline Bytes top_down(const ULO_surface* s) {
  Bytes out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Bytes p = pixel(s, x, y);
      out.insert(out.end(), p.begin(), p.end());
    }
  return out;
}

// A test picture of w x h with c bytes per pixel whose bytes vary with position.
inline Bytes pattern(int w, int h, int c, int seed = 0) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < c; ++k)
        out.push_back((unsigned char)((x * 37 + y * 91 + k * 53 + seed * 17 + (x * y) % 7) & 0xFF));
  return out;
}

// Palette indexes 0..n-1 over w x h, with runs so that run-length coders get work.
inline Bytes indexes(int w, int h, int n) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back((unsigned char)(((x / 3) + y * 5) % n));
  return out;
}

// Expands indexes through a palette of R G B entries.
inline Bytes through(const Bytes& idx, const Bytes& pal) {
  Bytes out;
  for (unsigned char i : idx) out.insert(out.end(), pal.begin() + 3 * i, pal.begin() + 3 * i + 3);
  return out;
}

// Grey bytes to R G B.
inline Bytes grey_rgb(const Bytes& g) {
  Bytes out;
  for (unsigned char v : g) out.insert(out.end(), {v, v, v});
  return out;
}

}  // namespace fx

#endif
