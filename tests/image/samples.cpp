// Small valid files of every image format, made with the engine's writers and libpng / libjpeg.
#include "tests/image/samples.h"

#include "tests/image/lib_codecs.h"
#include "ulo/ulo_image.h"

#include <zlib.h>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace samples {

namespace {

using Bytes = std::vector<unsigned char>;

// Builds complete picture files in memory for a list of named samples. Headers are put together
// byte by byte with this builder, while most pixel data comes from the engine's own savers, caught
// in a memory stream or, for SGI, a scratch file. PNG and JPEG go through the codec helpers and a
// temporary file, and IGZ through zlib. The pixel patterns are fixed formulas, so the contents
// don't vary between runs.
struct B {
  Bytes b;
  B& u8(int v) {
    b.push_back((unsigned char)v);
    return *this;
  }
  B& le16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  B& le32(uint32_t v) { return le16((int)(v & 0xFFFF)).le16((int)(v >> 16)); }
  B& be16(int v) { return u8((v >> 8) & 0xFF).u8(v & 0xFF); }
  B& be32(uint32_t v) { return be16((int)(v >> 16)).be16((int)(v & 0xFFFF)); }
  B& str(const char* s) {
    while (*s) u8(*s++);
    return *this;
  }
  B& raw(const Bytes& x) {
    b.insert(b.end(), x.begin(), x.end());
    return *this;
  }
};

// Runs a function that writes to a FILE and returns what it wrote.
template <typename Fn>
Bytes capture(Fn fn) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  fn(f);
  // The stream sets buf and len for good only when it is flushed or closed, so the copy must come
  // after this. The buffer then belongs to the caller and is released with free.
  fclose(f);
  Bytes out(buf, buf + len);
  free(buf);
  return out;
}

// Halving x makes pixels equal in pairs, which gives the run-length savers something to pack: in
// the first row, channel 0 reads 0, 0, 40, 40.
Bytes pixels(int w, int h, int c) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < c; ++k) out.push_back((unsigned char)(((x / 2) * 40 + y * 25 + k * 60) & 0xFF));
  return out;
}

// Palette indices in runs of three pixels. The remainder keeps them below n, the number of palette
// entries or grey levels.
Bytes idx(int w, int h, int n) {
  Bytes out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.push_back((unsigned char)(((x / 3) + y) % n));
  return out;
}

Bytes tga(int type, int depth, int w, int h, bool rle) {
  // Adding 8 to a TGA type means run-length packing, so 1 and 9 both count as mapped, while 11 & 7
  // = 3 is grey. The rle argument has to agree with the type.
  const bool mapped = (type & 7) == 1;
  B b;
  b.u8(0)
      .u8(mapped ? 1 : 0)
      .u8(type)
      .le16(0)
      .le16(mapped ? 4 : 0)
      .u8(mapped ? 24 : 0)
      .le32(0)
      .le16(w)
      .le16(h)
      .u8(depth)
      .u8(0);
  // Four entries of 3 bytes, matching the four indices that idx produces below.
  if (mapped) b.raw({1, 2, 3, 40, 50, 60, 70, 80, 90, 200, 210, 220});
  const int c = depth / 8;
  const Bytes d = c == 1 ? idx(w, h, 4) : pixels(w, h, c);
  b.raw(capture([&](FILE* f) {
    if (c == 1) saveTGA8(f, d.data(), w, h, rle);
    if (c == 3) saveTGA24(f, d.data(), w, h, rle);
    if (c == 4) saveTGA32(f, d.data(), w, h, rle);
  }));
  return b.b;
}

Bytes bmp(int bits, int comp, int w, int h) {
  B b;
  b.str("BM")
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(40)
      .le32((uint32_t)w)
      .le32((uint32_t)h)
      .le16(1)
      .le16(bits)
      .le32((uint32_t)comp)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0);
  // One 4-byte entry for each possible index: 2, 16 or 256 of them.
  if (bits <= 8)
    for (int i = 0; i < (1 << bits); ++i) b.u8(i * 3).u8(255 - i).u8(i).u8(0);
  if (comp == 1) {
    // Hand-made packed data that doesn't follow w and h. A pair such as 3, 1 is a run of three
    // pixels of index 1. A leading 0 is an escape: 0, 4 copies the next four bytes, 0, 0 ends the
    // row, 0, 2 moves the position and 0, 1 ends the bitmap.
    b.raw({3, 1, 0, 4, 5, 6, 7, 8, 0, 0, 0, 2, 1, 0, 2, 9, 0, 0, 0, 1});
    return b.b;
  }
  if (comp == 2) {
    // The 4-bit form packs two indices in a byte: 4, 0x12 gives 1, 2, 1, 2, and the escape 0, 3
    // adds 3, 4, 5. That fills the row of 7 pixels.
    b.raw({4, 0x12, 0, 3, 0x34, 0x50, 0, 0, 2, 0xAB, 0, 1});
    return b.b;
  }
  if (bits == 16) {
    for (int y = 0; y < h; ++y) {
      // Each row is then padded to a multiple of 4, counted from the end of the 54-byte header: 3
      // pixels take 6 bytes and get 2 more.
      for (int x = 0; x < w; ++x) b.le16((x * 0x1234 + y * 0x0421) & 0xFFFF);
      while ((b.b.size() - 54) % 4) b.u8(0);
    }
    return b.b;
  }
  const Bytes d = bits <= 8 ? idx(w, h, 1 << bits) : pixels(w, h, bits / 8);
  b.raw(capture([&](FILE* f) {
    switch (bits) {
      case 1:
        saveBMP1(f, d.data(), w, h);
        break;
      case 4:
        saveBMP4(f, d.data(), w, h);
        break;
      case 8:
        saveBMP8(f, d.data(), w, h);
        break;
      case 24:
        saveBMP24(f, d.data(), w, h);
        break;
      default:
        saveBMP32(f, d.data(), w, h);
        break;
    }
  }));
  return b.b;
}

Bytes pcx(int bits, int planes, int w, int h) {
  B b;
  const int bpl = ULO_PCXBytesPerLine(w, bits);
  // The header holds the last column and row, not the size, hence the - 1.
  b.u8(10).u8(5).u8(1).u8(bits).le16(0).le16(0).le16(w - 1).le16(h - 1).le16(72).le16(72);
  for (int i = 0; i < 48; ++i) b.u8(i * 5);
  b.u8(0).u8(planes).le16(bpl).le16(1);
  while (b.b.size() < 128) b.u8(0);
  // Several planes mean colour pixels; a single plane holds palette indices of the given depth.
  const Bytes d = planes > 1 ? pixels(w, h, planes) : idx(w, h, 1 << bits);
  // Used just by the 8-bit saver; the smaller depths have the 48 palette bytes in the header.
  Bytes pal(768);
  for (int i = 0; i < 768; ++i) pal[(size_t)i] = (unsigned char)(i * 7);
  b.raw(capture([&](FILE* f) {
    if (planes == 3)
      savePCX24(f, d.data(), w, h);
    else if (planes == 4)
      savePCX32(f, d.data(), w, h);
    else if (bits == 1)
      savePCX1(f, d.data(), w, h);
    else if (bits == 2)
      savePCX2(f, d.data(), w, h);
    else if (bits == 4)
      savePCX4(f, d.data(), w, h);
    else
      savePCX8(f, d.data(), w, h, pal.data());
  }));
  return b.b;
}

Bytes iff(const char* form, int planes, bool compress, int cmap_entries, long camg, int w, int h) {
  B in;
  in.str(form)
      .str("BMHD")
      .be32(20)
      .be16(w)
      .be16(h)
      .be32(0)
      .u8(planes)
      .u8(0)
      .u8(compress ? 1 : 0)
      .u8(0)
      .be16(0)
      .u8(1)
      .u8(1)
      .be16(w)
      .be16(h);
  if (cmap_entries) {
    // The entry counts in use, 16, 32 and 256, give even chunk sizes, so no padding byte is needed
    // before the next chunk.
    in.str("CMAP").be32((uint32_t)cmap_entries * 3);
    for (int i = 0; i < cmap_entries * 3; ++i) in.u8(i * 11);
  }
  // A negative value leaves the chunk out, since 0 would be a valid mode.
  if (camg >= 0) in.str("CAMG").be32(4).be32((uint32_t)camg);
  const bool deep = planes > 8;
  const Bytes d = deep ? pixels(w, h, planes / 8) : idx(w, h, 1 << planes);
  Bytes body = capture([&](FILE* f) {
    if (planes == 24)
      SaveIFFILBM24(f, d.data(), w, h, compress);
    else if (planes == 32)
      SaveIFFILBM32(f, d.data(), w, h, compress);
    else
      SaveIFFILBM1_8(f, d.data(), w, h, planes, compress);
  });
  // This form stores one byte per pixel instead of bit planes, so the saver's output is replaced
  // by the plain indices.
  if (form[0] == 'P') body = d;
  in.str("BODY").be32((uint32_t)body.size()).raw(body);
  B out;
  // The outer size covers the form name and all the chunks, so the inner part has to be complete
  // first.
  out.str("FORM").be32((uint32_t)in.b.size()).raw(in.b);
  return out.b;
}

Bytes sgi(int channels, bool rle, int w, int h) {
  B head;
  head.be16(474).u8(rle ? 1 : 0).u8(1).be16(3).be16(w).be16(h).be16(channels);
  while (head.b.size() < 512) head.u8(0);
  const Bytes d = pixels(w, h, channels);
  // The run-length writer seeks back to fill its table: write through a scratch file.
  char path[] = "/tmp/ulo_sgi_sample_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return head.b;
  FILE* f = fdopen(fd, "w+b");
  // The header goes in first, so the saver starts at offset 512.
  fwrite(head.b.data(), 1, head.b.size(), f);
  if (channels == 1) saveSGIRGBgray(f, d.data(), w, h, rle);
  if (channels == 3) saveSGIRGB24(f, d.data(), w, h, rle);
  if (channels == 4) saveSGIRGB32(f, d.data(), w, h, rle);
  fflush(f);
  // The handle was opened for reading as well, so the finished file can be read back from its
  // start.
  rewind(f);
  Bytes out;
  int ch;
  while ((ch = getc(f)) != EOF) out.push_back((unsigned char)ch);
  fclose(f);
  unlink(path);
  return out;
}

Bytes gzip(const Bytes& raw) {
  z_stream z{};
  // 31 is the largest window, 15, plus 16, which asks zlib for a gzip wrapper instead of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, raw.size()) + 32);
  z.next_in = const_cast<unsigned char*>(raw.data());
  z.avail_in = (uInt)raw.size();
  z.next_out = out.data();
  z.avail_out = (uInt)out.size();
  // The output is at least as large as deflateBound promises, so one call finishes the stream; the
  // buffer is then cut to the bytes produced.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

Bytes igz(int c, int w, int h) {
  B b;
  b.str("IGZ\n").le32((uint32_t)c).le32((uint32_t)w).le32((uint32_t)h).raw(pixels(w, h, c));
  return gzip(b.b);
}

// Reads a temporary file and deletes it, so each path can be used once. A file that can't be
// opened gives no bytes.
Bytes file_bytes(const std::string& path) {
  Bytes out;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return out;
  int ch;
  while ((ch = getc(f)) != EOF) out.push_back((unsigned char)ch);
  fclose(f);
  remove(path.c_str());
  return out;
}

Bytes png(int type, int depth, bool trns, bool interlace) {
  char path[] = "/tmp/ulo_png_sample_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  // mkstemp is needed just to reserve a unique name; the writer opens the path again itself.
  close(fd);
  // 9 x 5 is large enough for each of the seven Adam7 passes to hold pixels.
  codec::write_png(path, codec::PngShape{type, depth, trns, interlace, 9, 5});
  return file_bytes(path);
}

Bytes jpg(int comps, int w, int h) {
  char path[] = "/tmp/ulo_jpg_sample_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  codec::write_jpg(path, comps, w, h, 75);
  return file_bytes(path);
}

}  // namespace

// Rebuilds the samples on each call. Arguments must agree with one another: packed TGA types go
// with a true flag, BMP compression 1 with 8 bits and 2 with 4 bits.
std::vector<Sample> all() {
  return {
      {"tga", "rgb", tga(2, 24, 5, 3, false)},
      {"tga", "rgb_rle", tga(10, 24, 9, 3, true)},
      {"tga", "rgba_rle", tga(10, 32, 4, 4, true)},
      {"tga", "mapped", tga(1, 8, 6, 2, false)},
      {"tga", "mapped_rle", tga(9, 8, 7, 2, true)},
      {"tga", "grey_rle", tga(11, 8, 8, 2, true)},
      {"bmp", "b1", bmp(1, 0, 11, 2)},
      {"bmp", "b4", bmp(4, 0, 5, 3)},
      {"bmp", "b8", bmp(8, 0, 5, 2)},
      {"bmp", "b24", bmp(24, 0, 3, 3)},
      {"bmp", "b32", bmp(32, 0, 2, 2)},
      {"bmp", "b16", bmp(16, 0, 3, 2)},
      {"bmp", "rle8", bmp(8, 1, 6, 3)},
      {"bmp", "rle4", bmp(4, 2, 7, 2)},
      {"pcx", "p1", pcx(1, 1, 13, 2)},
      {"pcx", "p2", pcx(2, 1, 7, 2)},
      {"pcx", "p4", pcx(4, 1, 5, 3)},
      {"pcx", "p8", pcx(8, 1, 6, 2)},
      {"pcx", "rgb", pcx(8, 3, 4, 3)},
      {"pcx", "rgba", pcx(8, 4, 3, 2)},
      {"iff", "ilbm4", iff("ILBM", 4, true, 16, -1, 20, 3)},
      {"iff", "ilbm8_raw", iff("ILBM", 8, false, 256, -1, 5, 2)},
      {"iff", "ehb", iff("ILBM", 6, true, 32, 0x80, 9, 2)},
      {"iff", "ham6", iff("ILBM", 6, false, 16, 0x800, 9, 2)},
      {"iff", "deep24", iff("ILBM", 24, true, 0, -1, 5, 2)},
      {"iff", "pbm", iff("PBM ", 8, false, 256, -1, 6, 3)},
      {"sgi", "grey", sgi(1, false, 5, 3)},
      {"sgi", "rgb_rle", sgi(3, true, 6, 4)},
      {"sgi", "rgba_rle", sgi(4, true, 3, 3)},
      {"png", "rgb", png(2, 8, false, false)},
      {"png", "palette_trns", png(3, 8, true, false)},
      {"png", "grey16", png(0, 16, false, false)},
      {"png", "rgba_interlaced", png(6, 8, false, true)},
      {"jpg", "colour", jpg(3, 16, 8)},
      {"jpg", "grey", jpg(1, 8, 8)},
      {"igz", "rgb", igz(3, 4, 3)},
      {"igz", "rgba", igz(4, 3, 2)},
  };
}

}  // namespace samples
