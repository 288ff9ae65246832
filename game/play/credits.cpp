// The credits table and the rules of the credits page's scroll and fade.
#include "game/play/credits.h"

#include "game/play/menu_textures.h"
#include "game/present/loading.h"
#include "game/world/main.h"

namespace {

// The lines of the credits in order; the people, groups and places are named in general words. Only bytes whose
// font cells show themselves: the apostrophe's cell holds a national capital.
const char* const kCredits[CREDITS_LINES] = {
    "MAROVEL",
    "",
    "CREATED BY:",
    "TALGRENIX",
    "THE MAROVEL DEVELOPERS",
    "",
    "PROJECT MANAGER:",
    "THE PROJECT COORDINATOR",
    "",
    "PROJECT LEADER, CODE & 3D:",
    "THE ENGINE AND GAME PROGRAMMERS",
    "",
    "SOME 3D MODELS:",
    "THE MODEL GENERATOR AUTHORS",
    "",
    "GFX:",
    "THE PICTURE GENERATOR AUTHORS",
    "",
    "MUSIC:",
    "THE SOUND GENERATOR AUTHORS",
    "",
    "",
    "STRESS MANAGEMENT:",
    "EVERY CONTRIBUTOR",
    "",
    "TESTERS:",
    "",
    "THE UNIT TESTS",
    "THE END-TO-END TESTS",
    "THE SANITIZER BUILDS",
    "THE FUZZ TARGETS",
    "EVERY PLAYER",
    "",
    "TRANSLATIONS:",
    "",
    "THE TRANSLATORS",
    "THE PROOFREADERS",
    "",
    "",
    "THX:",
    "TO OUR GIRLFRIENDS AND WIVES",
    "",
    "THE FREE SOFTWARE COMMUNITY",
    "",
    "LIKE ALWAYS THANKS",
    "TO THE LIBRARY MAINTAINERS",
    "",
    "",
    "THANK YOU FOR PLAYING",
    "PRESENTED BY:",
    "TALGRENIX",
    "",
    "MAROVEL.EXAMPLE.ORG",
    "",
};

}  // namespace

// Stores pointers to string literals, which live as long as the program, so the entries must not
// be freed. The second loop nulls the rest of the table, which tells an unused entry from a blank
// line.
void FillCredits() {
  for (int q = 0; q < CREDITS_LINES; ++q) danaa[q].name = kCredits[q];
  for (int q = CREDITS_LINES; q < DANAA_CAP; ++q) danaa[q].name = nullptr;
}

// Scales with height and g_rt: at height 600 and g_rt 1 the scroll grows 0.6 a pass, so one line
// spacing of 30 takes 50 passes.
float CreditsScroll(float yautorow, int height, float g_rt) {
  yautorow += 0.001f * static_cast<float>(height) * g_rt;
  if (yautorow > 10000.0f) yautorow = 10000.0f;
  return yautorow;
}

int CreditsLineY(float yautorow, int height, int q) {
  return static_cast<int>(yautorow - static_cast<float>(height) * static_cast<float>(q) * 0.05f);
}

// At height 600 the fades start at 210 and 60, so both y = 220 and y = 50 give 0.5. The result is
// not clamped: y = 240 gives -0.5. The lower fade uses the untruncated position, which makes it
// smoother than whole pixels.
float CreditsLineAlpha(float yautorow, int height, int q) {
  const float h = static_cast<float>(height);
  const int y = CreditsLineY(yautorow, height, q);
  float a = 1.0f;
  if (static_cast<float>(y) > 0.35f * h) a = 1.0f - (static_cast<float>(y) - 0.35f * h) * 0.05f;
  if (static_cast<float>(y) < 0.1f * h) a = 1.0f - (0.1f * h - (yautorow - h * static_cast<float>(q) * 0.05f)) * 0.05f;
  return a;
}

// The tests run from the highest down, so each needs only its lower bound: 14 is gold, 13 silver.
// Zero and negatives give -1, which must not be used as a slot.
int CupTextureSlot(int puchar) {
  if (puchar > 13) return TEX_CUP_GOLD;
  if (puchar >= 8) return TEX_CUP_SILVER;
  if (puchar >= 1) return TEX_CUP_BRONZE;
  return -1;
}
