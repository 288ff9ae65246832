// IFF body writers (ILBM bit planes, raw or ByteRun1) and the ByteRun1 codec.
#include "ulo/image/iff_codec.h"
#include "ulo/ulo_image.h"

#include <cstring>

namespace ulo_img {

// Packs pictures into IFF bodies and supplies the run-length codec that the reader shares. The
// SaveIFFILBM functions only fix channel and plane counts; save_planes spreads each pixel's bits
// over plane lines and writes row by row from the top, passing the lines through byterun1_encode
// when asked. Only body bytes are written, without chunk headers.
bool byterun1_decode(FILE* f, unsigned char* dst, size_t n) {
  size_t i = 0;
  while (i < n) {
    const int c = getc(f);
    if (c < 0) return false;
    // Read as signed: 2 means 3 literal bytes follow, 0xFE is -2 and means 3 copies of the next
    // byte, and -128 is skipped and has no data.
    const int sc = (signed char)c;
    if (sc >= 0) {
      for (int k = 0; k <= sc; ++k) {
        const int b = getc(f);
        if (b < 0) return false;
        if (i < n) dst[i++] = (unsigned char)b;
      }
    } else if (sc != -128) {
      const int b = getc(f);
      if (b < 0) return false;
      for (int k = 0; k < 1 - sc && i < n; ++k) dst[i++] = (unsigned char)b;
    }
  }
  return true;
}

void byterun1_encode(const unsigned char* src, size_t n, std::vector<unsigned char>& out) {
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 128 && src[i + run] == src[i]) ++run;
    // Pairs are left to the literals. Runs stop at 128, which codes as -127, so -128 is never
    // produced.
    if (run >= 3) {
      out.push_back((unsigned char)(1 - (int)run));
      out.push_back(src[i]);
      i += run;
      continue;
    }
    size_t lit = 0;
    while (i + lit < n && lit < 128) {
      // A literal ends where three equal bytes begin. The run test above has ruled that out at lit
      // = 0, so the loop always advances: A B C C C gives 1 A B, then -2 C.
      if (i + lit + 2 < n && src[i + lit] == src[i + lit + 1] && src[i + lit] == src[i + lit + 2]) break;
      ++lit;
    }
    out.push_back((unsigned char)(lit - 1));
    out.insert(out.end(), src + i, src + i + lit);
    i += lit;
  }
}

}  // namespace ulo_img

namespace {

// Writes every row as `planes` plane lines of whole 16-bit words; bit p of each pixel's value
// (value_bits per channel, c channels) goes to plane p.
bool save_planes(FILE* f, const unsigned char* data, int w, int h, int c, int planes, bool compress) {
  if (!f || !data || w < 1 || h < 1 || planes < 1) return false;
  const size_t line = (((size_t)w + 15) / 16) * 2;
  std::vector<unsigned char> row(line * (size_t)planes), out;
  for (int y = 0; y < h; ++y) {
    std::fill(row.begin(), row.end(), 0);
    const unsigned char* px = data + (size_t)y * (size_t)w * (size_t)c;
    for (int x = 0; x < w; ++x) {
      for (int p = 0; p < planes; ++p) {
        // With several channels, plane 10 is bit 2 of byte 1, the same order load_ilbm uses.
        const int v = px[(size_t)x * (size_t)c + (size_t)(c == 1 ? 0 : p / 8)];
        const int bit = c == 1 ? p : p % 8;
        if ((v >> bit) & 1) row[(size_t)p * line + (size_t)x / 8] |= (unsigned char)(0x80 >> (x % 8));
      }
    }
    out.clear();
    // Each plane line is packed on its own, so no packet crosses from one plane to the next.
    if (compress) {
      for (int p = 0; p < planes; ++p) ulo_img::byterun1_encode(&row[(size_t)p * line], line, out);
    } else {
      out = row;
    }
    if (fwrite(out.data(), 1, out.size(), f) != out.size()) return false;
  }
  return true;
}

}  // namespace

bool SaveIFFILBM1_8(FILE* f, const unsigned char* data, int w, int h, int planes, bool compress) {
  if (planes < 1 || planes > 8) return false;
  return save_planes(f, data, w, h, 1, planes, compress);
}
bool SaveIFFILBM24(FILE* f, const unsigned char* data, int w, int h, bool compress) {
  return save_planes(f, data, w, h, 3, 24, compress);
}
bool SaveIFFILBM32(FILE* f, const unsigned char* data, int w, int h, bool compress) {
  return save_planes(f, data, w, h, 4, 32, compress);
}
