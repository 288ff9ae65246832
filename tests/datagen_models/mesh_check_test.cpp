// Mesh builder and model check: every primitive faces outwards, placement turns as the game turns
// models, and the model check reports each fault a model file can have.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "game/town/bus.h"
#include "game/world/population.h"
#include "tools/datagen/models/mesh.h"
#include "tools/datagen/models/model_check.h"
#include "tools/datagen/models/model_table.h"
#include "tools/datagen/models/paint.h"
#include "tools/ms3d/ms3d_writer.h"

namespace {

using namespace datagen::mdl;

// For a closed convex shape around centre c: each triangle's normals follow its winding and point
// away from c. Returns the number of triangles that do not.
int inward(const ms3dw::Model& m, V3 c) {
  int bad = 0;
  for (const auto& t : m.triangles) {
    const float* p[3] = {m.vertices[t.v[0]].pos, m.vertices[t.v[1]].pos, m.vertices[t.v[2]].pos};
    float e1[3], e2[3], cen[3];
    for (int k = 0; k < 3; ++k) {
      e1[k] = p[1][k] - p[0][k];
      e2[k] = p[2][k] - p[0][k];
      cen[k] = (p[0][k] + p[1][k] + p[2][k]) / 3;
    }
    const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float out[3] = {cen[0] - c.x, cen[1] - c.y, cen[2] - c.z};
    const float wind = n[0] * out[0] + n[1] * out[1] + n[2] * out[2];
    const float stored = t.normal[0][0] * out[0] + t.normal[0][1] * out[1] + t.normal[0][2] * out[2];
    if (wind <= 0 || stored <= 0) ++bad;
  }
  return bad;
}

struct Shape {
  const char* name;
  std::function<void(Mesh&)> build;
  V3 centre;
};

TEST(MeshBuilder, EveryClosedPrimitiveFacesOutwards) {
  const Rect r{0, 0, 1, 1};
  const Shape shapes[] = {
      {"box",
       [&](Mesh& m) {
         m.box({-1, 0, -2}, {1, 1, 2}, r, r, false);
       },
       {0, 0.5f, 0}},
      {"cylinder with caps",
       [&](Mesh& m) {
         m.cylinder({0, 0, 0}, 0.5f, 0.3f, 1, 7, r, r, true, true);
       },
       {0, 0.5f, 0}},
      {"cone",
       [&](Mesh& m) {
         m.cylinder({0, 0, 0}, 0.5f, 0, 1, 6, r, r, false, true);
       },
       {0, 0.3f, 0}},
      {"wheel",
       [&](Mesh& m) {
         m.wheel({0, 1, 0}, 0.5f, 0.2f, 8, r, r);
       },
       {0, 1, 0}},
      {"prism",
       [&](Mesh& m) {
         m.prism({1, 0, 0, -1, -1, 0, 0, 1}, 0, 1, r, r, true);
       },
       {0, 0.5f, 0}},
      {"ball",
       [&](Mesh& m) {
         m.ball({0, 0, 0}, 1, 0.5f, 1, 5, 8, r);
       },
       {0, 0, 0}},
      {"gable on a box",
       [&](Mesh& m) {
         m.box({-1, 0, -1}, {1, 1, 1}, r, r, false);
         m.gable({-1, 0, -1}, {1, 1, 1}, 1.8f, true, r, r);
       },
       {0, 0.9f, 0}},
      {"turned box",
       [&](Mesh& m) {
         m.place({3, 0, 1}, 37, 0.5f);
         m.box({-1, 0, -1}, {1, 2, 1}, r, r, false);
       },
       {3, 0.5f, 1}},
  };
  for (const Shape& s : shapes) {
    Mesh m;
    m.material("a", "a.png");
    s.build(m);
    const ms3dw::Model model = m.finish();
    EXPECT_GT(model.triangles.size(), 0u) << s.name;
    EXPECT_EQ(inward(model, s.centre), 0) << s.name;
    size_t grouped = 0;
    for (const auto& g : model.groups) grouped += g.triangles.size();
    EXPECT_EQ(grouped, model.triangles.size()) << s.name;
  }
}

// A model turned by heading h faces (-sin h, -cos h): placing a point at local -z with yaw 90 puts it
// at -x, as the game's turn about y does.
TEST(MeshBuilder, PlacementTurnsLikeTheGame) {
  Mesh m;
  m.material("a", "a.png");
  m.place({0, 0, 0}, 90);
  m.tri({0, 0, -1}, {0.1f, 0, -1}, {0, 0.1f, -1}, 0, 0, 0, 0, 0, 0);
  const ms3dw::Model model = m.finish();
  ASSERT_EQ(model.triangles.size(), 1u);
  const float* p = model.vertices[model.triangles[0].v[0]].pos;
  EXPECT_NEAR(p[0], -1, 1e-5);
  EXPECT_NEAR(p[2], 0, 1e-5);
}

std::string temp_dir() {
  char tmpl[] = "/tmp/model_check_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? std::string(d) + "/" : "/tmp/";
}

// A small good model: a box 0.2 on a side standing on the ground, with its texture.
ms3dw::Model good_box() {
  Mesh m;
  m.material("a", "box.png");
  m.box({-0.1f, 0, -0.1f}, {0.1f, 0.2f, 0.1f}, {0, 0, 1, 1}, {0, 0, 1, 1});
  return m.finish();
}

struct ModelFault {
  const char* name;
  std::function<void(ms3dw::Model&, const std::string& dir)> apply;
  const char* expect;
};

TEST(ModelCheck, ReportsEachFault) {
  const ModelEntry prop{"x", Family::kProp, 0};
  const ModelFault faults[] = {
      {"good", [](ms3dw::Model&, const std::string&) {}, ""},
      {"texture not a power of two",
       [](ms3dw::Model&, const std::string& d) { save_png(Canvas(48, 32), d + "box.png"); }, "power-of-two"},
      {"texture missing", [](ms3dw::Model& m, const std::string&) { m.materials[0].texture = "none.png"; }, "missing"},
      {"mask without alpha map", [](ms3dw::Model& m, const std::string&) { m.materials[0].comment = "#mask"; },
       "without alpha map"},
      {"half transparent without blending",
       [](ms3dw::Model& m, const std::string&) { m.materials[0].transparency = 0.5f; }, "transparency is not 1"},
      {"reversed winding",
       [](ms3dw::Model& m, const std::string&) { std::swap(m.triangles[3].v[1], m.triangles[3].v[2]); },
       "against the winding"},
      {"a triangle laid twice",
       [](ms3dw::Model& m, const std::string&) {
         // Same corners, starting from another one: the trailer's single axle was once built twice.
         auto t = m.triangles[3];
         std::rotate(t.v, t.v + 1, t.v + 3);
         for (int k = 0; k < 3; ++k)
           std::copy(m.triangles[3].normal[(k + 1) % 3], m.triangles[3].normal[(k + 1) % 3] + 3, t.normal[k]);
         m.triangles.push_back(t);
         m.groups[0].triangles.push_back(static_cast<uint16_t>(m.triangles.size() - 1));
       },
       "doubled"},
      {"triangle in no group", [](ms3dw::Model& m, const std::string&) { m.groups[0].triangles.pop_back(); },
       "in no group"},
      {"too big for its kind",
       [](ms3dw::Model& m, const std::string&) {
         for (auto& v : m.vertices) v.pos[0] *= 10;
       },
       "outside its size"},
      {"below the ground",
       [](ms3dw::Model& m, const std::string&) {
         for (auto& v : m.vertices) v.pos[1] -= 0.1f;
       },
       "outside its size"},
      {"floating",
       [](ms3dw::Model& m, const std::string&) {
         for (auto& v : m.vertices) v.pos[1] += 0.1f;
       },
       "does not stand on the ground"},
  };
  for (const ModelFault& f : faults) {
    const std::string dir = temp_dir();
    ASSERT_TRUE(save_png(Canvas(64, 32), dir + "box.png"));
    ms3dw::Model m = good_box();
    f.apply(m, dir);
    ASSERT_TRUE(ms3dw::write_file(m, dir + "box.ms3d"));
    std::vector<std::string> problems;
    check_model_file(dir + "box.ms3d", prop, problems);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    if (*f.expect == 0)
      EXPECT_EQ(all, "") << f.name;
    else
      EXPECT_NE(all.find(f.expect), std::string::npos) << f.name << ":\n" << all;
  }
}

// A box model of the given half width, height and extent along z, standing on the ground, with its texture.
std::string box_model(float half_width, float height, float front, float back) {
  const std::string dir = temp_dir();
  save_png(Canvas(64, 32), dir + "box.png");
  Mesh m;
  m.material("a", "box.png");
  m.box({-half_width, 0, front}, {half_width, height, back}, {0, 0, 1, 1}, {0, 0, 1, 1});
  ms3dw::write_file(m.finish(), dir + "box.ms3d");
  return dir + "box.ms3d";
}

// The bus once stood 0.23 long against its 0.27 rectangle, reading as a van beside a car, and the hydrant and
// the bin stood half as high as the bus.
TEST(ModelCheck, VehiclesFillTheirRectanglesAndStreetObjectsStandToTheBus) {
  struct Case {
    const char* what;
    ModelEntry entry;
    float half_width, height, front, back;
    const char* expect;
  } cases[] = {
      {"the start bus in its rectangle", {"b", Family::kBus, 0}, 0.09f, 0.19f, -0.27f, 0.27f, ""},
      {"the short start bus", {"b", Family::kBus, 0}, 0.09f, 0.19f, -0.23f, 0.23f, "front at -0.230"},
      {"a narrow bus", {"b", Family::kBus, 2}, 0.07f, 0.22f, -0.27f, 0.27f, "left side at -0.070"},
      {"the trailer behind its hitch", {"t", Family::kBus, 6}, 0.09f, 0.22f, -0.02f, 0.28f, ""},
      {"the trailer past its rectangle", {"t", Family::kBus, 6}, 0.09f, 0.22f, 0.015f, 0.29f, "back at 0.290"},
      {"the police car", {"p", Family::kCar, 12}, 0.085f, 0.15f, -0.17f, 0.17f, ""},
      {"a lorry as short as a sedan", {"l", Family::kCar, 18}, 0.085f, 0.2f, -0.205f, 0.205f, "collision rectangle"},
      {"a knee-high hydrant", {"h", Family::kProp, 4}, 0.02f, 0.05f, -0.02f, 0.02f, ""},
      {"a hydrant half as high as the bus", {"h", Family::kProp, 4}, 0.04f, 0.09f, -0.03f, 0.03f, "a hydrant"},
      {"a bin half as high as the bus", {"h", Family::kProp, 6}, 0.036f, 0.083f, -0.036f, 0.036f, "a bin"},
      {"a person as high as the windows' top", {"z", Family::kPerson, 1}, 0.03f, 0.16f, -0.01f, 0.01f, "a person"},
      {"a bush, which has no height to keep", {"k", Family::kProp, 0}, 0.1f, 0.13f, -0.3f, 0.3f, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    check_model_file(box_model(c.half_width, c.height, c.front, c.back), c.entry, problems);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    if (*c.expect == 0)
      EXPECT_EQ(all, "") << c.what;
    else
      EXPECT_NE(all.find(c.expect), std::string::npos) << c.what << ":\n" << all;
  }
}

// The generator's rectangles are the game's: a model sized to a stale copy would pass its check and still
// miss what the game collides with.
TEST(ModelCheck, RectanglesAreTheGames) {
  EXPECT_FLOAT_EQ(bus_half_width(), BUS_HALF_WIDTH);
  EXPECT_FLOAT_EQ(bus_half_length(), BUS_HALF_LENGTH);
  EXPECT_FLOAT_EQ(trailer_back() - trailer_front(), 2 * TRAILER_HALF_LENGTH);
  EXPECT_FLOAT_EQ(car_half_width(), CAR_HALF_WIDTH);
  for (int kind = 0; kind < 19; ++kind) EXPECT_FLOAT_EQ(car_half_length(kind), CarHalfLength(kind)) << kind;
}

}  // namespace
