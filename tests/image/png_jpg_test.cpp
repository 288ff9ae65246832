// PNG and JPEG readers against libpng and libjpeg themselves: layouts, alpha, grey, corrupt files.
#include "tests/image/fixtures.h"
#include "tests/image/lib_codecs.h"

using namespace fx;

namespace {

// Pictures with known contents are written through the codec helpers, loaded by the engine and
// compared byte for byte with a reference. For PNG the reference is computed from the sample
// pattern; for JPEG, which loses detail, it is libjpeg's own decoding of the same file. The
// remaining tests damage a good file at chosen places and expect a null surface, and for most of
// them an error line as well. The case tables drive the valid layouts, and each case name also
// serves as file name and test name.
struct PngCase {
  const char* name;
  int colour_type, depth;
  bool trns, interlace;
  int w, h;
};

class PngValid : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngValid, DecodesLikeTheLibrary) {
  const PngCase& k = GetParam();
  codec::PngShape shape{k.colour_type, k.depth, k.trns, k.interlace, k.w, k.h};
  const std::string path = scratch() + "/" + k.name + ".png";
  // Stops here if the fixture can't be written, so a failure further down points at the engine's
  // reader.
  ASSERT_TRUE(codec::write_png(path, shape));
  Surface s = load(path);
  ASSERT_TRUE(s);
  const codec::Decoded want = codec::expected_png(shape);
  EXPECT_EQ(s->c, want.c);
  EXPECT_EQ(s->f, want.c == 4 ? 0x1908 : 0x1907);  // GL_RGBA / GL_RGB
  // Both sides must list the top row first, as expected_png does.
  EXPECT_EQ(top_down(s.get()), want.pixels);
}

// The names must be unique and hold just letters, digits and underscores, because they become test
// names. The small-depth widths end inside a byte: 5 pixels at depth 2 take 10 bits, so the last
// byte is partly filled. The interlaced size, 17 x 9, runs one pixel past the 8 x 8 Adam7 pattern
// in both directions.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PngValid,
    ::testing::Values(PngCase{"rgb8", 2, 8, false, false, 5, 3}, PngCase{"rgb16", 2, 16, false, false, 3, 2},
                      PngCase{"rgba8", 6, 8, false, false, 4, 4}, PngCase{"rgba16", 6, 16, false, false, 3, 3},
                      PngCase{"grey8", 0, 8, false, false, 7, 2}, PngCase{"grey16", 0, 16, false, false, 3, 3},
                      PngCase{"grey1", 0, 1, false, false, 11, 2}, PngCase{"grey2", 0, 2, false, false, 5, 2},
                      PngCase{"grey4", 0, 4, false, false, 5, 2}, PngCase{"grey_alpha", 4, 8, false, false, 3, 2},
                      PngCase{"palette8", 3, 8, false, false, 6, 3}, PngCase{"palette4", 3, 4, false, false, 5, 3},
                      PngCase{"palette_trns", 3, 8, true, false, 4, 2}, PngCase{"rgb_trns", 2, 8, true, false, 4, 2},
                      PngCase{"interlaced", 2, 8, false, true, 17, 9}),
    [](const ::testing::TestParamInfo<PngCase>& i) { return std::string(i.param.name); });

TEST(Png, PaletteTransparencyIsInverted) {
  // In a single row the palette index equals x for the first five pixels, so pixel 0 uses entry 0
  // and pixel 1 uses entry 1.
  codec::PngShape shape{3, 8, true, false, 4, 1};
  const std::string path = scratch() + "/inverted.png";
  ASSERT_TRUE(codec::write_png(path, shape));
  Surface s = load(path);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->c, 4);
  // Entry 0 is fully transparent in the file, entry 1 opaque.
  EXPECT_EQ(pixel(s.get(), 0, 0)[3], 255);
  EXPECT_EQ(pixel(s.get(), 1, 0)[3], 0);
}

TEST(Png, SixteenBitGreyKeepsTheHighByte) {
  codec::PngShape shape{0, 16, false, false, 2, 1};
  const std::string path = scratch() + "/g16.png";
  ASSERT_TRUE(codec::write_png(path, shape));
  Surface s = load(path);
  ASSERT_TRUE(s);
  // Grey is delivered as RGB with three equal channels.
  EXPECT_EQ(s->c, 3);
  // sample16 gives the full 16-bit value, and the shift leaves what the reader should keep: 977,
  // for instance, would become 3.
  const unsigned hi0 = codec::sample16(shape, 0, 0) >> 8;
  EXPECT_EQ(pixel(s.get(), 0, 0), (Bytes{(unsigned char)hi0, (unsigned char)hi0, (unsigned char)hi0}));
}

// Every failure is one line on standard error and a null image; libpng never aborts the program.
TEST(Png, BadFilesGiveNullAndOneLine) {
  codec::PngShape shape{2, 8, false, false, 8, 8};
  const std::string good = scratch() + "/good.png";
  ASSERT_TRUE(codec::write_png(good, shape));
  const Bytes whole = read_file(good);
  Bytes corrupt = whole;
  // Offset 40 is the last letter of the chunk type: 8 signature bytes, 25 for IHDR, 4 for the
  // length and 3 letters come before it. The final 12 bytes, the IEND chunk, stay intact. The
  // header is still good, so reading fails only after it has been accepted.
  for (size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;  // IDAT and its CRC
  struct Bad {
    const char* name;
    Bytes file;
  } const bads[] = {
      {"text", Builder().str("this is not a picture\n").b},
      {"signature_only", Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10}},
      {"corrupt", corrupt},
      {"truncated", Bytes(whole.begin(), whole.begin() + 50)},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.name);
    const std::string path = write_file(std::string("bad_") + b.name + ".png", b.file);
    testing::internal::CaptureStderr();
    Surface s = load(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s);
    // An exact match, so a message printed by libpng itself would fail the test.
    EXPECT_EQ(err, "Error: Unable to load " + path + "\n");
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load(scratch() + "/missing.png"));
  // A missing PNG is silent, unlike a damaged one.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct JpgCase {
  const char* name;
  int components;
  int w, h;
};

class JpgValid : public ::testing::TestWithParam<JpgCase> {};

TEST_P(JpgValid, DecodesLikeTheLibrary) {
  const JpgCase& k = GetParam();
  const std::string path = scratch() + "/" + k.name + ".jpg";
  ASSERT_TRUE(codec::write_jpg(path, k.components, k.w, k.h, 90));
  Surface s = load(path);
  ASSERT_TRUE(s);
  // The original samples can't serve as reference, since compression changes them.
  const codec::Decoded want = codec::decode_jpg(path);
  ASSERT_EQ(want.c, k.components);
  // Grey is widened to RGB; CMYK keeps its four channels unconverted.
  EXPECT_EQ(s->c, k.components == 4 ? 4 : 3);
  EXPECT_EQ(s->w, k.w);
  EXPECT_EQ(top_down(s.get()), k.components == 1 ? grey_rgb(want.pixels) : want.pixels);
}

// Sizes such as 19 x 11 and 300 x 2 are not multiples of 8, so the blocks at the right and bottom
// edges are only partly used.
INSTANTIATE_TEST_SUITE_P(Layouts, JpgValid,
                         ::testing::Values(JpgCase{"colour", 3, 19, 11}, JpgCase{"grey", 1, 8, 9},
                                           JpgCase{"cmyk", 4, 5, 5}, JpgCase{"wide", 3, 300, 2}),
                         [](const ::testing::TestParamInfo<JpgCase>& i) { return std::string(i.param.name); });

// A corrupt JPEG once ended the whole program inside libjpeg.
TEST(Jpg, CorruptFileGivesNullInsteadOfEndingTheProgram) {
  const std::string good = scratch() + "/good.jpg";
  ASSERT_TRUE(codec::write_jpg(good, 3, 16, 16, 90));
  Bytes bad_marker = read_file(good);
  // The frame header claims a height of 0.
  for (size_t i = 0; i + 8 < bad_marker.size(); ++i)
    if (bad_marker[i] == 0xFF && bad_marker[i + 1] == 0xC0) {
      // After the two marker bytes come a 2-byte length and the sample precision, so the height
      // lies at offsets 5 and 6.
      bad_marker[i + 5] = bad_marker[i + 6] = 0;
      break;
    }
  // Start and end markers with no frame between them.
  Bytes no_image = Builder().raw({0xFF, 0xD8, 0xFF, 0xD9}).b;
  for (const auto& b : {bad_marker, no_image, Builder().str("plain text").b}) {
    const std::string path = write_file("corrupt.jpg", b);
    testing::internal::CaptureStderr();
    Surface s = load(path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s);
    // Searches for the line instead of comparing the whole output, so further messages are allowed
    // here.
    EXPECT_NE(err.find("Error: Unable to load " + path + "\n"), std::string::npos);
  }
}

// A progressive file with hundreds of repeated scans kept the decoder busy far beyond its size.
TEST(Jpg, EndlessScansAreRefused) {
  const std::string good = scratch() + "/progressive.jpg";
  ASSERT_TRUE(codec::write_jpg_progressive(good, 16, 16));
  // The untouched file has to load; otherwise the refusal below would prove nothing about the
  // added scans.
  EXPECT_TRUE(load(good));
  Bytes b = read_file(good);
  size_t last_sos = 0;
  for (size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xDA) last_sos = i;
  // A file begins with its start marker, so 0 can only mean that no scan was found.
  ASSERT_GT(last_sos, 0u);
  // The last scan with its header and data. The end marker is left off so that copies can be
  // chained and a single one added at the very end.
  const Bytes scan(b.begin() + (long)last_sos, b.end() - 2);  // up to EOI
  Bytes many(b.begin(), b.end() - 2);
  for (int i = 0; i < 600; ++i) many.insert(many.end(), scan.begin(), scan.end());
  many.insert(many.end(), {0xFF, 0xD9});
  const std::string path = write_file("manyscans.jpg", many);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load(path));
  // Ends the capture and drops the text: just the null result counts here.
  testing::internal::GetCapturedStderr();
}

}  // namespace
