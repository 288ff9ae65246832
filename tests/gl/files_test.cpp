// Mouse mapping, look-at angles, the whole-file text reader and the packed shader file.
#include "ulo/core/gl_draw.h"
#include "ulo/core/shader.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The prefix keeps these files apart from those of other tests that share gtest's temporary
// folder. Using a name again gives the same path, so a later write replaces the earlier file.
std::string Scratch(const std::string& name) { return ::testing::TempDir() + "files_" + name; }

// Binary mode stores CR and LF exactly as given, which the line-end tests depend on. The stream is
// a temporary, so it is flushed and closed before the path is returned and a reader sees the whole
// file.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Closing without a write still produces a valid gzip with nothing inside. The empty case needs
// exactly that, since it must differ from a file of zero bytes.
std::string WriteGzip(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch(name);
  gzFile f = gzopen(path.c_str(), "wb");
  if (f != nullptr) {
    if (!bytes.empty()) gzwrite(f, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(f);
  }
  return path;
}

// Reads blocks until gzread returns 0 at the end or a negative value on an error, so a damaged
// stream gives the part that came out before it. A file that does not open gives an empty string.
std::string Gunzip(const std::string& path) {
  std::string out;
  gzFile f = gzopen(path.c_str(), "rb");
  char buf[4096];
  int n;
  while (f != nullptr && (n = gzread(f, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  if (f != nullptr) gzclose(f);
  return out;
}

// Lowest byte first, whatever the machine's own order. Going through uint32_t keeps the shifts
// well defined for negative values: -5 becomes FB FF FF FF. The braces build the string from four
// characters, so zero bytes are kept.
std::string Le32(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                     static_cast<char>(u >> 24)};
}

// Inverse of Le32: starts at the highest byte, at + 3, and shifts down to at. The cast to unsigned
// char stops bytes from 0x80 up from being sign-extended over the bits already gathered. The
// caller must make sure that four bytes exist from at on.
int32_t ReadLe32(const std::string& s, size_t at) {
  uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
  return static_cast<int32_t>(u);
}

// The text made of every byte value 1..255 (0 ends a text).
std::string EveryByte() {
  std::string s;
  for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

TEST(GlMouse, PixelsMapToDeviceCoordinatesWithFractionalScale) {
  // Integer arithmetic used to turn scale / 100 into 0, flattening every position to -1 and 1.
  struct Case {
    // The expected x is px * scale / size - 1 and y is its negative, since pixels count downwards:
    // 150 * 2.5 / 600 - 1 = -0.375. Scale 2 spreads the window over -1 to 1, while at scale 1 the
    // far edge only reaches 0.
    int px, size;
    float scale, x, y;
  } cases[] = {
      {0, 800, 2, -1, 1},
      {800, 800, 2, 1, -1},
      {400, 800, 2, 0, 0},
      {200, 800, 2, -0.5f, 0.5f},
      {300, 600, 2, 0, 0},
      {600, 600, 1, 0, 0},
      {150, 600, 2.5f, -0.375f, 0.375f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.x, ULO_GetGlMouseX(c.px, c.size, c.scale)) << c.px << "/" << c.size << " " << c.scale;
    EXPECT_FLOAT_EQ(c.y, ULO_GetGlMouseY(c.px, c.size, c.scale)) << c.px << "/" << c.size << " " << c.scale;
  }
}

TEST(LookAt, HeadingAndElevation) {
  // The heading is measured from +z towards +x, from the first point to the second. In the last
  // heading case x goes from 5 to 4 with z unchanged, which gives -90.
  EXPECT_NEAR(90.0f, ULO_LookAtX(0, 0, 1, 0), 1e-4f);
  EXPECT_NEAR(0.0f, ULO_LookAtX(0, 0, 0, 1), 1e-4f);
  EXPECT_NEAR(180.0f, ULO_LookAtX(0, 0, 0, -1), 1e-4f);
  EXPECT_NEAR(-90.0f, ULO_LookAtX(5, 5, 4, 5), 1e-4f);
  // The elevation sets the rise in y against the horizontal distance: 1 over 1 gives 45 degrees,
  // and -1 over the square root of 3 gives -30.
  EXPECT_NEAR(45.0f, ULO_LookAtY(0, 0, 0, 1, 1, 0), 1e-4f);
  EXPECT_NEAR(-30.0f, ULO_LookAtY(0, 0, 0, 0, -1, std::sqrt(3.0f)), 1e-4f);
}

TEST(TextFileRead, ContentsAndLineEnds) {
  // Holds both CR LF pairs and a lone CR. Text mode turns just the pairs into LF and leaves the
  // lone CR, while binary mode returns every byte as stored.
  const std::string crlf = WriteFile("crlf.txt", "one\r\ntwo\r\nlone\rcr\n");
  char* t = ULO_TextFileRead(crlf.c_str(), "rt");
  ASSERT_NE(nullptr, t);
  EXPECT_STREQ("one\ntwo\nlone\rcr\n", t);
  // The caller owns the returned text and releases it with free, not delete.
  std::free(t);
  t = ULO_TextFileRead(crlf.c_str(), "rb");
  ASSERT_NE(nullptr, t);
  EXPECT_STREQ("one\r\ntwo\r\nlone\rcr\n", t);
  std::free(t);

  // A file past the reader's block size comes back whole.
  std::string big(200000, 'x');
  // Letters that change with the position make misplaced blocks visible in the comparison. No byte
  // is 0, so the string built from the result runs to the full 200000 characters.
  for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
  t = ULO_TextFileRead(WriteFile("big.txt", big).c_str(), "rb");
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(big, std::string(t));
  std::free(t);
}

TEST(TextFileRead, NothingToReadGivesNull) {
  // An empty file counts as nothing to read, so a caller cannot tell it from a missing file by the
  // result.
  EXPECT_EQ(nullptr, ULO_TextFileRead(WriteFile("empty.txt", "").c_str(), "rt"));
  EXPECT_EQ(nullptr, ULO_TextFileRead(nullptr, "rt"));
  EXPECT_EQ(nullptr, ULO_TextFileRead(Scratch("no_such_file").c_str(), "rt"));
  // A directory reports a bogus size and reads nothing; it must give null, not an overrun or a huge buffer.
  EXPECT_EQ(nullptr, ULO_TextFileRead(::testing::TempDir().c_str(), "rt"));
  // A pipe has no size at all.
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(5, write(fds[1], "hello", 5));
  // Opening this path reaches the read end of the pipe. The write end is still open, so a reader
  // that waited for the end of the data would get the five bytes and then hang.
  const std::string pipe_path = "/proc/self/fd/" + std::to_string(fds[0]);
  EXPECT_EQ(nullptr, ULO_TextFileRead(pipe_path.c_str(), "rt"));
  close(fds[0]);
  close(fds[1]);
}

TEST(PackedShader, RoundTripOfEveryByteWithAndWithoutVertexText) {
  const std::string all = EveryByte();
  // The vertex text differs from the fragment text, so the two coming back swapped would fail the
  // comparison.
  const std::string reversed(all.rbegin(), all.rend());
  const std::string path = Scratch("every.sh");
  for (bool with_vertex : {false, true}) {
    ASSERT_TRUE(ULO_WriteShaderFile(path.c_str(), all.c_str(), with_vertex ? reversed.c_str() : nullptr));
    std::string frag, vert;
    // Starts as the opposite of the expected value, so the check below passes only if the reader
    // sets it.
    bool has_vertex = !with_vertex;
    ASSERT_TRUE(ULO_ReadShaderFile(path.c_str(), frag, vert, has_vertex));
    EXPECT_EQ(with_vertex, has_vertex);
    EXPECT_EQ(all, frag);
    EXPECT_EQ(with_vertex ? reversed : std::string(), vert);
  }
}

TEST(PackedShader, LayoutIsAGzipOfFlagCountsAndScrambledCodes) {
  const std::string frag = WriteFile("layout.frag", "ab\r\nc");
  const std::string vert = WriteFile("layout.vert", "xyz");
  const std::string out = Scratch("layout.sh");
  ASSERT_TRUE(ULO_GenerateShaderFile(frag.c_str(), vert.c_str(), out.c_str()));
  std::ifstream raw(out, std::ios::binary);
  ASSERT_EQ(0x1f, raw.get());
  ASSERT_EQ(0x8b, raw.get());
  const std::string s = Gunzip(out);
  // One flag byte, a 4-byte count and five 4-byte codes, then a count and four codes for the
  // vertex text: 1 + 4 + 20 + 4 + 16 = 45 bytes.
  ASSERT_EQ(1u + 4 + 5 * 4 + 4 + 4 * 4, s.size());  // "ab\nc" (text mode) and "xyz", zeros included
  EXPECT_EQ(1, s[0]);
  EXPECT_EQ(5, ReadLe32(s, 1));
  const int32_t zero = ReadLe32(s, 1 + 4 + 4 * 4);  // the stored terminator: 0 less the addend
  EXPECT_NE(0, zero);
  const char text[] = "ab\nc";
  // Each code is its character plus one constant, and the stored terminator is that constant
  // alone. Subtracting it gives back the character, so the test need not know the constant.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(static_cast<int32_t>(text[i]), ReadLe32(s, 5 + 4 * static_cast<size_t>(i)) - zero);
  // The vertex count follows the fragment block at 1 + 4 + 20 = 25 and includes the terminator,
  // hence 4 for "xyz".
  EXPECT_EQ(4, ReadLe32(s, 25));

  // A vertex file that cannot be read leaves the flag 0 and the fragment text alone.
  ASSERT_TRUE(ULO_GenerateShaderFile(frag.c_str(), Scratch("missing.vert").c_str(), out.c_str()));
  EXPECT_EQ(0, Gunzip(out)[0]);
  // The same output path held 45 bytes before. A size of 25 shows that the old file was replaced
  // and no vertex block remains.
  EXPECT_EQ(1u + 4 + 5 * 4, Gunzip(out).size());
  // Nothing is written without a fragment text.
  const std::string none = Scratch("none.sh");
  EXPECT_FALSE(ULO_GenerateShaderFile(Scratch("missing.frag").c_str(), vert.c_str(), none.c_str()));
  EXPECT_FALSE(std::ifstream(none).good());
}

// The reader used to trust every length it found: a bad one could allocate without bound or read past the data.
TEST(PackedShader, DamagedFilesAreRefusedWithAMessage) {
  std::string good_text;
  {
    const std::string path = Scratch("good.sh");
    ASSERT_TRUE(ULO_WriteShaderFile(path.c_str(), "void main() {}", "void main() {}"));
    good_text = Gunzip(path);
  }
  // The text has 14 characters, so its terminator lies at 1 + 4 + 56 = 61.
  const int32_t zero = ReadLe32(good_text, 1 + 4 + 14 * 4);  // stored value of a 0 character
  // Encodes text the way the writer does, but lets a case leave out the terminator or state a
  // count that does not match.
  auto values = [&](const std::string& text, bool terminate) {
    std::string s;
    for (char c : text) s += Le32(zero + static_cast<unsigned char>(c));
    if (terminate) s += Le32(zero);
    return s;
  };
  struct Case {
    const char* name;
    std::string path;
    const char* message;
  };
  // The files are written while this table is built. The flag byte is built as a one-character
  // string because a zero in a plain literal would end it. "count cut short" promises 9 codes but
  // holds 6 bytes, one and a half codes. The empty message of the last case matches whatever is
  // logged.
  const Case cases[] = {
      {"plain file", WriteFile("plain.sh", good_text), "not a gzip"},
      {"empty gzip", WriteGzip("empty.sh", ""), "empty"},
      {"empty file", WriteFile("empty_plain.sh", ""), "not a gzip"},
      {"unknown flag", WriteGzip("flag.sh", std::string(1, '\x02') + Le32(2) + values("a", true)), "flag"},
      {"negative count", WriteGzip("neg.sh", std::string(1, '\0') + Le32(-5) + values("abcd", true)), "range"},
      {"zero count", WriteGzip("zero.sh", std::string(1, '\0') + Le32(0)), "range"},
      {"huge count", WriteGzip("huge.sh", std::string(1, '\0') + Le32(0x7fffffff) + values("ab", true)), "range"},
      {"count past the data", WriteGzip("short.sh", std::string(1, '\0') + Le32(1000) + values("abc", true)),
       "ends early"},
      {"count cut short", WriteGzip("cut.sh", std::string(1, '\0') + Le32(9) + values("abc", true).substr(0, 6)),
       "ends early"},
      {"no count", WriteGzip("nocount.sh", std::string(1, '\0') + "\x01\x02"), "missing"},
      {"no terminator", WriteGzip("noterm.sh", std::string(1, '\0') + Le32(3) + values("abc", false)),
       "terminating zero"},
      {"vertex missing", WriteGzip("novert.sh", std::string(1, '\1') + Le32(2) + values("a", true)), "missing"},
      {"vertex without terminator",
       WriteGzip("vnoterm.sh", std::string(1, '\1') + Le32(2) + values("a", true) + Le32(2) + values("bc", false)),
       "terminating zero"},
      {"truncated gzip", WriteFile("trunc.sh", std::string()), ""},
  };
  // A gzip stream cut off in its middle.
  {
    // 4999 characters and the terminator make 5000 codes, so the count is right and the cut is the
    // one thing wrong.
    const std::string full =
        WriteGzip("whole.sh", std::string(1, '\0') + Le32(5000) + values(std::string(4999, 'q'), true));
    std::ifstream in(full, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Replaces the empty file that the table wrote under this name; the path stored in the case
    // still points to it.
    WriteFile("trunc.sh", bytes.substr(0, bytes.size() / 2));
  }
  for (const Case& c : cases) {
    // Old contents and a true flag show whether a failed read clears its outputs instead of
    // leaving them as they were.
    std::string frag = "stale", vert = "stale";
    bool has_vertex = true;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ULO_ReadShaderFile(c.path.c_str(), frag, vert, has_vertex)) << c.name;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find(c.message)) << c.name << ": " << log;
    EXPECT_FALSE(log.empty()) << c.name;
    EXPECT_TRUE(frag.empty() && vert.empty() && !has_vertex) << c.name;
  }
  std::string frag, vert;
  bool has_vertex = false;
  EXPECT_FALSE(ULO_ReadShaderFile(Scratch("no_such.sh").c_str(), frag, vert, has_vertex));
  EXPECT_FALSE(ULO_ReadShaderFile(nullptr, frag, vert, has_vertex));
}

}  // namespace
