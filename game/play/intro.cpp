// The intro slideshow: picture choice and fade as functions of the position, and the loop that draws it.
#include "game/play/intro.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu_textures.h"
#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "ulo/core/timer.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_player.h"

// Counts a position down from 550 and derives the two pictures and their opacities from it alone.
// RunIntro holds the position, writes the shared fps, g_rt and keys, and draws; the three small
// functions hold the timing rules. A returned position of 0 is what stops the loop.
IntroPair IntroPairAt(float we) {
  IntroPair p;
  if (we > 500.0f)
    p = {TEX_MAKER_LOGO, TEX_MAKER_LOGO, 500.0f, 0.0f};
  else if (we > 400.0f)
    p = {TEX_MAKER_LOGO, TEX_LOGO, 400.0f, 0.0f};
  else if (we > 300.0f)
    p = {TEX_LOGO, TEX_PLAY, 300.0f, 0.0f};
  else if (we > 200.0f)
    p = {TEX_PLAY, TEX_TITLE, 200.0f, 0.0f};
  else
    p = {TEX_TITLE, TEX_SIMPLE, 100.0f, 0.0f};
  // A band is 100 units long: at 450 the base is 400 and both pictures get 0.5. At 400 the next
  // band starts with alpha 1 on the picture that had just become opaque, so the change of pair
  // does not show.
  float a = (we - p.base) * 0.01f;
  if (a < 0.0f) a = 0.0f;
  if (a > 1.0f) a = 1.0f;
  p.alpha = a;
  return p;
}

float IntroAdvance(float we, float fps, float g_rt) { return fps > 3.0f ? we - g_rt : we; }

float IntroAfterFrame(float we, bool skip) {
  // Tested after drawing, so the frame that crosses the end is still shown.
  if (we <= INTRO_END) return 0.0f;
  return skip ? 0.0f : we;
}

void RunIntro() {
  float we = INTRO_START;
  SDL_Event ev;
  while (we > 0.0f && !ulo_sys::quit_signalled()) {
    fps = ULO_UpdateFPS();
    g_rt = FrameFactor(fps, realtime);
    we = IntroAdvance(we, fps, g_rt);

    // The poll also pumps SDL's queue, which refreshes the key state read next.
    SDL_PollEvent(&ev);
    keys = SDL_GetKeyState(nullptr);

    const IntroPair p = IntroPairAt(we);
    AlphaBlendOn();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    glColor4f(1.0f, 1.0f, 1.0f, p.alpha);
    DrawFront2dQuad(gTexturev[p.first], 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, w, h);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f - p.alpha);
    DrawFront2dQuad(gTexturev[p.second], 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, w, h);
    AlphaBlendOff();

    const bool skip = ULO_GetPlayerInput(0, ACT_PAUSE) || (keys && keys[SDLK_ESCAPE]);
    we = IntroAfterFrame(we, skip);

    SDL_GL_SwapBuffers();
    SDL_Delay(2);
  }
}
