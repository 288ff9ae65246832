// IFF picture reader: ILBM (planes, extra-half-brite, hold-and-modify, deep) and PBM, raw or ByteRun1.
#include "ulo/image/iff_codec.h"
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace ulo_img;

namespace {

// Turns an IFF picture into a surface; this struct collects what the chunks say until the body is
// reached. read_iff takes BMHD, CMAP and CAMG in any order, then choose_layout picks the colour
// scheme from plane count, palette size and mode flags, and load_ilbm or load_pbm decodes the body
// into a buffer of that layout. Hold-and-modify rows go through ham_row in both loaders.
// Structural errors throw, while a body that ends early leaves a partly filled picture.
struct IffInfo {
  bool pbm = false, have_header = false;
  int width = 0, height = 0, planes = 0, masking = 0, compression = 0;
  uint32_t cmap_size = 0;  // as the file gives it
  uint32_t camg = 0;
  unsigned char cmap[256 * 3] = {0};  // the first 256 entries; further ones are never indexed
};

enum class Kind { Palette, Ham6, Ham8, Deep24, Deep32 };

struct Layout {
  Kind kind;
  BitmapType type;
};

// Tests run from special to general, so their order matters; n is in bytes, 3 per entry. With 6
// planes and 192 bytes, flag 0x800 gives hold-and-modify; without flags the same palette reaches
// the plain test, as 192 = 3 << 6. A combination that fits no test throws.
Layout choose_layout(IffInfo& info, unsigned char* palette, int& palette_n) {
  const int p = info.planes;
  const uint32_t n = info.cmap_size;
  palette_n = (int)std::min<uint32_t>(n / 3, 256);
  memcpy(palette, info.cmap, sizeof info.cmap);
  if (p == 6 && (n == 96 || (info.camg & 0x80))) {
    // Extra-half-brite: the 32 given entries, then each at half brightness.
    for (int i = 0; i < 32 * 3; ++i) palette[32 * 3 + i] = (unsigned char)(palette[i] >> 1);
    // Entries 0..31 are now followed by their halves: 0xFF in entry 0 gives 0x7F in entry 32.
    palette_n = 64;
    return {Kind::Palette, BITMAP_8_BPP};
  }
  if (((p == 6 || p == 5) && n == 48) || (p == 6 && (info.camg & 0x800))) return {Kind::Ham6, BITMAP_24_BPP};
  if (((p == 8 || p == 7) && n == 192) || (p == 8 && (info.camg & 0x800))) return {Kind::Ham8, BITMAP_24_BPP};
  if (p >= 1 && p <= 8 && n == 3u << p) {
    const BitmapType t = p == 1 ? BITMAP_1_BPP : p == 2 ? BITMAP_2_BPP : p <= 4 ? BITMAP_4_BPP : BITMAP_8_BPP;
    return {Kind::Palette, t};
  }
  if (p >= 1 && p <= 8 && n == 0) return {Kind::Palette, BITMAP_GRAY};
  if (p == 24 && info.masking != 1) return {Kind::Deep24, BITMAP_24_BPP};
  if (p == 32) return {Kind::Deep32, BITMAP_32_BPP};
  throw BITMAP_ERROR_FILE;
}

// Hold-and-modify conversion of one row of values into R G B, from black at the left.
void ham_row(const unsigned char* values, int w, bool ham8, const unsigned char* palette, int palette_n,
             unsigned char* out) {
  unsigned char r = 0, g = 0, b = 0;
  const int shift = ham8 ? 2 : 4, low = ham8 ? 0x03 : 0x0F, sel = ham8 ? 6 : 4;
  for (int x = 0; x < w; ++x) {
    const int v = values[x];
    const int data = ham8 ? (v & 0x3F) : (v & 0x0F);
    // The two bits above the data choose: 0 palette, 1 blue, 2 red, 3 green. In Ham6, 0x2A is red
    // with data 10, so r becomes 0xA0 plus its old low 4 bits. In an ILBM with 5 or 7 planes the
    // upper select bit stays 0, so only palette and blue occur.
    switch ((v >> sel) & 3) {
      case 0:
        if (data < palette_n) {
          r = palette[data * 3];
          g = palette[data * 3 + 1];
          b = palette[data * 3 + 2];
        } else {
          r = g = b = 0;
        }
        break;
      case 1:
        b = (unsigned char)((data << shift) | (b & low));
        break;
      case 2:
        r = (unsigned char)((data << shift) | (r & low));
        break;
      default:
        g = (unsigned char)((data << shift) | (g & low));
        break;
    }
    out[3 * x] = r;
    out[3 * x + 1] = g;
    out[3 * x + 2] = b;
  }
}

// Fills one row's bytes, raw or ByteRun1; false when the file ended.
bool read_row(FILE* f, unsigned char* row, size_t n, bool packed) {
  if (packed) return byterun1_decode(f, row, n);
  return read_some(f, row, n) == n;
}

// ILBM bodies: per row the plane lines (and the mask line), bits gathered into values.
void load_ilbm(FILE* f, const IffInfo& info, Kind kind, unsigned char* buf, const unsigned char* palette,
               int palette_n) {
  // Plane lines are whole 16-bit words: 17 pixels take 4 bytes.
  const size_t w = (size_t)info.width, line = ((w + 15) / 16) * 2;
  const int planes = info.planes;
  // The mask line has to be read to reach the next row, but its bits are not used.
  const size_t lines = (size_t)planes + (info.masking == 1 ? 1 : 0);
  std::vector<unsigned char> row(line * lines), values(w);
  const bool deep = kind == Kind::Deep24 || kind == Kind::Deep32;
  const size_t ob = kind == Kind::Deep32 ? 4 : (deep || kind == Kind::Ham6 || kind == Kind::Ham8) ? 3 : 1;
  for (int y = 0; y < info.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    // All lines of a row are decoded in one call, so a packet may cross from one plane to the
    // next. After a short read the row is still converted, its missing bits being 0, before the
    // loop stops.
    const bool ok = read_row(f, row.data(), row.size(), info.compression == 1);
    unsigned char* out = buf + (size_t)y * w * ob;
    if (deep) {
      for (size_t x = 0; x < w; ++x) {
        const unsigned char mask = (unsigned char)(0x80 >> (x % 8));
        // Plane 17 is bit 1 of byte 2. Bits are ORed in, so this path relies on buf starting at
        // zero.
        for (int p = 0; p < planes; ++p)
          if (row[(size_t)p * line + x / 8] & mask) out[x * ob + (size_t)(p / 8)] |= (unsigned char)(1 << (p % 8));
      }
    } else {
      std::fill(values.begin(), values.end(), 0);
      for (size_t x = 0; x < w; ++x) {
        const unsigned char mask = (unsigned char)(0x80 >> (x % 8));
        for (int p = 0; p < planes; ++p)
          if (row[(size_t)p * line + x / 8] & mask) values[x] |= (unsigned char)(1 << p);
      }
      if (kind == Kind::Palette)
        memcpy(out, values.data(), w);
      else
        ham_row(values.data(), info.width, kind == Kind::Ham8, palette, palette_n, out);
    }
    if (!ok) return;
  }
}

// PBM bodies: bytes per pixel (1, or 3 / 4 for deep images), raw or ByteRun1 over the whole body.
void load_pbm(FILE* f, const IffInfo& info, Kind kind, unsigned char* buf, const unsigned char* palette,
              int palette_n) {
  const size_t w = (size_t)info.width, h = (size_t)info.height;
  const bool ham = kind == Kind::Ham6 || kind == Kind::Ham8;
  const size_t ib = kind == Kind::Deep32 ? 4 : kind == Kind::Deep24 ? 3 : 1;
  // The decoded bytes already have the buffer's layout and go straight into buf; only
  // hold-and-modify needs a row of values in between.
  if (!ham) {
    read_row(f, buf, w * h * ib, info.compression == 1);
    return;
  }
  std::vector<unsigned char> values(w);
  for (size_t y = 0; y < h; ++y) {
    std::fill(values.begin(), values.end(), 0);
    const bool ok = read_row(f, values.data(), w, info.compression == 1);
    ham_row(values.data(), info.width, kind == Kind::Ham8, palette, palette_n, buf + y * w * 3);
    if (!ok) return;
  }
}

void read_bmhd(FILE* f, uint32_t size, IffInfo& info) {
  if (size != 20) throw BITMAP_ERROR_FILE;
  unsigned char b[20];
  read_exact(f, b, sizeof b);
  info.width = be16(b);
  info.height = be16(b + 2);
  info.planes = b[8];
  info.masking = b[9];
  info.compression = b[10];
  // Rejecting other values lets the loaders treat anything but 1 as raw.
  if (info.compression > 1) throw BITMAP_ERROR_FILE;
  info.have_header = true;
}

void read_cmap(FILE* f, uint32_t size, IffInfo& info) {
  const uint32_t keep = std::min<uint32_t>(size, sizeof info.cmap);
  memset(info.cmap, 0, sizeof info.cmap);
  read_exact(f, info.cmap, keep);
  if (!skip(f, (long)(size - keep))) throw BITMAP_ERROR_FILE;
  // The full size is kept, not the stored part: choose_layout compares exact byte counts, so 1000
  // bytes must not look like 768.
  info.cmap_size = size;
}

}  // namespace

ULO_surface* ulo_img::read_iff(FILE* f) {
  unsigned char b[12];
  read_exact(f, b, sizeof b);
  IffInfo info;
  if (memcmp(b, "FORM", 4) != 0) throw BITMAP_ERROR_FILE;
  if (memcmp(b + 8, "PBM ", 4) == 0)
    info.pbm = true;
  else if (memcmp(b + 8, "ILBM", 4) != 0)
    throw BITMAP_ERROR_FILE;
  for (;;) {
    unsigned char ch[8];
    // The file ends without a body.
    if (read_some(f, ch, sizeof ch) != sizeof ch) throw BITMAP_ERROR_FILE;
    const uint32_t size = be32(ch + 4);
    if (memcmp(ch, "BMHD", 4) == 0) {
      read_bmhd(f, size, info);
    } else if (memcmp(ch, "CMAP", 4) == 0) {
      read_cmap(f, size, info);
    } else if (memcmp(ch, "CAMG", 4) == 0) {
      if (size != 4) throw BITMAP_ERROR_FILE;
      unsigned char m[4];
      read_exact(f, m, 4);
      info.camg = be32(m);
    } else if (memcmp(ch, "BODY", 4) == 0) {
      // The file now stands at the first body byte. The chunk's size is not used; the loaders read
      // what the dimensions call for.
      break;
    } else if (!skip(f, (long)size)) {
      throw BITMAP_ERROR_FILE;
    }
    // A chunk of odd size is followed by a pad byte; without this step the next chunk name would
    // be read one byte off.
    if ((size & 1) && next_byte(f) < 0) throw BITMAP_ERROR_FILE;
  }
  // Checked after the loop because BODY may come before any BMHD.
  if (!info.have_header) throw BITMAP_ERROR_FILE;
  check_size(info.width, info.height);
  unsigned char palette[256 * 3];
  int palette_n = 0;
  const Layout lay = choose_layout(info, palette, palette_n);
  std::unique_ptr<unsigned char[]> buf =
      alloc_bytes((size_t)info.width * (size_t)info.height * (size_t)layout_bytes(lay.type));
  if (info.pbm)
    load_pbm(f, info, lay.kind, buf.get(), palette, palette_n);
  else
    load_ilbm(f, info, lay.kind, buf.get(), palette, palette_n);
  return finish(lay.type, buf.get(), info.width, info.height, palette, palette_n);
}

ULO_surface* ULO_LoadIFF(const char* path) {
  File file(open_or_throw(path));
  return read_iff(file.f);
}
