// SGI image reader (1, 3 or 4 channels of one byte, verbatim or run-length) and SGI body writers.
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <cstring>
#include <vector>

using namespace ulo_img;

namespace {

// Decodes SGI pictures, stored plain or run-length coded, and writes their image data without the
// header. Files keep each channel as a separate plane with the bottom scanline first, while the
// buffers here interleave channels with the top row first, so both directions reorder the data.
// read_sgi checks the header, lets load_verbatim or load_rle fill a zeroed buffer, and leaves the
// surface to finish. save_sgi does the reverse, and its run-length form goes back to fill in the
// scanline tables once the positions are known.
struct SgiHeader {
  int storage, width, height, channels;
};

SgiHeader read_header(FILE* f) {
  unsigned char b[512];
  read_exact(f, b, sizeof b);
  // 474 is the number that opens an SGI file; multi-byte fields are big-endian.
  if (be16(b) != 474) throw BITMAP_ERROR_FILE;
  SgiHeader h;
  h.storage = b[2];
  // Storage 0 is verbatim and 1 is run-length; b[3] is the number of bytes per channel value.
  if ((h.storage != 0 && h.storage != 1) || b[3] != 1) throw BITMAP_ERROR_FILE;
  h.width = be16(b + 6);
  h.height = be16(b + 8);
  h.channels = be16(b + 10);
  if (h.channels != 1 && h.channels != 3 && h.channels != 4) throw BITMAP_ERROR_FILE;
  check_size(h.width, h.height);
  return h;
}

// Measures by seeking to the end and then returns to the earlier position; gives -1 when the
// stream cannot be positioned.
long file_size(FILE* f) {
  const long here = ftell(f);
  if (here < 0 || fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = ftell(f);
  fseek(f, here, SEEK_SET);
  return size;
}

// File scanline k (bottom first) of channel ch goes to buffer row h - 1 - k.
inline unsigned char* scan_target(const SgiHeader& h, unsigned char* buf, int ch, int k) {
  // The result points at channel ch of the row's first pixel, so callers must step by the channel
  // count to stay in that channel.
  return buf + (size_t)(h.height - 1 - k) * (size_t)h.width * (size_t)h.channels + (size_t)ch;
}

void load_verbatim(FILE* f, const SgiHeader& h, unsigned char* buf) {
  std::vector<unsigned char> line((size_t)h.width);
  for (int ch = 0; ch < h.channels; ++ch) {
    for (int k = 0; k < h.height; ++k) {
      const size_t got = read_some(f, line.data(), line.size());
      unsigned char* out = scan_target(h, buf, ch, k);
      // The part of a cut-off scanline that did arrive is kept; what follows it stays zero.
      for (size_t x = 0; x < got; ++x) out[x * (size_t)h.channels] = line[x];
      if (got < line.size()) return;
    }
  }
}

// Decodes one run-length scanline; stops at its end marker, the end of the file or once the
// scanline is full.
void decode_scanline(FILE* f, unsigned char* out, int w, int stride) {
  int x = 0;
  while (x < w) {
    const int b = next_byte(f);
    if (b < 0) return;
    const int count = b & 0x7F;
    if (count == 0) return;
    // With the top bit set, count separate values follow; without it, one value is repeated. So
    // 0x83 introduces three literal bytes, and 0x03 0x09 gives three nines.
    if (b & 0x80) {
      for (int i = 0; i < count; ++i) {
        const int v = next_byte(f);
        if (v < 0) return;
        // The bound keeps a count that overshoots the width from writing into the next row.
        if (x < w) out[(size_t)(x++) * (size_t)stride] = (unsigned char)v;
      }
    } else {
      const int v = next_byte(f);
      if (v < 0) return;
      for (int i = 0; i < count && x < w; ++i) out[(size_t)(x++) * (size_t)stride] = (unsigned char)v;
    }
  }
}

void load_rle(FILE* f, const SgiHeader& h, unsigned char* buf) {
  const size_t n = (size_t)h.height * (size_t)h.channels;
  std::vector<unsigned char> table(n * 4);
  // Counts whole entries only, so an offset cut off by the end of the file is not used. The length
  // table behind the offsets is not read, because decode_scanline finds the end by itself.
  const size_t got = read_some(f, table.data(), table.size()) / 4;
  const long end = file_size(f);
  for (int ch = 0; ch < h.channels; ++ch) {
    for (int k = 0; k < h.height; ++k) {
      // The table lists all scanlines of channel 0, then channel 1: with height 100, channel 1
      // scanline 5 is entry 105.
      const size_t idx = (size_t)ch * (size_t)h.height + (size_t)k;
      if (idx >= got) return;
      const uint32_t offset = be32(&table[idx * 4]);
      // Scanlines that start past the end of the file stay black.
      if (end < 0 || (long)offset >= end || fseek(f, (long)offset, SEEK_SET) != 0) continue;
      decode_scanline(f, scan_target(h, buf, ch, k), h.width, h.channels);
    }
  }
}

// Turns 5 5 5 7 8 into 3 5, 0x82 7 8 and a closing 0. Counts stop at 127 because the eighth bit
// tells literals from runs.
void encode_scanline(const unsigned char* s, int w, std::vector<unsigned char>& out) {
  int i = 0;
  while (i < w) {
    int run = 1;
    while (i + run < w && run < 127 && s[i + run] == s[i]) ++run;
    if (run >= 2) {
      out.push_back((unsigned char)run);
      out.push_back(s[i]);
      i += run;
      continue;
    }
    // A literal stretch ends before the next equal pair, which the outer loop then writes as a
    // run.
    int lit = 1;
    while (i + lit < w && lit < 127 && !(i + lit + 1 < w && s[i + lit] == s[i + lit + 1])) ++lit;
    out.push_back((unsigned char)(0x80 | lit));
    out.insert(out.end(), s + i, s + i + lit);
    i += lit;
  }
  out.push_back(0);
}

// Writes channels of a top-first buffer of c bytes per pixel (planes taken as channel_of[ch]).
bool save_sgi(FILE* f, const unsigned char* data, int w, int h, int c, bool rle) {
  if (!f || !data || w < 1 || h < 1) return false;
  std::vector<unsigned char> line((size_t)w);
  auto fill_line = [&](int ch, int k) {
    // File scanline 0 is the bottom row, the last one in the buffer.
    const unsigned char* row = data + (size_t)(h - 1 - k) * (size_t)w * (size_t)c;
    for (int x = 0; x < w; ++x) line[(size_t)x] = row[(size_t)x * (size_t)c + (size_t)ch];
  };
  if (!rle) {
    for (int ch = 0; ch < c; ++ch)
      for (int k = 0; k < h; ++k) {
        fill_line(ch, k);
        if (fwrite(line.data(), 1, line.size(), f) != line.size()) return false;
      }
    return true;
  }
  const long start = ftell(f);
  if (start < 0) return false;
  const size_t n = (size_t)h * (size_t)c;
  std::vector<unsigned char> offsets(n * 4), lengths(n * 4), out;
  // The zeroed tables only reserve their space, since offsets and lengths are known after each
  // scanline has been encoded.
  if (fwrite(offsets.data(), 1, n * 4, f) != n * 4 || fwrite(lengths.data(), 1, n * 4, f) != n * 4) return false;
  for (int ch = 0; ch < c; ++ch)
    for (int k = 0; k < h; ++k) {
      fill_line(ch, k);
      out.clear();
      encode_scanline(line.data(), w, out);
      const long at = ftell(f);
      const size_t idx = (size_t)ch * (size_t)h + (size_t)k;
      // Offsets are positions in the whole file, not relative to start, as load_rle seeks to them
      // directly.
      put_be32(&offsets[idx * 4], (uint32_t)at);
      put_be32(&lengths[idx * 4], (uint32_t)out.size());
      if (fwrite(out.data(), 1, out.size(), f) != out.size()) return false;
    }
  const long end = ftell(f);
  if (fseek(f, start, SEEK_SET) != 0) return false;
  const bool ok = fwrite(offsets.data(), 1, n * 4, f) == n * 4 && fwrite(lengths.data(), 1, n * 4, f) == n * 4;
  // The position goes back to the end of the data, so that anything the caller writes next does
  // not overwrite scanlines.
  return fseek(f, end, SEEK_SET) == 0 && ok;
}

}  // namespace

ULO_surface* ulo_img::read_sgi(FILE* f) {
  const SgiHeader h = read_header(f);
  const BitmapType t = h.channels == 1 ? BITMAP_GRAY : h.channels == 3 ? BITMAP_24_BPP : BITMAP_32_BPP;
  // The buffer must start zeroed, because both loaders may stop early or skip scanlines.
  std::unique_ptr<unsigned char[]> buf = alloc_bytes((size_t)h.width * (size_t)h.height * (size_t)h.channels);
  if (h.storage == 0)
    load_verbatim(f, h, buf.get());
  else
    load_rle(f, h, buf.get());
  return finish(t, buf.get(), h.width, h.height, nullptr, 0);
}

ULO_surface* ULO_LoadSGI(const char* path) {
  File file(open_or_throw(path));
  return read_sgi(file.f);
}

bool saveSGIRGBgray(FILE* f, const unsigned char* data, int w, int h, bool rle) {
  return save_sgi(f, data, w, h, 1, rle);
}
bool saveSGIRGB24(FILE* f, const unsigned char* data, int w, int h, bool rle) {
  return save_sgi(f, data, w, h, 3, rle);
}
bool saveSGIRGB32(FILE* f, const unsigned char* data, int w, int h, bool rle) {
  return save_sgi(f, data, w, h, 4, rle);
}
bool saveSGIRGB1_8(FILE* f, const unsigned char* data, int w, int h, const unsigned char* palette, bool rle) {
  // The size is checked before the multiplication below, which sets how much memory the expanded
  // copy takes.
  if (!data || !palette || w < 1 || h < 1 || !size_ok(w, h)) return false;
  std::vector<unsigned char> rgb((size_t)w * (size_t)h * 3);
  // Indexes are expanded to R G B because the data is saved as three channels; the palette needs 3
  // bytes for every index that occurs, up to 768.
  for (size_t i = 0; i < (size_t)w * (size_t)h; ++i) memcpy(&rgb[i * 3], palette + 3 * (size_t)data[i], 3);
  return save_sgi(f, rgb.data(), w, h, 3, rle);
}
