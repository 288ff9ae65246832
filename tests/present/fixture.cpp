// Shared helpers of the presentation tests: the game window, pictures written with libpng, pixels, memory.
#include "tests/present/fixture.h"

#include <GL/glew.h>
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "ulo/ulo_image.h"
#include "ulo/ulo_sound_openal.h"

namespace present_fixture {

bool OpenGameWindow(int w, int h) {
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return false;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 2);
  width = w;
  height = h;
  if (!CreateGLWindow("Marovel", w, h, 32, 0)) return false;
  glewInit();
  ULO_InitTextureManager(300);
  return true;
}

void OpenSoundAndLoadingScreen() {
  ULO_InitSound();
  ULO_InitSoundSource(24);
  load_sounds();
  TextureMode(2);
  gTexturev[TEX_LOADING_BAR] = LoadTexture("gfx/loading.png");
  gTexturev[TEX_LOADING_SCREEN] = LoadTexture("gfx/loadingb.png");
}

bool WritePng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& pixels) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * w * channels));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = a;
  }
  return px;
}

unsigned int SolidTexture(const std::string& dir, const char* name, uint8_t r, uint8_t g, uint8_t b) {
  const std::string path = dir + "/" + name + ".png";
  if (!WritePng(path, 16, 16, 4, Solid(16, 16, r, g, b, 255))) return 0;
  TextureMode(0);
  return LoadTexture(path.c_str());
}

void Pixel(int x, int y, uint8_t rgba[4]) {
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::vector<uint8_t> ReadPixels(int x0, int y0, int x1, int y1) {
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return {};
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

int CountNot(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  const std::vector<uint8_t> px = ReadPixels(x0, y0, x1, y1);
  int n = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    if (std::abs(px[i] - r) > 2 || std::abs(px[i + 1] - g) > 2 || std::abs(px[i + 2] - b) > 2) ++n;
  return n;
}

std::string Screenshot(const char* name) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const int w = vp[2], h = vp[3];
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3), flipped(px.size());
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  for (int y = 0; y < h; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * w * 3], &px[static_cast<size_t>(h - 1 - y) * w * 3],
                static_cast<size_t>(w) * 3);
  const char* build = std::getenv("MAROVEL_BUILD");
  const std::string dir = std::string(build ? build : ".") + "/present-shots";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + name + ".png";
  WritePng(path, w, h, 3, flipped);
  return path;
}

std::string ScratchDir() {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("marovel-present-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(dir);
  return dir;
}

std::string DataDir() {
  const char* d = std::getenv("MAROVEL_DATA");
  if (!d || !*d) return "";
  if (!std::filesystem::exists(std::filesystem::path(d) / "gfx" / "fonts" / "font.png")) return "";
  return d;
}

long RssKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      in >> kb;
      return kb;
    }
    std::string rest;
    std::getline(in, rest);
  }
  return -1;
}

void PinGraphicsDrivers() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") || std::strstr(name, "libLLVM")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

int ModelviewDepth() {
  GLint d = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
  return d;
}

int ProjectionDepth() {
  GLint d = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &d);
  return d;
}

}  // namespace present_fixture
