// The tutorial panel of town 1: its timer, its texts by time and language, its start.
#include "game/town/tutorial.h"

#include <GL/gl.h>

#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/present/teksty.h"
#include "game/present/window.h"
#include "game/world/main.h"

bool plansza1text = false;

namespace {

constexpr float kStartTime = 480;
constexpr float kBannerAbove = 400;  // above this the banner asks for the start marker
constexpr int kStartMarkerBanner = 8;
constexpr float kBannerTime = 300;
constexpr float kPanelAbove = 60;

// The tutorial's rows, each shown while the time exceeds its threshold and no higher one; the columns are
// the languages 0 Polish .. 5 Hungarian.
struct TutorialRow {
  float above;
  const char* text[6];
};
const TutorialRow kTutorialRows[] = {
    {60, {"MAPA", "MAP", "NITRO", "NITRO", "NITRO", "NITRO"}},
    {120, {"KAMERA", "CAMERA", "NITRO", "NITRO", "NITRO", "NITRO"}},
    {180, {"NITRO", "NITRO", "NITRO", "NITRO", "NITRO", "NITRO"}},
    {240, {"ZMIANA BRONI", "WEAPON CHANGE", "WAFFEN WECHSELN", "ZMhNA ZBRANh", "ZMENA ZBRANE", "FEGYVER CSERE"}},
    {300, {"HAMULEC ReCZNY", "HAND-BREAK", "HANDBREMSE", "RUpNu BRZDA", "RUpNr BRZDA", "KwZIFwK"}},
    {360,
     {"BROn / STRZAl", "WEAPON / SHOT", "WAFFE / SCHUSS", "ZBRA' / VtSTiEL", "ZBRA' / VtSTREL", "FEGYVER / LxVwS"}},
    {420, {"STEROWANIE", "CONTROLS", "STEUERUNG", "OVLrDACu PRVKY", "OVLrDACIE PRVKY", "VEZwRLwS"}},
};

}  // namespace

const char* TutorialText(float czasdialogu, int lanver) {
  if (lanver < 0 || lanver > 5) return nullptr;
  const char* text = nullptr;
  for (const TutorialRow& row : kTutorialRows)
    if (czasdialogu > row.above) text = row.text[lanver];
  return text;
}

bool AdvanceTutorial(float g_rt, int lanver, int width) {
  if (!(czasdialogu > 0)) return false;
  czasdialogu -= 0.3f * g_rt;
  // Run out once it reaches 0, also when it lands on 0 exactly.
  if (czasdialogu <= 0) {
    czasdialogu = 0;
    ster = false;
  }
  xzmiany4 = static_cast<float>(width) * 0.5f;
  if (ster) {
    if (czasdialogu > kBannerAbove) {
      czastextu = kBannerTime;
      wywaltekst = kStartMarkerBanner;
    }
    if (const char* text = TutorialText(czasdialogu, lanver)) SetDialogText(text);
  }
  return czasdialogu > kPanelAbove;
}

void StartTutorial(int town) {
  if (plansza1text || town != 1) return;
  czasdialogu = kStartTime;
  plansza1text = true;
  gdziedialogu = 1;
  ikonadialogu = 0;
}

void StepTutorial() {
  glColor4f(1, 1, 1, 1);
  if (AdvanceTutorial(g_rt, lanver, width) && dialogtext)
    DialogLabel(dialogtext, width, czasdialogu, gdziedialogu, sterow, ikonadialogu);
  StartTutorial(map);
}
