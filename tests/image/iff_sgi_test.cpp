// IFF and SGI readers: layouts against what was written, the documented corner cases, rejects.
#include "tests/image/fixtures.h"
#include "ulo/image/iff_codec.h"

using namespace fx;

namespace {

// Assembles an IFF file in memory from its fields. The defaults describe a 1 x 1, 8-plane,
// uncompressed ILBM with an empty body, so a test sets just the fields it is about, and the flags
// can drop whole chunks for the reject cases.
struct Iff {
  const char* form = "ILBM";
  int w = 1, h = 1, planes = 8, masking = 0, compression = 0;
  Bytes cmap;
  bool has_cmap = false;
  // Any negative value leaves the CAMG chunk out; 0 would still write one, with no mode bits set.
  long camg = -1;
  Bytes body;
  bool has_header = true, has_body = true;

  // Chunks go into an inner buffer first because the FORM size must cover the form type and every
  // chunk, and it is known only once they are all built.
  Bytes bytes() const {
    Builder in;
    in.str(form);
    if (has_header) {
      in.str("BMHD")
          .be32(20)
          .be16(w)
          .be16(h)
          .be16(0)
          .be16(0)
          .u8(planes)
          .u8(masking)
          .u8(compression)
          .u8(0)
          .be16(0)
          .u8(1)
          .u8(1)
          .be16(w)
          .be16(h);
    }
    if (has_cmap) {
      in.str("CMAP").be32((uint32_t)cmap.size()).raw(cmap);
      // IFF chunks start on even offsets. The pad byte follows an odd-sized chunk but is not
      // counted in its size field.
      if (cmap.size() & 1) in.u8(0);
    }
    if (camg >= 0) in.str("CAMG").be32(4).be32((uint32_t)camg);
    // Every file carries a chunk that holds no picture data. Its odd size of 3 plus a pad byte
    // means the reader must skip 4 bytes to land on BODY.
    in.str("ANNO").be32(3).str("abc").u8(0);
    if (has_body) in.str("BODY").be32((uint32_t)body.size()).raw(body);
    Builder out;
    out.str("FORM").be32((uint32_t)in.b.size()).raw(in.b);
    return out.b;
  }
};

// Builds n entries of R G B. Green is 200 - i modulo 256, which differs for all indexes 0..255, so
// a lookup of the wrong entry shows up in a comparison. From entry 256 on the colours repeat from
// entry 0.
Bytes palette(int n) {
  Bytes p;
  for (int i = 0; i < n; ++i)
    p.insert(p.end(), {(unsigned char)(i * 5 + 3), (unsigned char)(200 - i), (unsigned char)(i * 11)});
  return p;
}

// Encodes a picture with the library's own ILBM writers. The layout of data depends on planes: 3
// bytes per pixel for 24, 4 for 32, and one palette index per pixel for the rest.
Bytes ilbm_body(const Bytes& data, int w, int h, int planes, bool compress) {
  return capture([&](FILE* f) {
    if (planes == 24)
      SaveIFFILBM24(f, data.data(), w, h, compress);
    else if (planes == 32)
      SaveIFFILBM32(f, data.data(), w, h, compress);
    else
      SaveIFFILBM1_8(f, data.data(), w, h, planes, compress);
  });
}

struct IffCase {
  const char* name;
  int planes;
  bool compress, with_cmap;
  int w, h;
};

class IffValid : public ::testing::TestWithParam<IffCase> {};

// Round trip: pixels go through the writer, get wrapped in a file by Iff, and must come back the
// same from the reader.
TEST_P(IffValid, IlbmDecodesWhatWasWritten) {
  const IffCase& k = GetParam();
  Iff f;
  f.w = k.w;
  f.h = k.h;
  f.planes = k.planes;
  f.compression = k.compress ? 1 : 0;
  const bool deep = k.planes > 8;
  // Deep pictures hold colour bytes, 24 / 8 = 3 or 32 / 8 = 4 per pixel. The others hold indexes
  // below 1 << planes, so every index fits in the planes and has an entry in the palette of the
  // same size.
  const Bytes data = deep ? pattern(k.w, k.h, k.planes / 8) : indexes(k.w, k.h, 1 << k.planes);
  const Bytes pal = palette(deep ? 0 : 1 << k.planes);
  if (k.with_cmap) {
    f.has_cmap = true;
    f.cmap = pal;
  }
  f.body = ilbm_body(data, k.w, k.h, k.planes, k.compress);
  Surface s = load(write_file(std::string(k.name) + ".iff", f.bytes()));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, k.planes == 32 ? 4 : 3);
  // Without a colour map the index itself is the grey level, unscaled: index 5 of the 4-plane case
  // becomes 5, 5, 5.
  EXPECT_EQ(top_down(s.get()), deep ? data : k.with_cmap ? through(data, pal) : grey_rgb(data));
}

// ILBM plane lines are padded to 16 pixels, so most widths here end in a partly used word: 17
// pixels take 4 bytes per plane and 33 take 6. Width 16 covers the exact fit.
INSTANTIATE_TEST_SUITE_P(Layouts, IffValid,
                         ::testing::Values(IffCase{"i1", 1, false, true, 17, 3}, IffCase{"i2", 2, true, true, 9, 2},
                                           IffCase{"i3", 3, false, true, 5, 5}, IffCase{"i4", 4, true, true, 33, 2},
                                           IffCase{"i5", 5, true, true, 20, 3}, IffCase{"i8", 8, true, true, 300, 2},
                                           IffCase{"grey4", 4, false, false, 16, 1},
                                           IffCase{"deep24", 24, true, false, 7, 3},
                                           IffCase{"deep32", 32, false, false, 5, 2}),
                         [](const ::testing::TestParamInfo<IffCase>& i) { return std::string(i.param.name); });

// PBM stores one byte per pixel instead of bit planes. The 7-byte rows follow each other with no
// padding, so the whole picture can be encoded in one call; no run of equal bytes crosses a row,
// as row 0 ends in 2 and row 1 starts with 5.
TEST(Iff, PbmRawAndPacked) {
  const Bytes data = indexes(7, 3, 256), pal = palette(256);
  for (int packed = 0; packed < 2; ++packed) {
    Iff f;
    f.form = "PBM ";
    f.w = 7;
    f.h = 3;
    f.compression = packed;
    f.has_cmap = true;
    f.cmap = pal;
    if (packed)
      ulo_img::byterun1_encode(data.data(), data.size(), f.body);
    else
      f.body = data;
    Surface s = load(write_file(packed ? "pbm1.iff" : "pbm0.iff", f.bytes()));
    ASSERT_TRUE(s);
    EXPECT_EQ(top_down(s.get()), through(data, pal));
  }
}

// Six planes with a 32-entry map and no CAMG must be taken as half-brite: indexes 32..63 show
// entry index - 32 at half intensity. Index 32 therefore gives 200, 100, 50 halved, and index 0
// gives it in full.
TEST(Iff, ExtraHalfBrite) {
  Iff f;
  f.planes = 6;
  f.w = 2;
  f.has_cmap = true;
  f.cmap = palette(32);
  f.cmap[0] = 200;
  f.cmap[1] = 100;
  f.cmap[2] = 50;
  f.body = ilbm_body({32, 0}, 2, 1, 6, false);
  Surface s = load(write_file("ehb.iff", f.bytes()));
  ASSERT_TRUE(s);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{100, 50, 25}));
  EXPECT_EQ(pixel(s.get(), 1, 0), (Bytes{200, 100, 50}));
}

// A colour map longer than any index can reach is kept to its first 256 entries.
TEST(Iff, LongColourMapWithExtraHalfBrite) {
  Iff f;
  f.planes = 6;
  f.w = 2;
  // The 300-entry map does not have the 32 entries used in the test above, so the mode is given by
  // CAMG here. Index 33 must be entry 1 halved: 8, 199, 11 becomes 4, 99, 5.
  f.camg = 0x80;
  f.has_cmap = true;
  f.cmap = palette(300);
  f.body = ilbm_body({1, 33}, 2, 1, 6, false);
  Surface s = load(write_file("longcmap.iff", f.bytes()));
  ASSERT_TRUE(s);
  const Bytes p = palette(2);
  EXPECT_EQ(top_down(s.get()), (Bytes{p[3], p[4], p[5], (unsigned char)(p[3] >> 1), (unsigned char)(p[4] >> 1),
                                      (unsigned char)(p[5] >> 1)}));
}

// In hold-and-modify the top two bits of a pixel choose between a palette entry (00) and changing
// blue (01), red (10) or green (11) of the pixel to its left, with the remaining bits as the new
// high bits.
TEST(Iff, HoldAndModify) {
  Iff ham6;
  ham6.planes = 6;
  ham6.w = 3;
  ham6.compression = 1;
  ham6.has_cmap = true;
  // No CAMG here: six planes with a 16-entry map must be enough to select this mode, where 32
  // entries mean half-brite.
  ham6.cmap = palette(16);
  ham6.body = ilbm_body({0x21, 0x3F, 0x01}, 3, 1, 6, true);
  Surface s = load(write_file("ham6.iff", ham6.bytes()));
  ASSERT_TRUE(s);
  const Bytes p = palette(16);
  // The row starts from black, not from entry 0. 0x21 sets red to 1 << 4 = 0x10, 0x3F keeps that
  // and sets green to 0xF0, and 0x01 loads palette entry 1.
  EXPECT_EQ(top_down(s.get()), (Bytes{0x10, 0, 0, 0x10, 0xF0, 0, p[3], p[4], p[5]}));
  Iff ham8;
  ham8.planes = 8;
  ham8.w = 2;
  // Eight planes alone mean plain indexes, as in the i8 case, so this file needs CAMG to select
  // the mode.
  ham8.camg = 0x800;
  ham8.body = ilbm_body({0x7F, 0xC1}, 2, 1, 8, false);
  s = load(write_file("ham8.iff", ham8.bytes()));
  ASSERT_TRUE(s);
  // Six data bits are shifted left by 2: 0x7F sets blue to 0x3F << 2 = 0xFC, then 0xC1 holds blue
  // and sets green to 1 << 2 = 0x04.
  EXPECT_EQ(top_down(s.get()), (Bytes{0, 0, 0xFC, 0, 0x04, 0xFC}));
}

TEST(Iff, MaskLinesAreSkipped) {
  const Bytes data = pattern(3, 2, 4);
  Iff f;
  f.planes = 32;
  f.masking = 1;
  f.w = 3;
  f.h = 2;
  // Rows are encoded one at a time because the mask line sits after the planes of each row. At
  // width 3 it takes 2 bytes; if the reader did not skip them, the planes of the second row would
  // be read one line off.
  for (int y = 0; y < 2; ++y) {
    Bytes row(data.begin() + y * 12, data.begin() + (y + 1) * 12);
    Bytes b = ilbm_body(row, 3, 1, 32, false);
    f.body.insert(f.body.end(), b.begin(), b.end());
    f.body.insert(f.body.end(), {0xFF, 0xFF});  // the mask line
  }
  Surface s = load(write_file("mask32.iff", f.bytes()));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), data);
}

// A ByteRun1 run longer than the row once ran on into the rest of the buffer.
TEST(Iff, PackedRunStopsAtTheRowEnd) {
  Iff f;
  f.form = "PBM ";
  f.w = 2;
  f.h = 2;
  f.compression = 1;
  f.body = {0x81, 7, 0x01, 1, 2};
  Surface s = load(write_file("runrow.iff", f.bytes()));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({7, 7, 7, 7}));
}

TEST(Iff, Rejects) {
  Iff cmap24;
  cmap24.planes = 4;
  cmap24.has_cmap = true;
  // Eight entries cannot cover the 16 indexes that 4 planes can hold.
  cmap24.cmap = palette(8);
  Iff deep_mask;
  deep_mask.planes = 24;
  deep_mask.masking = 1;
  Iff planes9;
  planes9.planes = 9;
  Iff no_body;
  no_body.has_body = false;
  Iff no_header;
  no_header.has_header = false;
  Iff comp2;
  comp2.compression = 2;
  Iff camg5;
  Bytes camg_bad = camg5.bytes();
  Iff wide;
  wide.w = 0;
  // The size field claims far more than the 10 bytes that follow, so skipping the chunk must end
  // in a refusal.
  Bytes huge_chunk = Builder().str("FORM").be32(100).str("ILBM").str("XXXX").be32(0xFFFFFFF0u).fill(10, 0).b;
  // An odd size of 0xFFFFFFFF once wrapped to a skip of 0 and read the same chunk for ever.
  Bytes odd_max = Builder().str("FORM").be32(100).str("ILBM").str("XXXX").be32(0xFFFFFFFFu).fill(10, 0).b;
  Bytes huge_cmap = Builder().str("FORM").be32(100).str("ILBM").str("CMAP").be32(0x7FFFFFFFu).fill(10, 0).b;
  Bytes bad_form = Builder().str("FORM").be32(4).str("8SVX").b;
  // A size of 19 is padded to 20, and all 20 bytes are present, so the file is not cut short
  // inside this chunk. The CAMG of size 5 below is built the same way.
  Bytes bad_bmhd = Builder().str("FORM").be32(40).str("ILBM").str("BMHD").be32(19).fill(20, 0).b;
  Bytes bad_camg = Builder().str("FORM").be32(40).str("ILBM").str("CAMG").be32(5).fill(6, 0).b;
  struct Reject {
    const char* name;
    Bytes file;
  } const rejects[] = {
      {"cmap_short_of_planes", cmap24.bytes()},
      {"deep24_mask", deep_mask.bytes()},
      {"planes9", planes9.bytes()},
      {"no_body", no_body.bytes()},
      {"body_first", no_header.bytes()},
      {"compression2", comp2.bytes()},
      {"width0", wide.bytes()},
      {"huge_chunk", huge_chunk},
      {"huge_cmap", huge_cmap},
      {"form_type", bad_form},
      {"odd_max_chunk", odd_max},
      {"bmhd_size", bad_bmhd},
      {"camg_size", bad_camg},
  };
  for (const Reject& r : rejects) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(load(write_file(std::string("rej_") + r.name + ".iff", r.file)));
  }
}

// ---- SGI ----

Bytes sgi_head(int storage, int w, int h, int channels, int bpc = 1, int magic = 474) {
  Builder b;
  b.be16(magic).u8(storage).u8(bpc).be16(3).be16(w).be16(h).be16(channels);
  b.fill(512 - b.b.size(), 0);
  return b.b;
}

struct SgiCase {
  const char* name;
  int channels;
  bool rle;
  int w, h;
};

class SgiValid : public ::testing::TestWithParam<SgiCase> {};

TEST_P(SgiValid, DecodesWhatWasWritten) {
  const SgiCase& k = GetParam();
  Bytes data = pattern(k.w, k.h, k.channels);
  // Sets up to four pixels of the top row to one value in every channel. The limit of k.w keeps
  // the change inside that row for narrow pictures.
  for (int x = 0; x < std::min(k.w, 4) * k.channels; ++x) data[(size_t)x] = 77;  // a run for the coder
  Builder file;
  file.raw(sgi_head(k.rle ? 1 : 0, k.w, k.h, k.channels));
  // The writer fills in its offset table by seeking, so it needs a real file.
  const std::string path = scratch() + "/" + k.name + ".sgi";
  FILE* f = fopen(path.c_str(), "w+b");
  ASSERT_TRUE(f);
  // The header goes first so that the writer starts at offset 512, where the offset table or the
  // pixels belong.
  fwrite(file.b.data(), 1, file.b.size(), f);
  bool written = false;
  if (k.channels == 1) written = saveSGIRGBgray(f, data.data(), k.w, k.h, k.rle);
  if (k.channels == 3) written = saveSGIRGB24(f, data.data(), k.w, k.h, k.rle);
  if (k.channels == 4) written = saveSGIRGB32(f, data.data(), k.w, k.h, k.rle);
  EXPECT_TRUE(written);
  fclose(f);
  Surface s = load(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, k.channels == 4 ? 4 : 3);
  EXPECT_EQ(top_down(s.get()), k.channels == 1 ? grey_rgb(data) : data);
}

// An SGI packet holds at most 127 pixels, so the 300-pixel scanline needs at least three packets.
INSTANTIATE_TEST_SUITE_P(Layouts, SgiValid,
                         ::testing::Values(SgiCase{"grey", 1, false, 5, 3}, SgiCase{"grey_rle", 1, true, 300, 2},
                                           SgiCase{"rgb", 3, false, 4, 4}, SgiCase{"rgb_rle", 3, true, 6, 5},
                                           SgiCase{"rgba", 4, false, 3, 2}, SgiCase{"rgba_rle", 4, true, 9, 3}),
                         [](const ::testing::TestParamInfo<SgiCase>& i) { return std::string(i.param.name); });

// Scanline 0 holds 1, 2 and must land at the start of the surface buffer, which is also bottom row
// first; 3, 4 become the top row.
TEST(Sgi, FirstScanlineIsTheBottomRow) {
  Builder b;
  b.raw(sgi_head(0, 2, 2, 1)).raw({1, 2, 3, 4});
  const std::string path = write_file("order.rgb", b.b);
  Surface s = load(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(Bytes(s->data, s->data + 3), (Bytes{1, 1, 1}));
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{3, 3, 3}));
}

TEST(Sgi, PaletteWriterWritesRgb) {
  const Bytes idx = indexes(4, 2, 5), pal = palette(256);
  const std::string path = scratch() + "/pal.sgi";
  FILE* f = fopen(path.c_str(), "w+b");
  ASSERT_TRUE(f);
  // Three channels, because the writer expands each index to R G B. Storage 1 has to agree with
  // the true passed to the writer.
  const Bytes head = sgi_head(1, 4, 2, 3);
  fwrite(head.data(), 1, head.size(), f);
  ASSERT_TRUE(saveSGIRGB1_8(f, idx.data(), 4, 2, pal.data(), true));
  fclose(f);
  Surface s = load(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), through(idx, pal));
}

// Offsets past the end of the file, a short offset table and runs longer than the scanline.
TEST(Sgi, HostileRunLengthTables) {
  Builder past;
  // Two offsets and two lengths fill 512..527, so the data starts at 528. The bottom row's offset
  // lies past the end and the row stays 0. The top row reads 0x05, 9, a run of five cut to its 2
  // pixels. Its length entry is 0, so the row must decode regardless of it.
  past.raw(sgi_head(1, 2, 2, 1)).be32(0xFFFFFF00u).be32(528).be32(0).be32(0).raw({0x05, 9, 0x7F, 1, 2, 0});
  Surface s = load(write_file("past.sgi", past.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({9, 9, 0, 0}));
  Builder short_table;
  // Six scanlines need 48 bytes of table, but only one whole offset is present. It points to 516,
  // right behind itself, where 0x05, 4 fills the red bottom row; green and blue there must stay 0.
  short_table.raw(sgi_head(1, 2, 2, 3)).be32(516).raw({0x05, 4});
  s = load(write_file("shorttable.sgi", short_table.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(pixel(s.get(), 0, 1), (Bytes{4, 0, 0}));
}

// The first five files each change one field of a 1 x 1 three-channel header. The short one ends
// before the 512-byte header does, and the huge one would need about 17 GB of pixels.
TEST(Sgi, Rejects) {
  struct Reject {
    const char* name;
    Bytes file;
  } const rejects[] = {
      {"bpc2", sgi_head(0, 1, 1, 3, 2)},      {"magic", sgi_head(0, 1, 1, 3, 1, 475)},
      {"storage2", sgi_head(2, 1, 1, 3)},     {"channels2", sgi_head(0, 1, 1, 2)},
      {"width0", sgi_head(0, 0, 1, 3)},       {"short", Bytes(300, 0)},
      {"huge", sgi_head(1, 65535, 65535, 4)},
  };
  for (const Reject& r : rejects) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(load(write_file(std::string("rej_") + r.name + ".sgi", r.file)));
  }
}

}  // namespace
