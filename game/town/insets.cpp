// Comic-style insets: the snapshot's capture, its display in the picture frame, the cool-down.
#include "game/town/insets.h"

#include <GL/gl.h>

#include <cstdlib>

#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/main.h"
#include "ulo/ulo_sound_openal.h"

float dowstawki = 0;

namespace {

constexpr float kShowTime = 200;     // display time of an inset
constexpr float kCoolDown = 500;     // held while an inset shows, then counted down
constexpr float kFadeTime = 20;      // the last units of the display fade out
constexpr float kFrameAlpha = 0.8f;  // the picture frame's see-through middle

float pokazwstawke = 0;      // display time left
unsigned int txtnumber = 0;  // the snapshot's texture while an inset shows
InsetPlace place{};          // where the inset showing now sits
ScreenCopyFit fit{1, 1, 1, 1};

void delete_snapshot() {
  if (txtnumber != 0) {
    GLuint name = txtnumber;
    glDeleteTextures(1, &name);
  }
  txtnumber = 0;
}

// The snapshot: a new texture, blank at first, then the central part of the finished 3D picture.
void capture() {
  delete_snapshot();
  const int wid = static_cast<int>(static_cast<float>(width) * 0.5f);
  const int hei = static_cast<int>(static_cast<float>(height) * 0.5f);
  GLuint name = 0;
  glGenTextures(1, &name);
  txtnumber = name;
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The blank image, made and freed once per inset.
  if (void* blank = std::calloc(static_cast<size_t>(wid > 0 ? wid : 1) * static_cast<size_t>(hei > 0 ? hei : 1), 4)) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, wid, hei, 0, GL_RGBA, GL_UNSIGNED_BYTE, blank);
    std::free(blank);
  }
  const InsetRegion r = InsetRegionOf(width, height);
  fit = CopyScreenToTexture(name, r.x, r.y, r.w, r.h, TexturesOfAnySize());
  ULO_PlaySound(muzyka[SND_FOTO]);
  place = NewInsetPlace(width);
}

void show(float time_left) {
  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
  glRotatef(static_cast<float>(place.rotws), 0, 0, 1);
  const bool fading = time_left < kFadeTime;
  if (fading) {
    const float c = time_left * 0.05f;
    glColor4f(c, c, c, c);
  }
  const InsetCorners k = InsetCornersOf(place, width, height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, kFrameAlpha);
  DrawFront2dQuad(gTexturev[TEX_FRAME], 0, 1, 0, 1, k.frame[0], k.frame[1], k.frame[2], k.frame[3]);
  AlphaBlendOff();
  DrawFront2dQuad(txtnumber, 0, fit.s, 0, fit.t, k.snapshot[0], k.snapshot[1], k.snapshot[2], k.snapshot[3]);
  if (fading) glColor4f(1, 1, 1, 1);
  EndScreen2d();
}

}  // namespace

InsetPlace NewInsetPlace(int width) {
  InsetPlace p{};
  p.pozws1 = static_cast<float>(std::rand() % 2);
  p.pozws2 = static_cast<float>(std::rand() % 2);
  if (p.pozws1 == 0 && p.pozws2 == 0) p.pozws2 = 1;
  p.rotws = std::rand() % 20;
  p.scalws = static_cast<float>(width) * static_cast<float>(std::rand() % 4) * 0.006f;
  return p;
}

InsetCorners InsetCornersOf(const InsetPlace& p, int width, int height) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float ii = w * 0.03f;
  const float x0 = 0.05f * w + 0.5f * w * p.pozws1 - p.scalws, x1 = 0.4f * w + 0.5f * w * p.pozws1 + p.scalws;
  const float y0 = 0.4f * h + 0.5f * h * p.pozws2 + p.scalws, y1 = 0.04f * h + 0.5f * h * p.pozws2 - p.scalws;
  return InsetCorners{{x0 - ii, y0 + ii, x1 + ii, y1 - ii}, {x0, y0, x1, y1}};
}

InsetRegion InsetRegionOf(int width, int height) {
  const int wid = static_cast<int>(static_cast<float>(width) * 0.5f);
  const int hei = static_cast<int>(static_cast<float>(height) * 0.5f);
  const int x = static_cast<int>(static_cast<float>(wid) * 0.25f),
            y = static_cast<int>(static_cast<float>(hei) * 0.25f);
  return InsetRegion{x, y, x + wid, y + hei};
}

InsetFrame AdvanceInset(bool option_on, int renderuj, float g_rt, float& cool_down, float& time_left) {
  InsetFrame f{};
  if (!option_on) return f;
  if (renderuj == 1 && cool_down == 0) {
    f.capture = true;
    time_left = kShowTime;
  }
  if (time_left > 0) {
    f.show = true;
    f.time = time_left;
    time_left -= g_rt;
    // Ended once it reaches 0: at a steady 60 frames per second it lands on 0 exactly.
    if (time_left <= 0) {
      time_left = 0;
      f.delete_texture = true;
    }
    cool_down = kCoolDown;
  }
  if (cool_down > 0) cool_down -= g_rt;
  if (cool_down < 0) cool_down = 0;
  return f;
}

float InsetTimeLeft() { return pokazwstawke; }
unsigned int InsetTexture() { return txtnumber; }

void StepComicInsets() {
  const InsetFrame f = AdvanceInset(komiksoweokienka, renderuj, g_rt, dowstawki, pokazwstawke);
  if (f.capture) capture();
  if (f.show) show(f.time);
  if (f.delete_texture) delete_snapshot();
}

void EndInset() {
  delete_snapshot();
  pokazwstawke = 0;
}
