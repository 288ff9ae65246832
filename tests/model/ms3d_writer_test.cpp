// The .ms3d writer lays out every record at its size and order, read back by a small parser here.
#include "tools/ms3d/ms3d_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Minimal reader over the written bytes.
struct In {
  // Holds a reference, so the byte vector has to outlive the reader. Every read starts at p and
  // moves it on, and the tests also set p directly to jump to a record.
  const std::vector<uint8_t>& b;
  size_t p = 0;
  // at() throws past the end, so a file that is too short fails the test instead of reading stray
  // memory.
  uint8_t u8() { return b.at(p++); }
  // Low byte first: bytes 34 12 (hex) give 0x1234. Assembling by shifts keeps the result
  // independent of the host's byte order.
  uint16_t u16() {
    uint16_t v = static_cast<uint16_t>(b.at(p) | (b.at(p + 1) << 8));
    p += 2;
    return v;
  }
  uint32_t u32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.at(p + i)) << (8 * i);
    p += 4;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  float f32() {
    // The float's bits travel as a 32-bit word; memcpy reinterprets them without an aliasing cast.
    uint32_t u = u32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  // Moves on by the full width n but returns only the text before the first zero byte, so padding
  // is skipped. With no zero byte, all n characters come back.
  std::string field(size_t n) {
    std::string s(reinterpret_cast<const char*>(&b.at(p)), n);
    p += n;
    return s.substr(0, s.find('\0'));
  }
  // Comments carry a 32-bit length in front and no terminator, unlike the fixed-width name fields.
  std::string text() {
    int32_t n = i32();
    std::string s(reinterpret_cast<const char*>(&b.at(p)), static_cast<size_t>(n));
    p += static_cast<size_t>(n);
    return s;
  }
};

// A unit square split along its diagonal. Values that differ by position (0.5 on one corner, one
// rotation key against two translation keys) expose a swapped field or a wrong stride.
ms3dw::Model two_triangles() {
  ms3dw::Model m;
  m.vertices.resize(4);
  const float pos[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < 4; ++i) std::memcpy(m.vertices[i].pos, pos[i], sizeof pos[i]);
  m.vertices[2].bone = 0;
  m.triangles.resize(2);
  m.triangles[0].v[0] = 0;
  m.triangles[0].v[1] = 1;
  m.triangles[0].v[2] = 2;
  m.triangles[1].v[0] = 0;
  m.triangles[1].v[1] = 2;
  m.triangles[1].v[2] = 3;
  m.triangles[1].s[2] = 0.5f;
  ms3dw::Group g;
  g.name = "quad";
  g.triangles = {0, 1};
  g.material = 0;
  g.comment = "#cf";
  m.groups.push_back(g);
  ms3dw::Material mat;
  mat.name = "paint";
  mat.texture = "tex/paint.png";
  mat.comment = "#nl #mask";
  m.materials.push_back(mat);
  ms3dw::Joint j;
  j.name = "root";
  j.rot_keys.push_back({1.5f, {0.1f, 0.2f, 0.3f}});
  j.pos_keys.push_back({0.5f, {1, 2, 3}});
  j.pos_keys.push_back({2.0f, {4, 5, 6}});
  m.joints.push_back(j);
  m.total_frames = 48;
  return m;
}

TEST(Ms3dWriter, RecordsReadBackInOrder) {
  ms3dw::Model m = two_triangles();
  m.model_comment = "made by the generator";
  std::vector<uint8_t> b = ms3dw::serialize(m);
  In in{b};
  // Ten characters back means the file mark has no zero byte inside its field.
  EXPECT_EQ(in.field(10).size(), 10u);
  in.p = 0;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 10), "MS3D000000");
  in.p = 10;
  EXPECT_EQ(in.i32(), 4);
  ASSERT_EQ(in.u16(), 4);
  size_t vstart = in.p;
  // A vertex record takes 15 bytes: a byte, three floats from offset 1, the bone at 13 and one
  // last byte.
  in.p = vstart + 2 * 15 + 1;
  EXPECT_EQ(in.f32(), 1.0f);  // vertex 2, x
  in.p = vstart + 2 * 15 + 13;
  EXPECT_EQ(static_cast<int8_t>(in.u8()), 0);  // vertex 2 bone
  in.p = vstart + 4 * 15;
  ASSERT_EQ(in.u16(), 2);
  size_t tstart = in.p;
  // A triangle record takes 70 bytes: 2 of flags, three 16-bit corners, 36 of normals, then the s
  // values. Triangle 1's s[2] is therefore at 70 + 8 + 36 + 8.
  in.p = tstart + 70 + 2;
  EXPECT_EQ(in.u16(), 0);
  EXPECT_EQ(in.u16(), 2);
  EXPECT_EQ(in.u16(), 3);
  in.p = tstart + 70 + 8 + 36 + 8;
  EXPECT_EQ(in.f32(), 0.5f);  // triangle 1, s of corner 2
  in.p = tstart + 2 * 70;
  ASSERT_EQ(in.u16(), 1);
  // Skips the flags byte in front of the group's name.
  in.u8();
  EXPECT_EQ(in.field(32), "quad");
  EXPECT_EQ(in.u16(), 2);
  EXPECT_EQ(in.u16(), 0);
  EXPECT_EQ(in.u16(), 1);
  EXPECT_EQ(static_cast<int8_t>(in.u8()), 0);
  ASSERT_EQ(in.u16(), 1);
  size_t mstart = in.p;
  EXPECT_EQ(in.field(32), "paint");
  // Name 32, colours 64, two floats 8 and one byte put the texture at 105. Two 128-byte paths then
  // end the record at 361.
  in.p = mstart + 32 + 64 + 8 + 1;
  EXPECT_EQ(in.field(128), "tex/paint.png");
  EXPECT_EQ(in.field(128), "");
  EXPECT_EQ(in.p, mstart + 361);
  EXPECT_EQ(in.f32(), 24.0f);
  EXPECT_EQ(in.f32(), 0.0f);
  EXPECT_EQ(in.i32(), 48);
  ASSERT_EQ(in.u16(), 1);
  size_t jstart = in.p;
  in.u8();
  EXPECT_EQ(in.field(32), "root");
  EXPECT_EQ(in.field(32), "");
  // One byte, two 32-byte names and six floats come before the key counts at 89. Keys start at 93,
  // 16 bytes each (time and three floats), rotations first, so the second translation key is at 93
  // + 16 * 2.
  in.p = jstart + 89;
  EXPECT_EQ(in.u16(), 1);
  EXPECT_EQ(in.u16(), 2);
  EXPECT_EQ(in.f32(), 1.5f);
  in.p = jstart + 93 + 16 * 2;
  EXPECT_EQ(in.f32(), 2.0f);
  in.p = jstart + 93 + 16 * 3;
  // Comment block: one group comment, one material comment, no joint comment, the model comment.
  EXPECT_EQ(in.i32(), 1);
  // Each list starts with its count, and each entry is an index, a length and the text.
  EXPECT_EQ(in.i32(), 1);
  EXPECT_EQ(in.i32(), 0);
  EXPECT_EQ(in.text(), "#cf");
  EXPECT_EQ(in.i32(), 1);
  EXPECT_EQ(in.i32(), 0);
  EXPECT_EQ(in.text(), "#nl #mask");
  EXPECT_EQ(in.i32(), 0);
  EXPECT_EQ(in.i32(), 1);
  EXPECT_EQ(in.text(), "made by the generator");
  // Ending exactly at the last byte shows that no extra block follows unless asked for.
  EXPECT_EQ(in.p, b.size());
}

TEST(Ms3dWriter, ExtraBlocksFollowTheComments) {
  ms3dw::Model m = two_triangles();
  // Without comments the block shrinks to its five words, which still have to be there in front of
  // the extras.
  m.groups[0].comment.clear();
  m.materials[0].comment.clear();
  m.write_extras = true;
  m.vertices[1].extra = 0xdeadbeef;
  m.alpha_ref = 0.25f;
  std::vector<uint8_t> b = ms3dw::serialize(m);
  std::vector<uint8_t> plain = ms3dw::serialize(two_triangles());
  // Bare comment block (5 words), vertex extra 4 + 4 * 10, joint extra 4 + 12, model extra 16.
  size_t base = plain.size() - (4 + 4 * 3 + (4 + 4 + 3) + (4 + 4 + 9) + 4);
  // The sum taken off plain is its whole comment block, 48 bytes: 4 + 12 + 11 for "#cf" + 17 for
  // "#nl #mask" + 4. So base is where that block starts.
  ASSERT_EQ(b.size(), base + 20 + 44 + 16 + 16);
  In in{b};
  in.p = base;
  EXPECT_EQ(in.i32(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(in.i32(), 0);
  EXPECT_EQ(in.i32(), 2);
  // Skips vertex 0's 10 bytes and the 6 bytes in front of vertex 1's extra word.
  in.p += 10 + 6;
  EXPECT_EQ(in.u32(), 0xdeadbeefu);
  in.p = base + 20 + 44;
  EXPECT_EQ(in.i32(), 1);
  EXPECT_EQ(in.f32(), 1.0f);
  in.p = base + 20 + 44 + 16 + 12;
  EXPECT_EQ(in.f32(), 0.25f);
}

TEST(Ms3dWriter, NoCommentsNoBlocks) {
  ms3dw::Model m;
  std::vector<uint8_t> b = ms3dw::serialize(m);
  // An empty model is the 14-byte header, four zero counts, 12 bytes of animation settings and a
  // zero joint count: 36 bytes, without even a bare comment block.
  EXPECT_EQ(b.size(), 14u + 2 + 2 + 2 + 2 + 12 + 2);
}

TEST(Ms3dWriter, LongNamesKeepTheirTerminator) {
  ms3dw::Model m;
  ms3dw::Material mat;
  mat.name = std::string(40, 'n');
  mat.texture = std::string(200, 't');
  m.materials.push_back(mat);
  std::vector<uint8_t> b = ms3dw::serialize(m);
  // The three lists before the materials are empty, so only their counts and the material count
  // follow the header.
  size_t mstart = 14 + 2 + 2 + 2 + 2;
  // A 40-character name is cut to 31, leaving byte 31 as the terminator; the texture path is cut
  // to 127 in the same way.
  EXPECT_EQ(b[mstart + 31], 0);
  EXPECT_EQ(b[mstart + 30], 'n');
  EXPECT_EQ(b[mstart + 105 + 127], 0);
}

TEST(Ms3dWriter, WriteFileMatchesSerialize) {
  ms3dw::Model m = two_triangles();
  std::string path = testing::TempDir() + "writer_test.ms3d";
  ASSERT_TRUE(ms3dw::write_file(m, path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The buffer must be larger than the file, or the comparison would see a cut copy; this model
  // takes 826 bytes.
  std::vector<uint8_t> got(4096);
  got.resize(std::fread(got.data(), 1, got.size(), f));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(got, ms3dw::serialize(m));
  EXPECT_FALSE(ms3dw::write_file(m, "/nonexistent-folder/x.ms3d"));
}

// Fault guarded: counts past 65535 were cut to 16 bits and the writer reported a corrupt file as
// written. Each count of the format is checked; a model at the limit still writes.
TEST(Ms3dWriter, CountsPastSixteenBitsAreRefused) {
  // The first count that does not fit: cut to 16 bits it would read as 0.
  constexpr size_t kOver = 65536;
  struct Case {
    const char* what;
    void (*grow)(ms3dw::Model&);
  };
  const Case cases[] = {
      {"vertices", [](ms3dw::Model& m) { m.vertices.resize(kOver); }},
      {"triangles", [](ms3dw::Model& m) { m.triangles.resize(kOver); }},
      {"groups", [](ms3dw::Model& m) { m.groups.resize(kOver); }},
      {"group triangles", [](ms3dw::Model& m) { m.groups[0].triangles.resize(kOver); }},
      {"materials", [](ms3dw::Model& m) { m.materials.resize(kOver); }},
      {"joints", [](ms3dw::Model& m) { m.joints.resize(kOver); }},
      {"rotation keys", [](ms3dw::Model& m) { m.joints[0].rot_keys.resize(kOver); }},
      {"translation keys", [](ms3dw::Model& m) { m.joints[0].pos_keys.resize(kOver); }},
  };
  const std::string path = testing::TempDir() + "writer_too_big.ms3d";
  for (const Case& c : cases) {
    // A fresh model for each case, so only one count is over the limit at a time.
    ms3dw::Model m = two_triangles();
    m.joints.resize(1);
    c.grow(m);
    // An empty result means refusal. It can't be mistaken for a model, since even an empty one has
    // a header.
    EXPECT_TRUE(ms3dw::serialize(m).empty()) << c.what;
    EXPECT_FALSE(ms3dw::write_file(m, path)) << c.what;
  }
  std::remove(path.c_str());
  ms3dw::Model full;
  full.vertices.resize(65535);
  std::vector<uint8_t> b = ms3dw::serialize(full);
  ASSERT_GE(b.size(), 16u);
  // The vertex count follows the 14-byte header; 255 | 255 << 8 is 65535, as the shift binds
  // first.
  EXPECT_EQ(b[14] | b[15] << 8, 65535);
}

}  // namespace
