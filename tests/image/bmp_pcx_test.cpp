// BMP and PCX readers: layouts against what was written, run-length corner cases, and rejects.
#include "tests/image/fixtures.h"

using namespace fx;

namespace {

// File header and info header of the given size (12, 40 or larger), then the palette.
Bytes bmp_head(int info, int w, int h, int bits, int comp = 0, uint32_t used = 0, const Bytes& pal = {}) {
  Builder b;
  // The three fields after the magic stay 0, the offset of the pixel data among them. The pictures
  // are still expected to decode, so the pixels must follow the palette directly.
  b.str("BM").le32(0).le32(0).le32(0).le32((uint32_t)info);
  // The 12-byte header has 16-bit sides and no fields for compression or colours used, so comp and
  // used have no effect with it.
  if (info == 12) {
    b.le16(w).le16(h).le16(1).le16(bits);
  } else {
    b.le32((uint32_t)w)
        .le32((uint32_t)h)
        .le16(1)
        .le16(bits)
        .le32((uint32_t)comp)
        .le32(0)
        .le32(0)
        .le32(0)
        .le32(used)
        .le32(0);
    // Longer headers are the 40-byte one with zeros behind it: 68 of them for size 108.
    if (info > 40) b.fill((size_t)info - 40, 0);
  }
  // Palettes are passed as red, green, blue but stored as blue, green, red, with a fourth byte in
  // each entry except after the 12-byte header. An incomplete last triple is left out.
  for (size_t i = 0; i + 2 < pal.size(); i += 3) {
    b.u8(pal[i + 2]).u8(pal[i + 1]).u8(pal[i]);
    if (info != 12) b.u8(0);
  }
  return b.b;
}

// The second component differs for each index up to 255, so no two colours of a 256-entry palette
// are the same. Entry 0 is (1, 255, 0), not black, so index 0 can be told from a colour that was
// never set.
Bytes palette(int n) {
  Bytes p;
  for (int i = 0; i < n; ++i)
    p.insert(p.end(), {(unsigned char)(i * 7 + 1), (unsigned char)(255 - i), (unsigned char)(i * 3)});
  return p;
}

struct BmpCase {
  const char* name;
  int info, bits, w, h;
};

class BmpValid : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpValid, DecodesWhatWasWritten) {
  const BmpCase& k = GetParam();
  const bool indexed = k.bits <= 8;
  // An indexed picture gets a full palette: 2, 16 or 256 entries for 1, 4 or 8 bits. Other depths
  // get none, and their pixels have one byte per channel.
  const int n = indexed ? 1 << k.bits : 0;
  const Bytes pal = palette(n);
  const Bytes data = indexed ? indexes(k.w, k.h, n) : pattern(k.w, k.h, k.bits / 8);
  Builder file;
  file.raw(bmp_head(k.info, k.w, k.h, k.bits, 0, 0, pal));
  // The writers supply the pixel rows alone; the header and palette come from bmp_head, so one
  // body can be tried behind different headers.
  file.raw(capture([&](FILE* f) {
    switch (k.bits) {
      case 1:
        saveBMP1(f, data.data(), k.w, k.h);
        break;
      case 4:
        saveBMP4(f, data.data(), k.w, k.h);
        break;
      case 8:
        saveBMP8(f, data.data(), k.w, k.h);
        break;
      case 24:
        saveBMP24(f, data.data(), k.w, k.h);
        break;
      default:
        saveBMP32(f, data.data(), k.w, k.h);
        break;
    }
  }));
  Surface s = load(write_file(std::string(k.name) + ".bmp", file.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, k.bits == 32 ? 4 : 3);
  // The palette is applied to the written indexes to get the expected colours; direct pixels must
  // come back unchanged.
  EXPECT_EQ(top_down(s.get()), indexed ? through(data, pal) : data);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BmpValid,
                         ::testing::Values(BmpCase{"b1", 40, 1, 13, 3}, BmpCase{"b4", 40, 4, 7, 5},
                                           BmpCase{"b8", 40, 8, 5, 4}, BmpCase{"b24", 40, 24, 5, 3},
                                           BmpCase{"b32", 40, 32, 3, 3}, BmpCase{"os2_b8", 12, 8, 6, 2},
                                           BmpCase{"os2_b24", 12, 24, 3, 2}, BmpCase{"v108_b24", 108, 24, 2, 2},
                                           BmpCase{"os2_b1", 12, 1, 9, 2}),
                         [](const ::testing::TestParamInfo<BmpCase>& i) { return std::string(i.param.name); });

TEST(Bmp, TwoByTwoRowsArePaddedAndBottomUp) {
  Builder b;
  // File rows: first (bottom) red, green; second (top) blue, white; 2 bytes of padding each.
  b.raw(bmp_head(40, 2, 2, 24)).raw({0, 0, 255, 0, 255, 0, 0, 0}).raw({255, 0, 0, 255, 255, 255, 0, 0});
  Surface s = load(write_file("2x2.bmp", b.b));
  ASSERT_TRUE(s);
  // The surface keeps the bottom row first and drops the row padding. Offset 0 is therefore the
  // bottom left pixel, and offset 9, the fourth pixel, is the top right one.
  EXPECT_EQ(Bytes(s->data, s->data + 3), (Bytes{255, 0, 0}));
  EXPECT_EQ(Bytes(s->data + 9, s->data + 12), (Bytes{255, 255, 255}));
}

TEST(Bmp, ThirtyTwoAndSixteenBitPixels) {
  Builder b32, b16;
  b32.raw(bmp_head(40, 1, 1, 32)).raw({10, 20, 30, 40});
  Surface s = load(write_file("p32.bmp", b32.b));
  ASSERT_TRUE(s);
  // Stored as blue, green, red, alpha and returned as red, green, blue, alpha.
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{30, 20, 10, 40}));
  // Each channel has 5 bits and is shifted up by 3, so the full value 31 becomes 248 and not 255.
  // The last 0 pads the three pixels from 6 to 8 bytes.
  b16.raw(bmp_head(40, 3, 1, 16)).le16(0x7FFF).le16(0x001F).le16(0x03E0).le16(0);
  s = load(write_file("p16.bmp", b16.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), (Bytes{248, 248, 248, 0, 0, 248, 0, 248, 0}));
}

TEST(Bmp, ColoursUsedShorterOrLongerThanThePalette) {
  Builder few, many;
  // Two of four entries given: index 3 is black.
  few.raw(bmp_head(40, 4, 1, 2 * 0 + 4, 0, 2, {9, 8, 7, 6, 5, 4})).raw({0x01, 0x30, 0, 0});
  Surface s = load(write_file("few.bmp", few.b));
  ASSERT_TRUE(s);
  // The bytes 0x01 0x30 hold the indexes 0, 1, 3 and 0, so the third pixel uses an entry that the
  // file does not supply.
  EXPECT_EQ(top_down(s.get()), (Bytes{9, 8, 7, 6, 5, 4, 0, 0, 0, 9, 8, 7}));
  // A 1-bit file naming 300 colours: the extra entries are read and dropped.
  many.raw(bmp_head(40, 2, 1, 1, 0, 300, palette(300))).raw({0x40, 0, 0, 0});
  s = load(write_file("many.bmp", many.b));
  ASSERT_TRUE(s);
  // The first two entries do not depend on the palette's length, so a short palette gives the
  // expected colours. The bits of 0x40 start with 0 and 1, and they are found only if the reader
  // steps over the other 298 entries.
  const Bytes p = palette(2);
  EXPECT_EQ(top_down(s.get()), (Bytes{p[0], p[1], p[2], p[3], p[4], p[5]}));
}

struct RleCase {
  const char* name;
  int bits, w, h;
  Bytes body;
  Bytes want;  // palette indexes, top row first
};

TEST(Bmp, RunLengthBodies) {
  // Bodies run from the bottom row up, while the wanted indexes start at the top. In "every_row"
  // the run 2, 1 fills the bottom row with 1, the pair 0, 0 ends it, and two runs of one put 2 and
  // 3 in the top row. In "delta" the bytes 0, 2, 1, 1 move one right and one up, so the 7 lands in
  // the middle of the top row.
  const RleCase cases[] = {
      {"bottom_row_only", 8, 2, 2, {2, 5, 0, 0, 0, 1}, {0, 0, 5, 5}},
      {"every_row", 8, 2, 2, {2, 1, 0, 0, 1, 2, 1, 3, 0, 1}, {2, 3, 1, 1}},
      {"literal_padded", 8, 3, 1, {0, 3, 4, 5, 6, 0, 0, 1}, {4, 5, 6}},
      {"delta", 8, 3, 2, {0, 2, 1, 1, 1, 7, 0, 1}, {0, 7, 0, 0, 0, 0}},
      {"nibble_run", 4, 3, 1, {3, 0x12, 0, 1}, {1, 2, 1}},
      {"nibble_literal", 4, 3, 1, {0, 3, 0x34, 0x50, 0, 1}, {3, 4, 5}},
      // Runs longer than the row, deltas past the picture and a literal past the end are dropped.
      {"run_past_row", 8, 2, 2, {255, 9, 0, 0, 255, 8, 0, 1}, {8, 8, 9, 9}},
      {"delta_past_picture", 8, 2, 1, {0, 2, 255, 255, 3, 3}, {0, 0}},
      {"literal_past_end", 8, 2, 1, {0, 200, 1, 1}, {1, 1}},
      {"ends_without_marker", 8, 2, 2, {2, 4}, {0, 0, 4, 4}},
  };
  const Bytes pal = palette(256);
  for (const RleCase& k : cases) {
    SCOPED_TRACE(k.name);
    Builder b;
    // Compression 1 goes with 8 bits and 2 with 4 bits. The palette is cut to 256 or 16 entries to
    // match, or the reader would take the surplus entries for pixel data.
    b.raw(bmp_head(40, k.w, k.h, k.bits, k.bits == 8 ? 1 : 2, 0, Bytes(pal.begin(), pal.begin() + 3 * (1 << k.bits))))
        .raw(k.body);
    Surface s = load(write_file(std::string("rle_") + k.name + ".bmp", b.b));
    ASSERT_TRUE(s);
    EXPECT_EQ(top_down(s.get()), through(k.want, pal));
  }
}

TEST(Bmp, MismatchedCompressionDecodesNothing) {
  Builder b;
  // Compression 2 belongs to 4-bit pictures, but this one has 8 bits. Reading the body as 8-bit
  // runs or as plain pixels would put index 1 in the first pixel.
  b.raw(bmp_head(40, 2, 1, 8, 2, 0, palette(256))).raw({1, 1, 0, 0});
  Surface s = load(write_file("mismatch.bmp", b.b));
  ASSERT_TRUE(s);
  // No pixel is decoded: every index stays 0.
  EXPECT_EQ(top_down(s.get()), through({0, 0}, palette(1)));
}

TEST(Bmp, Rejects) {
  struct Reject {
    const char* name;
    Bytes file;
  };
  Bytes not_bm = bmp_head(40, 1, 1, 24);
  not_bm[0] = 'X';
  Bytes negative = bmp_head(40, 1, 1, 24);
  // Bytes 22 to 25 hold the height, after 14 bytes of file header, the header size and the width.
  // All ones make it -1, the mark of a picture stored from the top down.
  negative[22] = negative[23] = negative[24] = negative[25] = 0xFF;
  // Each entry breaks one rule. "huge" would need 30000 * 30000 * 3 = 2700000000 bytes, more than
  // a signed 32-bit number holds, and "short_palette" has 3 of the 256 entries that 8 bits call
  // for.
  const Reject rejects[] = {
      {"magic", not_bm},
      {"header16", Builder().str("BM").fill(12, 0).le32(16).fill(12, 0).b},
      {"bits2", bmp_head(40, 1, 1, 2)},
      {"bits16_os2", bmp_head(12, 1, 1, 16)},
      {"bits32_v108", bmp_head(108, 1, 1, 32)},
      {"compression3", bmp_head(40, 1, 1, 24, 3)},
      {"top_down", negative},
      {"width0", bmp_head(40, 0, 1, 24)},
      {"huge", bmp_head(40, 30000, 30000, 24)},
      {"short_palette", bmp_head(40, 1, 1, 8, 0, 0, palette(3))},
      {"short_header", Bytes{'B', 'M', 0, 0}},
  };
  for (const Reject& r : rejects) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(load(write_file(std::string("rej_") + r.name + ".bmp", r.file)));
  }
}

// ---- PCX ----

Bytes pcx_head(int version, int bits, int planes, int w, int h, int bpl, int palinfo = 1, const Bytes& pal16 = {}) {
  Builder b;
  // The format stores the corners of the picture, both inclusive, so the maximum is the side less
  // one.
  b.u8(10).u8(version).u8(1).u8(bits).le16(0).le16(0).le16(w - 1).le16(h - 1).le16(72).le16(72);
  Bytes pal = pal16;
  // The header always has room for 16 colours, 48 bytes, so a shorter palette is filled up with
  // zeros to keep the later fields in place.
  pal.resize(48, 0);
  b.raw(pal).u8(0).u8(planes).le16(bpl).le16(palinfo);
  // The fields so far take 70 bytes, and the zeros bring the header to its fixed 128.
  b.fill(128 - b.b.size(), 0);
  return b.b;
}

struct PcxCase {
  const char* name;
  int version, bits, c;
  int w, h;
};

class PcxValid : public ::testing::TestWithParam<PcxCase> {};

TEST_P(PcxValid, DecodesWhatWasWritten) {
  const PcxCase& k = GetParam();
  const Bytes pal16 = palette(16), pal256 = palette(256);
  const bool grey = k.bits == 9;  // stands for 8 bits with the grey palette info
  const int bits = grey ? 8 : k.bits;
  const bool indexed = k.c == 1 && !grey;
  // Pictures with several planes carry direct colours. Grey ones share the single-plane indexes,
  // but there each value is a brightness and not a palette entry.
  const Bytes data = k.c > 1 ? pattern(k.w, k.h, k.c) : indexes(k.w, k.h, 1 << bits);
  Builder file;
  file.raw(pcx_head(k.version, bits, k.c, k.w, k.h, ULO_PCXBytesPerLine(k.w, bits), grey ? 2 : 1, pal16));
  file.raw(capture([&](FILE* f) {
    // Grey must be tested first: it has 8 bits and one plane, so it would otherwise reach
    // savePCX8, which is given a 256-colour palette as well.
    if (grey)
      savePCXgray(f, data.data(), k.w, k.h);
    else if (k.c == 3)
      savePCX24(f, data.data(), k.w, k.h);
    else if (k.c == 4)
      savePCX32(f, data.data(), k.w, k.h);
    else if (bits == 1)
      savePCX1(f, data.data(), k.w, k.h);
    else if (bits == 2)
      savePCX2(f, data.data(), k.w, k.h);
    else if (bits == 4)
      savePCX4(f, data.data(), k.w, k.h);
    else
      savePCX8(f, data.data(), k.w, k.h, pal256.data());
  }));
  Surface s = load(write_file(std::string(k.name) + ".pcx", file.b));
  ASSERT_TRUE(s);
  Bytes want;
  // Follows the same order to pick the colours. 8 bits use the palette passed to savePCX8. With
  // fewer bits, version 5 takes the header palette, while 1 and 2 bits before version 5 have fixed
  // colours whatever the header holds.
  if (grey)
    want = grey_rgb(data);
  else if (!indexed)
    want = data;
  else if (bits == 8)
    want = through(data, pal256);
  else if (bits == 1 && k.version < 5)
    want = through(data, {0, 0, 0, 255, 255, 255});
  else if (bits == 2 && k.version < 5)
    want = through(data, {0, 0, 0, 128, 0, 0, 0, 128, 0, 128, 128, 0});
  else
    want = through(data, pal16);
  EXPECT_EQ(s->c, k.c == 4 ? 4 : 3);
  EXPECT_EQ(top_down(s.get()), want);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PcxValid,
                         ::testing::Values(PcxCase{"p1_v5", 5, 1, 1, 21, 3}, PcxCase{"p1_v3", 3, 1, 1, 9, 2},
                                           PcxCase{"p2_v5", 5, 2, 1, 5, 3}, PcxCase{"p2_v3", 3, 2, 1, 7, 2},
                                           PcxCase{"p4", 5, 4, 1, 5, 4}, PcxCase{"p8", 5, 8, 1, 70, 3},
                                           PcxCase{"grey", 5, 9, 1, 6, 2}, PcxCase{"rgb", 5, 8, 3, 5, 3},
                                           PcxCase{"rgba", 5, 8, 4, 4, 2}),
                         [](const ::testing::TestParamInfo<PcxCase>& i) { return std::string(i.param.name); });

TEST(Pcx, FourBitPlanesCombine) {
  const Bytes pal = palette(16);
  Builder b;
  // 3 pixels, one byte per plane line: values 0b0101, 0b1010, 0b1111.
  b.raw(pcx_head(5, 1, 4, 3, 1, 1, 1, pal)).raw({0xA0, 0x60, 0xA0, 0x60});
  Surface s = load(write_file("planes.pcx", b.b));
  ASSERT_TRUE(s);
  // The first plane gives the lowest bit. 0xA0 starts with bits 1, 0, 1 and 0x60 with 0, 1, 1, so
  // the first pixel reads 1, 0, 1, 0 from the lowest bit up, which is 5.
  EXPECT_EQ(top_down(s.get()), through({5, 10, 15}, pal));
}

TEST(Pcx, CornerCases) {
  const Bytes pal = palette(16);
  // A 5-pixel 2-bit row of two bytes gives exactly 5 pixels.
  Builder two;
  // 0x1B splits into 0, 1, 2, 3 and the top pair of 0x40 is 1. The three pairs left in the second
  // byte lie past the width and must not become pixels.
  two.raw(pcx_head(5, 2, 1, 5, 1, 2, 1, pal)).raw({0x1B, 0x40});
  Surface s = load(write_file("two.pcx", two.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->w, 5);
  EXPECT_EQ(top_down(s.get()), through({0, 1, 2, 3, 1}, pal));
  // 0xC1 0xC5 is one byte 0xC5.
  Builder esc;
  // A byte with both top bits set is a run count, so a pixel value of that kind has to be written
  // as a run of one.
  esc.raw(pcx_head(5, 8, 1, 2, 1, 2, 2)).raw({0xC1, 0xC5, 0x07});
  s = load(write_file("esc.pcx", esc.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({0xC5, 0x07}));
  // Version 3, 1 bit: black and white whatever the header palette says.
  Builder bw;
  // The first two bits of 0x40 are 0 and 1. The header palette has other colours in both places,
  // so using it would show.
  bw.raw(pcx_head(3, 1, 1, 2, 1, 2, 1, pal)).raw({0x40, 0});
  s = load(write_file("bw.pcx", bw.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), (Bytes{0, 0, 0, 255, 255, 255}));
}

// A run that crossed the end of a line once wrote past the row; now it carries into the next one.
TEST(Pcx, RunAcrossLinesCarriesOn) {
  Builder b;
  // 0xC3 means three times the next byte. The run fills the first line and the first pixel of the
  // second, and 0x22 takes the last place.
  b.raw(pcx_head(5, 8, 1, 2, 2, 2, 2)).raw({0xC3, 0x11, 0x22});
  Surface s = load(write_file("carry.pcx", b.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({0x11, 0x11, 0x11, 0x22}));
  // A long run at the end of the last line writes nothing past the buffer.
  Builder end;
  // 0xFF asks for 63 bytes, but one pixel in three planes takes 3; the other 60 must be dropped.
  end.raw(pcx_head(5, 8, 3, 1, 1, 1)).raw({0xFF, 0x33});
  s = load(write_file("runend.pcx", end.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), (Bytes{0x33, 0x33, 0x33}));
}

TEST(Pcx, ShortBodyIsBlackButPaletteMustBeThere) {
  Builder grey;
  // One byte stands for four pixels, and those without data come out as 0. The grey palette info
  // means that no trailing palette is needed.
  grey.raw(pcx_head(5, 8, 1, 2, 2, 2, 2)).raw({0x05});
  Surface s = load(write_file("shortgrey.pcx", grey.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({5, 0, 0, 0}));
  // An 8-bit picture that is not grey needs a byte of 12 and then 768 bytes of colours behind its
  // pixels. Each file breaks this in one way: nothing there, 11 as the marker, or 700 bytes of
  // colours.
  Builder nopal, badmark, shortpal;
  nopal.raw(pcx_head(5, 8, 1, 1, 1, 1)).raw({0x05});
  badmark.raw(pcx_head(5, 8, 1, 1, 1, 1)).raw({0x05, 11}).fill(768, 0);
  shortpal.raw(pcx_head(5, 8, 1, 1, 1, 1)).raw({0x05, 12}).fill(700, 0);
  EXPECT_FALSE(load(write_file("nopal.pcx", nopal.b)));
  EXPECT_FALSE(load(write_file("badmark.pcx", badmark.b)));
  EXPECT_FALSE(load(write_file("shortpal.pcx", shortpal.b)));
}

TEST(Pcx, Rejects) {
  // Byte 0 must be 10 and byte 2, the encoding, must be 1. These headers start out well formed and
  // have single bytes changed, so the reason for the refusal is known.
  Bytes maker = pcx_head(5, 8, 1, 1, 1, 1);
  maker[0] = 9;
  Bytes enc = pcx_head(5, 8, 1, 1, 1, 1);
  enc[2] = 0;
  Bytes inverted = pcx_head(5, 8, 1, 1, 1, 1);
  inverted[8] = 0;  // xmax below xmin
  inverted[4] = 5;
  // The table holds depths and plane counts that the reader does not take, such as 1 bit in 3
  // planes, a file shorter than the 128-byte header, and sides whose product with 4 channels is
  // about 17 billion bytes, far past 32 bits.
  struct Reject {
    const char* name;
    Bytes file;
  } const rejects[] = {
      {"maker", maker},
      {"encoding", enc},
      {"bits3", pcx_head(5, 3, 1, 1, 1, 1)},
      {"planes2", pcx_head(5, 8, 2, 1, 1, 1)},
      {"1x3", pcx_head(5, 1, 3, 1, 1, 1)},
      {"2x4", pcx_head(5, 2, 4, 1, 1, 1)},
      {"inverted", inverted},
      {"short", Bytes(100, 10)},
      {"huge", pcx_head(5, 8, 4, 65535, 65535, 1)},
  };
  for (const Reject& r : rejects) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(load(write_file(std::string("rej_") + r.name + ".pcx", r.file)));
  }
}

}  // namespace
