// The five towns: level files and ground pictures, and the check that reads them back as the game does.
#include <cstdio>
#include <filesystem>
#include <thread>

#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/towns/town.h"

namespace datagen {

// Builds the five towns in parallel, one thread each, or checks those already on disk.
// generate_towns does nothing when the family is up to date; otherwise each thread makes a town,
// writes it, reads it back and passes it to the same check that check_towns uses. Each thread
// writes only to its own array slot, so no lock is needed, and the slots are read after all
// threads have joined.
DATAGEN_BUILD_TAG("towns");

int generate_towns(const Context& ctx) {
  std::vector<std::string> files;
  for (int n = 1; n <= 5; ++n) {
    const std::string d = "maps/map" + std::to_string(n) + "/";
    // The percent sign stands for the town number: for town 3, map%t.txt becomes
    // maps/map3/map3t.txt.
    for (const std::string f : {"map%.txt", "map%t.txt", "map%b.txt", "buss%.txt", "grid.png"}) {
      std::string name = f;
      const size_t at = name.find('%');
      if (at != std::string::npos) name.replace(at, 1, std::to_string(n));
      files.push_back(d + name);
    }
  }
  // The ground pictures use the models' painter, so its tags count too.
  const std::string version = build_tags("towns") + build_tags("models");
  if (family_up_to_date(ctx, "towns", version, files)) return 0;
  int errors[5] = {};
  std::vector<std::thread> pool;
  for (int n = 1; n <= 5; ++n)
    pool.emplace_back([&, n] {
      const std::string dir = ctx.root + "/maps/map" + std::to_string(n);
      std::error_code ec;
      // The error_code form doesn't throw for a file system error; an exception leaving a thread
      // would end the program.
      std::filesystem::create_directories(dir, ec);
      const towns::Town t = towns::make_town(n);
      if (!towns::write_town(t, n, dir) || !towns::write_ground(t, n, dir + "/grid.png")) {
        errors[n - 1] = 1;
        return;
      }
      // A layout that breaks a rule is an error of the generator: read it back and check it now.
      towns::World w;
      std::string error;
      std::vector<std::string> problems;
      if (!towns::read_town(dir, n, w, error))
        problems.push_back(error);
      else
        towns::check_town(w, n, problems);
      for (const auto& p : problems) std::fprintf(stderr, "towns: town %d: %s\n", n, p.c_str());
      if (!problems.empty()) errors[n - 1] = 1;
    });
  for (auto& t : pool) t.join();
  int total = 0;
  for (int n = 0; n < 5; ++n)
    if (errors[n]) {
      std::fprintf(stderr, "towns: town %d not written or not sound\n", n + 1);
      ++total;
    }
  // Marked only when all five towns passed. Files of a failed town stay on disk.
  if (total == 0) family_mark_done(ctx, "towns", version);
  // Number of failed towns, 0 to 5.
  return total;
}

int check_towns(const Context& ctx) {
  std::vector<std::string> problems[5];
  std::vector<std::thread> pool;
  for (int n = 1; n <= 5; ++n)
    pool.emplace_back([&, n] {
      const std::string dir = ctx.root + "/maps/map" + std::to_string(n);
      towns::World w;
      std::string error;
      // A town that can't be read has nothing to check, so it yields just this one problem.
      if (!towns::read_town(dir, n, w, error)) {
        problems[n - 1].push_back("map" + std::to_string(n) + ": " + error);
        return;
      }
      towns::check_town(w, n, problems[n - 1]);
      if (!std::filesystem::exists(dir + "/grid.png"))
        problems[n - 1].push_back("map" + std::to_string(n) + ": no grid.png");
    });
  for (auto& t : pool) t.join();
  int total = 0;
  for (const auto& list : problems)
    for (const auto& p : list) {
      std::fprintf(stderr, "towns: %s\n", p.c_str());
      ++total;
    }
  // Counts single problems, not towns.
  return total;
}

}  // namespace datagen
