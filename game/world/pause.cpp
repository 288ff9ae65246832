// Pause screen: the rampage results and the profile's statistics, then the run and the statistics are saved.
#include "game/world/pause.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/world/files.h"
#include "ulo/sys/sys.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"

namespace {

// The seven lines in each language, as the game prints them with its font (letters outside A..Z stand
// for the accented glyphs); one argument each, the count or the accuracy.
const char* const kStatFormats[6][PAUSE_LINES] = {
    {
        // Polish
        "%d ZNISZCZONYCH BUDYNKoW",
        "%d ZNISZCZONYCH SAMOCHODoW",
        "%d ZNISZCZONYCH DRZEW",
        "%d ZNISZCZONYCH LATARNI",
        "%d ODDANYCH STRZAloW",
        "%d STRZAloW CELNYCH",
        "CELNOsc %.1f PROCENT",
    },
    {
        // English
        "%d BUILDINGS DESTROYED",
        "%d CARS DESTROYED",
        "%d DESTROYED TREES",
        "%d STREET LAMPS DESTROYED",
        "%d SHOTS FIRED",
        "%d SHOTS HIT THE TARGET",
        "ACCURACY %.1f PERCENT",
    },
    {
        // German
        "%d ZERSTxRTE GEBfUDE",
        "%d ZERSTxRTE FAHRZEUGE",
        "%d ZERSTxRTE FAHRZEUGE",
        "%d ZERSTxRTE FAHRZEUGE",
        "%d ABGEGEBENE SCHjSSE",
        "%d GETROFFENE SCHjSSE",
        "TREFFERQUOTE %.1f PROZENT",
    },
    {
        // Czech
        "%d ZNIpENtCH BUDOV",
        "%d ZNIpENtCH VOZg",
        "%d ZNIpENtCH STROMg",
        "%d ZNIpENtCH POULIpNuCH SVuTILEN",
        "%d VtSTiELg",
        "%d PRECuZNuCH VtSTiELg",
        "PRECuZNOST %.1f PROCENT",
    },
    {
        // Slovak
        "%d ZNIpENtCH BUDOV",
        "%d ZNIpENtCH rUT",
        "%d ZNIpENtCH STROMOV",
        "%d ZNIpENtCH POULIpNuCH LrMP",
        "%d VtSTRELOV",
        "%d PRESNtCH VtSTRELOV",
        "PRESNOS[ %.1f P",
    },
    {
        // Hungarian
        "%d MEGSEMMISuTETT wPjLETEK",
        "%d MEGSEMMISuTETT GwPKOCSIK",
        "%d MEGSEMMISuTETT FrK",
        "%d MEGSEMMISuTETT VILLANYOSZLOPOK",
        "%d LEADOTT LxVwSEK",
        "%d TALrLATOK",
        "TALrLAT ARrNY %.1f SZrZALwK",
    },
};

// Text drawn twice: a grey shadow offset down and right, then yellow on top.
template <typename Print>
void shadowed(int x, int y, int offset, Print print) {
  // The shadow has to be drawn first so that the yellow copy covers it where they overlap. The
  // yellow colour stays current afterwards, which is why DrawPauseScreen sets white again at its
  // end.
  glColor4f(0.2f, 0.2f, 0.2f, 1);
  print(x + offset, y - offset);
  glColor4f(1, 1, 0, 1);
  print(x, y);
}

}  // namespace

float PauseAccuracy(const globalstats& g) {
  // With no shots or no hits the result is 0, which also keeps the division below away from a zero
  // divisor. Otherwise 3 hits out of 8 shots give 37.5.
  if (g.totalshots < 1 || g.shotsintarget < 1) return 0;
  return 100.0f * static_cast<float>(g.shotsintarget) / static_cast<float>(g.totalshots);
}

// Fills all seven lines in every case. A language outside 0..5 has no row in the table, so each
// line becomes a copy of previous, or an empty string when previous is null. Lines longer than
// PAUSE_LINE_CAP - 1 characters are cut.
void PauseStatLines(int lang, const globalstats& g, const char* previous, char out[PAUSE_LINES][PAUSE_LINE_CAP]) {
  if (lang < 0 || lang > 5) {
    for (int i = 0; i < PAUSE_LINES; ++i) std::snprintf(out[i], PAUSE_LINE_CAP, "%s", previous ? previous : "");
    return;
  }
  // The order must match the rows of kStatFormats, since count i is printed with format i.
  // Accuracy is kept out because its format takes a floating-point argument, not an int.
  const int counts[PAUSE_LINES - 1] = {g.buildings, g.cars, g.trees, g.lamps, g.totalshots, g.shotsintarget};
  for (int i = 0; i < PAUSE_LINES - 1; ++i) std::snprintf(out[i], PAUSE_LINE_CAP, kStatFormats[lang][i], counts[i]);
  std::snprintf(out[PAUSE_LINES - 1], PAUSE_LINE_CAP, kStatFormats[lang][PAUSE_LINES - 1],
                static_cast<double>(PauseAccuracy(g)));
}

// Truncates to whole pixels: a width of 1024 gives 2, while 320 gives 0 and the shadow disappears
// behind the text.
int PauseShadowOffset(int w) { return static_cast<int>(0.0025f * w); }
// Columns are a tenth of the width apart. At width 1024, k = 0 gives 460 and k = 5 gives 972.
int PauseCountX(int k, int w) { return static_cast<int>(0.1f * w * (k + 0.7f) + 0.38f * w); }
int PauseCountY(int h) { return static_cast<int>(0.845f * h); }
// Centres a line by taking half its width off the middle of the screen, counting the same advance
// for each character. With an advance of 10, 20 characters at width 800 start at 300. A line wider
// than the screen starts at a negative x.
int PauseLineX(int w, int length) {
  const int advance = FontMainAdvance(w);
  return static_cast<int>(w / 2.0f - advance * length / 2.0f);
}
int PauseLineY(int i, int h) { return static_cast<int>(h / 2.0f) - i * static_cast<int>(0.05f * h); }

void PauseEnter() {
  menu = true;
  domenu = true;
  xzmiany4 = width / 2.0f;
  expjest = 0;
  czystan = sprawdz_stan() != 0;
  options = PAGE_OPTIONS;
  zmianaopcji = true;
  wprawo = true;
  ULO_StopSound(muzyka[SND_ENGINE]);
  ULO_StopSound(muzyka[SND_ENGINE2]);
  ULO_StopSound(muzyka[SND_BUDZIK]);
  czybudzik = false;
  budzikmuz = true;
  ULO_StopSound(muzyka[SND_BUILDING]);
  ULO_StopSound(muzyka[SND_TOWN_MUSIC]);
  if (czyswiatlapolice) ULO_StopSound(muzyka[SND_POLICE]);
  muzamenu = false;
}

void DrawPauseScreen() {
  const int w = width, h = height;
  BeginScreen2d(w, h, Switch2d::off, Switch2d::off);
  glDisable(GL_LIGHTING);
  AlphaBlendOn();
  glEnable(GL_TEXTURE_2D);
  glColor4f(1, 1, 1, 1);

  DrawFront2dQuad(gTexturev[TEX_STATS], 0, 1, 0, 1, 0, 0, static_cast<float>(w), static_cast<float>(h));
  const float t0 = sterow == 1 ? 0.5f : 0.0f;
  DrawControlsPicture(gTexturev[TEX_ROLE], t0, w, h);

  const int o = PauseShadowOffset(w);
  // Array order is column order from left to right, through PauseCountX. It differs from the order
  // of the statistics lines.
  const int counts[6] = {car.ilerampagedrzewa, car.ilerampageauta,  car.ilerampagebudynki,
                         car.ilerampagebusik,  car.ilerampagefront, car.ilerampageback};
  char text[PAUSE_LINE_CAP] = "";
  for (int k = 0; k < 6; ++k) {
    std::snprintf(text, sizeof text, "%d", counts[k]);
    shadowed(PauseCountX(k, w), PauseCountY(h), o, [&text](int x, int y) { glPrint2(x, y, text, 0); });
  }
  char lines[PAUSE_LINES][PAUSE_LINE_CAP];
  // After the loop above, text still holds the last count, and that is what the lines show if
  // lanver has no row in the table.
  PauseStatLines(lanver, gsts, text, lines);
  for (int i = 0; i < PAUSE_LINES; ++i) {
    const char* line = lines[i];
    const int x = PauseLineX(w, static_cast<int>(std::strlen(line)));
    shadowed(x, PauseLineY(i, h), o, [line](int px, int py) { glPrint(px, py, line, 0, 0); });
  }

  AlphaBlendOff();
  EndScreen2d();
  glColor4f(1, 1, 1, 1);
}

// Runs its own frame loop and returns only once the screen is left; both saves follow, after a
// quit signal too.
void PauseScreen() {
  PauseEnter();
  bylystats = true;
  bylodczyt = true;
  // A quit signal leaves the screen as a click does; the frame loop then ends the game.
  while (bylystats && !ulo_sys::quit_signalled()) {
    SDL_Event event;
    // Takes at most one event per frame. When there is none, event stays uninitialised, so got
    // must be tested before its fields are read.
    const bool got = SDL_PollEvent(&event) != 0;
    keys = SDL_GetKeyState(nullptr);
    ULO_Event engine_event;
    ULO_GetEvent(engine_event);
    ULO_JoypadUpdate();
    ULO_UpdatePlayerInput();
    DrawPauseScreen();
    SDL_Delay(5);
    SDL_GL_SwapBuffers();
    const bool click = got && event.type == SDL_MOUSEBUTTONDOWN && event.button.button == 1;
    // Return is read as a held state, not as a key press, so a key already down on entry closes
    // the screen after one frame.
    if (click || ULO_GetPlayerInput(0, ACT_ACCEPT) || (keys && keys[SDLK_RETURN])) bylystats = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Needed for the quit signal, which ends the loop with the flag still set.
  bylystats = false;
  bylodczyt = true;
  lewymyszy = false;
  bylagra = true;
  ret = true;
  zapis_stanu();
  zapis_stats();
  // The run saved just now is there to load: the first pause of a profile has none before it.
  czystan = sprawdz_stan() != 0;
}
