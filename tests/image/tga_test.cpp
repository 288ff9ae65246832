// TGA reader: every layout against what was written, the documented corner cases, and rejects.
#include "tests/image/fixtures.h"

using namespace fx;

namespace {

// Feeds small files to the TGA reader and compares the surface with known pixels. Valid layouts
// join a hand-made header to pixels from the engine's own TGA writers, while corner cases spell
// out their packets and pixels byte by byte. Files go to disk through write_file() and come back
// through load(), which gives an empty Surface when the reader refuses them. The last test calls
// ULO_LoadTGA itself to see which BitmapError it throws.
Bytes tga_header(int type, int depth, int w, int h, int desc, int map_len = 0, int map_entry = 0, int id_len = 0) {
  Builder b;
  b.u8(id_len)
      .u8(map_len ? 1 : 0)
      .u8(type)
      .le16(0)
      .le16(map_len)
      .u8(map_entry)
      .le16(0)
      .le16(0)
      .le16(w)
      .le16(h)
      .u8(depth)
      .u8(desc);
  return b.b;
}

Bytes flip_rows(const Bytes& d, int w, int h, int c) {
  Bytes out;
  for (int y = h - 1; y >= 0; --y)
    out.insert(out.end(), d.begin() + (size_t)y * w * c, d.begin() + (size_t)(y + 1) * w * c);
  return out;
}

struct TgaCase {
  const char* name;
  int type, depth, c;  // c: bytes per pixel of the buffer handed to the writer (1 index / grey, 3, 4)
  bool rle, top_left, with_id;
  int w, h;
};

class TgaValid : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaValid, DecodesWhatWasWritten) {
  const TgaCase& k = GetParam();
  Bytes data = k.c == 1 ? indexes(k.w, k.h, 6) : pattern(k.w, k.h, k.c);
  if (k.c == 3 || k.c == 4) {  // put a few equal pixels in a row for the run-length coder
    for (int x = 0; x < std::min(k.w, 5); ++x) std::copy(data.begin(), data.begin() + k.c, data.begin() + x * k.c);
  }
  const Bytes pal = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
  Builder file;
  // Adding 8 to a type marks run-length coding, so 1 and 9 are both colour-mapped.
  const bool mapped = (k.type & 7) == 1;
  file.raw(tga_header(k.type, k.depth, k.w, k.h, k.top_left ? 0x20 : 0x00, mapped ? 6 : 0, mapped ? 24 : 0,
                      k.with_id ? 5 : 0));
  // Five bytes, matching the ID length in the header; the reader must step over them.
  if (k.with_id) file.str("hello");
  if (mapped)
    for (int i = 0; i < 6; ++i) file.u8(pal[3 * i + 2]).u8(pal[3 * i + 1]).u8(pal[3 * i]);
  // Top-left files store the top row first: give the bottom-first writer the rows reversed.
  const Bytes body_src = k.top_left ? flip_rows(data, k.w, k.h, k.c) : data;
  // The writers put out pixels only, starting with the last row of their input. data is top row
  // first, so it lands bottom first, and the reversed copy lands top first.
  file.raw(capture([&](FILE* f) {
    if (k.c == 1) saveTGA8(f, body_src.data(), k.w, k.h, k.rle);
    if (k.c == 3) saveTGA24(f, body_src.data(), k.w, k.h, k.rle);
    if (k.c == 4) saveTGA32(f, body_src.data(), k.w, k.h, k.rle);
  }));
  Surface s = load(write_file(std::string(k.name) + ".tga", file.b));
  ASSERT_TRUE(s);
  // Indexes become palette colours and grey is repeated in R, G and B, so these surfaces have 3
  // bytes per pixel; only the 32-bit cases have 4.
  const Bytes want = mapped ? through(data, pal) : k.c == 1 ? grey_rgb(data) : data;
  EXPECT_EQ(s->c, k.c == 4 ? 4 : 3);
  EXPECT_EQ(s->r, s->w * s->c);
  EXPECT_EQ(top_down(s.get()), want);
}

// A packet holds at most 128 pixels, so rows of 129, 130 and 200 pixels cannot fit into one.
INSTANTIATE_TEST_SUITE_P(Layouts, TgaValid,
                         ::testing::Values(TgaCase{"rgb_raw", 2, 24, 3, false, false, false, 5, 3},
                                           TgaCase{"rgb_rle", 10, 24, 3, true, false, false, 7, 4},
                                           TgaCase{"rgb_rle_top", 10, 24, 3, true, true, false, 7, 4},
                                           TgaCase{"rgb_raw_top_id", 2, 24, 3, false, true, true, 3, 5},
                                           TgaCase{"rgba_raw", 2, 32, 4, false, false, false, 4, 4},
                                           TgaCase{"rgba_rle", 10, 32, 4, true, false, false, 130, 3},
                                           TgaCase{"mapped_raw", 1, 8, 1, false, false, false, 6, 2},
                                           TgaCase{"mapped_rle", 9, 8, 1, true, true, false, 200, 3},
                                           TgaCase{"grey_raw", 3, 8, 1, false, false, false, 3, 3},
                                           TgaCase{"grey_rle", 11, 8, 1, true, false, false, 129, 2}),
                         [](const ::testing::TestParamInfo<TgaCase>& i) { return std::string(i.param.name); });

TEST(Tga, BottomLeftAndTopLeftGiveTheSameSurface) {
  // Bottom row red, green; top row blue, white (B G R in the file).
  const Bytes bottom = {0, 0, 255, 0, 255, 0}, top = {255, 0, 0, 255, 255, 255};
  Builder a, b;
  a.raw(tga_header(2, 24, 2, 2, 0x00)).raw(bottom).raw(top);
  b.raw(tga_header(2, 24, 2, 2, 0x20)).raw(top).raw(bottom);
  Surface sa = load(write_file("bl.tga", a.b)), sb = load(write_file("tl.tga", b.b));
  ASSERT_TRUE(sa && sb);
  // The surface keeps the bottom row first: bytes 0 to 2 are the bottom left pixel, red, and 9 to
  // 11 the top right one, white.
  EXPECT_EQ(Bytes(sa->data, sa->data + 3), (Bytes{255, 0, 0}));
  EXPECT_EQ(Bytes(sa->data + 9, sa->data + 12), (Bytes{255, 255, 255}));
  EXPECT_EQ(Bytes(sa->data, sa->data + 12), Bytes(sb->data, sb->data + 12));
}

TEST(Tga, RunPacketAndSixteenBitPixels) {
  Builder run;
  // 0x83 has the run bit set and 3 in the low seven bits, which means 3 + 1 = 4 copies of the next
  // pixel.
  run.raw(tga_header(10, 24, 4, 1, 0)).u8(0x83).u8(1).u8(2).u8(3);
  Surface s = load(write_file("run.tga", run.b));
  ASSERT_TRUE(s);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(pixel(s.get(), x, 0), (Bytes{3, 2, 1}));

  Builder p16;
  // Each 5-bit channel is shifted up by 3, so 31 gives 248, not 255. The top bit becomes an alpha
  // of 1 or 0, not stretched to 255.
  p16.raw(tga_header(2, 16, 2, 1, 0x20)).le16(0xFFFF).le16(0x7FFF);
  s = load(write_file("p16.tga", p16.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, 4);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{248, 248, 248, 1}));
  EXPECT_EQ(pixel(s.get(), 1, 0), (Bytes{248, 248, 248, 0}));

  Builder p15;
  // The shifts cancel out and leave 0x7FE0: red 31, green 31, blue 0. At depth 15 the top bit is
  // no alpha, hence 3 channels.
  p15.raw(tga_header(2, 15, 1, 1, 0)).le16(0x7C00 | 0x03E0 >> 5 << 5);
  s = load(write_file("p15.tga", p15.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, 3);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{248, 248, 0}));
}

TEST(Tga, GreyOfAnyDepthIsOneBytePerPixel) {
  Builder b;
  // The header says 16 bits, yet the two body bytes are two whole pixels.
  b.raw(tga_header(3, 16, 2, 1, 0x20)).u8(7).u8(200);
  Surface s = load(write_file("grey16.tga", b.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{7, 7, 7}));
  EXPECT_EQ(pixel(s.get(), 1, 0), (Bytes{200, 200, 200}));
}

TEST(Tga, ColourMapEntriesOfEveryWidth) {
  Builder m32, m16;
  // The fourth byte of each map entry, 99, is dropped.
  m32.raw(tga_header(1, 8, 3, 1, 0x20, 3, 32)).raw({1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99}).raw({0, 1, 2});
  Surface s = load(write_file("m32.tga", m32.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7}));
  m16.raw(tga_header(1, 8, 1, 1, 0x20, 1, 16)).le16(0x7FFF).u8(0);
  s = load(write_file("m16.tga", m16.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{248, 248, 248}));
}

// Indexes past the colour map once read outside the table; they give black.
TEST(Tga, IndexPastColourMapIsBlack) {
  Builder b;
  // The map has a single entry, so only index 0 is inside it.
  b.raw(tga_header(1, 8, 2, 1, 0x20, 1, 24)).raw({1, 2, 3}).raw({0, 200});
  Surface s = load(write_file("mapidx.tga", b.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{3, 2, 1}));
  EXPECT_EQ(pixel(s.get(), 1, 0), (Bytes{0, 0, 0}));
}

// A run packet longer than the picture once wrote past the pixel buffer.
TEST(Tga, RunPastTheEndStopsAtTheLastPixel) {
  Builder b;
  // 0xFF asks for 128 pixels where 3 are left. The raw packet behind it, 128 pixels in 512 bytes,
  // must not reach the picture.
  b.raw(tga_header(10, 32, 3, 1, 0)).u8(0xFF).raw({1, 2, 3, 4}).u8(0x7F).fill(512, 9);
  Surface s = load(write_file("runpast.tga", b.b));
  ASSERT_TRUE(s);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(s.get(), x, 0), (Bytes{3, 2, 1, 4}));
}

// A run that crosses into the next row carries on there (and never into a finished row).
TEST(Tga, RunAcrossRowsFillsTheNextRow) {
  Builder b;
  // 0x82 repeats 50 three times: two fill the bottom row and the third begins the top one. 0x00
  // then brings one raw pixel, 60, to finish it.
  b.raw(tga_header(11, 8, 2, 2, 0x00)).u8(0x82).u8(50).u8(0x00).u8(60);
  Surface s = load(write_file("runrows.tga", b.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), grey_rgb({50, 60, 50, 50}));
}

TEST(Tga, ShortBodyLeavesTheRestBlack) {
  Builder b;
  // Twelve bytes are due and seven arrive: two full pixels and one byte of a third, which stays
  // black as a whole.
  b.raw(tga_header(2, 24, 2, 2, 0x20)).raw({1, 2, 3, 4, 5, 6, 7});
  Surface s = load(write_file("short.tga", b.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(top_down(s.get()), (Bytes{3, 2, 1, 6, 5, 4, 0, 0, 0, 0, 0, 0}));
}

TEST(Tga, Rejects) {
  struct Reject {
    const char* name;
    Bytes file;
  };
  // A short body is no reason to refuse a file, as the test above shows, so these must fail by
  // their header or by the map or ID bytes it promises. The huge one would need 65535 x 65535 x 4
  // bytes, more than 32 bits can count.
  const Reject rejects[] = {
      {"type4", tga_header(4, 24, 1, 1, 0)},
      {"depth12", tga_header(2, 12, 1, 1, 0)},
      {"truecolour8", tga_header(2, 8, 1, 1, 0)},
      {"mapped24", tga_header(1, 24, 1, 1, 0, 1, 24)},
      {"mapped_without_map", tga_header(1, 8, 1, 1, 0)},
      {"map_entry8", tga_header(1, 8, 1, 1, 0, 1, 8)},
      {"origin_right", tga_header(2, 24, 1, 1, 0x10)},
      {"origin_top_right", tga_header(2, 24, 1, 1, 0x30)},
      {"width0", tga_header(2, 24, 0, 1, 0)},
      {"height0", tga_header(2, 24, 1, 0, 0)},
      {"huge", tga_header(2, 32, 65535, 65535, 0)},
      {"short_header", Bytes(10, 0)},
      {"short_map", tga_header(1, 8, 1, 1, 0, 4, 24)},
      {"short_id", tga_header(2, 24, 1, 1, 0, 0, 0, 200)},
  };
  for (const Reject& r : rejects) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(load(write_file(std::string("rej_") + r.name + ".tga", r.file)));
  }
}

TEST(Tga, ReaderRaisesBitmapErrors) {
  EXPECT_THROW(ULO_LoadTGA((scratch() + "/missing.tga").c_str()), BitmapError);
  const std::string bad = write_file("raise.tga", tga_header(7, 24, 1, 1, 0));
  try {
    ULO_LoadTGA(bad.c_str());
    FAIL();
  } catch (BitmapError e) {
    EXPECT_EQ(e, BITMAP_ERROR_FILE);
  }
  // Four map entries of 3 bytes are promised and none follow. Running out of map data raises a
  // different error from an unsupported type.
  const std::string map = write_file("raisemap.tga", tga_header(1, 8, 1, 1, 0, 4, 24));
  try {
    ULO_LoadTGA(map.c_str());
    FAIL();
  } catch (BitmapError e) {
    EXPECT_EQ(e, BITMAP_ERROR_OPEN_FILE);
  }
}

}  // namespace
