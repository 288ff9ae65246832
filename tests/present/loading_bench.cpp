// Times loading(n) for every town beside decoding the same pictures and music alone, and the parts between.
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "game/present/loading.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "tests/present/fixture.h"
#include "ulo/ulo_sound_openal.h"

using namespace present_fixture;

namespace {

// Times loading(n) for towns 1 to 5 and prints a row for each, beside its parts run apart:
// decoding, decoding with upload, and the loading screen's frames. Asset paths are relative, so
// the data folder must become the working directory first, and textures need the window open.
// Without data or a display it says so and returns 0.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::vector<std::string> Pictures(int map) {
  std::vector<std::string> out;
  char path[64];
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s)
    if (LevelTexturePath(s, map, path, sizeof path)) out.push_back(path);
  return out;
}

}  // namespace

int main() {
  const std::string data = DataDir();
  if (data.empty() || chdir(data.c_str()) != 0) {
    std::printf("bench_present_loading: no generated data (MAROVEL_DATA), nothing to time\n");
    return 0;
  }
  if (!OpenGameWindow(640, 480)) {
    std::printf("bench_present_loading: no display, nothing to time\n");
    return 0;
  }
  ULO_InitSound();
  ULO_InitSoundSource(24);
  TextureMode(2);
  // tabela draws these two pictures, so they are loaded before the first town and outside the
  // timed spans.
  gTexturev[TEX_LOADING_BAR] = LoadTexture("gfx/loading.png");
  gTexturev[TEX_LOADING_SCREEN] = LoadTexture("gfx/loadingb.png");

  std::printf("%-6s %10s %12s %12s %12s %12s %12s\n", "town", "loading", "decode-only", "pictures", "music", "textures",
              "all frames");
  for (int map = 1; map <= 5; ++map) {
    auto t0 = std::chrono::steady_clock::now();
    loading(map);
    const double whole = Seconds(t0);

    // The same pictures and music decoded alone, nothing uploaded or drawn.
    t0 = std::chrono::steady_clock::now();
    // Each surface is freed at once, within the measured time; SDL_FreeSurface ignores the null of
    // a failed load.
    for (const std::string& p : Pictures(map)) SDL_FreeSurface(IMG_Load(p.c_str()));
    const double pictures = Seconds(t0);
    t0 = std::chrono::steady_clock::now();
    std::vector<unsigned char> pcm;
    int format = 0, freq = 0;
    LoadOGG(TownMusicPath(map), pcm, format, freq);
    const double music = Seconds(t0);

    // Decoded and uploaded as the level set is, and the loading screen's frames alone.
    t0 = std::chrono::steady_clock::now();
    // Kept apart from gTexturev, so the town that loading(map) left in place is untouched.
    std::vector<unsigned int> names;
    for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) {
      char path[64];
      if (!LevelTexturePath(s, map, path, sizeof path)) continue;
      TextureMode(LevelTextureMode(s));
      names.push_back(LoadTexture(path));
    }
    const double textures = Seconds(t0);
    // Deleted after the time is taken, so the textures figure covers loading alone.
    for (unsigned int n : names) RemoveTexture(n);
    t0 = std::chrono::steady_clock::now();
    // Steps count from 18: a count of 100 would run n from 18 to 117.
    for (int n = 18; n < 18 + LoadingStepCount(map); ++n) tabela(n);
    const double screens = Seconds(t0);

    // The columns overlap, as textures decodes the pictures again, so they do not add up to
    // loading.
    std::printf("%-6d %9.3fs %11.3fs %11.3fs %11.3fs %11.3fs %11.3fs\n", map, whole, pictures + music, pictures, music,
                textures, screens);
  }
  // Must precede Wyjscie, which shuts SDL down.
  PinGraphicsDrivers();
  Wyjscie();
  return 0;
}
