// Banners in six languages and the word-wrapped speech panel with its key hint.
#include "game/present/teksty.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "game/present/cube.h"
#include "game/present/font.h"
#include "game/present/loading.h"

namespace {

// [id][language][line], "%d" unfilled. Texts are upper case; a national capital is stored as the lower-case
// letter or mark whose font cell shows it. The German slot shows the Polish texts.
const char* const kBanners[BANNER_COUNT][BANNER_LANGUAGES][3] = {
    {
        // 0: destroy trees
        {"MISJA!", "ZNISZCZ %d DRZEW", "W CZASIE %d SEKUND."},                    // Polish
        {"MISSION!", "DESTROY %d TREES", "WITHIN %d SECONDS."},                   // English
        {"MISJA!", "UTRZYMUJ MAKSYMALNa %d PReDKOsc", "TYlEM PRZEZ %d SEKUND."},  // German
        {"MISE!", "ZNIp %d STROMg", "ZA %d VTEiuN."},                             // Czech
        {"MISIA!", "ZNIp %d STROMOV", "ZA %d SEKqND."},                           // Slovak
        {"KjLDETwS!", "SEMMISuTS MEG %d FrT", "%d MrSODPERC ALATT."},             // Hungarian
    },
    {
        // 1: destroy cars
        {"MISJA!", "ZNISZCZ %d SAMOCHODoW", "W CZASIE %d SEKUND."},               // Polish
        {"MISSION!", "DESTROY %d CARS", "WITHIN %d SECONDS."},                    // English
        {"MISJA!", "UTRZYMUJ MAKSYMALNa %d PReDKOsc", "TYlEM PRZEZ %d SEKUND."},  // German
        {"MISE!", "ZNIp %d VOZg", "ZA %d VTEiuN."},                               // Czech
        {"MISIA!", "ZNIp %d rUT", "ZA %d SEKqND."},                               // Slovak
        {"KjLDETwS!", "SEMMISuTS MEG %d GwPKOCSIT", "%d MrSODPERC ALATT."},       // Hungarian
    },
    {
        // 2: destroy buildings
        {"MISJA!", "ZNISZCZ %d BUDYNKI", "W CZASIE %d SEKUND."},                  // Polish
        {"MISSION!", "DESTROY %d BUILDINGS", "WITHIN %d SECONDS."},               // English
        {"MISJA!", "UTRZYMUJ MAKSYMALNa %d PReDKOsc", "TYlEM PRZEZ %d SEKUND."},  // German
        {"MISE!", "ZNIp %d BUDOV", "ZA %d VTEiuN."},                              // Czech
        {"MISIA!", "ZNIp %d BUDOV", "ZA %d SEKqND."},                             // Slovak
        {"KjLDETwS!", "SEMMISuTS MEG %d wPjLETET", "%d MrSODPERC ALATT."},        // Hungarian
    },
    {
        // 3: passenger run to the marked stop
        {"MISJA!", "PODazAJ ZA STRZAlKa DO PRZYSTANKU", "OZNAKOWANEGO zolTYM ZNACZNIKIEM."},  // Polish
        {"MISSION!", "FOLLOW THE ARROW TO THE", "YELLOW MARK BUS STOP."},                     // English
        {"MISJA!", "ROZWIEy PASAzERoW", "JAK NAJSZYBCIEJ."},                                  // German
        {"MISE!", "POSTUPUJ ZA dIPKOU K ZASTrVCE", "POZNApENw bLUTOU ZNApKOU."},              // Czech
        {"MISIA!", "POSTUPUJ ZA duPKOU K ZASTrVKE", "POZNApENEJ bLTOU ZNApKOU."},             // Slovak
        {"KjLDETwS!", "KxVESD A NYILAT A SrRGA", "JELLEL JELxLT MEGrLLoIG."},                 // Hungarian
    },
    {
        // 4: top speed forwards
        {"MISJA!", "UTRZYMUJ MAKSYMALNa PReDKOsc", "PRZEZ %d SEKUND."},        // Polish
        {"MISSION!", "DRIVE AT MAXIMUM SPEED", "FOR %d SECONDS."},             // English
        {"MISJA!", "UTRZYMUJ MAKSYMALNa PReDKOsc", "TYlEM PRZEZ %d SEKUND."},  // German
        {"MISE!", "UDRb MAXIMrLNu RYCHLOST", "ZA %d VTEiuN."},                 // Czech
        {"MISIA!", "UDRb MAXIMrLNU RtCHLOS[", "ZA %d SEKqND."},                // Slovak
        {"KjLDETwS!", "TARTSD A MAXIMrLIS", "SEBESSwGET %d MrSODPERCIG."},     // Hungarian
    },
    {
        // 5: top speed in reverse
        {"MISJA!", "UTRZYMUJ MAKSYMALNa PReDKOsc", "TYlEM PRZEZ %d SEKUND."},          // Polish
        {"MISSION!", "REVERSE AT MAXIMUM SPEED", "FOR %d SECONDS."},                   // English
        {"MISJA!", "UTRZYMUJ MAKSYMALNa PReDKOsc", "TYlEM PRZEZ %d SEKUND."},          // German
        {"MISE!", "UDRb MAXIMrLNu RYCHLOST", "COUVAJuC ZA %d VTEiuN."},                // Czech
        {"MISIA!", "UDRb MAXIMrLNU RtCHLOS[", "CqVAJqC ZA %d SEKqND."},                // Slovak
        {"KjLDETwS!", "TARTSD A MAXIMrLIS SEBESSwGET", "RjKVERCBEN %d MrSODPERCIG."},  // Hungarian
    },
    {
        // 6: new bus
        {"GRATULACJE!", "ODBLOKOWAlEs", "NOWY AUTOBUS!"},       // Polish
        {"CONGRATULATIONS!", "YOU UNLOCKED", "A NEW BUS!"},     // English
        {"GRATULACJE!", "ODBLOKOWAlEs", "NOWY AUTOBUS!"},       // German
        {"BLAHOPirNu!", "ODBLOKOVAL JSI", "NOVt AUTOBUS!"},     // Czech
        {"GRATULrCIE!", "ODBLOKOVAL SI", "NOVt AUTOBUS!"},      // Slovak
        {"GRATULrLUNK!", "qJ AUToBUSZHOZ", "FwRHETSZ HOZZr!"},  // Hungarian
    },
    {
        // 7: new weapon
        {"GRATULACJE!", "ODBLOKOWAlEs", "NOWa BROn!"},          // Polish
        {"CONGRATULATIONS!", "YOU UNLOCKED", "A NEW WEAPON!"},  // English
        {"GRATULACJE!", "ODBLOKOWAlEs", "NOWa BROn!"},          // German
        {"BLAHOPirNu!", "ODBLOKOVAL JSI", "NOVOU ZBRA'!"},      // Czech
        {"GRATULrCIE!", "ODBLOKOVAL SI", "NOVq ZBRA'!"},        // Slovak
        {"GRATULrLUNK!", "qJ FEGYVERHEZ", "FwRHETSZ HOZZr!"},   // Hungarian
    },
    {
        // 8: start marker
        {"ABY ROZPOCZac MISJe,", "WJEDy W ZIELONY ZNACZNIK", "NA PLANSZY."},           // Polish
        {"DRIVE THROUGH THE", "GREEN MARKER TO START", "YOUR MISSION."},               // English
        {"zEBY ROZPOCZac MISJe,", "WJEDy W ZIELONY ZNACZNIK", "NA PLANSZY."},          // German
        {"PRO SPOUdTwNu MISE,", "VEJDI NA ZELENOU", "ZNApKU NA PLOZE."},               // Czech
        {"PRE SPUSTENIE MISIE,", "Iv NA ZELENq ZNApKU", "NA PLOCHE."},                 // Slovak
        {"A KjLDETwS ELINDuTrSrHOZ", "HAJTS BE A ZjLD SZuNNEL", "JELxLT TERjLETRE."},  // Hungarian
    },
};

}  // namespace

const char* BannerFormat(int tekst, int lanver, int line) {
  if (tekst < 0 || tekst >= BANNER_COUNT || lanver < 0 || lanver >= BANNER_LANGUAGES || line < 0 || line > 2) return "";
  return kBanners[tekst][lanver][line];
}

namespace {

// Copies fmt into out, each "%d" replaced by value; cut at the buffer's end.
void fill_line(const char* fmt, int value, char* out, size_t cap) {
  size_t n = 0;
  for (const char* p = fmt; *p && n + 1 < cap; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      char num[16];
      std::snprintf(num, sizeof num, "%d", value);
      for (const char* q = num; *q && n + 1 < cap; ++q) out[n++] = *q;
      ++p;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = '\0';
}

}  // namespace

void BannerLines(int tekst, int lanver, int czas, int ilosc, char lines[3][BANNER_LINE_CAP]) {
  // Line 2 counts things (ilosc), line 3 gives the seconds (czas).
  fill_line(BannerFormat(tekst, lanver, 0), 0, lines[0], BANNER_LINE_CAP);
  fill_line(BannerFormat(tekst, lanver, 1), ilosc, lines[1], BANNER_LINE_CAP);
  fill_line(BannerFormat(tekst, lanver, 2), czas, lines[2], BANNER_LINE_CAP);
}

void WywalNaEkran(int tekst, int lanver, int xcz, int xsh, int width, int czas, int ilosc) {
  const int h = (width / 4) * 3;
  glColor3f(1.0f, 1.0f, 1.0f);
  BeginScreen2d(width, h, Switch2d::off, Switch2d::on);
  // The glyph squares wind clockwise: keep them by culling front faces, whatever was drawn before.
  glCullFace(GL_FRONT);
  AlphaBlendOn();

  char lines[3][BANNER_LINE_CAP];
  BannerLines(tekst, lanver, czas, ilosc, lines);
  const double cx = width * 0.5;
  const double l1 = static_cast<double>(std::strlen(lines[0]));
  const double l2 = static_cast<double>(std::strlen(lines[1]));
  const double l3 = static_cast<double>(std::strlen(lines[2]));

  glColor4f(0.3f, 0.3f, 0.3f, 0.75f);
  glPrint(static_cast<int>(cx - xcz * (l1 * 0.82) + xsh), static_cast<int>(h * 0.5 - xsh), lines[0], 0, 1.6f);
  glPrint(static_cast<int>(cx - xcz * (l2 * 0.5) + xsh), static_cast<int>(h * 0.4 - xsh), lines[1], 0, 0.0f);
  glPrint(static_cast<int>(cx - xcz * (l3 * 0.5) + xsh), static_cast<int>(h * 0.3 - xsh), lines[2], 0, 0.0f);

  glColor4f(1.0f, 0.2f, 0.2f, 1.0f);
  glPrint(static_cast<int>(cx - xcz * l1 * 0.82), static_cast<int>(h * 0.5), lines[0], 0, 1.6f);
  glPrint(static_cast<int>(cx - xcz * l2 * 0.5), static_cast<int>(h * 0.4), lines[1], 0, 0.0f);
  glPrint(static_cast<int>(cx - xcz * l3 * 0.5), static_cast<int>(h * 0.3), lines[2], 0, 0.0f);

  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  AlphaBlendOff();
  glDisable(GL_CULL_FACE);
  glColor3f(1.0f, 1.0f, 1.0f);
  EndScreen2d();
}

int DialogWrap(const char* text, char lines[DIALOG_LINES][DIALOG_LINE_CAP]) {
  if (!text) text = "";
  int n = 0;
  auto put = [&](const char* from, size_t count) {
    std::memcpy(lines[n], from, count);
    lines[n][count] = '\0';
    ++n;
  };
  const char* rest = text;
  size_t left = std::strlen(text);
  while (n < DIALOG_LINES) {
    if (left <= static_cast<size_t>(DIALOG_LINE_LEN)) {
      put(rest, left);
      break;
    }
    int blank = 0;
    for (int i = DIALOG_LINE_LEN; i >= 1; --i)
      if (rest[i] == ' ') {
        blank = i;
        break;
      }
    if (blank > 0) {
      put(rest, static_cast<size_t>(blank));
      rest += blank + 1;
      left -= static_cast<size_t>(blank) + 1;
    } else {
      // A word longer than a line is broken after 26 characters.
      put(rest, DIALOG_LINE_LEN);
      rest += DIALOG_LINE_LEN;
      left -= DIALOG_LINE_LEN;
    }
  }
  return n;
}

int DialogLineStep(int width) {
  return static_cast<int>(static_cast<double>(15 * width) * static_cast<double>(0.00125f));
}

int DialogHintFrame(float c) {
  if (c < 60.0f) return 4;
  if (c > 60.0f && c < 120.0f) return 6;
  if (c > 120.0f && c < 180.0f) return 5;
  if (c > 180.0f && c < 240.0f) return 4;
  if (c > 240.0f && c < 300.0f) return 3;
  if (c > 300.0f && c < 360.0f) return 2;
  if (c > 360.0f && c < 420.0f) return 1;
  return 0;
}

namespace {

struct Vertex2 {
  float x, y, s, t;
};

void quad(unsigned int tex, const Vertex2 (&v)[4]) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glBegin(GL_QUADS);
  for (const Vertex2& k : v) {
    glTexCoord2f(k.s, k.t);
    glVertex2f(k.x, k.y);
  }
  glEnd();
}

// A picture square from (x0, y0) to (x1, y1): s from sl at the left to sr at the right, t from tb at the
// bottom to tt at the top.
void square(unsigned int tex, float x0, float x1, float y0, float y1, float sl, float sr, float tb, float tt) {
  quad(tex, {{x1, y0, sr, tb}, {x0, y0, sl, tb}, {x0, y1, sl, tt}, {x1, y1, sr, tt}});
}

// What every placement resets after its panel: white, and the blending state of AlphaBlendOn undone.
void panel_state_off() {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  AlphaBlendOff();
}

const unsigned int kLowerIcons[3] = {TEX_BOUBLEPLUP, TEX_WEAPON_UFOGUN, TEX_WEAPON_ROCKET};  // ikona 1..3
const unsigned int kRampageIcons[6] = {TEX_TREE_RAMPAGE,     TEX_CAR_RAMPAGE,   TEX_BUILDINGS_RAMPAGE,
                                       TEX_PRISONER_RAMPAGE, TEX_SPEED_RAMPAGE, TEX_BACK_RAMPAGE};  // ikona 3..8

// One speech panel's layout in the 4:3 projection of its width, with its wrapped lines and fade.
struct Panel {
  float w, h, pix;
  float below;  // how far the panel reaches under its first text line: (lines + 2) line steps
  char lines[DIALOG_LINES][DIALOG_LINE_CAP];
  int n;
  bool fade;  // the last 100 units: the alpha falls with the time
  float alpha;

  // Prints the lines in (r, g, b), with the fading alpha, from (x, y) down one line step each.
  void print(float r, float g, float b, float x, float y) const {
    if (fade)
      glColor4f(r, g, b, alpha);
    else
      glColor3f(r, g, b);
    for (int q = 0; q < n; ++q) glPrint2(static_cast<int>(x), static_cast<int>(y - q * pix), lines[q], 0);
  }
};

// Placement 1, lower right: the panel, the key hint for ster, the icon and the text in white.
void lower_right(const Panel& p, float czasdialogu, int ster, int ikona) {
  const float w = p.w, h = p.h;
  quad(gTexturev[TEX_TEXTBKGD], {{0.93f * w, 0.1f * h - p.below, 1, 1},
                                 {0.4f * w, 0.1f * h - p.below, 0, 1},
                                 {0.4f * w, 0.1f * h + 2 * p.pix, 0, 0},
                                 {0.93f * w, 0.1f * h + 2 * p.pix, 1, 0}});
  const int f = DialogHintFrame(czasdialogu);
  if (ster == 0 || ster == 1) {
    const unsigned int tex = gTexturev[f < 5 ? TEX_TEXTBKGD1 : TEX_TEXTBKGD2];
    const float tb = ster == 0 ? 1.0f : 0.5f, tt = ster == 0 ? 0.5f : 0.0f;
    square(tex, 0.42f * w, 0.49f * w, 0.04f * h, 0.12f * h, (f + 1) * 0.2f, f * 0.2f, tb, tt);
  }
  if (ikona >= 1 && ikona <= 3)
    square(gTexturev[kLowerIcons[ikona - 1]], 0.42f * w, 0.49f * w, 0.04f * h, 0.12f * h, 0, 1, 1, 0);
  p.print(1, 1, 1, p.pix + 0.5f * w, 0.08f * h);
}

// Placement 2, right middle: the panel, a rampage icon and the text in black.
void right_middle(const Panel& p, int ikona) {
  const float w = p.w, h = p.h;
  quad(gTexturev[TEX_TEXTBKGD], {{0.42f * w, 0.3f * h - p.below, 1, 1},
                                 {0.95f * w, 0.3f * h - p.below, 0, 1},
                                 {0.95f * w, 0.3f * h + 2 * p.pix, 0, 0},
                                 {0.42f * w, 0.3f * h + 2 * p.pix, 1, 0}});
  if (ikona >= 3 && ikona <= 8)
    square(gTexturev[kRampageIcons[ikona - 3]], 0.44f * w, 0.52f * w, 0.24f * h, 0.34f * h, 0, 1, 1, 0);
  p.print(0, 0, 0, p.pix + 0.52f * w, 0.3f * h);
}

// Placement 3, top middle: the panel and the text in black, a little lower on the 4:3 sizes.
void top_middle(const Panel& p, int width) {
  const float w = p.w, h = p.h;
  quad(gTexturev[TEX_TEXTBKGD], {{0.27f * w, 0.75f * h + 2 * p.pix, 1, 1},
                                 {0.8f * w, 0.75f * h + 2 * p.pix, 0, 1},
                                 {0.8f * w, 0.75f * h - p.below, 0, 0},
                                 {0.27f * w, 0.75f * h - p.below, 1, 0}});
  p.print(0, 0, 0, p.pix + 0.37f * w, width == 1280 ? 0.75f * h : 0.7f * h);
}

}  // namespace

void DialogLabel(const char* text, int width, float czasdialogu, int gdzie, int ster, int ikona) {
  Panel p;
  p.w = static_cast<float>(width);
  p.h = static_cast<float>((width / 4) * 3);
  p.pix = static_cast<float>(DialogLineStep(width));
  p.n = DialogWrap(text, p.lines);
  p.below = static_cast<float>(p.n + 2) * p.pix;
  p.fade = czasdialogu < 100.0f;
  p.alpha = czasdialogu * 0.05f;

  BeginScreen2d(p.w, p.h, Switch2d::off, Switch2d::off);
  glColor3f(1.0f, 1.0f, 1.0f);
  if (p.fade) glColor4f(1.0f, 1.0f, 1.0f, p.alpha);

  if (gdzie >= 1 && gdzie <= 3) {
    AlphaBlendOn();
    if (gdzie == 1)
      lower_right(p, czasdialogu, ster, ikona);
    else if (gdzie == 2)
      right_middle(p, ikona);
    else
      top_middle(p, width);
    panel_state_off();
  }

  glColor3f(1.0f, 1.0f, 1.0f);
  glEnable(GL_CULL_FACE);
  EndScreen2d();
}
