// The town-complete splash: its timer and key, the next town or the game end, and its screen.
#include "game/town/completion.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/menu_textures.h"
#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/town/bus.h"
#include "game/town/insets.h"
#include "game/world/controls.h"
#include "game/world/files.h"
#include "game/world/level.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

namespace {

// Runs the splash that closes a completed town and hands over to the next town or to the end of
// the game. StepTownComplete drives it once a frame: it lowers the timer, reads the keys, lets
// EndSplash move on, then draws the screen even in the frame that ended it. EndSplash raises map
// and picks EndGame or StartNextTown. All of them work on the same globals (splashscreen, map,
// car, stats), while the small rule functions take their values as arguments and leave the drawing
// to draw_splash.
constexpr float kSplashWait = 100;   // the timer falls to this and waits for the key
constexpr float kReturnBelow = 200;  // Return ends the splash once the timer is below this
constexpr int kLastTown = 5;
constexpr int kTownComplete = 3, kFinalSplash = 5;
constexpr float kTargetAway = 1200;  // the target's place outside every town

// Cleared by StepTownComplete while no splash shows, so an accept still held from play can't end
// the next splash at once.
bool accept_released = false;  // action 4 has been seen released during this splash

// Title texts per language (0 Polish .. 5 Hungarian): next town, made it, finish.
const char* const kTitles[6][3] = {
    {"NASTePNE MIASTO!", "UDAlO CI SIe!", "KONIEC!"},      // 0 Polish
    {"NEXT CITY!", "YOU MADE IT!", "FINISH!"},             // 1 English
    {"NfCHSTE STADT!", "DU HAST ES GESCHAFFT!", "ENDE!"},  // 2 German
    {"DALdu MhSTO!", "PODAiILO SE!", "KONEC!"},            // 3 Czech
    {"vALdIE MESTO!", "PODARILO SA!", "KONIEC!"},          // 4 Slovak
    {"KxVETKEZk VrROS!", "SIKERjLT!", "VwGE!"},            // 5 Hungarian
};
enum { TITLE_NEXT = 0, TITLE_MADE_IT = 1, TITLE_FINISH = 2 };

// Statistics formats per language: buildings, cars, trees and lamps destroyed, shots fired, shots that hit
// (each "%d"), accuracy ("%.1f") and time (minutes, then seconds).
const char* const kStatFormats[6][SPLASH_STAT_LINES] = {
    {"%d ZNISZCZONYCH BUDYNKoW", "%d ZNISZCZONYCH SAMOCHODoW", "%d ZNISZCZONYCH DRZEW", "%d ZNISZCZONYCH LATARNI",
     "%d ODDANYCH STRZAloW", "%d STRZAloW CELNYCH", "CELNOsc %.1f PROCENT", "W CZASIE %dM %dS"},
    {"%d BUILDINGS DESTROYED", "%d CARS DESTROYED", "%d DESTROYED TREES", "%d STREET LAMPS DESTROYED", "%d SHOTS FIRED",
     "%d SHOTS HIT THE TARGET", "ACCURACY %.1f PERCENT", "TIME %dM %dS"},
    {"%d ZERSTxRTE GEBfUDE", "%d ZERSTxRTE FAHRZEUGE", "%d ZERSTxRTE FAHRZEUGE", "%d ZERSTxRTE FAHRZEUGE",
     "%d ABGEGEBENE SCHjSSE", "%d GETROFFENE SCHjSSE", "TREFFERQUOTE %.1f PROZENT", "ZEIT %dM %dS"},
    {"%d ZNIpENtCH BUDOV", "%d ZNIpENtCH VOZg", "%d ZNIpENtCH STROMg", "%d ZNIpENtCH POULIpNuCH SVuTILEN",
     "%d VtSTiELg", "%d PRECuZNuCH VtSTiELg", "PRECuZNOST %.1f PROCENT", "V pASE %dM %dS"},
    {"%d ZNIpENtCH BUDOV", "%d ZNIpENtCH rUT", "%d ZNIpENtCH STROMOV", "%d ZNIpENtCH POULIpNuCH LrMP", "%d VtSTRELOV",
     "%d PRESNtCH VtSTRELOV", "PRESNOS[ %.1f P", "ZA DOBU %dM %dS"},
    {"%d MEGSEMMISuTETT wPjLETEK", "%d MEGSEMMISuTETT GwPKOCSIK", "%d MEGSEMMISuTETT FrK",
     "%d MEGSEMMISuTETT VILLANYOSZLOPOK", "%d LEADOTT LxVwSEK", "%d TALrLATOK", "TALrLAT ARrNY %.1f SZrZALwK",
     "%dM %dS IDkBEN"},
};
enum { STAT_ACCURACY = 6, STAT_TIME = 7 };

// The medal pictures by grade 1..3 (index 0: no medal).
constexpr int kMedalPictures[4] = {-1, TEX_MEDAL3, TEX_MEDAL2, TEX_MEDAL1};

// Gives the field as stored, or 0 for a town outside 1..5; callers pass it through MedalGrade
// before using it as an index or adding it up.
int medal_of_town(const autos& c, int town) {
  const int medals[kLastTown] = {c.medal1, c.medal2, c.medal3, c.medal4, c.medal5};
  return town >= 1 && town <= kLastTown ? medals[town - 1] : 0;
}

// Must be called with the 2D matrices already pushed, as they are while the splash is drawn: one
// matrix comes off each stack before BeginScreen2d sets up the screen again.
void pop_push_screen2d() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
  glDisable(GL_LIGHTING);
}

void save_run() {
  zapis_stanu();
  zapis_stats();
}

// A line of the splash with its shadow, centred on xzmiany4.
void print_splash_line(const char* text, int y, float per_char) {
  // The shadow lies 0.5 % of the window width to the right and down: 1280 wide gives 6.4, cut to
  // 6. It is printed first so the yellow text covers it.
  const int a = FontMainAdvance(width), s = static_cast<int>(0.005f * static_cast<float>(width));
  const int x = SplashLineX(xzmiany4, static_cast<int>(std::strlen(text)), a, per_char);
  glColor4f(0.2f, 0.2f, 0.2f, 1);
  glPrint(x + s, y - s, text, 0, 0);
  glColor4f(1, 1, 0, 1);
  glPrint(x, y, text, 0, 0);
}

void draw_splash() {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  glDisable(GL_DEPTH_TEST);  // the texts printed before it turned the depth test back on
  DrawFront2dQuad(gTexturev[TEX_SIMPLE], 0, 1, 0, 1, 0, 0, w, h);
  AlphaBlendOn();
  glPushMatrix();
  glTranslatef(0.9f * w, 0.1f * h, 0);
  DrawFront2dQuad(gTexturev[TEX_ROLE], 0, 1, 0, 0.5f, -0.1f * w, -0.125f * h, 0.1f * w, 0.125f * h);
  glPopMatrix();
  for (int town = 1; town <= kLastTown; ++town) {
    glPushMatrix();
    glTranslatef(0.04f * w, (0.45f - 0.1f * static_cast<float>(town - 1)) * h, 0);
    // Row 1 sits at 0.45 h and each further town 0.1 h lower, so row 5 is at 0.05 h. A slot of -1
    // leaves the row blank and must not reach gTexturev as an index.
    const int slot = MedalColumnSlot(town, medal_of_town(car, town), map, car.koniec);
    if (slot >= 0) DrawFront2dQuad(gTexturev[slot], 0, 1, 0, 1, 0, 0, 0.06f * w, 0.07f * h);
    glPopMatrix();
  }
  // print_splash_line centres on this global, so it has to be set before the title and the
  // statistics are printed.
  xzmiany4 = 0.5f * w;
  print_splash_line(SplashTitle(jakisplash, map, lanver), static_cast<int>(0.55f * h), 0.5f);
  char lines[SPLASH_STAT_LINES][SPLASH_LINE_CAP];
  SplashStatLines(stats, lanver, lines);
  // Both the step and the start are cut to whole pixels: at a height of 768 the step is 38 and the
  // first line is at 345, so the eighth lands at 345 - 7 * 38 = 79.
  const int step = static_cast<int>(0.05f * h);
  int y = static_cast<int>(0.45f * h);
  for (int i = 0; i < SPLASH_STAT_LINES; ++i) {
    if (i > 0) y -= step;
    print_splash_line(lines[i], y, i == STAT_TIME ? 0.45f : 0.5f);
    // Printing sets the colour to yellow; white is put back so textured quads drawn later are not
    // tinted.
    glColor4f(1, 1, 1, 1);
  }
  AlphaBlendOff();
}

}  // namespace

// A timer already at or below 100 comes back unchanged, which also keeps 0 (no splash) at 0.
float SplashTimerAfter(float splashscreen, float g_rt) {
  if (splashscreen > kSplashWait) {
    splashscreen -= 5 * g_rt;
    // However long the frame, the splash waits for its key at 100.
    if (splashscreen < kSplashWait) splashscreen = kSplashWait;
  }
  return splashscreen;
}

// The release is noted before the test, but accept can't end the splash in that same call, since
// it is not held then. Return needs no release, only a timer below 200.
bool SplashEnds(bool accept_held, bool return_held, float splashscreen, bool& released) {
  if (!accept_held) released = true;
  return (accept_held && released) || (return_held && splashscreen < kReturnBelow);
}

// The clamp keeps the grade inside the four entries of kMedalPictures.
int MedalGrade(int medal) { return medal < 0 ? 0 : (medal > 3 ? 3 : medal); }

// Medals of 3, 2, 0, 7 and -1 count as 3 + 2 + 0 + 3 + 0 = 8.
int CupOf(const autos& c) {
  int cup = 0;
  for (int town = 1; town <= kLastTown; ++town) cup += MedalGrade(medal_of_town(c, town));
  return cup;
}

// A medal wins over the ring whatever map says. With map 3, no medals and the game unfinished,
// rows 1 to 3 get the ring and rows 4 and 5 get -1.
int MedalColumnSlot(int town, int medal, int map, bool koniec) {
  const int grade = MedalGrade(medal);
  if (grade > 0) return kMedalPictures[grade];
  return map >= town || koniec ? TEX_CIRCLE : -1;
}

// The language is checked first because it indexes the six rows of kTitles. While the splash
// waits, map is still the completed town, so 5 selects the made-it text.
const char* SplashTitle(int jakisplash, int map, int lanver) {
  if (lanver < 0 || lanver > 5) return "";
  if (jakisplash == kTownComplete) return kTitles[lanver][map <= 4 ? TITLE_NEXT : TITLE_MADE_IT];
  if (jakisplash == kFinalSplash) return kTitles[lanver][TITLE_FINISH];
  return "";
}

float Accuracy(const statistics& s) {
  // The test keeps a zero shot count out of the division; 30 hits of 80 shots give 37.5.
  if (s.shotsintarget > 0 && s.totalshots > 0)
    return static_cast<float>(s.shotsintarget) * 100 / static_cast<float>(s.totalshots);
  return 0;
}

void SplashStatLines(const statistics& s, int lanver, char lines[SPLASH_STAT_LINES][SPLASH_LINE_CAP]) {
  // Emptied before the language check, so the caller can print all eight lines even when the
  // language is refused.
  for (int i = 0; i < SPLASH_STAT_LINES; ++i) lines[i][0] = '\0';
  if (lanver < 0 || lanver > 5) return;
  // The formats are picked at run time, so each language row must keep the same order and
  // conversions: six with one %d, then one %.1f, then one with two %d.
  const char* const* f = kStatFormats[lanver];
  const int counts[6] = {s.buildings, s.cars, s.trees, s.lamps, s.totalshots, s.shotsintarget};
  for (int i = 0; i < 6; ++i) std::snprintf(lines[i], SPLASH_LINE_CAP, f[i], counts[i]);
  std::snprintf(lines[STAT_ACCURACY], SPLASH_LINE_CAP, f[STAT_ACCURACY], static_cast<double>(Accuracy(s)));
  std::snprintf(lines[STAT_TIME], SPLASH_LINE_CAP, f[STAT_TIME], s.timem, s.times);
}

// Ten characters at advance 20 and 0.5 per character around 640 start at 640 - 100 = 540.
int SplashLineX(float centre, int length, int advance, float per_char) {
  return static_cast<int>(centre - static_cast<float>(length) * per_char * static_cast<float>(advance));
}

void EndGame() {
  menu = true;
  domenu = true;
  options = PAGE_CREDITS;
  // The key that ended the splash must be let go before the credits page takes an accept.
  ret = true;
  // The saved state is checked before zapis_stanu below writes a new one, so the answer concerns
  // the earlier save.
  czystan = sprawdz_stan() != 0;
  puchar = CupOf(car);
  // Town 1 and the finished flag are set before the saves, so these see the run in its final form.
  // EndSplash arrives here with map at 6.
  map = 1;
  car.koniec = true;
  zapis_stats();
  zapis_stanu();
  ULO_PlaySound(muzyka[SND_MENU_MUSIC]);
}

// Expects map to be raised already, as EndSplash does. A refused town returns before the bus,
// debris, sounds and frame clock are touched.
bool StartNextTown() {
  pop_push_screen2d();
  EndInset();
  ReloadMenuTextures();
  if (!generator()) {
    save_run();
    ShowRefusedTown();
    return false;
  }
  // The depot spot depends on the bus model and is read only once generator has succeeded. The
  // celownik pair is set to the same point, as Po_kolizji also does when it moves the bus.
  const int spot = DepotSpotOf(car.model);
  car.x = qcx[spot];
  car.z = qcz[spot];
  celownikx = car.x;
  celownikz = car.z;
  car.rotate = defrot;
  car.secrets = 0;
  save_run();
  for (int i = 0; i < PARTY_USED; ++i) party[i].jest = false;
  ApplyVolume();
  ULO_PlaySound(muzyka[SND_TOWN_MUSIC]);
  ULO_PlaySound(muzyka[SND_ENGINE]);
  ULO_PlaySound(muzyka[SND_ENGINE2]);
  // Restarted last, so the time spent loading is not measured as part of a frame.
  RestartFrameClock();
  return true;
}

void EndSplash() {
  // Zero makes the next StepTownComplete take its early return, which also re-arms
  // accept_released.
  splashscreen = 0;
  target.x = kTargetAway;
  target.z = kTargetAway;
  map += 1;
  iletras = 0;
  ktoratrasa = 0;
  ktorybusstop = 0;
  // After town 5 map is 6 here, and EndGame sets it back to 1 itself.
  if (map > kLastTown)
    EndGame();
  else
    StartNextTown();
}

void StepTownComplete() {
  if (!(splashscreen > 0)) {
    accept_released = false;
    return;
  }
  splashscreen = SplashTimerAfter(splashscreen, g_rt);
  const bool accept = ULO_GetPlayerInput(0, ACT_ACCEPT);
  // The key array may be null, in which case Return counts as not held.
  const bool enter = keys != nullptr && keys[SDLK_RETURN] != 0;
  if (SplashEnds(accept, enter, splashscreen, accept_released)) EndSplash();
  draw_splash();
}
