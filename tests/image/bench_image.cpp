// Benchmark: decoding 256 x 256 and 1024 x 1024 PNG and JPEG pictures with the engine's readers,
// beside libpng / libjpeg alone on the same files, and the texture upload on top. Prints figures.
#include "tests/image/lib_codecs.h"
#include "ulo/core/gl_state.h"
#include "ulo/ulo_image.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A picture with gradients, edges and some noise, so that neither codec has it too easy.
std::vector<unsigned char> picture(int n) {
  std::vector<unsigned char> px((size_t)n * (size_t)n * 3);
  unsigned seed = 12345;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int noise = (int)((seed >> 16) & 15);
      const bool check = ((x / 32) + (y / 32)) & 1;
      unsigned char* p = &px[((size_t)y * (size_t)n + (size_t)x) * 3];
      p[0] = (unsigned char)((x * 255 / n + noise) & 0xFF);
      p[1] = (unsigned char)(check ? 200 : 40 + noise);
      p[2] = (unsigned char)(128 + 100 * std::sin((x + y) * 0.05));
    }
  return px;
}

// Milliseconds per run: the best of several rounds of `reps` runs.
double time_ms(int reps, const std::function<void()>& fn) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) fn();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count() / reps);
  }
  return best;
}

bool open_gl() {
  if (!getenv("DISPLAY")) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  return SDL_SetVideoMode(64, 64, 0, SDL_OPENGL) != nullptr;
}

}  // namespace

int main() {
  const char* tmp = getenv("TMPDIR");
  const std::string dir = tmp && *tmp ? tmp : "/tmp";
  const bool gl = open_gl();
  ULO_SetFilter(GL_LINEAR);
  // texture ms: the whole texture path (read, prepare, upload) of ULO_CheckTexture.
  printf("%-10s %6s %9s %12s %12s %9s %14s\n", "picture", "side", "bytes", "library ms", "reader ms", "overhead",
         gl ? "texture ms" : "(no display)");
  for (int side : {256, 1024}) {
    const std::vector<unsigned char> px = picture(side);
    const int reps = side == 256 ? 40 : 4;
    for (int kind = 0; kind < 2; ++kind) {
      const std::string path = dir + "/ulo_bench_" + std::to_string(side) + (kind ? ".jpg" : ".png");
      const bool ok =
          kind ? codec::write_jpg_rgb(path, px, side, side, 90) : codec::write_png_rgb(path, px, side, side);
      if (!ok) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      FILE* f = fopen(path.c_str(), "rb");
      fseek(f, 0, SEEK_END);
      const long bytes = ftell(f);
      fclose(f);
      const double lib = time_ms(reps, [&] {
        codec::Decoded d = kind ? codec::decode_jpg(path) : codec::decode_png(path);
        if (d.c == 0) abort();
      });
      const double reader = time_ms(reps, [&] {
        ULO_surface* s = ULO_LoadImage(path.c_str());
        if (!s) abort();
        ULO_FreeSurface(s);
      });
      double upload = 0;
      if (gl) {
        upload = time_ms(reps, [&] {
          GLuint t = ULO_CheckTexture(path.c_str(), false, false);
          glFinish();
          glDeleteTextures(1, &t);
        });
      }
      char up[32] = "-";
      if (gl) snprintf(up, sizeof up, "%.3f", upload);
      printf("%-10s %6d %9ld %12.3f %12.3f %8.1f%% %14s\n", kind ? "JPEG" : "PNG", side, bytes, lib, reader,
             100.0 * (reader - lib) / lib, up);
      remove(path.c_str());
    }
  }
  return 0;
}
