// Pause screen under Xvfb: the statistics drawn over the background with their shadows, and the blocking loop
// left by a click, after which the run and the statistics are saved.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/controls.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "game/world/pause.h"
#include "tests/gl/pin_gl_driver.h"

namespace {

constexpr int kW = 800, kH = 600;

struct Screen {
  std::vector<unsigned char> rgb;  // bottom row first
  unsigned char* at(int x, int y) { return &rgb[3 * (static_cast<size_t>(y) * kW + x)]; }
};

Screen Grab() {
  Screen s;
  s.rgb.resize(3 * kW * kH);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, s.rgb.data());
  return s;
}

void SavePng(Screen& s, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    FAIL() << "png";
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = kH - 1; y >= 0; --y) png_write_row(png, s.at(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// Pixels in the rectangle that are yellow text (red and green high, blue low).
int Yellow(Screen& s, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = s.at(x, y);
      n += p[0] > 200 && p[1] > 200 && p[2] < 80;
    }
  return n;
}

class PauseScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* data = std::getenv("MAROVEL_DATA");
    data_ = data ? data : "";
    if (data_.empty() || chdir(data_.c_str()) != 0 || SDL_Init(SDL_INIT_VIDEO) < 0) return;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    width = kW;
    height = kH;
    if (!CreateGLWindow("Marovel", kW, kH, 32, 0)) return;
    glewInit();
    PinGlDriver();
    GL_texturefont = LoadFont("gfx/fonts/font.png", FontMainSize(kW));
    GL_texturefont2 = LoadFont2("gfx/fonts/fontsmall.png", FontSmallSize(kW));
    TextureMode(2);
    gTexturev[TEX_STATS] = LoadTexture("gfx/mapsmini/stats.png");
    gTexturev[TEX_ROLE] = LoadTexture("gfx/role.png");
    ready_ = GL_texturefont && gTexturev[TEX_STATS] && gTexturev[TEX_ROLE];
  }
  void SetUp() override {
    if (!ready_) GTEST_SKIP() << "no display or no data tree (MAROVEL_DATA)";
  }

  static std::string data_;
  static bool ready_;
};
std::string PauseScreenTest::data_;
bool PauseScreenTest::ready_ = false;

TEST_F(PauseScreenTest, DrawsTheStatisticsInYellowWithShadows) {
  lanver = 1;
  gsts = statistics{};
  gsts.buildings = 12;
  gsts.cars = 5;
  gsts.totalshots = 10;
  gsts.shotsintarget = 4;
  car.ilerampagedrzewa = 3;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawPauseScreen();
  Screen s = Grab();
  const char* shots = std::getenv("MAROVEL_BUILD");
  SavePng(s, std::string(shots ? shots : "/tmp") + "/pause-screen.png");

  // Each of the seven lines has yellow glyphs in its own band, centred on the screen.
  const int line_h = FontMainSize(kW);
  for (int i = 0; i < PAUSE_LINES; ++i) {
    const int y = PauseLineY(i, kH);
    EXPECT_GT(Yellow(s, kW / 4, y, 3 * kW / 4, y + line_h), 30) << "line " << i;
  }
  // Nothing yellow far left and right of the centred lines, between the rampage row and the lines.
  EXPECT_EQ(Yellow(s, 0, PauseLineY(6, kH), 60, PauseLineY(0, kH)), 0);
  // The rampage counts sit in their row.
  const int cy = PauseCountY(kH);
  EXPECT_GT(Yellow(s, PauseCountX(0, kW), cy, PauseCountX(0, kW) + 20, cy + FontSmallSize(kW)), 5);
  // The background picture covers the screen: the corners are not the cleared black.
  const unsigned char* corner = s.at(5, kH - 5);
  EXPECT_GT(corner[0] + corner[1] + corner[2], 0);
  // The screen leaves the matrices and the depth test as it found them.
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(PauseScreenTest, AClickLeavesTheLoopAndSavesTheRun) {
  const std::string dir = "/tmp/marovel-pause-" + std::to_string(static_cast<long>(getpid())) + "/";
  mkdir(dir.c_str(), 0755);
  std::snprintf(szPathsave, sizeof szPathsave, "%ssavegame0.txt", dir.c_str());
  std::snprintf(szPathstats, sizeof szPathstats, "%sstats0.txt", dir.c_str());
  car.rockets = 7;
  gsts.buildings = 21;
  menu = false;
  bylagra = false;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  ASSERT_EQ(SDL_PushEvent(&click), 0);
  PauseScreen();
  EXPECT_FALSE(bylystats);
  EXPECT_TRUE(bylodczyt);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(bylagra);
  EXPECT_TRUE(ret);
  EXPECT_EQ(options, 2);
  EXPECT_EQ(SavedRunExists(szPathsave), 1);
  car.rockets = 0;
  gsts.buildings = 0;
  ReadSavedRun(szPathsave);
  ReadStats(szPathstats);
  EXPECT_EQ(car.rockets, 7);
  EXPECT_EQ(gsts.buildings, 21);
  szPathsave[0] = szPathstats[0] = '\0';
}

// The in-game controls take one SDL event per frame: the right button's press and release hold the handbrake.
TEST_F(PauseScreenTest, CheckKeyboardTakesOneEventPerFrame) {
  SDL_Event pending;
  while (SDL_PollEvent(&pending)) {
  }
  car = autos{};
  splashscreen = 0;
  brakruchu = 0;
  rmb = false;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  ASSERT_EQ(SDL_PushEvent(&press), 0);
  CheckKeyboard();
  EXPECT_TRUE(rmb);
  EXPECT_NE(keys, nullptr);
  SDL_Event release = press;
  release.type = release.button.type = SDL_MOUSEBUTTONUP;
  ASSERT_EQ(SDL_PushEvent(&release), 0);
  CheckKeyboard();
  EXPECT_FALSE(rmb);
}

}  // namespace
