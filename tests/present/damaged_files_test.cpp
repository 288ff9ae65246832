// Pictures that are missing, cut short or damaged: no texture, and one line naming the file and the reason
// instead of a library's line without a file name (or none at all).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/present/texture.h"
#include "tests/present/fixture.h"

using namespace present_fixture;

namespace {

std::vector<unsigned char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A real picture's bytes, with some noise so that its data spans a few hundred bytes.
std::vector<unsigned char> GoodPng(const std::string& dir) {
  std::vector<uint8_t> px(40 * 30 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>((i * 7919) % 251);
  WritePng(dir + "/good.png", 40, 30, 4, px);
  return Bytes(dir + "/good.png");
}

TEST(PngDamage, WholePicturesPassAndEveryCutIsFound) {
  const std::vector<unsigned char> good = GoodPng(ScratchDir());
  ASSERT_GT(good.size(), 100u);
  EXPECT_EQ(PngDamage(good.data(), good.size()), nullptr);
  // Cut anywhere after the signature, even inside the closing chunk, the picture is short.
  for (size_t n = 8; n < good.size(); ++n) ASSERT_STREQ(PngDamage(good.data(), n), "cut short") << "cut at " << n;
  std::vector<unsigned char> flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  EXPECT_STREQ(PngDamage(flipped.data(), flipped.size()), "damaged (a chunk checksum does not match)");
  std::vector<unsigned char> huge = good;
  huge[8] = 0xff;  // the first chunk's length
  EXPECT_STREQ(PngDamage(huge.data(), huge.size()), "damaged (a chunk length out of range)");
  // Not PNG at all: left to the decoder, which names its own reason.
  const unsigned char text[] = "not a picture";
  EXPECT_EQ(PngDamage(text, sizeof text), nullptr);
  EXPECT_EQ(PngDamage(nullptr, 0), nullptr);
}

// A menu picture or the font cut short once printed "libpng error: IDAT: ..." without a file name; a deleted
// one printed nothing at all.
TEST(LoadTexture, ADamagedOrMissingPictureIsNamedInOneLine) {
  const std::string dir = ScratchDir();
  const std::vector<unsigned char> good = GoodPng(dir);
  std::vector<unsigned char> flipped = good;
  flipped[good.size() / 2] ^= 0x20;
  struct Case {
    const char* file;
    bool present;
    std::vector<unsigned char> bytes;
    const char* reason;
  } cases[] = {
      {"/missing.png", false, {}, "no such file"},
      {"/cut.png", true, std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), "cut short"},
      {"/flipped.png", true, flipped, "damaged (a chunk checksum does not match)"},
      {"/empty.png", true, {}, "Unsupported image format"},
      {"/junk.png", true, std::vector<unsigned char>(300, 'x'), "Unsupported image format"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + c.file;
    if (c.present) Put(path, c.bytes);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LoadTexture(path.c_str()), 0u) << c.file;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), path + ": picture not loaded (" + c.reason + ")\n");
  }
}

}  // namespace
