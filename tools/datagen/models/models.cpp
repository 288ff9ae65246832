// The game's models: builds every .ms3d file of the model table with its textures, and checks them.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "tools/datagen/common/files.h"
#include "tools/datagen/common/util.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/models/kit.h"
#include "tools/datagen/models/model_check.h"
#include "tools/datagen/models/model_table.h"

namespace datagen {

// Builds each entry of the model table into a Kit, writes the mesh and its pictures into one
// folder, and in a separate pass reads the models back to report problems. Both passes spread the
// entries over parallel_for and return a count, zero meaning success. Generation returns early
// when the family is up to date for the current build tags; the check needs the files on disk
// first.
DATAGEN_BUILD_TAG("models");

namespace {

using mdl::Family;
using mdl::Kit;
using mdl::ModelEntry;

void build(const ModelEntry& e, Kit& k) {
  switch (e.family) {
    case Family::kCar:
      mdl::build_vehicle(k, e.variant);
      break;
    case Family::kBus:
      mdl::build_bus(k, e.variant);
      break;
    case Family::kBuilding:
      mdl::build_building(k, e.variant);
      break;
    case Family::kSite:
      mdl::build_site(k, e.variant);
      break;
    case Family::kTree:
      mdl::build_tree(k, e.variant);
      break;
    case Family::kProp:
      mdl::build_prop(k, e.variant);
      break;
    case Family::kPerson:
      mdl::build_person(k, e.variant);
      break;
    case Family::kPickup:
      mdl::build_pickup(k, e.variant);
      break;
    case Family::kPart:
      mdl::build_part(k, e.variant);
      break;
    case Family::kWeapon:
      mdl::build_weapon(k, e.variant);
      break;
  }
}

// Cuts the folder off before looking for the dot, so "a.b/c.ms3d" gives "c". A name without a dot
// comes back whole, since rfind then yields npos.
std::string stem_of(const std::string& path) {
  const size_t s = path.rfind('/');
  std::string name = s == std::string::npos ? path : path.substr(s + 1);
  return name.substr(0, name.rfind('.'));
}

}  // namespace

int generate_models(const Context& ctx) {
  size_t n;
  const ModelEntry* table = mdl::model_table(&n);
  std::vector<std::string> files;
  for (size_t i = 0; i < n; ++i) files.push_back(std::string("models/") + table[i].path);
  const std::string version = build_tags("models");
  if (family_up_to_date(ctx, "models", version, files)) return 0;
  std::atomic<int> errors{0};
  std::mutex log;
  // Each call fills its own Kit, so the entries share only the atomic counter and the mutex around
  // the message.
  parallel_for(static_cast<int>(n), [&](int i) {
    const ModelEntry& e = table[i];
    const std::string path = ctx.root + "/models/" + e.path;
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Kit k;
    k.stem = stem_of(e.path);
    build(e, k);
    bool ok = ms3dw::write_file(k.mesh.finish(), path);
    // save_png stands left of && so that the remaining pictures are still written after an earlier
    // failure.
    for (const auto& pic : k.pictures) ok = mdl::save_png(pic.second, (dir / pic.first).string()) && ok;
    if (!ok) {
      std::lock_guard<std::mutex> g(log);
      std::fprintf(stderr, "models: cannot write %s\n", path.c_str());
      ++errors;
    }
  });
  // One failed model keeps the whole family from being marked done.
  if (errors == 0) family_mark_done(ctx, "models", version);
  return errors;
}

int check_models(const Context& ctx) {
  size_t n;
  const ModelEntry* table = mdl::model_table(&n);
  // One list per entry lets parallel calls append without a lock, and the output follows table
  // order.
  std::vector<std::vector<std::string>> problems(n);
  parallel_for(static_cast<int>(n),
               [&](int i) { mdl::check_model_file(ctx.root + "/models/" + table[i].path, table[i], problems[i]); });
  int count = 0;
  for (const auto& list : problems)
    for (const auto& p : list) {
      std::fprintf(stderr, "models: %s\n", p.c_str());
      ++count;
    }
  return count;
}

}  // namespace datagen
