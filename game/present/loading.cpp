// A town's assets: the level texture slots, the model slots and the town's music, behind the loading screen.
#include "game/present/loading.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "game/present/cube.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "ulo/core/gl_state.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_sound_openal.h"

// Maps each texture and model slot to a file for a given town, loads those files into shared slot
// arrays and draws a progress screen meanwhile. The path functions do no loading; LoadingStepCount
// and loading both run through them, so the expected number of steps matches the steps taken.
// loading fills the textures first, then the models, then swaps the town's music, and hands each
// finished step to LoadingScreen, which decides whether tabela draws a frame. tabela takes its two
// pictures from the same gTexturev array, so the menu set must already be in place before loading
// is called.
unsigned int gTexturev[GTEXTURE_SLOTS];
ULO_model_ms3d m_model[M_MODEL_SLOTS];

namespace {

// A level texture: its filter mode and picture. Null path: made from the town number (the grid) or from the
// water index (slots 75..90).
struct LevelTexture {
  // Handed to TextureMode before the picture is loaded. Neighbouring entries with equal modes
  // share one call, so the order of the table also decides how often the mode is switched.
  int mode;
  const char* path;
};

// Slots 17..127 in loading order (which is slot order).
const LevelTexture kLevelTextures[LEVEL_TEXTURE_LAST - LEVEL_TEXTURE_FIRST + 1] = {
    {2, "gfx/frame.png"},  // 17
    {2, "gfx/pong.png"},
    {2, "gfx/weaponlock.png"},
    {2, "gfx/shotpart.png"},  // 20
    {2, "gfx/aim.png"},
    {2, "gfx/puff large2.png"},
    {2, "gfx/puff large3.png"},
    {1, "gfx/shadowmap.png"},
    {2, "gfx/skybox/up.png"},  // 25
    {2, "gfx/skybox/front.png"},
    {2, "gfx/skybox/right.png"},
    {2, "gfx/skybox/left.png"},
    {2, "gfx/skybox/back.png"},
    {1, "gfx/panel1.png"},  // 30
    {1, "gfx/panel-nitro.png"},
    {1, "gfx/panel-damage.png"},
    {1, "gfx/panel2.png"},
    {1, "gfx/bouble.png"},
    {1, "gfx/fx/1.png"},  // 35
    {1, "gfx/fx/2.png"},
    {1, "gfx/fx/3.png"},
    {1, "gfx/fx/4.png"},
    {2, "gfx/shadow.png"},
    {2, "gfx/bum.png"},  // 40
    {2, "gfx/puff.png"},
    {2, "gfx/skidmarks.png"},
    {2, "gfx/textbkgd1.png"},
    {2, "gfx/weapons/pistol.png"},
    {2, "gfx/-10s.png"},  // 45
    {2, "gfx/black.jpg"},
    {2, "gfx/policel.png"},
    {2, "gfx/screech.png"},
    {2, "gfx/explosion/001.png"},
    {2, "gfx/streetlight.png"},  // 50
    {2, "gfx/smoke1.png"},
    {2, "gfx/smoke2.png"},
    {2, "gfx/mapbackground.png"},
    {1, "gfx/weapons/rocket.png"},
    {2, "gfx/backg.png"},  // 55
    {2, "gfx/weapons/ufogun.png"},
    {2, "gfx/snowflake.png"},
    {2, nullptr},  // 58: the town's grid picture
    {2, "gfx/nitro.png"},
    {2, "gfx/puff large.png"},  // 60
    {2, "gfx/particle1.png"},
    {2, "gfx/krach.png"},
    {2, "gfx/explode.png"},
    {2, "gfx/weaponhud.png"},
    {2, "gfx/red_point_x.png"},  // 65
    {2, "gfx/comicframe.png"},
    {2, "gfx/timer_background.png"},
    {1, "gfx/timer_long.png"},
    {1, "gfx/wwuush.png"},
    {1, "gfx/zap.png"},  // 70
    {1, "gfx/oil.png"},
    {1, "gfx/arrow.png"},
    {1, "gfx/textbkgd.png"},
    {1, "gfx/carframe.png"},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},  // 75..79: water
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},  // 80..84
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},
    {2, nullptr},  // 85..89
    {2, nullptr},  // 90
    {1, "gfx/weapons/mine.png"},
    {1, "gfx/100.png"},
    {1, "gfx/250.png"},
    {1, "gfx/500.png"},
    {1, "gfx/1000.png"},  // 95
    {1, "gfx/2000.png"},
    {1, "gfx/10.png"},
    {1, "gfx/tree_rampage.png"},
    {1, "gfx/car_rampage.png"},
    {1, "gfx/buildings_rampage.png"},  // 100
    {1, "gfx/rampback.png"},
    {1, "gfx/puchar_g.png"},
    {1, "gfx/puchar_s.png"},
    {1, "gfx/puchar_b.png"},
    {1, "gfx/zadowhud.png"},  // 105
    {1, "gfx/smoke.png"},
    {1, "gfx/medal3.png"},
    {1, "gfx/medal2.png"},
    {1, "gfx/medal1.png"},
    {1, "gfx/panelz1.png"},  // 110
    {1, "gfx/forcefield.png"},
    {1, "gfx/boubleplup.png"},
    {1, "gfx/wt.png"},
    {1, "gfx/zajmini.png"},
    {1, "gfx/prisoner_rampage.png"},  // 115
    {1, "gfx/starsec.png"},
    {1, "gfx/map.png"},
    {1, "gfx/circle.png"},
    {1, "gfx/klucz.png"},
    {1, "gfx/speed_rampage.png"},  // 120
    {1, "gfx/back_rampage.png"},
    {1, "gfx/gradient.png"},
    {1, "gfx/weapons/nuke.png"},
    {1, "gfx/weapons/machine.png"},
    {1, "gfx/warszmini.png"},  // 125
    {1, "gfx/busmini.png"},
    {1, "gfx/textbkgd2.png"},  // 127
};

// Model slots 0..118; null where the file depends on the town (14, 15, 28..30).
const char* const kLevelModels[LEVEL_MODEL_COUNT] = {
    "models/vehicle00/vehicle.ms3d",  // 0
    "models/buildings/building01/building01.ms3d",
    "models/buildings/building02/building02.ms3d",
    "models/buildings/building03/building03.ms3d",
    "models/buildings/building04/building04.ms3d",
    "models/buildings/building05/building05.ms3d",  // 5
    "models/buildings/building06/building06.ms3d",
    "models/buildings/building07/building07.ms3d",
    "models/buildings/building08/building08.ms3d",
    "models/buildings/building09/building09.ms3d",
    "models/buildings/building10/building10.ms3d",  // 10
    "models/buildings/building11/building11.ms3d",
    "models/buildings/building12/building12.ms3d",
    "models/buildings/building13/building13.ms3d",
    nullptr,  // 14: street lamp
    nullptr,  // 15: hydrant or cactus
    "models/vehicle01/vehicle.ms3d",
    "models/vehicle02/vehicle.ms3d",
    "models/vehicle03/vehicle.ms3d",
    "models/vehicle04/vehicle.ms3d",
    "models/vehicle05/vehicle.ms3d",  // 20
    "models/vehicle06/vehicle.ms3d",
    "models/vehicle07/vehicle.ms3d",
    "models/vehicle08/vehicle.ms3d",
    "models/vehicle09/vehicle.ms3d",
    "models/vehicle10/vehicle.ms3d",  // 25
    "models/buildings/parkingtop/parkingtop.ms3d",
    "models/buildings/budowa/budowa.ms3d",
    nullptr,
    nullptr,
    nullptr,  // 28..30: the town's trees
    "models/bonus/nitro/nitro.ms3d",
    "models/bonus/repair/repair.ms3d",
    "models/bonus/rocket/rocket.ms3d",
    "models/part01/part.ms3d",
    "models/hand/weapon1.ms3d",  // 35
    "models/hand/weapon2.ms3d",
    "models/buildings/building14/building14.ms3d",
    "models/bonus/ufogun/ufogun.ms3d",
    "models/vehicle11/vehicle.ms3d",
    "models/vehicle12/vehicle.ms3d",  // 40
    "models/vehicle13/vehicle.ms3d",
    "models/streetlights/streetlights.ms3d",
    "models/trashcan2/trashcan.ms3d",
    "models/news/news.ms3d",
    "models/buildings/building15/building15.ms3d",  // 45
    "models/buildings/building16/building16.ms3d",
    "models/buildings/building17/building17.ms3d",
    "models/buildings/building18/building18.ms3d",
    "models/buildings/building19/building19.ms3d",
    "models/buildings/building20/building20.ms3d",  // 50
    "models/buildings/building21/building21.ms3d",
    "models/zbir/zbir1.ms3d",
    "models/tarcza/tarcza.ms3d",
    "models/zbir/zbir2.ms3d",
    "models/bonus/points/100.ms3d",  // 55
    "models/bonus/points/-100.ms3d",
    "models/bonus/medal/medal.ms3d",
    "models/bonus/time/time.ms3d",
    "models/busstop/busstop.ms3d",
    "models/bonus/mine/mine.ms3d",  // 60
    "models/bonus/mine2/mine.ms3d",
    "models/building/building1.ms3d",
    "models/hand/weapon3.ms3d",
    "models/building/building2.ms3d",
    "models/vehicle24/vehicle.ms3d",  // 65
    "models/buildings/bonusmap/bonusmap.ms3d",
    "models/part00/part.ms3d",
    "models/bonus/shield/shield.ms3d",
    "models/zbir2/zbir1.ms3d",
    "models/zbir2/zbir2.ms3d",  // 70
    "models/buildings/building22/building22.ms3d",
    "models/vehicle00/vehicle2.ms3d",
    "models/bonus/coin/coin.ms3d",
    "models/buildings/building23/building23.ms3d",
    "models/buildings/building24/building24.ms3d",  // 75
    "models/buildings/building25/building25.ms3d",
    "models/buildings/building26/building26.ms3d",
    "models/vehicle16/vehicle.ms3d",
    "models/vehicle17/vehicle.ms3d",
    "models/znajdki/ramp1/ramp1.ms3d",  // 80
    "models/znajdki/ramp2/ramp2.ms3d",
    "models/znajdki/ramp3/ramp3.ms3d",
    "models/znajdki/ramp4/ramp4.ms3d",
    "models/znajdki/ramp5/ramp5.ms3d",
    "models/znajdki/ramp6/ramp6.ms3d",  // 85
    "models/bonus/starsec/starsec.ms3d",
    "models/zbir3/zbir1.ms3d",
    "models/zbir3/zbir2.ms3d",
    "models/hand/hand5.ms3d",
    "models/hand/hand6.ms3d",  // 90
    "models/vehicle18/vehicle.ms3d",
    "models/vehicle19/vehicle.ms3d",
    "models/hand/weapon4.ms3d",
    "models/bonus/nuke/nuke.ms3d",
    "models/hand/weapon5.ms3d",  // 95
    "models/bonus/machine/machine.ms3d",
    "models/building/building3.ms3d",
    "models/building/building4.ms3d",
    "models/building/building5.ms3d",
    "models/bush/bush.ms3d",  // 100
    "models/lamp up/klomb.ms3d",
    "models/buildings/building27/building27.ms3d",
    "models/buildings/building28/building28.ms3d",
    "models/buildings/building29/building29.ms3d",
    "models/buildings/building30/building30.ms3d",  // 105
    "models/buildings/building31/building31.ms3d",
    "models/vehicle20/vehicle.ms3d",
    "models/vehicle21/vehicle.ms3d",
    "models/vehicle22/vehicle.ms3d",
    "models/vehicle23/vehicle.ms3d",  // 110
    "models/vehicle14/vehicle.ms3d",
    "models/vehicle15/vehicle.ms3d",
    "models/ruby/ruby.ms3d",
    "models/ruby/ruby2.ms3d",
    "models/ruby/ruby3.ms3d",  // 115
    "models/part01/part2.ms3d",
    "models/part01/part3.ms3d",
    "models/part01/part4.ms3d",  // 118
};

// The trees of towns 1 and 3. In each of the three tree lists, entry 0 goes to model slot 28,
// entry 1 to slot 29 and entry 2 to slot 30.
const char* const kTreesOf13[3] = {"models/tree1/tree1.ms3d", "models/tree2/tree2.ms3d", "models/tree3/tree3.ms3d"};
const char* const kTreesOf2[3] = {"models/tree4/tree4.ms3d", "models/tree5/tree5.ms3d", "models/tree6/tree6.ms3d"};
// Towns 4 and 5: slot 29 takes tree 9 and slot 30 tree 8.
const char* const kTreesOf45[3] = {"models/tree7/tree7.ms3d", "models/tree9/tree9.ms3d", "models/tree8/tree8.ms3d"};

// Indexed by map - 1, so town 1 takes entry 0 and town 5 entry 4. TownMusicPath checks the range
// before indexing.
const char* const kTownMusic[5] = {"music/map01.ogg", "music/map02.ogg", "music/map03.ogg", "music/map04.ogg",
                                   "music/map05.ogg"};

// The one definition of a valid town number. The grid picture, the trees and the music depend on
// it, and it keeps the music index within 0..4, so another town needs a wider range here as well
// as longer lists.
bool is_town(int map) { return map >= 1 && map <= 5; }

// Shortest time between two shown loading-screen frames: a display cannot show more, and with the swap
// waiting for the vertical blank one frame per asset would take longer than loading the assets.
const Uint32 kFrameMs = 20;

// Shows step n's frame unless the last one went up less than kFrameMs ago; the last step always shows.
struct LoadingScreen {
  Uint32 shown_at = 0;
  // Lets the first step draw whatever the clock says; without it, a shown_at of 0 would suppress a
  // first step that came within 20 ms of the start of the tick counter.
  bool shown = false;
  void step(int n, bool last) {
    const Uint32 now = SDL_GetTicks();
    // The unsigned difference stays correct when the tick counter wraps round. With shown_at 1000,
    // a step at 1015 is skipped (15 < 20) and one at 1020 is drawn. Skipped steps lose nothing,
    // since the next frame drawn uses its own n.
    if (shown && !last && now - shown_at < kFrameMs) return;
    tabela(n);
    shown = true;
    // The clock is read again after tabela, because the buffer swap in it may wait for the
    // display. The interval is thus counted from the end of drawing, leaving at least 20 ms for
    // loading between frames.
    shown_at = SDL_GetTicks();
  }
};

}  // namespace

// Takes the path from the table, or builds it when the table has null. A false result means that
// nothing is to be loaded for the slot, and callers must not use the contents of out then.
bool LevelTexturePath(int slot, int map, char* out, size_t cap) {
  if (slot < LEVEL_TEXTURE_FIRST || slot > LEVEL_TEXTURE_LAST || !out || cap == 0) return false;
  const char* path = kLevelTextures[slot - LEVEL_TEXTURE_FIRST].path;
  int n = 0;
  if (path) {
    n = std::snprintf(out, cap, "%s", path);
  } else if (slot == TEX_GRID) {
    // Without a valid town there is no grid path to build, so the slot is skipped and counts as no
    // step.
    if (!is_town(map)) return false;
    n = std::snprintf(out, cap, "maps/map%d/grid.png", map);
  } else {
    // Of the null entries only the water slots 75..90 get here, giving i from 0 to 15. Numbers
    // below 10 need a leading zero: slot 84 gives caust09.jpg and slot 85 gives caust10.jpg.
    // Another null entry in the table would also land here and get a wrong index.
    const int i = slot - TEX_CAUSTIC_FIRST;
    n = (i < 10) ? std::snprintf(out, cap, "gfx/water/caust0%d.jpg", i)
                 : std::snprintf(out, cap, "gfx/water/caust%d.jpg", i);
  }
  // snprintf returns the length the full text would have had, so a result of cap or more means the
  // path was cut short. Such a path is refused, as is a negative result for a formatting error.
  return n > 0 && static_cast<size_t>(n) < cap;
}

int LevelTextureMode(int slot) {
  if (slot < LEVEL_TEXTURE_FIRST || slot > LEVEL_TEXTURE_LAST) return -1;
  return kLevelTextures[slot - LEVEL_TEXTURE_FIRST].mode;
}

// The slots that depend on the town are settled before the table is read, so its null entries are
// not what callers receive for them. Slots 14 and 15 have a default for any map number; only the
// trees yield null outside towns 1..5.
const char* LevelModelPath(int slot, int map) {
  if (slot < 0 || slot >= LEVEL_MODEL_COUNT) return nullptr;
  if (slot == 14) return map == 2 ? "models/streetlamp/streetlamp2.ms3d" : "models/streetlamp/streetlamp.ms3d";
  if (slot == 15) return map == 4 ? "models/trashcan/kaktus.ms3d" : "models/trashcan/hydrant.ms3d";
  if (slot >= 28 && slot <= 30) {
    if (!is_town(map)) return nullptr;
    // The range check above leaves only 4 and 5 for map >= 4, and only 1 and 3 for the last
    // choice.
    const char* const* trees = (map == 2) ? kTreesOf2 : (map >= 4) ? kTreesOf45 : kTreesOf13;
    return trees[slot - 28];
  }
  return kLevelModels[slot];
}

const char* TownMusicPath(int map) { return is_town(map) ? kTownMusic[map - 1] : nullptr; }

// Counts by asking the same path functions that loading uses, so a changed list needs no change
// here. A town gives 111 textures + 119 models = 230; any other number loses the grid and three
// trees, giving 226. The music is not a step.
int LoadingStepCount(int map) {
  int steps = 0;
  // Only the success of the call matters here. The size equals that of the buffer in loading, so a
  // path too long for one is too long for the other and the counts agree.
  char path[64];
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s)
    if (LevelTexturePath(s, map, path, sizeof path)) ++steps;
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s)
    if (LevelModelPath(s, map)) ++steps;
  return steps;
}

// The result is negative up to n = 12 and positive from 13. At width 800 the first step of
// loading, n = 18, ends the bar at about 18 pixels, and the last for a town, n = 247, at about
// 758. Adding assets raises the last n and pushes the bar further right.
float LoadingBarRight(int n, int w) {
  return static_cast<float>(w) * (static_cast<float>(n) * 0.00404f) - static_cast<float>(w) * 0.05f;
}

// Clears the menu slots too, so the loading screen's own pictures are gone afterwards and must be
// loaded again before the next call to loading.
void RemoveTextureSlots() {
  // The loop goes by reference so that the zero reaches the array. A stale name left there would
  // be released a second time by the next loading or clearing.
  for (unsigned int& t : gTexturev) {
    RemoveTexture(t);
    t = 0;
  }
}

void loading(int map) {
  // Steps are numbered from 17 and n is raised before each is shown, so the first is 18 and the
  // last is 17 plus the step count: 247 for a town.
  int n = 17;
  const int last = 17 + LoadingStepCount(map);
  LoadingScreen screen;
  char path[64];

  // No entry in the table has mode -1, so the first texture always sets the mode, whatever was in
  // force before the call.
  int mode = -1;
  for (int s = LEVEL_TEXTURE_FIRST; s <= LEVEL_TEXTURE_LAST; ++s) {
    // A quit signal ends the loading here: the game is about to shut down and needs no more of the town.
    if (ulo_sys::quit_signalled()) return;
    // Skipped slots do not raise n, just as LoadingStepCount leaves them out; otherwise n would
    // pass last before the end.
    if (!LevelTexturePath(s, map, path, sizeof path)) continue;
    const int m = LevelTextureMode(s);
    if (m != mode) TextureMode(mode = m);
    // A slot still holding the previous town's picture is released first (the name would be lost otherwise).
    RemoveTexture(gTexturev[s]);
    gTexturev[s] = LoadTexture(path);
    ++n;
    screen.step(n, n == last);
  }

  // Set once ahead of the model loop, so that both settings are in place before any model's
  // textures are loaded. The filter blends texels within the single nearest mipmap level.
  ULO_Enable(ULO_OPTION_MIPMAP);
  ULO_SetFilter(GL_LINEAR_MIPMAP_NEAREST);
  for (int s = 0; s < LEVEL_MODEL_COUNT; ++s) {
    // Leaving here also skips the music, so the town music slot keeps its earlier sound. Slots
    // filled so far stay filled.
    if (ulo_sys::quit_signalled()) return;
    const char* file = LevelModelPath(s, map);
    if (!file) continue;
    // The previous town's model and its texture references go before the new one comes in.
    m_model[s].Unload();
    // A failed load is reported but does not end the loop: the step still counts, so n reaches
    // last and the final frame is drawn.
    if (!m_model[s].Load(file))
      std::fprintf(stderr,
                   "%s: model not loaded (not a MilkShape 3D model, or cut short or damaged); "
                   "the town goes without it\n",
                   file);
    m_model[s].LoadTextures();
    ++n;
    screen.step(n, n == last);
  }

  const char* music = TownMusicPath(map);
  // For a map outside 1..5 the slot is left alone. After load_sounds it holds a second copy of the
  // menu music with its own buffer, so freeing it for the first town leaves the menu's music
  // intact.
  if (music) {
    // The old buffer is stopped and detached from every source by ULO_FreeSound, then deleted.
    ULO_FreeSound(muzyka[SND_TOWN_MUSIC]);
    muzyka[SND_TOWN_MUSIC] = ULO_LoadSound(music);
    // The loop setting belongs to the newly loaded sound, so it has to be made again after each
    // load.
    ULO_LoopSound(muzyka[SND_TOWN_MUSIC]);
  }
}

void tabela(int n) {
  // Swapping comes first, so the picture drawn below goes to the back buffer and becomes visible
  // only at the next swap, made by a later step or by whatever draws after loading.
  SDL_GL_SwapBuffers();
  BeginScreen2d(width, height, Switch2d::off, Switch2d::keep);
  AlphaBlendOn();

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  glColor4f(1, 1, 1, 1);
  DrawFront2dQuad(gTexturev[TEX_LOADING_SCREEN], 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, w, h);
  // The same fraction that LoadingBarRight multiplies by the width. Used as the bar picture's
  // right texture edge, it uncovers the picture from the left as the quad grows instead of
  // squeezing the whole of it into the quad. The two formulas must change together.
  const float f = static_cast<float>(n) * 0.00404f - 0.05f;
  DrawFront2dQuad(gTexturev[TEX_LOADING_BAR], 0.0f, f, 0.0f, 1.0f, 0.0f, 0.3f * h, LoadingBarRight(n, width), 0.4f * h);

  AlphaBlendOff();
  EndScreen2d();
}
