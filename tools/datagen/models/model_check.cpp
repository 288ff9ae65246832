// Model check: parses the .ms3d file as the loader lays it out and tests indices, windings, materials,
// textures and the size of the model against what the game expects of its slot.
#include "tools/datagen/models/model_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include "tools/datagen/common/files.h"

namespace datagen {

DATAGEN_BUILD_TAG("models");
namespace mdl {

float car_half_length(int kind);
int building_size(int variant);

namespace {

struct Reader {
  const std::vector<uint8_t>& b;
  size_t p = 0;
  bool bad = false;
  bool need(size_t n) {
    if (p + n > b.size()) bad = true;
    return !bad;
  }
  uint8_t u8() { return need(1) ? b[p++] : 0; }
  uint16_t u16() {
    if (!need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(b[p] | (b[p + 1] << 8));
    p += 2;
    return v;
  }
  int32_t i32() {
    if (!need(4)) return 0;
    uint32_t v = b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (static_cast<uint32_t>(b[p + 3]) << 24);
    p += 4;
    return static_cast<int32_t>(v);
  }
  float f32() {
    int32_t i = i32();
    float f;
    std::memcpy(&f, &i, 4);
    return f;
  }
  std::string str(size_t n) {
    if (!need(n)) return "";
    std::string s(reinterpret_cast<const char*>(&b[p]), n);
    p += n;
    return s.substr(0, s.find('\0'));
  }
};

std::string folder_of(const std::string& path) {
  const size_t s = path.rfind('/');
  return s == std::string::npos ? "" : path.substr(0, s + 1);
}

bool pow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// The box a model of this entry must fit in (x0, y0, z0, x1, y1, z1).
void limits(const ModelEntry& e, float lim[6]) {
  auto set = [&](float a, float b, float c, float d, float f, float g) {
    lim[0] = a;
    lim[1] = b;
    lim[2] = c;
    lim[3] = d;
    lim[4] = f;
    lim[5] = g;
  };
  switch (e.family) {
    case Family::kCar: {
      const float l = car_half_length(e.variant) + 0.01f;
      set(-0.095f, 0, -l, 0.095f, 0.26f, l);
      break;
    }
    case Family::kBus:
      if (e.variant == 6)
        set(-0.1f, 0, -0.02f, 0.1f, 0.3f, 0.3f);
      else
        set(-0.1f, 0, -0.3f, 0.1f, 0.34f, 0.3f);
      break;
    case Family::kBuilding: {
      const int s = building_size(e.variant);
      if (s == 0) {  // gate pairs: the partner two cells towards -z (or -x)
        if (e.variant == 21)
          set(-0.42f, 0, -2.42f, 0.42f, 2.5f, 0.42f);
        else
          set(-2.42f, 0, -0.42f, 0.42f, 2.5f, 0.42f);
      } else {
        const float r = 0.3f * s + 0.1f + 0.08f;
        set(-r, 0, -r, r, 3.0f, r);
      }
      break;
    }
    case Family::kSite: {
      const float r = 0.3f * e.variant + 0.1f + 0.01f;
      set(-r, 0, -r, r, 1.0f, r);
      break;
    }
    case Family::kTree:
      set(-0.46f, 0, -0.46f, 0.46f, 1.3f, 0.46f);
      break;
    case Family::kProp:
      set(-0.46f, 0, -0.46f, 0.46f, 0.6f, 0.46f);
      break;
    case Family::kPerson:
      set(-0.05f, 0, -0.05f, 0.05f, 0.2f, 0.05f);
      break;
    case Family::kPickup:
      set(-0.15f, 0, -0.15f, 0.15f, 0.4f, 0.15f);
      break;
    case Family::kPart:
      set(-0.15f, -0.15f, -0.15f, 0.15f, 0.15f, 0.15f);
      break;
    case Family::kWeapon:
      set(-0.06f, 0, -0.2f, 0.06f, 0.3f, 0.06f);
      break;
  }
}

}  // namespace

bool png_info(const std::string& path, int* w, int* h, int* color_type) {
  std::ifstream f(path, std::ios::binary);
  uint8_t head[26];
  if (!f.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  *w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
  *h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
  *color_type = head[25];
  return head[24] == 8;
}

namespace {

using Fail = std::function<void(const std::string&)>;

// How far a vehicle model's sides and ends may lie from those of its collision rectangle (its lamps and panes
// stand a little proud; a gap shows between a model and what it collides with).
constexpr float kRectangleFit = 0.008f;

// The rectangle a vehicle model fills (half width; front and back along z), false for other models.
bool vehicle_rectangle(const ModelEntry& e, float& half_width, float& front, float& back) {
  if (e.family == Family::kCar) {
    half_width = car_half_width();
    back = car_half_length(e.variant);
    front = -back;
    return true;
  }
  if (e.family != Family::kBus) return false;
  half_width = bus_half_width();
  front = e.variant == 6 ? trailer_front() : -bus_half_length();
  back = e.variant == 6 ? trailer_back() : bus_half_length();
  return true;
}

// Things that stand beside the bus, with their height as a share of the start bus's roof (about 3 m).
struct BesideTheBus {
  Family family;
  int variant;  // -1: every variant
  float low, high;
  const char* what;
};
const BesideTheBus kBesideTheBus[] = {
    {Family::kProp, 4, 0.2f, 0.35f, "a hydrant"},       {Family::kProp, 6, 0.25f, 0.4f, "a bin"},
    {Family::kProp, 7, 0.3f, 0.55f, "a newspaper box"}, {Family::kProp, 9, 0.8f, 1.3f, "a bus-stop sign"},
    {Family::kProp, 3, 1.5f, 2.3f, "a signal post"},    {Family::kProp, 1, 2.0f, 3.0f, "a street lamp"},
    {Family::kProp, 2, 2.0f, 3.0f, "a street lamp"},    {Family::kPerson, -1, 0.5f, 0.7f, "a person"},
    {Family::kCar, -1, 0.55f, 1.2f, "a car"},
};

// A length with three decimals.
std::string num(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.3f", static_cast<double>(v));
  return s;
}

// Vehicles fill their collision rectangles; people and street objects stand as high beside the bus as they
// would in a street.
void check_scale(const ModelEntry& e, const ModelFacts& facts, const Fail& fail) {
  float half_width, front, back;
  if (vehicle_rectangle(e, half_width, front, back)) {
    const float got[4] = {facts.lo[0], facts.hi[0], facts.lo[2], facts.hi[2]};
    const float want[4] = {-half_width, half_width, front, back};
    const char* side[4] = {"left side", "right side", "front", "back"};
    for (int i = 0; i < 4; ++i)
      if (std::fabs(got[i] - want[i]) > kRectangleFit)
        fail(std::string("its ") + side[i] + " at " + num(got[i]) + " is not that of its collision rectangle, " +
             num(want[i]));
  }
  const float roof = bus_height(0);
  for (const BesideTheBus& b : kBesideTheBus) {
    if (b.family != e.family || (b.variant >= 0 && b.variant != e.variant)) continue;
    const float share = facts.hi[1] / roof;
    if (share < b.low || share > b.high)
      fail("stands " + num(share) + " of the start bus's height; " + b.what + " stands " + num(b.low) + " to " +
           num(b.high));
  }
}

// Vertices and triangles: indices, unit normals along the winding, and no triangle laid twice on
// the same corners (a doubled part costs triangles and flickers where the copies differ).
void check_triangles(Reader& r, ModelFacts& facts, std::vector<float>& pos, float& ymin, const Fail& fail) {
  const int nv = r.u16();
  pos.assign(3 * nv, 0);
  for (int i = 0; i < nv; ++i) {
    r.u8();
    for (int k = 0; k < 3; ++k) pos[3 * i + k] = r.f32();
    r.u8();
    r.u8();
  }
  ymin = 1e9f;
  for (int i = 0; i < nv; ++i) {
    for (int k = 0; k < 3; ++k) {
      facts.lo[k] = std::fmin(facts.lo[k], pos[3 * i + k]);
      facts.hi[k] = std::fmax(facts.hi[k], pos[3 * i + k]);
    }
    ymin = std::fmin(ymin, pos[3 * i + 1]);
  }
  const int nt = r.u16();
  facts.triangles = nt;
  int bad_wind = 0, bad_index = 0, doubled = 0;
  std::set<std::array<long, 9>> seen;
  for (int i = 0; i < nt; ++i) {
    r.u16();
    uint16_t v[3];
    for (auto& x : v) x = r.u16();
    float n[3][3];
    for (auto& c : n)
      for (auto& x : c) x = r.f32();
    for (int k = 0; k < 6; ++k) r.f32();
    r.u8();
    r.u8();
    if (v[0] >= nv || v[1] >= nv || v[2] >= nv) {
      ++bad_index;
      continue;
    }
    const float* a = &pos[3 * v[0]];
    const float* b = &pos[3 * v[1]];
    const float* c = &pos[3 * v[2]];
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float cr[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    for (auto& c2 : n) {
      const float len = std::sqrt(c2[0] * c2[0] + c2[1] * c2[1] + c2[2] * c2[2]);
      if (std::fabs(len - 1) > 0.01f || cr[0] * c2[0] + cr[1] * c2[1] + cr[2] * c2[2] <= 0) ++bad_wind;
    }
    // The corners in winding order, starting from the smallest, so that a copy matches whatever its
    // first corner; a back face on the same corners winds the other way and stays apart.
    std::array<std::array<long, 3>, 3> q;
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) q[k][j] = std::lround(pos[3 * v[k] + j] * 1e5f);
    const int first = static_cast<int>(std::min_element(q.begin(), q.end()) - q.begin());
    std::array<long, 9> key;
    for (int k = 0; k < 3; ++k)
      for (int j = 0; j < 3; ++j) key[3 * k + j] = q[(first + k) % 3][j];
    if (!seen.insert(key).second) ++doubled;
  }
  if (bad_index) fail(std::to_string(bad_index) + " triangles with a vertex index out of range");
  if (bad_wind) fail(std::to_string(bad_wind) + " corner normals not unit or against the winding");
  if (doubled) fail(std::to_string(doubled) + " triangles doubled on the corners of another");
}

// Groups: every triangle in exactly one group; returns each group's material index.
std::vector<int> check_groups(Reader& r, ModelFacts& facts, const Fail& fail) {
  const int nt = facts.triangles;
  std::vector<int> tri_group(nt, -1);
  const int ng = r.u16();
  facts.groups = ng;
  std::vector<int> group_mat(ng);
  for (int g = 0; g < ng; ++g) {
    r.u8();
    r.str(32);
    const int n = r.u16();
    for (int k = 0; k < n; ++k) {
      const int t = r.u16();
      if (t >= nt)
        fail("group triangle index out of range");
      else if (tri_group[t] >= 0)
        fail("triangle in two groups");
      else
        tri_group[t] = g;
    }
    group_mat[g] = static_cast<int8_t>(r.u8());
  }
  for (int t = 0; t < nt; ++t)
    if (tri_group[t] < 0) {
      fail("triangle " + std::to_string(t) + " in no group");
      break;
    }
  return group_mat;
}

// Materials with the keywords of their comments, and their textures in the model's folder.
void check_materials(Reader& r, const std::vector<uint8_t>& bytes, const std::string& dir, ModelFacts& facts,
                     const std::vector<int>& group_mat, const Fail& fail) {
  const int nm = r.u16();
  facts.materials = nm;
  std::vector<std::string> tex(nm), alpha(nm);
  std::vector<float> transp(nm);
  for (int m = 0; m < nm; ++m) {
    r.str(32);
    for (int k = 0; k < 16; ++k) r.f32();
    r.f32();
    transp[m] = r.f32();
    r.u8();
    tex[m] = r.str(128);
    alpha[m] = r.str(128);
  }
  for (int g : group_mat)
    if (g < -1 || g >= nm) fail("group material out of range");
  r.f32();
  r.f32();
  r.i32();
  const int nj = r.u16();
  if (nj != 0) fail("unexpected joints");
  // Comment block: material comments hold the keywords.
  std::vector<std::string> comment(nm);
  if (r.p < bytes.size() && r.i32() == 1) {
    for (int kind = 0; kind < 3; ++kind) {
      const int n = r.i32();
      for (int k = 0; k < n && !r.bad; ++k) {
        const int idx = r.i32(), len = r.i32();
        std::string text = r.str(static_cast<size_t>(std::max(0, len)));
        if (kind == 1 && idx >= 0 && idx < nm) comment[idx] = text;
      }
    }
  }
  if (r.bad) fail("file ends early");
  for (int m = 0; m < nm; ++m) {
    const bool mask = comment[m].find("#mask") != std::string::npos;
    const bool blend = comment[m].find("#blend_alpha") != std::string::npos;
    if ((mask || comment[m].find("#env") != std::string::npos) && alpha[m].empty())
      fail("mask material without alpha map");
    if (!blend && transp[m] != 1) fail("material not blended but transparency is not 1");
    if (blend && !(transp[m] > 0 && transp[m] < 1)) fail("blended material needs a transparency between 0 and 1");
    for (const std::string& t : {tex[m], alpha[m]}) {
      if (t.empty()) continue;
      int w, h, ct;
      if (!png_info(dir + t, &w, &h, &ct))
        fail("texture " + t + " missing or not an 8-bit PNG");
      else if (!pow2(w) || !pow2(h) || ct != 2)
        fail("texture " + t + " not RGB with power-of-two sides");
    }
    if (tex[m].empty()) fail("material without texture");
  }
}

}  // namespace

ModelFacts check_model_file(const std::string& path, const ModelEntry& e, std::vector<std::string>& problems) {
  ModelFacts facts;
  const Fail fail = [&](const std::string& what) { problems.push_back(path + ": " + what); };
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail("missing");
    return facts;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Reader r{bytes};
  if (r.str(10) != "MS3D000000" || r.i32() != 4) {
    fail("not a version 4 MilkShape file");
    return facts;
  }
  std::vector<float> pos;
  float ymin = 0;
  check_triangles(r, facts, pos, ymin, fail);
  const std::vector<int> group_mat = check_groups(r, facts, fail);
  check_materials(r, bytes, folder_of(path), facts, group_mat, fail);
  const int nt = facts.triangles;
  if (nt == 0) fail("no triangles");
  if (nt > 1500) fail("too many triangles: " + std::to_string(nt));
  float lim[6];
  limits(e, lim);
  for (int k = 0; k < 3; ++k)
    if (facts.lo[k] < lim[k] - 1e-4f || facts.hi[k] > lim[3 + k] + 1e-4f) {
      fail("outside its size: axis " + std::to_string(k) + " spans " + std::to_string(facts.lo[k]) + " to " +
           std::to_string(facts.hi[k]));
      break;
    }
  if (facts.hi[1] - facts.lo[1] < 0.01f) fail("flat model");
  check_scale(e, facts, fail);
  const bool grounded = e.family == Family::kCar || e.family == Family::kBus || e.family == Family::kBuilding ||
                        e.family == Family::kSite || e.family == Family::kTree || e.family == Family::kProp ||
                        e.family == Family::kPerson;
  if (grounded && std::fabs(ymin) > 1e-3f) fail("does not stand on the ground");
  return facts;
}

}  // namespace mdl
}  // namespace datagen
