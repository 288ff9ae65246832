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

const char* kFiles[] = {"gfx/fonts/font.png", "gfx/fonts/fontsmall.png", "sfx/engine.wav", "sfx/police.wav",
                        "sfx/metal&metal.wav", "sfx/budzik.wav", "sfx/overgrats.wav"};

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

} // namespace
