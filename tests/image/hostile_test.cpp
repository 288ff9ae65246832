// Hostile files for every reader: truncated at many lengths, bytes corrupted, huge sizes. Each must
// give a null image or a picture, never a crash or a sanitizer report.
#include "tests/image/fixtures.h"
#include "tests/image/samples.h"
#include "ulo/image/image_io.h"

#include <zlib.h>

#include <random>

using namespace fx;

namespace {

// Decodes bytes as a file of the given ending; null when the reader gives up.
ULO_surface* decode(const std::string& ext, const Bytes& b) {
  if (ext == "igz" || b.empty()) return ULO_LoadImage(write_file("hostile." + ext, b).c_str());
  FILE* f = fmemopen(const_cast<unsigned char*>(b.data()), b.size(), "rb");
  if (!f) return nullptr;
  ULO_surface* s = nullptr;
  try {
    if (ext == "bmp")
      s = ulo_img::read_bmp(f);
    else if (ext == "pcx")
      s = ulo_img::read_pcx(f);
    else if (ext == "tga")
      s = ulo_img::read_tga(f);
    else if (ext == "iff")
      s = ulo_img::read_iff(f);
    else if (ext == "sgi")
      s = ulo_img::read_sgi(f);
    else if (ext == "png")
      s = ulo_img::read_png(f);
    else if (ext == "jpg")
      s = ulo_img::read_jpg(f);
  } catch (BitmapError) {
  }
  fclose(f);
  return s;
}

// A surface that comes back must be whole: its size fits the limits and its buffer is readable.
void check(ULO_surface* s) {
  if (!s) return;
  EXPECT_TRUE(s->c == 3 || s->c == 4);
  EXPECT_EQ(s->r, s->w * s->c);
  unsigned sum = 0;
  for (size_t i = 0; i < (size_t)s->r * (size_t)s->h; ++i) sum += s->data[i];
  (void)sum;
  ULO_FreeSurface(s);
}

class Hostile : public ::testing::TestWithParam<samples::Sample> {};

TEST_P(Hostile, WholeSampleLoads) {
  const samples::Sample& k = GetParam();
  Surface s(decode(k.ext, k.bytes));
  EXPECT_TRUE(s) << k.ext << " " << k.name;
}

TEST_P(Hostile, TruncatedAtEveryLength) {
  const samples::Sample& k = GetParam();
  const size_t n = k.bytes.size(), step = n > 600 ? n / 600 : 1;
  testing::internal::CaptureStderr();
  for (size_t len = 0; len < n; len += step) check(decode(k.ext, Bytes(k.bytes.begin(), k.bytes.begin() + len)));
  testing::internal::GetCapturedStderr();
}

TEST_P(Hostile, CorruptedBytes) {
  const samples::Sample& k = GetParam();
  std::mt19937 rng(1234);
  testing::internal::CaptureStderr();
  // Every header byte set to the values that break sizes and counts...
  for (size_t i = 0; i < std::min<size_t>(k.bytes.size(), 80); ++i)
    for (int v : {0x00, 0xFF, 0x80, 0x7F, 0x01}) {
      Bytes b = k.bytes;
      b[i] = (unsigned char)v;
      check(decode(k.ext, b));
    }
  // ...and random damage anywhere.
  for (int round = 0; round < 150; ++round) {
    Bytes b = k.bytes;
    for (int j = 0; j < 4; ++j) b[rng() % b.size()] ^= (unsigned char)(1 + rng() % 255);
    check(decode(k.ext, b));
  }
  testing::internal::GetCapturedStderr();
}

INSTANTIATE_TEST_SUITE_P(Samples, Hostile, ::testing::ValuesIn(samples::all()),
                         [](const ::testing::TestParamInfo<samples::Sample>& i) {
                           return i.param.ext + "_" + i.param.name;
                         });

Bytes png_chunk(const char* type, const Bytes& data) {
  Builder b;
  b.be32((uint32_t)data.size()).str(type).raw(data);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), (uInt)data.size());
  b.be32((uint32_t)crc);
  return b.b;
}

// Sizes from headers were multiplied in int without a limit.
TEST(HostileSizes, HugeDeclaredSizesAreRefused) {
  Builder png;
  png.raw({0x89, 'P', 'N', 'G', 13, 10, 26, 10})
      .raw(png_chunk("IHDR", Builder().be32(30000).be32(30000).u8(8).u8(6).u8(0).u8(0).u8(0).b))
      .raw(png_chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}))
      .raw(png_chunk("IEND", {}));
  Builder bmp;
  bmp.str("BM")
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(40)
      .le32(0x7FFFFFFF)
      .le32(0x7FFFFFFF)
      .le16(1)
      .le16(32)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0)
      .le32(0);
  Builder iff_in;
  iff_in.str("ILBM")
      .str("BMHD")
      .be32(20)
      .be16(65535)
      .be16(65535)
      .be32(0)
      .u8(32)
      .u8(0)
      .u8(1)
      .u8(0)
      .be16(0)
      .u8(1)
      .u8(1)
      .be16(1)
      .be16(1)
      .str("BODY")
      .be32(0);
  Builder iff;
  iff.str("FORM").be32((uint32_t)iff_in.b.size()).raw(iff_in.b);
  Builder jpg;  // SOI and a frame of 65500 x 65500
  jpg.raw({0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0xFF, 0xDC, 0xFF, 0xDC, 1, 1, 0x11, 0, 0xFF, 0xD9});
  const struct {
    const char* ext;
    Bytes bytes;
  } cases[] = {{"png", png.b}, {"bmp", bmp.b}, {"iff", iff.b}, {"jpg", jpg.b}};
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ext);
    EXPECT_FALSE(Surface(decode(c.ext, c.bytes)));
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
