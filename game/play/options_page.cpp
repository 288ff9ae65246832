// The options page: input on the option globals through the pure rules, and its drawing.
#include "game/play/options_page.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "game/play/frame_state.h"
#include "game/play/menu_page.h"
#include "game/play/menu_texts.h"
#include "game/present/cube.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/world/files.h"
#include "game/world/main.h"
#include "ulo/ulo_sound_openal.h"

namespace {

const float kLineY[9] = {0.45f, 0.40f, 0.35f, 0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f};

// The values are matched to the fields by position, so this order must follow OptionValues.
OptionValues current() {
  return OptionValues{lanver, komiksoweokienka, rozdz, fullscreen, gammaopt, glosnosc, clouds, cell};
}

void store(const OptionValues& v) {
  lanver = v.lanver;
  komiksoweokienka = v.komiksoweokienka;
  rozdz = v.rozdz;
  fullscreen = v.fullscreen;
  gammaopt = v.gamma;
  glosnosc = v.glosnosc;
  clouds = v.clouds;
  cell = v.cell;
}

}  // namespace

// The rules work on a copy of the globals. The copy is stored back before the effects run, because
// SetGamma's argument is read from the global gammaopt: stored later, the display would lag one
// step behind.
void OptionsPageInput(const MenuInput& in) {
  OptionsModel m{opcja2, current(), LoadMenuLatches()};
  const OptionsResult r = OptionsPageInput(m, in);
  opcja2 = m.opcja2;
  store(m.v);
  StoreMenuLatches(m.l);
  for (int i = 0; i < r.selects; ++i) ULO_PlaySound(muzyka[SND_SELECT]);
  if (r.gamma_changed) SetGamma(2.0f * gammaopt);
  if (r.volume_changed) ApplyVolume();
  if (r.back) {
    zmianaopcji = wprawo = true;
    // The cursor lands on the topmost item the main page allows, the same lower limit MenuCursorUp
    // keeps: 0 with a started game, otherwise 1.
    opcja = bylagra ? 0 : 1;
    ULO_PlaySound(muzyka[SND_CHOOSE]);
  }
}

// Fixed texts go through "%s" and are cut to cap with their terminator. cap must be at least 1, as
// the empty cases write out[0] directly.
void OptionsLineText(int line, char* out, int cap) {
  switch (line) {
    case OPT_LANGUAGE:
      std::snprintf(out, cap, "%s", LanguageName(lanver));
      break;
    case OPT_INSETS:
      std::snprintf(out, cap, "%s", InsetsText(komiksoweokienka, lanver));
      break;
    case OPT_RESOLUTION:
      std::snprintf(out, cap, "%s", ResolutionText(rozdz, lanver));
      break;
    case OPT_SCREEN:
      std::snprintf(out, cap, "%s", ScreenModeText(fullscreen, lanver));
      break;
    case OPT_GAMMA:
      std::snprintf(out, cap, GAMMA_FORMAT, static_cast<double>(100.0f * gammaopt));
      break;
    case OPT_VOLUME: {
      const char* f = VolumeFormat(lanver);
      if (f[0])
        std::snprintf(out, cap, f, static_cast<double>(100.0f * glosnosc));
      else
        out[0] = 0;
      break;
    }
    case OPT_CLOUDS:
      std::snprintf(out, cap, "%s", CloudsText(clouds, lanver));
      break;
    case OPT_CELL:
      std::snprintf(out, cap, "%s", CellText(cell, lanver));
      break;
    case OPT_BACK:
      std::snprintf(out, cap, "%s", MenuItemText(ITEM_BACK, lanver));
      break;
    default:
      out[0] = 0;
      break;
  }
}

void OptionsPageDraw() {
  AlphaBlendOn();
  // The notice shows only while the cursor is on one of these two lines, and sits above the first
  // line at 0.45.
  if (opcja2 == OPT_RESOLUTION || opcja2 == OPT_SCREEN) PrintMenuLine(RestartNotice(lanver), 0.52f, true, 1.0f);
  char text[64];
  for (int line = 0; line <= OPT_BACK; ++line) {
    OptionsLineText(line, text, sizeof text);
    PrintMenuLine(text, kLineY[line], opcja2 == line, 1.0f);
    if (opcja2 == line) {
      bool left = false, right = false;
      OptionArrows(current(), line, &left, &right);
      // The arrows are placed by the length of the text just built, so they move outwards when a
      // value's text grows.
      PrintMenuArrows(static_cast<int>(std::strlen(text)), kLineY[line], left, right);
    }
  }
  glColor4f(1, 1, 1, 1);
  AlphaBlendOff();
}
