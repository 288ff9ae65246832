// Truevision TGA reader (colour-mapped, true-colour, grey; raw and run-length) and body writers.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <cstring>
#include <vector>

using namespace ulo_img;

namespace {

struct TgaHeader {
  int id_length, map_type, type, map_length, map_entry, width, height, depth, descriptor;
};

TgaHeader read_header(FILE* f) {
  // The fields are picked out of raw bytes, so neither struct padding nor the byte order of the
  // machine matters.
  unsigned char b[18];
  read_exact(f, b, sizeof b);
  TgaHeader h;
  h.id_length = b[0];
  h.map_type = b[1];
  h.type = b[2];
  h.map_length = le16(b + 5);
  h.map_entry = b[7];
  h.width = le16(b + 12);
  h.height = le16(b + 14);
  h.depth = b[16];
  h.descriptor = b[17];
  return h;
}

BitmapType layout_of(const TgaHeader& h) {
  // The low three bits drop the run-length flag: types 9, 10 and 11 become 1, 2 and 3.
  const int base = h.type & 7;
  if (base == 3) return BITMAP_GRAY;
  if (base == 2) {
    switch (h.depth) {
      case 32:
        return BITMAP_32_BPP;
      case 24:
        return BITMAP_24_BPP;
      // A 16-bit pixel gets four channels because its top bit is kept as a separate value; a
      // 15-bit one has no such bit and gets three.
      case 16:
        return BITMAP_32_BPP;
      case 15:
        return BITMAP_24_BPP;
      default:
        return NO_BITMAP;
    }
  }
  if (base == 1 && h.depth == 8 && h.map_type == 1 && h.map_length >= 1) return BITMAP_8_BPP;
  return NO_BITMAP;
}

// Bytes one pixel takes in the file (grey images are read a byte per pixel whatever their depth).
int file_pixel_bytes(const TgaHeader& h, BitmapType t) {
  if (t == BITMAP_GRAY || t == BITMAP_8_BPP) return 1;
  return h.depth == 32 ? 4 : h.depth == 24 ? 3 : 2;
}

// Turns each entry into three bytes in red, green, blue order, whatever its size in the file. An
// unsupported entry size or a map that ends early throws.
void read_colour_map(FILE* f, const TgaHeader& h, std::vector<unsigned char>& map) {
  int entry;
  switch (h.map_entry) {
    case 24:
      entry = 3;
      break;
    case 32:
      entry = 4;
      break;
    case 15:
    case 16:
      entry = 2;
      break;
    default:
      throw BITMAP_ERROR_FILE;
  }
  map.assign((size_t)h.map_length * 3, 0);
  for (int i = 0; i < h.map_length; ++i) {
    unsigned char e[4];
    if (read_some(f, e, (size_t)entry) != (size_t)entry) throw BITMAP_ERROR_OPEN_FILE;
    unsigned char* out = &map[(size_t)i * 3];
    if (entry == 2) {
      rgb555(e[0], e[1], out);
    } else {
      // The file stores blue first; the fourth byte of a 32-bit entry is dropped.
      out[0] = e[2];
      out[1] = e[1];
      out[2] = e[0];
    }
  }
}

// One file pixel into the intermediate layout.
inline void put_pixel(const unsigned char* p, int depth, BitmapType t, unsigned char* out) {
  switch (t) {
    case BITMAP_32_BPP:
      if (depth == 32) {
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        out[3] = p[3];
      } else {
        rgb555(p[0], p[1], out);
        out[3] = (unsigned char)(p[1] >> 7);
      }
      break;
    case BITMAP_24_BPP:
      if (depth == 24) {
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
      } else {
        rgb555(p[0], p[1], out);
      }
      break;
    default:
      // Grey levels and palette indexes pass through unchanged.
      out[0] = p[0];
      break;
  }
}

// Body decoder shared by every layout. Pixels come in file order; file row k lands in buffer
// row k (top-left origin) or h - 1 - k (bottom-left), so the buffer holds the top row first.
// Run-length packets may span rows; nothing is written past the last pixel.
void load_body(FILE* f, const TgaHeader& h, BitmapType t, unsigned char* buf) {
  const bool top_left = (h.descriptor & 0x30) == 0x20;
  const size_t w = (size_t)h.width, total = w * (size_t)h.height;
  const int fb = file_pixel_bytes(h, t), ob = layout_bytes(t);
  // Maps the i-th pixel of the file to its place in the buffer. With w = 4, h = 3 and a
  // bottom-left origin, i = 1 lies in file row 0, so y = 2 and the pixel index is 2 * 4 + 1 = 9.
  auto target = [&](size_t i) {
    const size_t row = i / w, y = top_left ? row : (size_t)h.height - 1 - row;
    return buf + (y * w + i % w) * (size_t)ob;
  };
  if (h.type < 9) {
    std::vector<unsigned char> row(w * (size_t)fb);
    for (size_t k = 0; k < (size_t)h.height; ++k) {
      // Division drops a pixel cut off by the end of the file. Whole pixels are still stored, and
      // a short row ends decoding without an error.
      const size_t got = read_some(f, row.data(), row.size()) / (size_t)fb;
      for (size_t x = 0; x < got; ++x) put_pixel(&row[x * (size_t)fb], h.depth, t, target(k * w + x));
      if (got < w) return;
    }
    return;
  }
  size_t i = 0;
  unsigned char px[4];
  while (i < total) {
    const int b = next_byte(f);
    if (b < 0) return;
    // The low seven bits hold the count less one and the top bit the kind: 0x83 repeats one pixel
    // 4 times, while 0x03 is followed by 4 separate pixels.
    const int n = (b & 0x7F) + 1;
    if (b & 0x80) {
      if (read_some(f, px, (size_t)fb) != (size_t)fb) return;
      for (int k = 0; k < n && i < total; ++k) put_pixel(px, h.depth, t, target(i++));
    } else {
      for (int k = 0; k < n && i < total; ++k) {
        if (read_some(f, px, (size_t)fb) != (size_t)fb) return;
        put_pixel(px, h.depth, t, target(i++));
      }
    }
  }
}

// Writes one pixel of the top-first buffer in file order (B G R A or the index).
void pixel_bytes(const unsigned char* p, int c, unsigned char* out) {
  if (c == 1) {
    out[0] = p[0];
    return;
  }
  out[0] = p[2];
  out[1] = p[1];
  out[2] = p[0];
  if (c == 4) out[3] = p[3];
}

// Writes the pixels only; the header must already be in the file. Rows go out from the bottom up,
// which is the bottom-left origin, and since out is rebuilt for each row, no packet crosses a row
// end.
bool save_tga(FILE* f, const unsigned char* data, int w, int h, int c, bool rle) {
  if (!f || !data || w < 1 || h < 1) return false;
  std::vector<unsigned char> out;
  unsigned char px[4];
  for (int y = h - 1; y >= 0; --y) {
    const unsigned char* row = data + (size_t)y * (size_t)w * (size_t)c;
    out.clear();
    if (!rle) {
      for (int x = 0; x < w; ++x) {
        pixel_bytes(row + x * c, c, px);
        out.insert(out.end(), px, px + c);
      }
    } else {
      int x = 0;
      auto same = [&](int a, int b) { return memcmp(row + a * c, row + b * c, (size_t)c) == 0; };
      while (x < w) {
        int run = 1;
        while (x + run < w && run < 128 && same(x, x + run)) ++run;
        if (run >= 2) {
          // The row A A A B C C gives packet byte 130 with A, then 0 with B, then 129 with C. A
          // run of 128 gives 255, the most a byte can hold.
          out.push_back((unsigned char)(128 + run - 1));
          pixel_bytes(row + x * c, c, px);
          out.insert(out.end(), px, px + c);
          x += run;
          continue;
        }
        // A literal packet stops before a pixel that equals its successor, so that pair can start
        // a run packet of its own.
        int lit = 1;
        while (x + lit < w && lit < 127 && !(x + lit + 1 < w && same(x + lit, x + lit + 1))) ++lit;
        out.push_back((unsigned char)(lit - 1));
        for (int k = 0; k < lit; ++k) {
          pixel_bytes(row + (x + k) * c, c, px);
          out.insert(out.end(), px, px + c);
        }
        x += lit;
      }
    }
    // On a short write the rows already written remain in the file.
    if (fwrite(out.data(), 1, out.size(), f) != out.size()) return false;
  }
  return true;
}

}  // namespace

// Checks type, depth, layout, origin and size before the pixel buffer is allocated, and reports
// problems by throwing a BITMAP_ERROR code. The stream must stand at the header, since the parts
// are read strictly in file order.
ULO_surface* ulo_img::read_tga(FILE* f) {
  const TgaHeader h = read_header(f);
  switch (h.type) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10:
    case 11:
      break;
    default:
      throw BITMAP_ERROR_FILE;
  }
  if (h.depth != 8 && h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32) throw BITMAP_ERROR_FILE;
  const BitmapType t = layout_of(h);
  if (t == NO_BITMAP) throw BITMAP_ERROR_FILE;
  const int origin = h.descriptor & 0x30;
  if (origin != 0x00 && origin != 0x20) throw BITMAP_ERROR_FILE;
  check_size(h.width, h.height);
  // The id field lies between the header and the colour map, so it must be passed first.
  if (!skip(f, h.id_length)) throw BITMAP_ERROR_OPEN_FILE;
  std::vector<unsigned char> map;
  // A map is read even if the image is not colour-mapped: its bytes come before the pixels and
  // would otherwise be decoded as pixels.
  if (h.map_length >= 1 && h.map_type == 1) read_colour_map(f, h, map);
  std::unique_ptr<unsigned char[]> buf = alloc_bytes((size_t)h.width * (size_t)h.height * (size_t)layout_bytes(t));
  load_body(f, h, t, buf.get());
  // The map holds three bytes per entry, so its size divided by 3 is the entry count, 0 without a
  // map.
  return finish(t, buf.get(), h.width, h.height, map.data(), (int)(map.size() / 3));
}

ULO_surface* ULO_LoadTGA(const char* path) {
  File file(open_or_throw(path));
  return read_tga(file.f);
}

bool saveTGA8(FILE* f, const unsigned char* data, int w, int h, bool rle) { return save_tga(f, data, w, h, 1, rle); }
bool saveTGA24(FILE* f, const unsigned char* data, int w, int h, bool rle) { return save_tga(f, data, w, h, 3, rle); }
bool saveTGA32(FILE* f, const unsigned char* data, int w, int h, bool rle) { return save_tga(f, data, w, h, 4, rle); }
