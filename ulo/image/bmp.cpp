// Windows and OS/2 bitmap reader (1 to 32 bits, raw and run-length) and BMP body writers.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace ulo_img;

namespace {

// Decodes bitmaps into a top-down pixel buffer and writes such buffers back as bottom-up rows.
// read_bmp goes strictly forward through the file: read_info, read_palette for up to 8 bits, then
// load_raw or load_rle, so each stage has to consume exactly its own bytes. Indexed pixels take
// one byte each in the buffer whatever their depth in the file; colour pixels are R G B, with a
// fourth byte at 32 bits. Bad headers throw, while a body that ends early keeps the pixels already
// decoded. The saveBMP functions write only the rows, without header or palette.
struct BmpInfo {
  int width = 0, height = 0, bits = 0, compression = 0;
  uint32_t colours_used = 0;
  bool os2 = false;
};

BmpInfo read_info(FILE* f) {
  unsigned char fh[14];
  read_exact(f, fh, sizeof fh);
  if (fh[0] != 'B' || fh[1] != 'M') throw BITMAP_ERROR_FILE;
  unsigned char b[40];
  read_exact(f, b, 4);
  const uint32_t size = le32(b);
  BmpInfo info;
  // The 12-byte header has 16-bit sizes and goes with 3-byte palette entries; the os2 flag tells
  // read_palette so.
  if (size == 12) {
    read_exact(f, b + 4, 8);
    info.os2 = true;
    info.width = le16(b + 4);
    info.height = le16(b + 6);
    info.bits = le16(b + 10);
    if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24) throw BITMAP_ERROR_FILE;
  } else if (size >= 20) {
    read_exact(f, b + 4, 16);
    info.width = (int32_t)le32(b + 4);
    info.height = (int32_t)le32(b + 8);
    info.bits = le16(b + 14);
    info.compression = (int)le32(b + 16);
    // The colour count at offset 32 is read only when the header reaches that far; otherwise it
    // stays 0, which read_palette takes as a full palette.
    if (size > 35) {
      read_exact(f, b + 20, 16);
      info.colours_used = le32(b + 32);
    }
    // The rest of the header is consumed so that the palette comes next: of a 64-byte header 36
    // bytes are read and 28 skipped.
    if (size == 40) {
      read_exact(f, b + 36, 4);
    } else if (!skip(f, (long)size - (size > 35 ? 36 : 20))) {
      throw BITMAP_ERROR_FILE;
    }
    const bool full = size == 40;
    const int bt = info.bits;
    const bool bits_ok = bt == 1 || bt == 4 || bt == 8 || bt == 24 || (full && (bt == 16 || bt == 32));
    if (!bits_ok || info.compression < 0 || info.compression > 2) throw BITMAP_ERROR_FILE;
  } else {
    throw BITMAP_ERROR_FILE;
  }
  // Top-down files (negative height) are not supported.
  check_size(info.width, info.height);
  return info;
}

// 2^bits entries of R G B; entries the file does not give stay black, extra ones are dropped.
std::vector<unsigned char> read_palette(FILE* f, const BmpInfo& info) {
  const uint32_t size = 1u << info.bits;
  std::vector<unsigned char> pal(size * 3, 0);
  const uint32_t n = info.colours_used ? info.colours_used : size;
  const size_t entry = info.os2 ? 3 : 4;
  // Surplus entries are still read because the body follows them: with 8 bits and a count of 300,
  // the last 44 are read and dropped.
  for (uint32_t i = 0; i < n; ++i) {
    unsigned char e[4];
    read_exact(f, e, entry);
    if (i < size) {
      pal[i * 3] = e[2];
      pal[i * 3 + 1] = e[1];
      pal[i * 3 + 2] = e[0];
    }
  }
  return pal;
}

// File rows are padded to 4 bytes: 5 pixels at 24 bits are 15 bytes, stored as 16. At 32 bits a
// row is already a multiple of 4.
size_t row_bytes(int w, int bits) {
  const size_t raw = ((size_t)w * (size_t)bits + 7) / 8;
  return bits == 32 ? raw : (raw + 3) & ~(size_t)3;
}

// Uncompressed body: file row k (bottom first) into buffer row h - 1 - k; stops at a short row.
void load_raw(FILE* f, const BmpInfo& info, unsigned char* buf) {
  const size_t w = (size_t)info.width;
  const int ob = info.bits == 32 ? 4 : info.bits >= 16 ? 3 : 1;
  std::vector<unsigned char> row(row_bytes(info.width, info.bits));
  for (int k = 0; k < info.height; ++k) {
    // The whole row is read before any of it is converted, so a short one leaves its buffer row
    // and those above it untouched.
    if (read_some(f, row.data(), row.size()) != row.size()) return;
    unsigned char* out = buf + (size_t)(info.height - 1 - k) * w * (size_t)ob;
    const unsigned char* p = row.data();
    for (size_t x = 0; x < w; ++x) {
      switch (info.bits) {
        case 1:
          out[x] = (p[x / 8] >> (7 - x % 8)) & 1;
          break;
        case 4:
          out[x] = (x & 1) ? (p[x / 2] & 0x0F) : (p[x / 2] >> 4);
          break;
        case 8:
          out[x] = p[x];
          break;
        case 16:
          rgb555(p[2 * x], p[2 * x + 1], out + 3 * x);
          break;
        case 24:
          out[3 * x] = p[3 * x + 2];
          out[3 * x + 1] = p[3 * x + 1];
          out[3 * x + 2] = p[3 * x];
          break;
        default:
          out[4 * x] = p[4 * x + 2];
          out[4 * x + 1] = p[4 * x + 1];
          out[4 * x + 2] = p[4 * x];
          out[4 * x + 3] = p[4 * x + 3];
          break;
      }
    }
  }
}

// Run-length body (8 bits with compression 1, 4 bits with compression 2). y counts buffer rows
// from h - 1 (the file's first row) down; pixels outside the image are dropped.
void load_rle(FILE* f, const BmpInfo& info, unsigned char* buf) {
  const long long w = info.width;
  long long x = 0, y = info.height - 1;
  const bool four = info.bits == 4;
  auto put = [&](int v) {
    if (x >= 0 && x < w && y >= 0) buf[y * w + x] = (unsigned char)v;
    if (x < w) ++x;  // past the row every pixel is dropped until the next end of line
  };
  while (y >= 0) {
    const int n = next_byte(f);
    if (n < 0) return;
    if (n > 0) {
      const int v = next_byte(f);
      if (v < 0) return;
      // Four-bit runs alternate the two halves of v, high half first: n = 3 with 0x1F gives 1, 15,
      // 1.
      for (int i = 0; i < n; ++i) put(four ? ((i & 1) ? (v & 0x0F) : (v >> 4)) : v);
      continue;
    }
    const int code = next_byte(f);
    if (code < 0) return;
    if (code == 0) {
      // After buffer row 0, y becomes -1 and the loop ends even without an end code.
      x = 0;
      --y;
    } else if (code == 1) {
      return;
    } else if (code == 2) {
      const int dx = next_byte(f), dy = next_byte(f);
      if (dx < 0 || dy < 0) return;
      // x is capped at w, where put drops pixels; a jump above the image makes y negative and ends
      // the loop.
      x = std::min(x + dx, w);
      y -= dy;
    } else {
      // Literal pixels, padded to an even byte count: with 4 bits a code of 5 takes 3 bytes, the
      // last low half unused, then one pad byte.
      const int bytes = four ? (code + 1) / 2 : code;
      int done = 0;
      for (int i = 0; i < bytes; ++i) {
        const int v = next_byte(f);
        if (v < 0) return;
        if (four) {
          put(v >> 4);
          if (++done < code) put(v & 0x0F);
          ++done;
        } else {
          put(v);
        }
      }
      if (bytes & 1) {
        if (next_byte(f) < 0) return;
      }
    }
  }
}

bool write_rows(FILE* f, const unsigned char* data, int w, int h, int bits) {
  if (!f || !data || w < 1 || h < 1) return false;
  const int c = bits == 32 ? 4 : bits == 24 ? 3 : 1;
  std::vector<unsigned char> row(row_bytes(w, bits));
  for (int y = h - 1; y >= 0; --y) {
    // The 1-bit and 4-bit cases OR into the row, and its padding is written too, so it has to
    // start at zero.
    std::fill(row.begin(), row.end(), 0);
    const unsigned char* p = data + (size_t)y * (size_t)w * (size_t)c;
    for (int x = 0; x < w; ++x) {
      switch (bits) {
        case 1:
          row[x / 8] |= (unsigned char)((p[x] & 1) << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= (unsigned char)((p[x] & 0x0F) << ((x & 1) ? 0 : 4));
          break;
        case 8:
          row[x] = p[x];
          break;
        default:
          row[x * c] = p[x * c + 2];
          row[x * c + 1] = p[x * c + 1];
          row[x * c + 2] = p[x * c];
          if (c == 4) row[x * c + 3] = p[x * c + 3];
          break;
      }
    }
    if (fwrite(row.data(), 1, row.size(), f) != row.size()) return false;
  }
  return true;
}

}  // namespace

ULO_surface* ulo_img::read_bmp(FILE* f) {
  const BmpInfo info = read_info(f);
  std::vector<unsigned char> pal;
  if (info.bits <= 8) pal = read_palette(f, info);
  const BitmapType t = info.bits == 1    ? BITMAP_1_BPP
                       : info.bits == 4  ? BITMAP_4_BPP
                       : info.bits == 8  ? BITMAP_8_BPP
                       : info.bits == 32 ? BITMAP_32_BPP
                                         : BITMAP_24_BPP;
  // layout_bytes(t) has to agree with the bytes per pixel the loaders write: 1 for indexed, 3 for
  // 16 and 24 bits, 4 for 32.
  std::unique_ptr<unsigned char[]> buf =
      alloc_bytes((size_t)info.width * (size_t)info.height * (size_t)layout_bytes(t));
  const bool rle4 = info.bits == 4 && info.compression == 2, rle8 = info.bits == 8 && info.compression == 1;
  // A run-length code meant for the other depth is not decoded: the body is left unread and the
  // buffer goes to finish as allocated.
  const bool mismatch = (info.bits == 4 && info.compression == 1) || (info.bits == 8 && info.compression == 2);
  if (rle4 || rle8)
    load_rle(f, info, buf.get());
  else if (!mismatch)
    load_raw(f, info, buf.get());
  return finish(t, buf.get(), info.width, info.height, pal.data(), (int)(pal.size() / 3));
}

ULO_surface* ULO_LoadBMP(const char* path) {
  File file(open_or_throw(path));
  return read_bmp(file.f);
}

bool saveBMP1(FILE* f, const unsigned char* data, int w, int h) { return write_rows(f, data, w, h, 1); }
bool saveBMP4(FILE* f, const unsigned char* data, int w, int h) { return write_rows(f, data, w, h, 4); }
bool saveBMP8(FILE* f, const unsigned char* data, int w, int h) { return write_rows(f, data, w, h, 8); }
bool saveBMP24(FILE* f, const unsigned char* data, int w, int h) { return write_rows(f, data, w, h, 24); }
bool saveBMP32(FILE* f, const unsigned char* data, int w, int h) { return write_rows(f, data, w, h, 32); }
