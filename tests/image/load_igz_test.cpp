// Loading by file ending, the smart loader, IGZ files and the surface functions that need no GL.
#include "tests/image/fixtures.h"

#include <zlib.h>

using namespace fx;

namespace {

// A 2 x 2 24-bit TGA, rows top first: red, green / blue, white (or the given pixels).
Bytes tiny_tga(const Bytes& rgb_top_first = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, int w = 2, int h = 2) {
  // An 18-byte header for uncompressed true colour without a colour map. Bit 0x20 in the last byte
  // says the first row is the top one.
  Builder b;
  b.u8(0).u8(0).u8(2).le16(0).le16(0).u8(0).le16(0).le16(0).le16(w).le16(h).u8(24).u8(0x20);
  // TGA keeps blue first, so each triple is written backwards. The list must hold w * h * 3 bytes
  // to match the header.
  for (size_t i = 0; i < rgb_top_first.size(); i += 3)
    b.u8(rgb_top_first[i + 2]).u8(rgb_top_first[i + 1]).u8(rgb_top_first[i]);
  return b.b;
}

// A 1 x 1 picture: 54 header bytes, then three colour bytes and one byte that pads the row to 4.
// The file size and data offset fields are 0, and the tests below still expect it to load.
Bytes tiny_bmp() {
  Builder b;
  b.str("BM")
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(40)
      .le32(1)
      .le32(1)
      .le16(1)
      .le16(24)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .raw({1, 2, 3, 0});
  return b.b;
}

// Returns the unpacked bytes, or nothing if the file can't be opened. gzread gives 0 at the end
// and a negative number on an error, and both stop the loop. It also passes a file that isn't gzip
// through unchanged.
Bytes gunzip(const std::string& path) {
  Bytes out;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return out;
  unsigned char buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  gzclose(f);
  return out;
}

// Packs hand-made bytes so that a test can give the IGZ reader any header it likes. The returned
// path lies in the scratch directory, and a file of the same name is overwritten.
std::string write_gz(const std::string& name, const Bytes& raw) {
  const std::string path = scratch() + "/" + name;
  gzFile f = gzopen(path.c_str(), "wb");
  if (!raw.empty()) gzwrite(f, raw.data(), (unsigned)raw.size());
  gzclose(f);
  return path;
}

TEST(LoadImage, DispatchesOnTheLastThreeLetters) {
  // All three files hold the same valid BMP, so the different results come from the names alone.
  // The ending is matched without regard to case, and "jpeg" is refused because its last three
  // letters are "peg".
  write_file("cap.BMP", tiny_bmp());
  write_file("pic.jpeg", tiny_bmp());
  write_file("pic.tif", tiny_bmp());
  EXPECT_TRUE(load(scratch() + "/cap.BMP"));
  EXPECT_FALSE(load(scratch() + "/pic.jpeg"));
  EXPECT_FALSE(load(scratch() + "/pic.tif"));
  // Names shorter than three letters and null must be refused too.
  EXPECT_FALSE(ULO_LoadImage("mp"));
  EXPECT_FALSE(ULO_LoadImage(nullptr));
  // A BMP under a TGA name goes to the TGA reader and fails there, with one line.
  const std::string wrong = write_file("really_bmp.tga", tiny_bmp());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load(wrong));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Unable to load " + wrong + "\n");
}

TEST(LoadImage, SmartTriesEveryEndingInOrder) {
  write_file("smart_a.png", tiny_bmp());  // not a PNG, but .bmp comes first
  write_file("smart_a.bmp", tiny_bmp());
  write_file("smart_b.sgi", tiny_bmp());  // .tga comes before .sgi
  write_file("smart_b.tga", tiny_tga());
  Surface a(ULO_LoadImageSmart((scratch() + "/smart_a").c_str()));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->w, 1);
  Surface b(ULO_LoadImageSmart((scratch() + "/smart_b").c_str()));
  ASSERT_TRUE(b);
  // The TGA is 2 pixels wide and the BMP inside the .sgi file 1, so the width shows which file was
  // read.
  EXPECT_EQ(b->w, 2);
  EXPECT_FALSE(Surface(ULO_LoadImageSmart((scratch() + "/smart_none").c_str())));
  EXPECT_FALSE(Surface(ULO_LoadImageSmart(nullptr)));
}

TEST(Igz, CreateThenLoadGivesTheSameSurface) {
  const std::string colour = write_file("igz_colour.tga", tiny_tga());
  const std::string out = scratch() + "/made.igz";
  ULO_CreateIGZ(colour.c_str(), nullptr, out.c_str());
  const Bytes raw = gunzip(out);
  // Magic, three 32-bit numbers and 2 x 2 pixels of 3 bytes: 4 + 12 + 12 = 28 bytes once unpacked.
  ASSERT_EQ(raw.size(), 4u + 12u + 12u);
  EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 4), (Bytes{'I', 'G', 'Z', '\n'}));
  // Channels, width and height, in this order and low byte first: 3, 2, 2.
  EXPECT_EQ(Bytes(raw.begin() + 4, raw.begin() + 16), (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}));
  Surface want = load(colour), got = load(out);
  ASSERT_TRUE(want && got);
  EXPECT_EQ(got->c, 3);
  // Bytes per row: 2 pixels of 3 channels, with no padding.
  EXPECT_EQ(got->r, 6);
  EXPECT_EQ(Bytes(got->data, got->data + 12), Bytes(want->data, want->data + 12));
}

TEST(Igz, AlphaComesFromTheGreyLevelOfTheSecondPicture) {
  const std::string colour = write_file("igz_c.tga", tiny_tga());
  const std::string alpha = write_file("igz_a.tga", tiny_tga({30, 60, 90, 0, 0, 0, 255, 255, 255, 3, 3, 4}));
  const std::string out = scratch() + "/alpha.igz";
  ULO_CreateIGZ(colour.c_str(), alpha.c_str(), out.c_str());
  Surface s = load(out);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->c, 4);
  // The alpha is the plain average of the second picture's channels: (30 + 60 + 90) / 3 = 60. It
  // is stored as it is, not inverted.
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{255, 0, 0, 60}));
  // (3 + 3 + 4) / 3 is rounded down to 3.
  EXPECT_EQ(pixel(s.get(), 1, 1), (Bytes{255, 255, 255, 3}));
}

// The alpha picture was read pixel for pixel whatever its size: a smaller one was over-read.
TEST(Igz, CreateRefusesAnAlphaPictureOfAnotherSize) {
  const std::string colour = write_file("igz_c2.tga", tiny_tga());
  // One pixel against the colour picture's four.
  const std::string small = write_file("igz_small.tga", tiny_tga({1, 2, 3}, 1, 1));
  const std::string out = scratch() + "/refused.igz";
  testing::internal::CaptureStderr();
  ULO_CreateIGZ(colour.c_str(), small.c_str(), out.c_str());
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  // Checks that the refusal comes before any output is written. The next call uses the same path,
  // so it relies on this one leaving nothing behind.
  EXPECT_TRUE(read_file(out).empty());
  // A missing colour picture writes nothing either.
  ULO_CreateIGZ((scratch() + "/nothing.tga").c_str(), nullptr, out.c_str());
  EXPECT_TRUE(read_file(out).empty());
}

TEST(Igz, BadFilesGiveNullAndOneLine) {
  Builder five, huge, neg, shortpx;
  five.str("IGZ\n").le32(5).le32(1).le32(1).fill(5, 1);
  // The pixel size overflows narrow arithmetic: 4 * 0x7FFFFFFF * 0x7FFFFFFF leaves just 4 in 32
  // bits, which would look like a tiny picture.
  huge.str("IGZ\n").le32(4).le32(0x7FFFFFFF).le32(0x7FFFFFFF);
  // A width of 0xFFFFFFFF is -1 when read as a signed 32-bit number.
  neg.str("IGZ\n").le32(3).le32(0xFFFFFFFF).le32(2);
  const struct {
    const char* name;
    std::string path;
  } bads[] = {
      {"missing", scratch() + "/missing.igz"},
      {"no_magic", write_gz("nomagic.igz", Builder().str("GIF89a").fill(20, 0).b)},
      {"channels5", write_gz("five.igz", five.b)},
      {"huge", write_gz("huge.igz", huge.b)},
      {"negative", write_gz("neg.igz", neg.b)},
      {"short_header", write_gz("shorthead.igz", Builder().str("IGZ\n").le32(3).b)},
  };
  for (const auto& b : bads) {
    SCOPED_TRACE(b.name);
    // Capture starts anew for each file, so the exact comparison below proves one line per failure
    // and nothing else.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load(b.path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Unable to load " + b.path + "\n");
  }
  // Missing pixels are treated unlike a missing header: 2 x 1 pixels need 6 bytes, 3 are given,
  // and the picture still loads with the rest as 0.
  shortpx.str("IGZ\n").le32(3).le32(2).le32(1).raw({9, 8, 7});
  Surface s = load(write_gz("shortpx.igz", shortpx.b));
  ASSERT_TRUE(s);
  EXPECT_EQ(Bytes(s->data, s->data + 6), (Bytes{9, 8, 7, 0, 0, 0}));
}

TEST(Surface, AllocationRules) {
  Surface s(ULO_AllocSurface(3, 2, 4));
  ASSERT_TRUE(s);
  // A row takes 3 pixels of 4 bytes.
  EXPECT_EQ(s->r, 12);
  EXPECT_EQ(s->f, 0x1908);
  EXPECT_EQ(Bytes(s->data, s->data + 24), Bytes(24, 0));
  EXPECT_FALSE(Surface(ULO_AllocSurface(0, 2, 3)));
  EXPECT_FALSE(Surface(ULO_AllocSurface(2, -1, 3)));
  EXPECT_FALSE(Surface(ULO_AllocSurface(2, 2, 5)));
  // Each side is a valid int, but the buffer would need 2^42 bytes.
  EXPECT_FALSE(Surface(ULO_AllocSurface(1 << 20, 1 << 20, 4)));
  ULO_surface rec{};
  // A marker value: ULO_AllocSurfaceB fills a record the caller owns and must leave this field
  // alone, where ULO_AllocSurface sets it from the channel count.
  rec.f = 77;
  ASSERT_TRUE(ULO_AllocSurfaceB(rec, 2, 2, 3));
  EXPECT_EQ(rec.f, 77);
  EXPECT_EQ(rec.r, 6);
  // The record doesn't free its pixels, so the caller has to, with the array form of delete.
  delete[] rec.data;
  ULO_FreeSurface(nullptr);
}

TEST(Surface, FlipsCopiesAndGrey) {
  Surface s(ULO_AllocSurface(3, 2, 3));
  const Bytes orig = pattern(3, 2, 3);
  std::copy(orig.begin(), orig.end(), s->data);
  ULO_SurfaceFlipY(s.get());
  // A row is 9 bytes, so the old second row must now come first. The second flip has to restore
  // the original exactly.
  EXPECT_EQ(Bytes(s->data, s->data + 9), Bytes(orig.begin() + 9, orig.end()));
  ULO_SurfaceFlipY(s.get());
  EXPECT_EQ(Bytes(s->data, s->data + 18), orig);
  ULO_SurfaceFlipX(s.get());
  // Whole pixels change places, not bytes: the last pixel of the row, bytes 6 to 8, comes first
  // with its channels in the same order.
  EXPECT_EQ(Bytes(s->data, s->data + 3), Bytes(orig.begin() + 6, orig.begin() + 9));
  ULO_SurfaceFlipX(s.get());
  EXPECT_EQ(Bytes(s->data, s->data + 18), orig);

  Surface one(ULO_AllocSurface(2, 2, 1));
  one->data[0] = 1;
  ULO_SurfaceFlipY(one.get());
  ULO_SurfaceFlipX(one.get());
  // One-channel surfaces are left as they are. Had both flips worked, the 1 would have moved to
  // the last byte.
  EXPECT_EQ(Bytes(one->data, one->data + 4), (Bytes{1, 0, 0, 0}));

  Surface rgba(ULO_AllocSurface(3, 2, 4));
  ULO_CopySurface(rgba.get(), s.get());
  // Going from 3 to 4 channels fills alpha with 255; between two 4-channel surfaces, as below,
  // alpha is copied.
  EXPECT_EQ(Bytes(rgba->data, rgba->data + 4), (Bytes{orig[0], orig[1], orig[2], 255}));
  Surface back(ULO_AllocSurface(3, 2, 4));
  rgba->data[3] = 9;
  ULO_CopySurface(back.get(), rgba.get());
  EXPECT_EQ(back->data[3], 9);
  // Different sizes: nothing is copied (it once ran past the smaller buffer).
  Surface small(ULO_AllocSurface(1, 1, 3));
  ULO_CopySurface(small.get(), s.get());
  EXPECT_EQ(Bytes(small->data, small->data + 3), Bytes(3, 0));

  rgba->data[0] = 10, rgba->data[1] = 20, rgba->data[2] = 31, rgba->data[3] = 99;
  ULO_ConvertSurfaceToGrey(rgba.get());
  // (10 + 20 + 31) / 3 rounds down to 20, and alpha keeps its 99.
  EXPECT_EQ(Bytes(rgba->data, rgba->data + 4), (Bytes{20, 20, 20, 99}));
  unsigned char r, g, b;
  // The result is the offset just past the pixel's blue byte: pixel 2 of a 3-byte surface starts
  // at 6, giving 9.
  EXPECT_EQ(ULO_GetSurfaceRGB(s.get(), 2, r, g, b), 9);
  EXPECT_EQ((Bytes{r, g, b}), Bytes(orig.begin() + 6, orig.begin() + 9));
  EXPECT_EQ(ULO_GetRGB(rgba->data, 4, 1, r, g, b), 7);
}

TEST(Surface, PowerOfTwo) {
  // Rounds up to a power of two and leaves exact powers alone. Zero and negative sizes give 1, and
  // 1 << 30 is the largest power a signed 32-bit int can hold.
  const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {512, 512}, {513, 1024}, {1 << 30, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(ULO_power_of_two(c[0]), c[1]) << c[0];
}

TEST(Surface, EdgeMap) {
  // 3 x 3: a white pixel in the middle of black.
  Surface s(ULO_AllocSurface(3, 3, 3));
  memset(s->data + 4 * 3, 255, 3);
  s->data[8 * 3] = 77;  // last row and column keep their bytes
  std::vector<unsigned char*> rows;
  for (int y = 0; y < 3; ++y) rows.push_back(s->data + y * 9);
  // Must run before the in-place version: rows points into the surface, which the next call
  // overwrites.
  std::unique_ptr<unsigned char[]> fresh(ULO_FX_EdgeDetection(rows.data(), 3, 3, 3, 100.0f));
  ULO_FX_EdgeDetection(s.get(), 100.0f);
  // A pixel turns white if it differs enough from its right or lower neighbour. That marks the
  // centre, the pixel above it and the one to its left. The pixel to the right of the centre lies
  // in the last column and stays black.
  const Bytes want_in_place = {0,   0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255,
                               255, 0, 0, 0,   0,   0,   0, 0, 0, 0,   77,  0,   0};
  EXPECT_EQ(Bytes(s->data, s->data + 27), want_in_place);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(Bytes(fresh.get(), fresh.get() + 12), Bytes(want_in_place.begin(), want_in_place.begin() + 12));
  // The new buffer has 0 in the corner, where the in-place version kept the 77.
  EXPECT_EQ(Bytes(fresh.get() + 24, fresh.get() + 27), Bytes(3, 0));
}

}  // namespace
