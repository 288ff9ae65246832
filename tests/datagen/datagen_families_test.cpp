// Tests of whole generator parts (fonts, sound effects): the same files every run, nothing remade when up
// to date, a missing file remade, and the check noticing a broken file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/datagen/common/files.h"
#include "tools/datagen/datagen.h"

namespace {

std::string temp_dir() {
  char tmpl[] = "/tmp/datagen_family_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

long mtime_ns(const std::string& p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return -1;
  return static_cast<long>(st.st_mtim.tv_sec) * 1000000000L + st.st_mtim.tv_nsec;
}

const char* kFiles[] = {"gfx/fonts/font.png",  "gfx/fonts/fontsmall.png", "sfx/engine.wav",   "sfx/police.wav",
                        "sfx/metal&metal.wav", "sfx/budzik.wav",          "sfx/overgrats.wav"};

TEST(DatagenFamilies, DeterministicIncrementalAndChecked) {
  datagen::Context a, b;
  a.root = temp_dir();
  b.root = temp_dir();
  for (const datagen::Context* c : {&a, &b}) {
    ASSERT_EQ(datagen::generate_fonts(*c), 0);
    ASSERT_EQ(datagen::generate_sounds(*c), 0);
  }
  for (const char* f : kFiles) {
    std::string x, y;
    ASSERT_TRUE(datagen::read_file(datagen::data_path(a, f), x)) << f;
    ASSERT_TRUE(datagen::read_file(datagen::data_path(b, f), y)) << f;
    EXPECT_EQ(x, y) << f << " differs between two runs";
  }
  EXPECT_EQ(datagen::check_fonts(a), 0);
  EXPECT_EQ(datagen::check_sounds(a), 0);

  // Up to date: a second run touches nothing; a removed file is made again.
  std::string police = datagen::data_path(a, "sfx/police.wav"), engine = datagen::data_path(a, "sfx/engine.wav");
  long before = mtime_ns(police);
  ASSERT_EQ(datagen::generate_sounds(a), 0);
  EXPECT_EQ(mtime_ns(police), before);
  std::remove(engine.c_str());
  ASSERT_EQ(datagen::generate_sounds(a), 0);
  EXPECT_TRUE(datagen::file_exists(engine));

  // A truncated effect and a missing font are problems of the check.
  std::string data;
  ASSERT_TRUE(datagen::read_file(police, data));
  ASSERT_TRUE(datagen::write_file_if_changed(police, data.substr(0, 30)));
  EXPECT_GE(datagen::check_sounds(a), 1);
  std::remove(datagen::data_path(a, "gfx/fonts/fontsmall.png").c_str());
  EXPECT_GE(datagen::check_fonts(a), 1);
}

// Fault guarded: the check's WAV reader took the format fields of a "fmt " chunk without looking at
// its length, reading past the end of a file cut inside that chunk. Such files are reported, once each.
TEST(DatagenFamilies, CheckReportsWavesCutInsideTheFormatChunk) {
  datagen::Context ctx;
  ctx.root = temp_dir();
  auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  const std::string cut_after_junk =
      "RIFF" + le32(36) + "WAVE" + "JUNK" + le32(16) + std::string(16, '\0') + "fmt " + le32(16);
  const std::string short_format =
      "RIFF" + le32(36) + "WAVE" + "fmt " + le32(2) + std::string(2, '\1') + "data" + le32(16) + std::string(16, '\0');
  ASSERT_TRUE(datagen::write_file_if_changed(datagen::data_path(ctx, "sfx/engine.wav"), cut_after_junk));
  ASSERT_TRUE(datagen::write_file_if_changed(datagen::data_path(ctx, "sfx/skid.wav"), short_format));
  // Every one of the 34 effects is a problem: 32 missing, two broken.
  EXPECT_EQ(datagen::check_sounds(ctx), 34);
}

}  // namespace
