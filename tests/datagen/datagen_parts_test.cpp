// Tests of the data generator's helpers: picture files as the game reads them, stamps, the game's own
// files, loop cross-fades and text drawing.
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/datagen/audio/synth.h"
#include "tools/datagen/common/canvas.h"
#include "tools/datagen/common/files.h"
#include "tools/datagen/common/png_write.h"

namespace {

std::string temp_dir() {
  char tmpl[] = "/tmp/datagen_test_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

uint32_t pixel(SDL_Surface* s, int x, int y) {
  const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  return *reinterpret_cast<const uint32_t*>(row + x * s->format->BytesPerPixel);
}

// A picture written by the generator reads back through SDL_image with its alpha, row 0 on top, and
// the JPEG writer makes a file SDL_image decodes; folders are created on the way.
TEST(DatagenPictures, WrittenPicturesLoadAsTheGameLoadsThem) {
  std::string dir = temp_dir();
  datagen::Canvas c(8, 4, datagen::RGBA(0, 0, 1, 0.0f));
  for (int x = 0; x < 8; ++x) c.set(x, 0, datagen::RGBA(1, 0, 0, 1));  // top row opaque red
  ASSERT_TRUE(c.save_png(dir + "/a/b/pic.png", true));
  SDL_Surface* s = IMG_Load((dir + "/a/b/pic.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 8);
  EXPECT_EQ(s->h, 4);
  ASSERT_EQ(s->format->BytesPerPixel, 4);
  uint8_t r, g, b, a;
  SDL_GetRGBA(pixel(s, 3, 0), s->format, &r, &g, &b, &a);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(a, 255);
  SDL_GetRGBA(pixel(s, 3, 3), s->format, &r, &g, &b, &a);
  EXPECT_EQ(a, 0);
  SDL_FreeSurface(s);

  datagen::Context ctx;
  ctx.root = dir;
  EXPECT_EQ(datagen::check_game_picture(ctx, "a/b/pic.png", true), 0);
  datagen::Canvas odd(6, 4, datagen::RGBA(1, 1, 1, 1));
  ASSERT_TRUE(odd.save_png(dir + "/odd.png", false));
  EXPECT_GE(datagen::check_game_picture(ctx, "odd.png", true), 2);  // not a power of two, no alpha

  datagen::Canvas j(16, 16, datagen::RGBA(0.2f, 0.6f, 0.2f, 1));
  ASSERT_TRUE(j.save_jpeg(dir + "/w/x.jpg"));
  EXPECT_EQ(datagen::check_game_picture(ctx, "w/x.jpg", false), 0);
  ASSERT_TRUE(j.save_png(dir + "/w/y.jpg", false));  // PNG data under a JPEG name
  EXPECT_EQ(datagen::check_game_picture(ctx, "w/y.jpg", false), 1);
}

// A family is remade when its version changes, a file is missing or the run is forced; the game's own
// files are made once and never overwritten.
TEST(DatagenFiles, StampsAndGameFiles) {
  datagen::Context ctx;
  ctx.root = temp_dir();
  ASSERT_TRUE(datagen::write_file_if_changed(ctx.root + "/x/f.txt", "data"));
  EXPECT_FALSE(datagen::family_up_to_date(ctx, "fam", "v1", {"x/f.txt"}));
  ASSERT_TRUE(datagen::family_mark_done(ctx, "fam", "v1"));
  EXPECT_TRUE(datagen::family_up_to_date(ctx, "fam", "v1", {"x/f.txt"}));
  EXPECT_FALSE(datagen::family_up_to_date(ctx, "fam", "v2", {"x/f.txt"}));
  EXPECT_FALSE(datagen::family_up_to_date(ctx, "fam", "v1", {"x/f.txt", "x/g.txt"}));
  ctx.force = true;
  EXPECT_FALSE(datagen::family_up_to_date(ctx, "fam", "v1", {"x/f.txt"}));
  ctx.force = false;

  EXPECT_EQ(datagen::write_game_files(ctx), 0);
  std::string ini, prof;
  ASSERT_TRUE(datagen::read_file(ctx.root + "/game.ini", ini));
  ASSERT_TRUE(datagen::read_file(ctx.root + "/profile.ini", prof));
  EXPECT_EQ(ini, "1\n");
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "EMPTY_____\n";
  EXPECT_EQ(prof, ten);
  ASSERT_TRUE(datagen::write_file_if_changed(ctx.root + "/profile.ini", "PLAYER____\n"));
  ASSERT_TRUE(datagen::write_file_if_changed(ctx.root + "/game.ini", "3\n"));
  EXPECT_EQ(datagen::write_game_files(ctx), 0);
  ASSERT_TRUE(datagen::read_file(ctx.root + "/profile.ini", prof));
  ASSERT_TRUE(datagen::read_file(ctx.root + "/game.ini", ini));
  EXPECT_EQ(prof, "PLAYER____\n");
  EXPECT_EQ(ini, "3\n");
}

// A cross-faded loop joins its end to its start as smoothly as any other pair of samples, even for a
// tone whose period does not divide the length.
TEST(DatagenSound, LoopHasNoClick) {
  datagen::Sound s(22050, 1.0f);
  for (size_t i = 0; i < s.size(); ++i) s.s[i] = std::sin(2 * 3.14159265f * 97.3f * s.t(i));
  float raw_jump = std::fabs(s.s.back() - s.s.front());
  datagen::make_loop(s, 0.2f);
  float max_step = 0;
  for (size_t i = 1; i < s.size(); ++i) max_step = std::max(max_step, std::fabs(s.s[i] - s.s[i - 1]));
  EXPECT_GT(raw_jump, 2 * max_step);  // the uncut tone would click
  EXPECT_LE(std::fabs(s.s.back() - s.s.front()), max_step * 1.05f);
  EXPECT_EQ(s.size(), static_cast<size_t>(22050 * 0.8f));
}

// Text is drawn with ink where it is asked for: centred on the point, and a wider text takes more room.
TEST(DatagenText, DrawsCentredInk) {
  datagen::Canvas c(200, 100);
  datagen::draw_text(c, "MAROVEL", datagen::Face::SansBold, 30, 100, 50, datagen::Align::Center,
                     datagen::RGBA(1, 1, 1, 1));
  int x0 = 200, x1 = 0, y0 = 100, y1 = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (c.get(x, y).a > 0.5f) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  ASSERT_LT(x0, x1);
  EXPECT_NEAR((x0 + x1) / 2.0, 100, 2);
  EXPECT_NEAR((y0 + y1) / 2.0, 50, 2);
  EXPECT_GT(x1 - x0, 100);
  EXPECT_LT(datagen::fit_text("MAROVEL", datagen::Face::SansBold, 30, 50), 30);
}

}  // namespace
