// PCX reader (1, 2, 4 and 8 bits per plane; 1, 3 or 4 planes; run-length) and PCX body writers.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <cstring>
#include <vector>

using namespace ulo_img;

namespace {

// Decodes PCX pictures into surfaces and writes PCX image data without the leading header. Reading
// runs from read_header through layout_of, which picks the intermediate layout, to load_body,
// which undoes the run lengths and hands single bytes to unpack; finish then applies the palette.
// Writing goes through save_pcx, which packs one plane line at a time and lets encode_line
// compress it. Both directions depend on the file position: a 256-colour palette comes directly
// after the body.
const unsigned char kDefaultPalette[16 * 3] = {
    0,   0,   0,   128, 0, 0, 0, 128, 0, 128, 128, 0, 0, 0, 128, 128, 0, 128, 0, 128, 128, 192, 192, 192,
    128, 128, 128, 255, 0, 0, 0, 255, 0, 255, 255, 0, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};

struct PcxHeader {
  int version, bits, planes, width, height, bytes_per_line, palette_info;
  unsigned char palette[48];
};

PcxHeader read_header(FILE* f) {
  unsigned char b[128];
  read_exact(f, b, sizeof b);
  PcxHeader h;
  // The first byte must be 10, and b[2] must be 1, which marks run-length coding, the only form
  // load_body decodes.
  if (b[0] != 10 || b[2] != 1) throw BITMAP_ERROR_FILE;
  h.version = b[1];
  h.bits = b[3];
  // The header stores inclusive corners, so 0 and 319 give a width of 320. Reversed corners give a
  // value below 1, which check_size refuses.
  h.width = (int)le16(b + 8) - (int)le16(b + 4) + 1;
  h.height = (int)le16(b + 10) - (int)le16(b + 6) + 1;
  memcpy(h.palette, b + 16, 48);
  h.planes = b[65];
  h.bytes_per_line = le16(b + 66);
  h.palette_info = le16(b + 68);
  if (h.bits != 1 && h.bits != 2 && h.bits != 4 && h.bits != 8) throw BITMAP_ERROR_FILE;
  if (h.planes != 1 && h.planes != 3 && h.planes != 4) throw BITMAP_ERROR_FILE;
  check_size(h.width, h.height);
  return h;
}

// Passing the separate checks on bits and planes is not enough: a pair with no layout here, such
// as 2 bits with 3 planes, is refused before any buffer is allocated.
BitmapType layout_of(const PcxHeader& h) {
  if (h.bits == 1 && h.planes == 1) return BITMAP_1_BPP;
  if (h.bits == 1 && h.planes == 4) return BITMAP_4_BPP;
  if (h.bits == 2 && h.planes == 1) return BITMAP_2_BPP;
  if (h.bits == 4) return BITMAP_4_BPP;
  if (h.bits == 8 && h.planes == 1) return h.palette_info == 2 ? BITMAP_GRAY : BITMAP_8_BPP;
  if (h.bits == 8 && h.planes == 3) return BITMAP_24_BPP;
  if (h.bits == 8 && h.planes == 4) return BITMAP_32_BPP;
  throw BITMAP_ERROR_FILE;
}

// Unpacks decoded byte j of plane p of row y.
inline void unpack(const PcxHeader& h, unsigned char* row, int p, int j, int v) {
  const int w = h.width;
  switch (h.bits) {
    case 1:
      for (int k = 0; k < 8; ++k) {
        const int x = j * 8 + k;
        // Plane lines may be longer than the picture is wide, so the padding pixels are dropped
        // here.
        if (x >= w) break;
        const int bit = (v >> (7 - k)) & 1;
        // With four planes, plane p supplies bit p of the colour index: bits 1, 0, 1, 0 from
        // planes 0 to 3 give 5. The bits are ORed in, so this relies on the buffer starting out
        // zeroed.
        if (h.planes == 1)
          row[x] = (unsigned char)bit;
        else
          row[x] |= (unsigned char)(bit << p);
      }
      break;
    case 2:
      for (int k = 0; k < 4; ++k) {
        const int x = j * 4 + k;
        if (x >= w) break;
        // The leftmost pixel sits in the top two bits: 0xE4 unpacks to 3, 2, 1, 0.
        row[x] = (unsigned char)((v >> (6 - 2 * k)) & 3);
      }
      break;
    case 4:
      if (j * 2 < w) row[j * 2] = (unsigned char)(v >> 4);
      if (j * 2 + 1 < w) row[j * 2 + 1] = (unsigned char)(v & 0x0F);
      break;
    default:
      if (j < w) {
        if (h.planes == 1)
          row[j] = (unsigned char)v;
        else
          row[(size_t)j * (size_t)h.planes + (size_t)p] = (unsigned char)v;
      }
      break;
  }
}

// Run-length body, rows top first, plane by plane. A run may carry over into the next plane line;
// the body stops where the file ends, leaving the rest black.
void load_body(FILE* f, const PcxHeader& h, unsigned char* buf, int row_stride) {
  // These live outside the loops because a run that is unfinished at the end of a plane line
  // continues in the next one.
  int run = 0, value = 0;
  for (int y = 0; y < h.height; ++y) {
    unsigned char* row = buf + (size_t)y * (size_t)row_stride;
    for (int p = 0; p < h.planes; ++p) {
      for (int j = 0; j < h.bytes_per_line; ++j) {
        if (run == 0) {
          const int b = next_byte(f);
          if (b < 0) return;
          // Two set top bits mark a count in the low six, with the value in the next byte: 0xC5
          // 0x07 stands for five sevens. Any other byte is a single value.
          if ((b & 0xC0) == 0xC0) {
            run = b & 0x3F;
            value = next_byte(f);
            if (value < 0) return;
            // The decrement cancels the loop's own increment, so the next code fills this same
            // position.
            if (run == 0) {
              --j;  // an empty run stands for nothing
              continue;
            }
          } else {
            run = 1;
            value = b;
          }
        }
        --run;
        unpack(h, row, p, j, value);
      }
    }
  }
}

// Encodes one plane line.
void encode_line(const unsigned char* line, int n, std::vector<unsigned char>& out) {
  for (int i = 0; i < n;) {
    int run = 1;
    while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
    // A single byte of 0xC0 or more also needs a count, or a reader would take it for one: 0xC8 is
    // written as 0xC1 0xC8. Runs end at 63, the most that six bits hold.
    if (run > 1 || line[i] >= 0xC0) out.push_back((unsigned char)(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
}

// Writes w x h pixels of c bytes (1, 3, 4) with bits per plane (1, 2, 4, 8): planes = c.
bool save_pcx(FILE* f, const unsigned char* data, int w, int h, int c, int bits) {
  if (!f || !data || w < 1 || h < 1) return false;
  const int bpl = ULO_PCXBytesPerLine(w, bits);
  std::vector<unsigned char> line((size_t)bpl), out;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + (size_t)y * (size_t)w * (size_t)c;
    out.clear();
    for (int p = 0; p < c; ++p) {
      // Clearing is needed for each plane, since pixels below 8 bits are ORed in and the padding
      // at the end of the line is encoded too.
      std::fill(line.begin(), line.end(), 0);
      for (int x = 0; x < w; ++x) {
        const int v = row[(size_t)x * (size_t)c + (size_t)p];
        if (bits == 8) {
          line[x] = (unsigned char)v;
        } else {
          const int per = 8 / bits, k = x % per;
          // For 2 bits, pixel 5 is the second of its byte (k = 1) and is shifted left by 4 in
          // line[1]. The mask drops higher bits that would spill into neighbours.
          line[x / per] |= (unsigned char)((v & ((1 << bits) - 1)) << (8 - bits * (k + 1)));
        }
      }
      encode_line(line.data(), bpl, out);
    }
    if (fwrite(out.data(), 1, out.size(), f) != out.size()) return false;
  }
  return true;
}

}  // namespace

ULO_surface* ulo_img::read_pcx(FILE* f) {
  const PcxHeader h = read_header(f);
  const BitmapType t = layout_of(h);
  const int stride = h.width * layout_bytes(t);
  std::unique_ptr<unsigned char[]> buf = alloc_bytes((size_t)stride * (size_t)h.height);
  unsigned char pal[256 * 3] = {0};
  int pal_n = 16;
  if (t == BITMAP_1_BPP) {
    pal_n = 2;
    // Before version 5 the header palette is ignored here: entry 0 stays black and entry 1 becomes
    // white.
    if (h.version < 5) {
      memset(pal + 3, 255, 3);
    } else {
      memcpy(pal, h.palette, 6);
    }
  } else if (t == BITMAP_2_BPP) {
    pal_n = 4;
    memcpy(pal, h.version < 5 ? kDefaultPalette : h.palette, 12);
  } else {
    memcpy(pal, h.palette, 48);
  }
  load_body(f, h, buf.get(), stride);
  // A body that ends early is tolerated in other layouts, but here it leaves no marker byte 12 to
  // read, so the load fails.
  if (t == BITMAP_8_BPP) {
    if (next_byte(f) != 12) throw BITMAP_ERROR_FILE;
    read_exact(f, pal, sizeof pal);
    pal_n = 256;
  }
  return finish(t, buf.get(), h.width, h.height, pal, pal_n);
}

ULO_surface* ULO_LoadPCX(const char* path) {
  File file(open_or_throw(path));
  return read_pcx(file.f);
}

// Rounds up to whole bytes, then to an even count: 17 pixels of 1 bit need 3 bytes and get 4.
int ULO_PCXBytesPerLine(int w, int bits) { return ((w * bits + 7) / 8 + 1) & ~1; }

bool savePCX1(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 1, 1); }
bool savePCX2(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 1, 2); }
bool savePCX4(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 1, 4); }
bool savePCXgray(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 1, 8); }
bool savePCX24(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 3, 8); }
bool savePCX32(FILE* f, const unsigned char* data, int w, int h) { return save_pcx(f, data, w, h, 4, 8); }
bool savePCX8(FILE* f, const unsigned char* data, int w, int h, const unsigned char* palette) {
  // The palette must hold 768 bytes, 3 for each of 256 entries, and is written where read_pcx
  // looks for it, behind the marker 12.
  if (!palette || !save_pcx(f, data, w, h, 1, 8)) return false;
  return fputc(12, f) != EOF && fwrite(palette, 1, 768, f) == 768;
}
