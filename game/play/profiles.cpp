// The profile chooser's loop: events, slot selection, name entry, drawing; "profile.ini" on an erase.
#include "game/play/profiles.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "game/play/frame_state.h"
#include "game/play/menu_page.h"
#include "game/play/menu_rules.h"
#include "game/play/menu_texts.h"
#include "game/play/menu_textures.h"
#include "game/play/profile_file.h"
#include "game/present/backdrop.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

namespace {

ULO_Event chooser_event;

// The end of either screen: white, blending off, lighting on, the 2D overlay ended.
void end_of_drawing() {
  glColor4f(1, 1, 1, 1);
  AlphaBlendOff();
  glEnable(GL_LIGHTING);
  EndScreen2d();
}

// Draws the two buttons, the title and the slot names, and ends the 2D overlay that choose_slot
// began.
void draw_slots() {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const int a = FontMainAdvance(width), s = MenuShadow(width);
  AlphaBlendOn();
  const unsigned int buttons = gTexturev[TEX_BUTTONS];
  // Quarters of the buttons picture: erase, play, erase active, play active.
  const float erase0 = ktorea ? 0.0f : 0.5f, play0 = ktorea ? 0.75f : 0.25f;
  // Each button is a quarter of the picture's width. With ktorea set, erase uses 0 to 0.25 and
  // play uses 0.75 to 1, its active look; with it clear, erase uses 0.5 to 0.75 and play 0.25 to
  // 0.5.
  DrawFront2dQuad(buttons, erase0, erase0 + 0.25f, 0, 1, 0.84f * w, 0, 0.91f * w, 0.1f * h);
  DrawFront2dQuad(buttons, play0, play0 + 0.25f, 0, 1, 0.92f * w, 0, 0.99f * w, 0.1f * h);

  const int ty = static_cast<int>(0.42f * h);
  glColor4f(0.2f, 0.2f, 0.2f, 1);
  glPrint(2 * a + s, ty - s, ProfileTitle(lanver), 0, 1.0f);
  glColor4f(1, 0.2f, 0.2f, 1);
  glPrint(2 * a, ty, ProfileTitle(lanver), 0, 1.0f);

  for (int i = 0; i < PROFILE_SLOTS_SHOWN; ++i) {
    // Slots run downwards by 0.05 of the height: slot 0 at 0.35, slot 3 at 0.20.
    const float y = 0.35f * h - 0.05f * h * static_cast<float>(i);
    glColor4f(0.2f, 0.2f, 0.2f, 1);
    // The dark copy is printed first, shifted right and down by the shadow offset, so the coloured
    // text covers it.
    glPrint(2 * a + s, static_cast<int>(y - static_cast<float>(s)), profiles[i].name, 0, 1.0f);
    if (i == slot)
      glColor4f(1, 1, 0, 1);
    else
      glColor4f(1, 1, 1, 1);
    glPrint(2 * a, static_cast<int>(y), profiles[i].name, 0, 1.0f);
    if (i == slot) {
      glColor4f(1, 0, 0, 1);
      glPrint(2 * a, static_cast<int>(y), "#", 0, 1.0f);
    }
  }
  end_of_drawing();
}

void draw_name_entry() {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const int s = MenuShadow(width);
  AlphaBlendOn();
  DrawFront2dQuad(gTexturev[TEX_PROFILE], 0, 1, 0, 1, 0, 0, w, h);
  for (int i = 0; i < NAME_LEN; ++i) {
    const float x = 0.04f * w * static_cast<float>(i) + 0.55f * w;
    glColor4f(0.2f, 0.2f, 0.2f, 1);
    glPrint(static_cast<int>(static_cast<float>(s) + x), static_cast<int>(0.85f * h - static_cast<float>(s)),
            wpisanie[i], 0, 1.0f);
    if (i == kwczyt)
      glColor4f(1, 1, 0, 1);
    else
      glColor4f(1, 1, 1, 1);
    glPrint(static_cast<int>(x), static_cast<int>(0.85f * h), wpisanie[i], 0, 1.0f);
  }
  // Keys are 0.069 of the width apart and the middle row is shifted by 0.025 more. At width 800,
  // column 2 of row 1 gives 190 + 20 = 210. The shift is truncated on its own.
  int kx = static_cast<int>(0.069f * w * static_cast<float>(kursx) + 0.1f * w);
  if (kursy == 1) kx += static_cast<int>(0.025f * w);
  const int ky = static_cast<int>(0.45f * h - 0.09f * h * static_cast<float>(kursy));
  glColor4f(1, 0, 0, 1);
  glPrint(kx, ky, " # ", 0, 1.0f);
  end_of_drawing();
}

// Clearing slotting ends the loop in choose_slot, but only after the current frame has been
// swapped.
void play_chosen() {
  slotting = false;
  menu = true;
  domenu = true;
}

// Drawing comes before input, so a key press shows in the next frame. The model is copied back
// before the result is used, so erase and play act on the updated slot.
void slot_selection() {
  draw_slots();
  SlotModel m{slot, ktorea, LoadMenuLatches()};
  const SlotResult r = SlotSelectInput(m, ReadMenuInput(nullptr));
  slot = m.slot;
  ktorea = m.ktorea;
  StoreMenuLatches(m.l);
  for (int i = 0; i < r.selects; ++i) ULO_PlaySound(muzyka[SND_SELECT]);
  if (r.erase) {
    EraseProfileSlot(slot);
  } else if (r.play) {
    // The paths are built before the name is tested because both branches need them: a used slot
    // goes on to its saved state, and a free one has its no-run mark written once the name is
    // typed.
    BuildProfilePaths(slot);
    bylagra = false;
    if (!IsFreeSlot(profiles[slot].name)) {
      play_chosen();
      czystan = sprawdz_stan() != 0;
      if (czystan) wczytanie_stanu();
    } else {
      // slotting stays set, so the loop goes on and the next frame shows the name entry.
      wpis = true;
    }
  }
}

// Copies the entry globals into a model, lets NameEntryInput change it and copies everything back.
// The array of typed letters must have the same size on both sides, as the copies use sizeof.
void name_entry_step() {
  draw_name_entry();
  NameModel m{};
  std::memcpy(m.e.wpisanie, wpisanie, sizeof wpisanie);
  m.e.kwczyt = kwczyt;
  m.e.kursx = kursx;
  m.e.kursy = kursy;
  m.l = LoadMenuLatches();
  const bool end = NameEntryInput(m, ReadMenuInput(nullptr));
  std::memcpy(wpisanie, m.e.wpisanie, sizeof wpisanie);
  kwczyt = m.e.kwczyt;
  kursx = m.e.kursx;
  kursy = m.e.kursy;
  StoreMenuLatches(m.l);
  if (end) {
    // slot is still the one chosen earlier, since slot_selection does not run while wpis is set.
    // JoinedName writes into a 12 byte buffer, which the profile name must provide.
    JoinedName(m.e, profiles[slot].name);
    wpis = false;
    play_chosen();
    czystan = false;
    // Uses the path slot_selection built when this slot was accepted.
    WriteNoRunMark();
  }
}

}  // namespace

// The order matters: the mark goes through szPathsave, so the paths must first point at slot s.
// They stay on that slot afterwards until play rebuilds them. Without a user folder the mark is
// skipped, but the name is still freed and the list written.
void EraseProfileSlot(int s) {
  if (s < 0 || s >= PROFILE_SLOTS_SHOWN) return;
  std::snprintf(profiles[s].name, sizeof profiles[s].name, "%s\n", FREE_SLOT);
  BuildProfilePaths(s);
  WriteNoRunMark();
  zapis_profili();
}

// Runs its own frame loop until a profile is chosen or a quit is signalled; on a quit slotting may
// still be set.
void choose_slot() {
  while (slotting && !QuitSignalled()) {
    SDL_PollEvent(&mainevent);
    keys = SDL_GetKeyState(nullptr);
    ULO_GetEvent(chooser_event);
    ULO_JoypadUpdate();
    ULO_UpdatePlayerInput();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_PollEvent(&mainevent);
    done = HandleEvent(&mainevent);
    keys = SDL_GetKeyState(nullptr);

    // Paired with the EndScreen2d in end_of_drawing, which also turns lighting back on. Each
    // screen must therefore reach end_of_drawing exactly once per frame.
    BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    DrawBackdrop(gTexturev[TEX_SIMPLE], width, height);

    // One screen runs per frame, so a change of wpis inside either takes effect in the next one.
    if (!wpis)
      slot_selection();
    else
      name_entry_step();

    SDL_GL_SwapBuffers();
    // Gives up the processor for at least a millisecond each frame, so the loop does not spin
    // without a pause.
    SDL_Delay(1);
  }
}
