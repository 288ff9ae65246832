// The engine's own gzip-packed image format: "IGZ\n", c, w, h (32-bit little-endian), raw pixels.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <zlib.h>

#include <cstring>
#include <memory>

namespace {

struct GzFile {
  gzFile f;
  explicit GzFile(gzFile file) : f(file) {}
  ~GzFile() {
    if (f) gzclose(f);
  }
  GzFile(const GzFile&) = delete;
  GzFile& operator=(const GzFile&) = delete;
};

struct SurfaceOwner {
  ULO_surface* s;
  ~SurfaceOwner() { ULO_FreeSurface(s); }
};

// Reads up to n bytes; false on a stream error (a short stream is no error).
bool gz_read_all(gzFile f, unsigned char* dst, size_t n) {
  while (n > 0) {
    const unsigned part = n > (1u << 30) ? (1u << 30) : (unsigned)n;
    const int got = gzread(f, dst, part);
    if (got < 0) return false;
    if (got == 0) return true;
    dst += got;
    n -= (size_t)got;
  }
  return true;
}

ULO_surface* load_igz(const char* path) {
  GzFile gz(gzopen(path, "rb"));
  if (!gz.f) return nullptr;
  char magic[5] = {0};
  if (!gzgets(gz.f, magic, sizeof magic) || strcmp(magic, "IGZ\n") != 0) return nullptr;
  unsigned char head[12];
  if (gzread(gz.f, head, sizeof head) != (int)sizeof head) return nullptr;
  const int32_t c = (int32_t)ulo_img::le32(head), w = (int32_t)ulo_img::le32(head + 4),
                h = (int32_t)ulo_img::le32(head + 8);
  // Only RGB and RGBA surfaces are ever written.
  if ((c != 3 && c != 4) || !ulo_img::size_ok(w, h)) return nullptr;
  ULO_surface* s = ULO_AllocSurface(w, h, c);
  if (!s) return nullptr;
  // Bytes missing at the end of a short file stay black.
  if (!gz_read_all(gz.f, s->data, (size_t)w * (size_t)h * (size_t)c)) {
    ULO_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace

ULO_surface* ULO_LoadIGZ(const char* path) {
  ULO_surface* s = path ? load_igz(path) : nullptr;
  if (!s) ulo_img::report_failure(path);
  return s;
}

void ULO_CreateIGZ(const char* colour, const char* alpha, const char* out) {
  if (!out) return;
  SurfaceOwner col{ULO_LoadImage(colour)};
  if (!col.s) return;
  SurfaceOwner alp{alpha ? ULO_LoadImage(alpha) : nullptr};
  if (alp.s && (alp.s->w != col.s->w || alp.s->h != col.s->h)) {
    // The alpha picture is read pixel for pixel beside the colour picture.
    fprintf(stderr, "Error: %s is not the size of %s\n", alpha, colour);
    return;
  }
  const int c = alp.s ? 4 : 3;
  const size_t n = (size_t)col.s->w * (size_t)col.s->h;
  std::unique_ptr<unsigned char[]> px = ulo_img::try_alloc_bytes(n * (size_t)c);
  if (!px) return;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = col.s->data + i * (size_t)col.s->c;
    unsigned char* q = px.get() + i * (size_t)c;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    if (c == 4) {
      const unsigned char* a = alp.s->data + i * (size_t)alp.s->c;
      q[3] = (unsigned char)((a[0] + a[1] + a[2]) / 3);
    }
  }
  GzFile gz(gzopen(out, "wb"));
  if (!gz.f) return;
  unsigned char head[16];
  memcpy(head, "IGZ\n", 4);
  ulo_img::put_le32(head + 4, (uint32_t)c);
  ulo_img::put_le32(head + 8, (uint32_t)col.s->w);
  ulo_img::put_le32(head + 12, (uint32_t)col.s->h);
  gzwrite(gz.f, head, sizeof head);
  const size_t total = n * (size_t)c;
  for (size_t off = 0; off < total;) {
    const unsigned part = total - off > (1u << 30) ? (1u << 30) : (unsigned)(total - off);
    if (gzwrite(gz.f, px.get() + off, part) <= 0) break;
    off += part;
  }
}
