// Loading .ms3d files without a GL context: header checks, counts, paths, keywords, joints,
// hostile files, release, links, connectivity and normals.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/model/model_fixtures.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_model_ms3d.h"

using fixtures::bytes;
using fixtures::layout;

namespace {

bool load(ULO_model_ms3d& m, const std::vector<uint8_t>& b, const char* path = "models/test/test.ms3d") {
  // A heap copy of exactly the file's size, so that reads past the end are caught by ASan.
  std::vector<uint8_t> exact(b.begin(), b.end());
  exact.shrink_to_fit();
  return m.LoadFromMemory(exact.empty() ? nullptr : exact.data(), exact.size(), path);
}

void expect_empty(const ULO_model_ms3d& m) {
  EXPECT_EQ(m.numVertex, 0);
  EXPECT_EQ(m.numTriangles, 0);
  EXPECT_EQ(m.numMeshes, 0);
  EXPECT_EQ(m.numMaterials, 0);
  EXPECT_EQ(m.numJoints, 0);
  EXPECT_EQ(m.vertex, nullptr);
  EXPECT_EQ(m.mesh, nullptr);
  EXPECT_EQ(m.joints, nullptr);
  EXPECT_EQ(m.render_type, 0);
}

TEST(ModelLoad, HeaderVersionsAndMagic) {
  struct Case {
    int version;
    int bad_byte;  // index of the magic byte to spoil, -1 none
    bool ok;
  } cases[] = {{3, -1, true}, {4, -1, true}, {2, -1, false}, {5, -1, false}, {4, 0, false}, {4, 9, false}};
  for (const Case& c : cases) {
    ms3dw::Model q = fixtures::quad();
    q.version = c.version;
    std::vector<uint8_t> b = bytes(q);
    if (c.bad_byte >= 0) b[c.bad_byte] ^= 0x20;
    ULO_model_ms3d m;
    EXPECT_EQ(load(m, b), c.ok) << "version " << c.version << " byte " << c.bad_byte;
    // A refused header leaves a loaded model as it was.
    ULO_model_ms3d used;
    ASSERT_TRUE(load(used, bytes(fixtures::tetrahedron())));
    load(used, b);
    EXPECT_EQ(used.numTriangles, c.ok ? 2 : 4);
  }
  ULO_model_ms3d m;
  EXPECT_FALSE(load(m, std::vector<uint8_t>(13, 0)));
}

TEST(ModelLoad, MinimalModelCountsRadiusAndBox) {
  ms3dw::Model q = fixtures::quad(-3, -4, -1, -2);
  q.fps = 25;
  q.total_frames = 50;
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(q)));
  EXPECT_EQ(m.numVertex, 4);
  EXPECT_EQ(m.numTriangles, 2);
  EXPECT_EQ(m.numMeshes, 1);
  EXPECT_EQ(m.numMaterials, 1);
  EXPECT_EQ(m.numJoints, 0);
  EXPECT_FLOAT_EQ(m.rad, 5);
  EXPECT_EQ(m.box_min_x, -3);
  EXPECT_EQ(m.box_min_y, -4);
  // All coordinates negative: the box still holds the origin.
  EXPECT_EQ(m.box_max_x, 0);
  EXPECT_EQ(m.box_max_y, 0);
  EXPECT_EQ(m.box_max_z, 0);
  EXPECT_EQ(m.render_type, 1);
  EXPECT_EQ(m.render_mode, 0);
  EXPECT_FALSE(m.vbo);
  // Frames without keys: frames 0, the end time kept.
  EXPECT_EQ(m.frames, 0);
  EXPECT_FLOAT_EQ(m.endTime, 2000);
  EXPECT_STREQ(m.mesh[0].name, "quad");
  EXPECT_EQ(m.mesh[0].Index[3], m.tri[1].VertexIndex[0]);
  // Corner arrays: corners 2, 1, 0 of each triangle.
  EXPECT_EQ(m.mesh[0].Vertex[0].x, m.vertex[m.tri[0].VertexIndex[2]].Position.x);
  EXPECT_EQ(m.mesh[0].Vertex[2].y, m.vertex[m.tri[0].VertexIndex[0]].Position.y);
  EXPECT_EQ(m.mesh[0].Fog[0], m.mesh[0].Vertex[0].y);
  // Tangent space: the quad's texture runs along x and y.
  EXPECT_NEAR(m.mesh[0].Tangents[0].x, 1, 1e-6);
  EXPECT_NEAR(m.mesh[0].Binormals[0].y, 1, 1e-6);
  // Equal texture coordinates divided by zero: the tangents are zero, not NaN.
  ms3dw::Model flat = fixtures::quad();
  for (auto& t : flat.triangles)
    for (int c = 0; c < 3; ++c) t.s[c] = t.t[c] = 0.5f;
  ASSERT_TRUE(load(m, bytes(flat)));
  EXPECT_EQ(m.mesh[0].Tangents[0].x, 0);
  EXPECT_EQ(m.mesh[0].Binormals[0].y, 0);
}

TEST(ModelLoad, ShadowMapCoordinates) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::quad())));
  m.ArrayBufferShadow(false);  // no shadow-map texture: nothing
  EXPECT_FALSE(m.mesh[0].ShadowMap);
  EXPECT_EQ(m.mesh[0].TexCoordShadow, nullptr);
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 3; ++c) {
      m.tri[t].u[c] = static_cast<float>(10 * t + c);
      m.tri[t].v[c] = -1;
    }
  m.ArrayBufferShadow(true);
  ASSERT_TRUE(m.mesh[0].ShadowMap);
  // Corners 2, 1, 0 of each triangle, as the other arrays.
  EXPECT_EQ(m.mesh[0].TexCoordShadow[0].x, 2);
  EXPECT_EQ(m.mesh[0].TexCoordShadow[2].x, 0);
  EXPECT_EQ(m.mesh[0].TexCoordShadow[3].x, 12);
  EXPECT_EQ(m.mesh[0].TexCoordShadow[5].y, -1);
  m.SetRenderMeshType(0, 1);
  EXPECT_EQ(m.mesh[0].renderType, 1);
  m.SetRenderMeshType(0, 3);  // no such primitive
  m.SetRenderMeshType(1, 2);  // no such mesh
  EXPECT_EQ(m.mesh[0].renderType, 1);
}

TEST(ModelLoad, ZeroFramesPerSecondGivesFiniteTimes) {
  // A file with fps 0 divided by zero for its end time.
  ms3dw::Model a = fixtures::arm();
  a.fps = 0;
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(a)));
  EXPECT_TRUE(std::isfinite(m.endTime));
  m.StartAnimation(0, 10);
  EXPECT_TRUE(std::isfinite(m.startTime));
  m.Animate(1);
  EXPECT_TRUE(std::isfinite(m.jointStates[1].final.M[12]));
}

TEST(ModelLoad, TexturePathsRelativeToTheModelFolder) {
  const std::string longdir(300, 'd');
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"models/car/car.ms3d", "models/car/skin.png"},
      {"car.ms3d", "skin.png"},
      {"a/b\\c.ms3d", "a/skin.png"},  // a slash wins even when a backslash follows
      {"a\\b\\c.ms3d", "a\\b\\skin.png"},
      {longdir + "/m.ms3d", longdir + "/skin.png"},  // longer than any fixed path buffer
  };
  for (const Case& c : cases) {
    ms3dw::Model q = fixtures::quad();
    q.materials[0].texture = "skin.png";
    ULO_model_ms3d m;
    ASSERT_TRUE(load(m, bytes(q), c.path.c_str()));
    ASSERT_NE(m.materials[0].texFile, nullptr);
    EXPECT_EQ(std::string(m.materials[0].texFile), c.expected);
    EXPECT_EQ(m.materials[0].alphamap, nullptr);
  }
}

TEST(ModelLoad, NamesAndPathsWithoutTerminator) {
  ms3dw::Model q = fixtures::quad();
  q.materials[0].texture = "x";
  std::vector<uint8_t> b = bytes(q);
  fixtures::Layout l = layout(q);
  std::memset(&b[l.groups + 1], 'g', 32);                    // group name fills its field
  std::memset(&b[l.materials], 'n', 32);                     // material name fills its field
  std::memset(&b[l.materials + 32 + 64 + 8 + 1], 't', 128);  // texture name fills its field
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, b, "m/x.ms3d"));
  EXPECT_EQ(std::strlen(m.mesh[0].name), 31u);
  EXPECT_EQ(std::strlen(m.materials[0].name), 31u);
  EXPECT_EQ(std::string(m.materials[0].texFile), "m/" + std::string(128, 't'));
}

TEST(ModelLoad, MaterialKeywordsAndPriorities) {
  struct Case {
    const char* comment;
    int flags;
    int blend;
  } cases[] = {
      {"#ns", 64, 0},
      {"#cull", 2, 0},
      {"#env", 128, 0},
      {"#mask", 1, 0},
      {"#nl", 32, 0},
      {"#fx_bump", 4, 0},
      {"#fx_glass", 8, 0},
      {"#fx_lava", 16, 0},
      {"#fx_glass #fx_bump", 4, 0},
      {"#fx_lava and #fx_glass", 8, 0},
      {"#blend_one", 0, 1},
      {"#blend_alpha", 0, 2},
      {"#blend_alpha #blend_one", 0, 1},
      {"shiny#mask#nl #cull", 1 | 32 | 2, 0},
      {"#MASK #Nl", 0, 0},  // case matters
  };
  for (const Case& c : cases) {
    ms3dw::Model q = fixtures::quad();
    q.materials[0].comment = c.comment;
    ULO_model_ms3d m;
    ASSERT_TRUE(load(m, bytes(q)));
    EXPECT_EQ(m.materials[0].flags, c.flags) << c.comment;
    EXPECT_EQ(m.materials[0].blend, c.blend) << c.comment;
    EXPECT_STREQ(m.materials[0].comment, c.comment);
  }
  ms3dw::Model q = fixtures::quad();
  q.groups[0].comment = "#cf";
  q.model_comment = "hello";
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(q)));
  EXPECT_EQ(m.mesh[0].flags, 1);
  EXPECT_STREQ(m.m_comment, "hello");
}

// Builds a comment block by hand: material comments as (index, text) pairs.
std::vector<uint8_t> with_material_comments(const ms3dw::Model& base,
                                            const std::vector<std::pair<int, std::string>>& entries) {
  std::vector<uint8_t> b = bytes(base);
  auto i32 = [&b](int32_t v) {
    uint8_t t[4];
    std::memcpy(t, &v, 4);
    b.insert(b.end(), t, t + 4);
  };
  i32(1);  // sub-version
  i32(0);  // group comments
  i32(static_cast<int32_t>(entries.size()));
  for (const auto& e : entries) {
    i32(e.first);
    i32(static_cast<int32_t>(e.second.size()));
    b.insert(b.end(), e.second.begin(), e.second.end());
  }
  i32(0);  // joint comments
  i32(0);  // no model comment
  return b;
}

TEST(ModelLoad, CommentEntriesOutOfRangeEmptyAndReplaced) {
  ms3dw::Model q = fixtures::quad();
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, with_material_comments(q, {{7, "#mask"}, {-1, "#nl"}, {0, ""}})));
  EXPECT_EQ(m.materials[0].comment, nullptr);
  EXPECT_EQ(m.materials[0].flags, 0);
  ASSERT_TRUE(load(m, with_material_comments(q, {{0, "first #nl"}, {0, "second #cull"}})));
  EXPECT_STREQ(m.materials[0].comment, "second #cull");
  EXPECT_EQ(m.materials[0].flags, 32 | 2);  // keywords of both texts were applied as each was stored
}

TEST(ModelLoad, ExtraBlocksAndUnknownSubVersion) {
  ms3dw::Model a = fixtures::arm();
  a.write_extras = true;
  a.alpha_ref = 0.5f;
  a.transparency_mode = 2;
  a.vertices[1].extra = 77;
  a.joints[1].color[1] = 0.25f;
  std::vector<uint8_t> b = bytes(a);
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, b));
  EXPECT_EQ(m.m_alphaRef, 0.5f);
  EXPECT_EQ(m.m_transparencyMode, 2);
  EXPECT_EQ(m.vertex[1].extra, 77u);
  EXPECT_EQ(m.joints[1].color[1], 0.25f);
  // Comment block of sub-version 2: not read, the next four bytes are taken as the vertex-extra
  // sub-version (0, unknown), and so on; nothing of the extras arrives.
  fixtures::put_i32(b, layout(a).end, 2);
  ASSERT_TRUE(load(m, b));
  EXPECT_EQ(m.m_alphaRef, 0);
  EXPECT_EQ(m.vertex[1].extra, 0u);
}

TEST(ModelLoad, HostileCountsInOptionalBlocksStopReading) {
  ms3dw::Model q = fixtures::quad();
  q.materials[0].comment = "#nl";
  std::vector<uint8_t> b = bytes(q);
  size_t block = layout(q).end;
  struct Case {
    size_t at;
    int32_t value;
  } cases[] = {
      {block + 4, 0x7fffffff},                            // group comment count
      {block + 4, -5},          {block + 8, 0x40000000},  // material comment count
      {block + 16, 0x7fffffff},                           // comment length
      {block + 16, -1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> h = b;
    fixtures::put_i32(h, c.at, c.value);
    ULO_model_ms3d m;
    EXPECT_TRUE(load(m, h)) << c.at << " " << c.value;
    EXPECT_EQ(m.numMeshes, 1);
  }
}

TEST(ModelLoad, TruncatedAtEveryLength) {
  ms3dw::Model a = fixtures::arm();
  a.materials.push_back(ms3dw::Material());
  a.materials[0].texture = "t.png";
  a.materials[0].comment = "#mask";
  a.groups[0].material = 0;
  a.model_comment = "comment";
  a.write_extras = true;
  std::vector<uint8_t> full = bytes(a);
  const size_t required = layout(a).end;
  for (size_t len = 0; len < full.size(); ++len) {
    std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(len));
    ULO_model_ms3d m;
    bool ok = load(m, cut);
    // Everything up to the joints is needed; the blocks after them are optional.
    EXPECT_EQ(ok, len >= required) << "length " << len;
    if (!ok && len >= 14) expect_empty(m);
  }
}

TEST(ModelLoad, OutOfRangeIndexesAreRejected) {
  ms3dw::Model base = fixtures::arm();
  base.materials.push_back(ms3dw::Material());
  base.groups[0].material = 0;
  struct Case {
    const char* what;
    void (*spoil)(ms3dw::Model&);
  } cases[] = {
      {"triangle vertex index", [](ms3dw::Model& m) { m.triangles[0].v[2] = 3; }},
      {"group triangle index", [](ms3dw::Model& m) { m.groups[0].triangles[0] = 1; }},
      {"material index", [](ms3dw::Model& m) { m.groups[0].material = 1; }},
      {"negative material index", [](ms3dw::Model& m) { m.groups[0].material = -2; }},
      {"bone id", [](ms3dw::Model& m) { m.vertices[0].bone = 2; }},
      {"negative bone id", [](ms3dw::Model& m) { m.vertices[0].bone = -3; }},
  };
  for (const Case& c : cases) {
    ms3dw::Model bad = base;
    c.spoil(bad);
    ULO_model_ms3d m;
    ASSERT_TRUE(load(m, bytes(fixtures::tetrahedron())));
    EXPECT_FALSE(load(m, bytes(bad))) << c.what;
    expect_empty(m);
  }
  ULO_model_ms3d m;
  EXPECT_TRUE(load(m, bytes(base)));
}

TEST(ModelLoad, HugeCountsAreBoundedByTheFile) {
  ms3dw::Model q = fixtures::quad();
  std::vector<uint8_t> b = bytes(q);
  fixtures::Layout l = layout(q);
  const size_t counts[] = {l.vertices - 2, l.triangles - 2, l.groups - 2, l.materials - 2, l.joints - 2};
  for (size_t at : counts) {
    std::vector<uint8_t> h = b;
    fixtures::put_u16(h, at, 0xffff);
    ULO_model_ms3d m;
    EXPECT_FALSE(load(m, h)) << at;
    expect_empty(m);
  }
  // A group claiming more triangles than the file holds.
  std::vector<uint8_t> h = b;
  fixtures::put_u16(h, l.groups + 33, 0xffff);
  ULO_model_ms3d m;
  EXPECT_FALSE(load(m, h));
}

TEST(ModelJoints, ParentsIgnoreCaseAndBindPoseMovesVerticesAndNormals) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::arm())));
  ASSERT_EQ(m.numJoints, 2);
  EXPECT_EQ(m.joints[0].parent, -1);
  EXPECT_EQ(m.joints[1].parent, 0);  // "ROOT" names "Root"
  EXPECT_STREQ(m.joints[1].name, "elbow");
  EXPECT_EQ(m.frames, 10);
  EXPECT_FLOAT_EQ(m.endTime, 1000);
  ASSERT_NE(m.joints[1].keyframe, nullptr);
  EXPECT_EQ(m.joints[1].keyframe->numRotationKeyframes, 2);
  EXPECT_FLOAT_EQ(m.joints[1].keyframe->RotationKeyframes[1].time, 1000);  // seconds to ms
  EXPECT_EQ(m.joints[1].keyframe->RotationKeyframes[1].JointIndex, 1);
  // Vertex (2, 0, 0) on the elbow at (1, 0, 0) is (1, 0, 0) in the elbow's space.
  EXPECT_FLOAT_EQ(m.vertex[1].Position.x, 1);
  EXPECT_FLOAT_EQ(m.vertex[2].Position.y, 1);
  EXPECT_FLOAT_EQ(m.vertex[2].Position.x, 0);
  EXPECT_EQ(m.vertex[0].Position.x, 0);

  // A rotated joint turns the bound normals back into its own space.
  ms3dw::Model a = fixtures::arm();
  a.joints[1].rot[2] = 1.5707963f;  // elbow turned 90 degrees about z: its x axis points along y
  ASSERT_TRUE(load(m, bytes(a)));
  EXPECT_NEAR(m.vertex[2].Position.x, 1, 1e-6);  // (1, 1, 0) - (1, 0, 0) = (0, 1, 0) is the elbow's +x
  EXPECT_NEAR(m.vertex[2].Position.y, 0, 1e-6);
  EXPECT_NEAR(m.tri[0].VertexNormals[1].x, 1, 1e-6);  // model +y is the elbow's +x
  EXPECT_NEAR(m.tri[0].VertexNormals[1].y, 0, 1e-6);
  EXPECT_NEAR(m.tri[0].VertexNormals[0].y, 1, 1e-6);  // vertex 0's joint is not turned
}

TEST(ModelJoints, MissingParentKeepsWhatWasRead) {
  ms3dw::Model a = fixtures::arm();
  a.joints[1].parent = "shoulder";
  ULO_model_ms3d m;
  EXPECT_FALSE(load(m, bytes(a)));
  EXPECT_EQ(m.numVertex, 3);
  EXPECT_EQ(m.numJoints, 2);
  EXPECT_EQ(m.render_type, 0);
  m.Animate(1);  // a partial model is safe to touch
  m.Unload();
  expect_empty(m);
}

TEST(ModelRelease, UnloadTwiceNeverLoadedAndReload) {
  ULO_model_ms3d never;
  never.Unload();
  never.Unload();
  expect_empty(never);
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::arm())));
  m.Unload();
  expect_empty(m);
  m.Unload();
  expect_empty(m);
  // Loading into a used model releases the earlier contents (LSan reports them otherwise).
  ASSERT_TRUE(load(m, bytes(fixtures::arm())));
  ASSERT_TRUE(load(m, bytes(fixtures::quad())));
  EXPECT_EQ(m.numJoints, 0);
  EXPECT_EQ(m.numTriangles, 2);
  m.DeleteJointKeyFrame();
  m.DeleteJointKeyFrame();
  EXPECT_EQ(m.frames, 0);
}

// Clock for the animation tests: microseconds set by the test.
int64_t g_now_us = 0;
int64_t fake_clock() { return g_now_us; }

struct ClockFixture : ::testing::Test {
  void SetUp() override {
    g_now_us = 5'000'000;
    ulo_sys::set_counter_source(fake_clock);
  }
  void TearDown() override { ulo_sys::set_counter_source(nullptr); }
  void at_ms(int ms) { g_now_us = 5'000'000 + static_cast<int64_t>(ms) * 1000; }
};

using ModelAnimation = ClockFixture;

Vector3D posed(const ULO_model_ms3d& m, int v) {
  Vector3D p = m.vertex[v].Position;
  p.transform(m.jointStates[m.vertex[v].boneID].final);
  return p;
}

TEST_F(ModelAnimation, PosesAtFixedTimes) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::arm())));
  struct Case {
    int ms;
    float x, y;
  } cases[] = {{0, 2, 0}, {500, 1 + 0.70710678f, 1 + 0.70710678f}, {1000, 1, 3}, {4000, 1, 3}};
  for (const Case& c : cases) {
    at_ms(c.ms);
    m.Animate(1);
    Vector3D p = posed(m, 1);
    EXPECT_NEAR(p.x, c.x, 1e-5) << c.ms;
    EXPECT_NEAR(p.y, c.y, 1e-5) << c.ms;
  }
  EXPECT_FLOAT_EQ(m.Time, 1000);  // not looping: held at the end
  // Looping: past the end the animation restarts from the start and measures from then.
  m.looping = true;
  at_ms(5000);
  m.Animate(1);
  EXPECT_EQ(m.Time, m.startTime);
  at_ms(5500);
  m.Animate(1);
  EXPECT_FLOAT_EQ(m.Time, 500);
  // A joint without keys keeps its bind pose; speed scales the time.
  EXPECT_EQ(m.jointStates[0].final.M[12], m.joints[0].absolute.M[12]);
  m.StartAnimation(0, 10);
  at_ms(5750);
  m.Animate(2);
  EXPECT_FLOAT_EQ(m.Time, 500);
}

TEST_F(ModelAnimation, NewtonAnimateTurnsOneJoint) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::arm())));
  float angle[1] = {90};
  EXPECT_TRUE(m.NewtonAnimate(1, angle));
  // The elbow's keys at index 0 are zero: its turn is (-45, -45 + 90, -45) degrees about its place.
  float deg[3] = {-45, 45, -45};
  Matrix want;
  want.setRotationDegrees(deg);
  const Matrix& got = m.jointStates[1].final;
  for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(got.M[i], want.M[i], 1e-6) << i;
  EXPECT_FLOAT_EQ(got.M[12], 1);
  // Every other joint takes its relative matrix alone.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.jointStates[0].final.M[i], m.joints[0].relative.M[i]);
  // Past the end of its lists the last keys are used.
  m.jointStates[1].currentRotationKeyframe = 7;
  m.jointStates[1].currentTranslationKeyframe = 7;
  EXPECT_TRUE(m.NewtonAnimate(1, angle));
  EXPECT_FLOAT_EQ(m.jointStates[1].final.M[13], 2);
}

TEST_F(ModelAnimation, JointAnimationFileRoundTripAndSharing) {
  ULO_model_ms3d src;
  ASSERT_TRUE(load(src, bytes(fixtures::arm())));
  src.looping = true;
  std::string path = testing::TempDir() + "arm.anim";
  ASSERT_TRUE(src.SaveAnimation(path.c_str()));
  EXPECT_FALSE(src.SaveAnimation("/nonexistent-folder/x.anim"));

  ULO_joint_animation ja;
  ASSERT_TRUE(ja.Load(path.c_str()));
  EXPECT_EQ(ja.numJoints, 2);
  EXPECT_EQ(ja.frames, 10);
  EXPECT_TRUE(ja.looping);
  EXPECT_EQ(ja.animFPS, 10);
  ASSERT_NE(ja.joints[1].keyframe, nullptr);
  const JointKeyFrame& k = *ja.joints[1].keyframe;
  ASSERT_EQ(k.numRotationKeyframes, 2);
  ASSERT_EQ(k.numTranslationKeyframes, 2);
  EXPECT_EQ(k.RotationKeyframes[1].time, 1000);
  EXPECT_EQ(k.RotationKeyframes[1].parameter[2], 1.5707963f);
  EXPECT_EQ(k.TranslationKeyframes[1].parameter[1], 2);
  EXPECT_EQ(k.TranslationKeyframes[1].JointIndex, 1);
  EXPECT_EQ(ja.joints[0].keyframe->numRotationKeyframes, 0);
  EXPECT_FALSE(ja.Load("/nonexistent-folder/x.anim"));

  // Handed to a model with the same skeleton: shared lists, each freed once whoever goes first.
  ms3dw::Model still = fixtures::arm();
  still.joints[1].rot_keys.clear();
  still.joints[1].pos_keys.clear();
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(still)));
  EXPECT_EQ(m.frames, 0);
  m.SetJointAnimation(&ja);
  EXPECT_EQ(m.frames, 10);
  EXPECT_TRUE(m.looping);
  EXPECT_FLOAT_EQ(m.startTime, 100);
  EXPECT_FLOAT_EQ(m.endTime, 1000);
  EXPECT_EQ(m.joints[1].keyframe, ja.joints[1].keyframe);
  ja.Unload();
  m.StartAnimation(0, 10);
  at_ms(1000);
  m.Animate(1);
  EXPECT_NEAR(posed(m, 1).y, 3, 1e-5);
  // And between models; the source goes away first.
  ULO_model_ms3d other;
  ASSERT_TRUE(load(other, bytes(still)));
  other.SetJointAnimation(&m);
  m.Unload();
  EXPECT_EQ(other.joints[1].keyframe->numRotationKeyframes, 2);
  // A different joint count changes nothing.
  ULO_model_ms3d quad;
  ASSERT_TRUE(load(quad, bytes(fixtures::quad())));
  quad.SetJointAnimation(&other);
  EXPECT_EQ(quad.frames, 0);
  std::remove(path.c_str());
}

TEST(JointAnimationFile, MalformedFilesAreRejected) {
  // The raw stream of a two-joint animation, written by hand; then gzip files of every prefix.
  const size_t raw = 2 + 4 + 1 + 4 + 2 * (4 + 4) + 4 * 20;
  std::vector<uint8_t> content;
  auto u = [&content](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    content.insert(content.end(), b, b + n);
  };
  uint16_t joints = 2;
  int32_t frames = 10, zero = 0, two = 2;
  uint8_t loop = 0;
  float fps = 10;
  u(&joints, 2);
  u(&frames, 4);
  u(&loop, 1);
  u(&fps, 4);
  u(&zero, 4);
  u(&zero, 4);
  for (int list = 0; list < 2; ++list) {
    u(&two, 4);
    for (int k = 0; k < 2; ++k) {
      int32_t j = 1;
      float kv[4] = {k * 1000.0f, 0, 0, 1};
      u(&j, 4);
      u(kv, 16);
    }
  }
  ASSERT_EQ(content.size(), raw);
  std::string cut_path = testing::TempDir() + "cut.anim";
  for (size_t len = 0; len <= content.size(); ++len) {
    gzFile g = gzopen(cut_path.c_str(), "wb");
    ASSERT_NE(g, nullptr);
    if (len) gzwrite(g, content.data(), static_cast<unsigned>(len));
    gzclose(g);
    ULO_joint_animation ja;
    EXPECT_EQ(ja.Load(cut_path.c_str()), len == content.size()) << len;
    if (len != content.size()) {
      EXPECT_EQ(ja.joints, nullptr);
    }
  }
  // A key count far beyond the stream.
  std::vector<uint8_t> huge = content;
  int32_t big = 0x7fffffff;
  std::memcpy(&huge[11], &big, 4);
  gzFile g = gzopen(cut_path.c_str(), "wb");
  gzwrite(g, huge.data(), static_cast<unsigned>(huge.size()));
  gzclose(g);
  ULO_joint_animation ja;
  EXPECT_FALSE(ja.Load(cut_path.c_str()));
  std::remove(cut_path.c_str());
}

TEST(ModelLinks, SlotsNamesAndRange) {
  ULO_model_ms3d m, hat;
  ms3dw::Model a = fixtures::arm();
  a.joints.push_back(a.joints[1]);
  a.joints[2].name = "elbow2";
  a.joints[2].parent = "elbow";
  ASSERT_TRUE(load(m, bytes(a)));
  EXPECT_EQ(m.GetLinkJointNum(0), -1);
  ASSERT_TRUE(m.InitLinks(2));
  EXPECT_EQ(m.GetLinkJointNum(0), -1);
  EXPECT_TRUE(m.Link(0, "bow", &hat));  // a part of the name, first joint in file order
  EXPECT_EQ(m.GetLinkJointNum(0), 1);
  EXPECT_FALSE(m.Link(1, "knee", &hat));
  EXPECT_FALSE(m.Link(2, "elbow", &hat));
  EXPECT_TRUE(m.Link(1, 2, &hat));
  EXPECT_FALSE(m.Link(1, 3, &hat));
  EXPECT_FALSE(m.Link(-1, 0, &hat));
  EXPECT_EQ(m.GetLinkJointNum(1), 2);
  EXPECT_EQ(m.GetLinkJointNum(2), -1);
  EXPECT_FALSE(m.UnLink(2));
  EXPECT_TRUE(m.UnLink(1));
  EXPECT_EQ(m.GetLinkJointNum(1), -1);
  ASSERT_TRUE(m.InitLinks(3));  // earlier slots released, not leaked
  EXPECT_EQ(m.link_max, 3);
  m.DeleteLinks();
  m.DeleteLinks();
  EXPECT_EQ(m.link_max, 0);
  EXPECT_EQ(m.data, nullptr);
}

TEST(ModelShadow, ConnectivityPlanesAndVisibility) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::tetrahedron())));
  // Fresh triangles have no neighbours and are not visible.
  EXPECT_EQ(m.tri[0].neigh[0], -1);
  EXPECT_FALSE(m.tri[0].visible);
  m.SetConnectivity();
  for (int t = 0; t < 4; ++t)
    for (int e = 0; e < 3; ++e) {
      int n = m.tri[t].neigh[e];
      ASSERT_GE(n, 0) << t << " " << e;  // closed mesh: every edge has a neighbour
      EXPECT_NE(n, t);
      // The neighbour shares the edge's two vertices.
      int a = m.tri[t].VertexIndex[e], b = m.tri[t].VertexIndex[(e + 1) % 3], shared = 0;
      for (int c = 0; c < 3; ++c) shared += (m.tri[n].VertexIndex[c] == a) + (m.tri[n].VertexIndex[c] == b);
      EXPECT_EQ(shared, 2);
    }
  // An open quad: the shared diagonal has a neighbour, the rim does not.
  ULO_model_ms3d q;
  ASSERT_TRUE(load(q, bytes(fixtures::quad())));
  q.SetConnectivity();
  int open = 0;
  for (int t = 0; t < 2; ++t)
    for (int e = 0; e < 3; ++e) open += q.tri[t].neigh[e] == -1;
  EXPECT_EQ(open, 4);
  // Planes face outwards from the tetrahedron; a light above sees the slanted face only.
  m.CalcPlane();
  float light[4] = {0, 10, 0, 1};
  m.CalcVisiblePlane(light);
  EXPECT_FALSE(m.tri[0].visible);  // the z = 0 face, wound towards -z
  EXPECT_TRUE(m.tri[3].visible);   // the slanted face
  EXPECT_NEAR(m.tri[0].PlaneEq[2], -1, 1e-6);
  float dir[4] = {0, 1, 0, 0};
  m.CalcVisiblePlaneAnim(dir);
  EXPECT_TRUE(m.tri[3].visible);
}

TEST(ModelNormals, FlatSmoothAndDegenerate) {
  ULO_model_ms3d m;
  ASSERT_TRUE(load(m, bytes(fixtures::quad())));
  m.CalcNormals(false);
  // (P0 - P1) x (P1 - P2) of a counter-clockwise quad points to +z.
  EXPECT_NEAR(m.tri[0].VertexNormals[0].z, 1, 1e-6);
  ULO_model_ms3d t;
  ASSERT_TRUE(load(t, bytes(fixtures::tetrahedron())));
  t.CalcNormals(true);
  // Vertex 0 is shared by three faces with normals along the axes: their average.
  float k = 1 / std::sqrt(3.0f);
  const Vector3D& n = t.tri[0].VertexNormals[0];
  EXPECT_NEAR(std::fabs(n.x), k, 1e-5);
  EXPECT_NEAR(std::fabs(n.y), k, 1e-5);
  ms3dw::Model d = fixtures::quad();
  d.triangles[1].v[2] = 0;  // two equal corners
  ASSERT_TRUE(load(m, bytes(d)));
  m.CalcNormals(false);
  EXPECT_EQ(m.tri[1].VertexNormals[0].x, 0);
  EXPECT_EQ(m.tri[1].VertexNormals[0].y, 0);
  EXPECT_EQ(m.tri[1].VertexNormals[0].z, 0);
}

int quiet_box(const char*, const char*, ulo_sys::msgbox_buttons, ulo_sys::msgbox_icon, void*) { return 0; }

// Guards two faults of a deleted model: a second box ("Could Not Unregister Class.", from closing an engine
// window that was never opened) before the one naming the file, and exit status 0 for a failed start.
TEST(ModelLoadDeathTest, MissingFileShowsTheOneBoxNamingFileAndModeThenFails) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ulo_sys::set_message_box_observer(quiet_box, nullptr);
  ULO_model_ms3d m;
  // Every box also goes to standard error: the whole of it is the one line.
  EXPECT_EXIT(m.Load("/nonexistent/gone.ms3d"), ::testing::ExitedWithCode(1),
              "^ERROR: fopen\\(\"/nonexistent/gone.ms3d\", \"rb\"\\)\n$");
  // A path longer than any fixed message buffer is named whole.
  const std::string longpath = "/nonexistent/" + std::string(400, 'p') + ".ms3d";
  EXPECT_EXIT(m.Load(longpath.c_str()), ::testing::ExitedWithCode(1), std::string(400, 'p') + "\\.ms3d\", \"rb\"\\)");
  ulo_sys::set_message_box_observer(nullptr, nullptr);
}

}  // namespace
