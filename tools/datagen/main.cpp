// The data generator's command line: makes (or with --check verifies) the game's data tree.
#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pictures/contact.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns the command line into one Context, then either verifies the data tree or generates it.
// Both modes hand their parts to run_parts, which gives each its own thread and adds up the
// returned counts; work that follows starts only once all of them have finished. The exit status
// is 0 on success, 1 when anything was counted and 2 for bad arguments.
void usage() {
  std::fprintf(stderr,
               "usage: datagen [--out DIR] [--force] [--check] [--contact FILE]\n"
               "  --out DIR       the data tree to fill (default: data)\n"
               "  --force         rewrite every generated file\n"
               "  --check         only verify the data tree; exit status 1 on any problem\n"
               "  --contact FILE  also write a contact sheet of every picture to FILE\n");
}

// Only presence and non-empty content are required of game.ini, while profile.ini is checked byte
// by byte. Each file adds at most one problem.
int check_game_files(const datagen::Context& ctx) {
  int problems = 0;
  std::string text;
  if (!datagen::read_file(datagen::data_path(ctx, "game.ini"), text) || text.empty()) {
    std::fprintf(stderr, "game.ini: missing\n");
    ++problems;
  }
  if (!datagen::read_file(datagen::data_path(ctx, "profile.ini"), text)) {
    std::fprintf(stderr, "profile.ini: missing\n");
    ++problems;
  } else {
    // Ten names of ten characters from the chooser's keyboard, each with its line end.
    bool ok = text.size() == 110;
    // Ten names of ten characters plus a newline make 110 bytes, so indices 10, 21 and so on up to
    // 109 must be line ends. The loop stops at the first wrong byte.
    for (size_t i = 0; ok && i < text.size(); ++i) {
      char c = text[i];
      ok = (i % 11 == 10) ? c == '\n' : ((c >= 'A' && c <= 'Z') || c == '_' || c == '.');
    }
    if (!ok) {
      std::fprintf(stderr, "profile.ini: not ten names of ten characters\n");
      ++problems;
    }
  }
  return problems;
}

// Runs the parts side by side, each on its own thread; returns the sum of their results.
int run_parts(const datagen::Context& ctx, const std::vector<std::function<int(const datagen::Context&)>>& parts) {
  std::vector<int> results(parts.size(), 0);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot of a vector that is never resized, so no lock is needed.
  // The index is captured by value because the loop changes it while threads run.
  for (size_t i = 0; i < parts.size(); ++i) threads.emplace_back([&, i] { results[i] = parts[i](ctx); });
  int sum = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    // The join must come before the read, since it guarantees that the slot has been written.
    threads[i].join();
    sum += results[i];
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  datagen::Context ctx;
  ctx.root = "data";
  bool check = false;
  std::string contact;
  for (int i = 1; i < argc; ++i) {
    // An option that needs a value but comes last fails this test and ends in the usage text.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
      ctx.root = argv[++i];
    else if (!std::strcmp(argv[i], "--force"))
      ctx.force = true;
    else if (!std::strcmp(argv[i], "--check"))
      check = true;
    else if (!std::strcmp(argv[i], "--contact") && i + 1 < argc)
      contact = argv[++i];
    else {
      usage();
      return 2;
    }
  }
  while (ctx.root.size() > 1 && ctx.root.back() == '/') ctx.root.pop_back();
  auto start = std::chrono::steady_clock::now();

  if (check) {
    // Pictures and fonts both decode through SDL_image, which is not thread-safe: one thread for both.
    auto pictures_and_fonts = [](const datagen::Context& c) {
      return datagen::check_pictures(c) + datagen::check_fonts(c);
    };
    // The parts report on standard error at the same time, so the order of their lines can vary
    // between runs.
    int problems = run_parts(ctx, {pictures_and_fonts, datagen::check_sounds, datagen::check_music,
                                   datagen::check_models, datagen::check_towns});
    problems += check_game_files(ctx);
    if (problems) {
      std::fprintf(stderr, "datagen --check: %d problem(s) in %s\n", problems, ctx.root.c_str());
      return 1;
    }
    std::printf("datagen --check: %s is complete\n", ctx.root.c_str());
    return 0;
  }

  int errors = run_parts(ctx, {datagen::generate_pictures, datagen::generate_fonts, datagen::generate_sounds,
                               datagen::generate_music, datagen::generate_models, datagen::generate_towns});
  errors += write_game_files(ctx);
  // The sheet is made after the parts have joined, so the pictures have been generated by then.
  // With --check this point is never reached and the option has no effect.
  if (!contact.empty() && !datagen::write_contact_sheet(ctx, contact)) ++errors;
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (errors) {
    std::fprintf(stderr, "datagen: %d error(s) while making %s\n", errors, ctx.root.c_str());
    return 1;
  }
  std::printf("datagen: %s is up to date (%.1f s)\n", ctx.root.c_str(), secs);
  return 0;
}
