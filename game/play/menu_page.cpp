// The pieces every menu page and the profile chooser share: input, latches and the menu's text lines.
#include "game/play/menu_page.h"

#include <GL/gl.h>

#include <cstring>

#include "game/play/frame_state.h"
#include "game/present/font.h"
#include "game/present/window.h"
#include "game/world/main.h"
#include "ulo/ulo_player.h"

// Connects the menu rules to the globals and the screen: input becomes a MenuInput, the latches
// travel as one record, and text lines are placed around xzmiany, so they move with a page's
// slide. A page loads the latches, runs its rules and stores the latches back; without the store a
// held key would act again in the next frame.
MenuInput ReadMenuInput(const SDL_Event* event) {
  // Before the first SDL_GetKeyState `keys` may be null; that counts as nothing held.
  auto key = [](int k) { return keys != nullptr && keys[k] != 0; };
  MenuInput in{};
  // The actions are kept apart from the letter keys because name entry moves its cursor by actions
  // alone.
  in.act_left = ULO_GetPlayerInput(0, ACT_LEFT);
  in.act_right = ULO_GetPlayerInput(0, ACT_RIGHT);
  in.act_up = ULO_GetPlayerInput(0, ACT_ACCELERATE);
  in.act_down = ULO_GetPlayerInput(0, ACT_BRAKE);
  in.up = in.act_up || key(SDLK_w);
  in.down = in.act_down || key(SDLK_s);
  in.right = in.act_right || key(SDLK_d);
  in.left = in.act_left || key(SDLK_a);
  in.accept = ULO_GetPlayerInput(0, ACT_ACCEPT) || key(SDLK_RETURN);
  // The type is checked before the button field is read. Both mouse fields describe one event, not
  // a held state, so they are false again in a frame without one.
  if (event && (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP) &&
      event->button.button == SDL_BUTTON_RIGHT) {
    in.right_press = event->type == SDL_MOUSEBUTTONDOWN;
    in.right_release = event->type == SDL_MOUSEBUTTONUP;
  }
  return in;
}

// The values fill the record in its field order; swapping two of these bools would still compile.
MenuLatches LoadMenuLatches() { return MenuLatches{oup, odown, oright, oleft, ret, prawymyszy}; }

void StoreMenuLatches(const MenuLatches& l) {
  oup = l.oup;
  odown = l.odown;
  oright = l.oright;
  oleft = l.oleft;
  ret = l.ret;
  prawymyszy = l.prawymyszy;
}

void PrintMenuLine(const char* text, float y, bool selected, float alpha) {
  const int a = MenuAdvance(width), s = MenuShadow(width);
  const int x = MenuLineX(xzmiany, static_cast<int>(std::strlen(text)), a);
  const int yy = static_cast<int>(y * static_cast<float>(height));
  glColor4f(0.2f, 0.2f, 0.2f, selected ? 1.0f : 0.5f);
  // The shadow goes first so that the text covers it.
  glPrint(x + s, yy - s, text, 0, 0.7f);
  if (selected)
    glColor4f(1, 1, 0, alpha);
  else
    glColor4f(1, 1, 1, alpha);
  glPrint(x, yy, text, 0, 0.7f);
}

void PrintMenuArrows(int length, float y, bool left, bool right) {
  const int a = MenuAdvance(width), s = MenuShadow(width);
  const int yy = static_cast<int>(y * static_cast<float>(height));
  const int xs[2] = {MenuArrowLeftX(xzmiany, length, a), MenuArrowRightX(xzmiany, length, a)};
  const bool show[2] = {left, right};
  const char* marks[2] = {"<", ">"};
  for (int i = 0; i < 2; ++i) {
    if (!show[i]) continue;
    glColor4f(0.2f, 0.2f, 0.2f, 1);
    glPrint(xs[i] + s, yy - s, marks[i], 0, 0.7f);
    glColor4f(1, 1, 0, 1);
    glPrint(xs[i], yy, marks[i], 0, 0.7f);
  }
}
