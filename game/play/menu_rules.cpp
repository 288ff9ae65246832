// Pure rules of the menus and the profile chooser.
#include "game/play/menu_rules.h"

#include <cmath>
#include <cstring>

#include "game/play/menu_texts.h"
#include "game/world/main.h"

// Decides what the menus and the chooser do with one frame's input, working on records and values
// passed in, with no drawing or sound. The input functions change their model in place and return
// what the caller has to carry out, such as select sounds, an accepted item or a setting to apply.
// The latches in the model must survive to the next frame, since they make a held key count once.
bool PressOnce(bool held, bool& latch) {
  if (!held) {
    latch = false;
    return false;
  }
  if (latch) return false;
  latch = true;
  return true;
}

// Truncated to whole pixels: a width of 1000 gives 14 here and 2 for the shadow.
int MenuAdvance(int width) { return static_cast<int>(21.0f * static_cast<float>(width) * 0.0007f); }
int MenuShadow(int width) { return static_cast<int>(0.0025f * static_cast<float>(width)); }

// With centre 230, 10 characters and advance 14 the line starts at 230 - 70 = 160.
int MenuLineX(float xzmiany, int length, int advance) {
  return static_cast<int>(xzmiany - static_cast<float>(length) * 0.5f * static_cast<float>(advance));
}

// The halving drops an odd character: length 7 and advance 14 give n = 3 and an offset of 42 + 3 +
// 28 = 73 pixels from the centre. The right arrow mirrors it.
int MenuArrowLeftX(float xzmiany, int length, int advance) {
  const int n = length / 2;
  return static_cast<int>(xzmiany - static_cast<float>(advance * n + n + 2 * advance));
}

int MenuArrowRightX(float xzmiany, int length, int advance) {
  const int n = length / 2;
  return static_cast<int>(xzmiany + static_cast<float>(advance * n + n + 2 * advance));
}

// Without a running game RESUME is not drawn, so the cursor stops at LOAD GAME: from 1 it steps to
// 0 and is put back to 1.
int MenuCursorUp(int opcja, bool bylagra) {
  opcja -= 1;
  if (!bylagra && opcja <= ITEM_RESUME) opcja = ITEM_LOAD;
  if (bylagra && opcja < ITEM_RESUME) opcja = ITEM_RESUME;
  return opcja;
}

// The town line can be reached only after a finished run, matching when it is drawn.
int MenuCursorDown(int opcja, bool koniec) {
  opcja += 1;
  const int last = koniec ? ITEM_TOWN : ITEM_END;
  if (opcja > last) opcja = last;
  return opcja;
}

// Cursor moves come before accept, so both in one frame accept the new line. A press on a value
// line counts as a select even when the value is already at its limit.
MainPageResult MainPageInput(MainPageModel& m, const MenuInput& in) {
  MainPageResult r{0, -1};
  if (PressOnce(in.up, m.l.oup)) {
    m.opcja = MenuCursorUp(m.opcja, m.bylagra);
    r.selects++;
  }
  if (PressOnce(in.down, m.l.odown)) {
    m.opcja = MenuCursorDown(m.opcja, m.koniec);
    r.selects++;
  }
  if ((in.right && !m.l.oright) || (in.right_press && !m.l.prawymyszy)) {
    if (m.opcja == ITEM_DIFFICULTY) {
      m.trudn += 1;
      if (m.trudn > 4) m.trudn = 4;
      r.selects++;
    }
    if (m.opcja == ITEM_TOWN) {
      m.map += 1;
      if (m.map > 5) m.map = 5;
      r.selects++;
    }
    m.l.oright = true;
    m.l.prawymyszy = true;
  }
  // The key's latch follows its held state, but the mouse reports single events, so its latch
  // waits for a release event; a frame without one says nothing about the button.
  if (!in.right) m.l.oright = false;
  if (in.right_release) m.l.prawymyszy = false;
  if (PressOnce(in.accept, m.l.ret)) r.accepted = m.opcja;
  if (PressOnce(in.left, m.l.oleft)) {
    if (m.opcja == ITEM_DIFFICULTY) {
      r.selects++;
      m.trudn -= 1;
      if (m.trudn < 1) m.trudn = 1;
    }
    if (m.opcja == ITEM_TOWN) {
      m.map -= 1;
      if (m.map < 1) m.map = 1;
      r.selects++;
    }
  }
  return r;
}

// The text leaves to the right, the page changes while it is off screen, and the text returns to
// 0.23 of the width. With width 1000 and g_rt 1 it moves 80 a frame: 230 reaches 1030 in the tenth
// call, and the second half of that same call already brings it back to 950.
void SlideStep(SlideModel& s, int width, float g_rt) {
  if (!s.zmianaopcji) return;
  const float w = static_cast<float>(width);
  if (s.wprawo) {
    s.xzmiany += 0.08f * w * g_rt;
    if (s.xzmiany > w) {
      s.wprawo = false;
      // The target page is read from the cursor here, not when the slide began, so the cursor has
      // to stay put meanwhile; MenuFrame skips the main page's input during a slide.
      if (s.options == PAGE_MAIN && s.opcja == ITEM_OPTIONS)
        s.options = PAGE_OPTIONS;
      else if (s.options == PAGE_MAIN && s.opcja == ITEM_CREDITS)
        s.options = PAGE_CREDITS;
      else if (s.options == PAGE_OPTIONS)
        s.options = PAGE_MAIN;
      else if (s.options == PAGE_CREDITS)
        s.options = PAGE_MAIN;
    }
  }
  if (!s.wprawo) {
    s.xzmiany -= 0.08f * w * g_rt;
    if (s.xzmiany < 0.23f * w) {
      s.xzmiany = 0.23f * w;
      s.wprawo = true;
      s.zmianaopcji = false;
    }
  }
}

// Value 2 is skipped in both directions: 1 goes right to 3, and 3 goes left to 1.
int LanguageRight(int lanver) {
  lanver += 1;
  if (lanver > 5) lanver = 5;
  if (lanver == 2) lanver = 3;
  return lanver;
}

int LanguageLeft(int lanver) {
  lanver -= 1;
  if (lanver < 0) lanver = 0;
  if (lanver == 2) lanver = 1;
  return lanver;
}

// Rounding to whole tenths first keeps float errors from piling up over many steps: 0.34 goes
// right to 0.4. A stored 1.5 goes left to 1.4 but right to 1.0.
float TenthStep(float v, int tenths) {
  float n = std::round(v * 10.0f) + static_cast<float>(tenths);
  // Each direction keeps its own limit only: a stored value beyond the other one steps back by a tenth.
  if (tenths > 0 && n > 10.0f) n = 10.0f;
  if (tenths < 0 && n < 0.0f) n = 0.0f;
  return n / 10.0f;
}

// The result names a setting the caller has to apply at once, and is returned even if the limit
// left the value unchanged.
OptionChange OptionStep(OptionValues& v, int line, int dir) {
  const bool right = dir > 0;
  switch (line) {
    case OPT_LANGUAGE:
      v.lanver = right ? LanguageRight(v.lanver) : LanguageLeft(v.lanver);
      break;
    case OPT_INSETS:
      // Right switches off and left switches on; it assigns rather than toggles, so repeating a
      // direction changes nothing. The other on/off lines work alike.
      v.komiksoweokienka = !right;
      break;
    case OPT_RESOLUTION:
      v.rozdz += right ? 1 : -1;
      if (v.rozdz > 4) v.rozdz = 4;
      if (v.rozdz < 1) v.rozdz = 1;
      break;
    case OPT_SCREEN:
      v.fullscreen = !right;
      break;
    case OPT_GAMMA:
      v.gamma = TenthStep(v.gamma, right ? 1 : -1);
      return OptionChange::gamma;
    case OPT_VOLUME:
      v.glosnosc = TenthStep(v.glosnosc, right ? 1 : -1);
      if (!right && v.glosnosc < 0.0001f) v.glosnosc = 0.0f;
      return OptionChange::volume;
    case OPT_CLOUDS:
      v.clouds = !right;
      break;
    case OPT_CELL:
      v.cell = !right;
      break;
    default:
      break;
  }
  return OptionChange::none;
}

// For values in range, an arrow shows where OptionStep in that direction would change something,
// so the limits in both must be changed together. Lines without a value get no arrows.
void OptionArrows(const OptionValues& v, int line, bool* left, bool* right) {
  bool l = false, r = false;
  switch (line) {
    case OPT_LANGUAGE:
      l = v.lanver > 0;
      r = v.lanver <= 4;
      break;
    case OPT_INSETS:
      l = !v.komiksoweokienka;
      r = v.komiksoweokienka;
      break;
    case OPT_RESOLUTION:
      l = v.rozdz > 1;
      r = v.rozdz <= 3;
      break;
    case OPT_SCREEN:
      l = !v.fullscreen;
      r = v.fullscreen;
      break;
    case OPT_GAMMA:
      l = v.gamma > 0.0f;
      r = v.gamma < 1.0f;
      break;
    case OPT_VOLUME:
      l = v.glosnosc > 0.0f;
      r = v.glosnosc < 1.0f;
      break;
    case OPT_CLOUDS:
      l = !v.clouds;
      r = v.clouds;
      break;
    case OPT_CELL:
      l = !v.cell;
      r = v.cell;
      break;
    default:
      break;
  }
  *left = l;
  *right = r;
}

OptionsResult OptionsPageInput(OptionsModel& m, const MenuInput& in) {
  OptionsResult r{0, false, false, false};
  if (PressOnce(in.up, m.l.oup)) {
    m.opcja2 -= 1;
    if (m.opcja2 < OPT_LANGUAGE) m.opcja2 = OPT_LANGUAGE;
    r.selects++;
  }
  if (PressOnce(in.down, m.l.odown)) {
    m.opcja2 += 1;
    if (m.opcja2 > OPT_BACK) m.opcja2 = OPT_BACK;
    r.selects++;
  }
  if (PressOnce(in.right, m.l.oright)) {
    const OptionChange c = OptionStep(m.v, m.opcja2, +1);
    r.gamma_changed |= c == OptionChange::gamma;
    r.volume_changed |= c == OptionChange::volume;
    m.l.prawymyszy = true;
    r.selects++;
  }
  if (PressOnce(in.left, m.l.oleft)) {
    const OptionChange c = OptionStep(m.v, m.opcja2, -1);
    r.gamma_changed |= c == OptionChange::gamma;
    r.volume_changed |= c == OptionChange::volume;
    r.selects++;
  }
  // Accept is latched on BACK alone, so a key still held when the cursor arrives there counts as a
  // press.
  if (in.accept && !m.l.ret && m.opcja2 == OPT_BACK) {
    m.l.ret = true;
    r.back = true;
  }
  if (!in.accept) m.l.ret = false;
  return r;
}

namespace {
// The keyboard: three rows of ten.
const char* const kKeys[KEY_ROWS][KEY_COLUMNS] = {
    {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
    {"K", "L", "M", "N", "O", "P", "Q", "R", "S", "BACK"},
    {"T", "U", "V", "W", "X", "Y", "Z", "_", ".", "END"},
};
}  // namespace

const char* KeyAt(int kursx, int kursy) {
  if (kursx < 0 || kursx >= KEY_COLUMNS || kursy < 0 || kursy >= KEY_ROWS) return "";
  return kKeys[kursy][kursx];
}

// These positions must match the BACK and END cells of the table, the two whose text is longer
// than one character.
bool IsBackKey(int kursx, int kursy) { return kursx == 9 && kursy == 1; }
bool IsEndKey(int kursx, int kursy) { return kursx == 9 && kursy == 2; }

void TypeKey(NameEntry& e) {
  if (e.kwczyt < 0) e.kwczyt = 0;
  if (e.kwczyt > 9) e.kwczyt = 9;
  if (IsEndKey(e.kursx, e.kursy)) return;
  if (IsBackKey(e.kursx, e.kursy)) {
    // Blanks the current position, then steps back: after A and B, position 2 is blanked and
    // position 1 is next, still showing B until it is typed over or blanked by another BACK.
    if (e.kwczyt > 0) {
      e.wpisanie[e.kwczyt][0] = '_';
      e.wpisanie[e.kwczyt][1] = 0;
      e.kwczyt -= 1;
    }
    return;
  }
  const char* k = KeyAt(e.kursx, e.kursy);
  // A cursor outside the table yields an empty string, so a zero is stored here, which JoinedName
  // turns into "_".
  e.wpisanie[e.kwczyt][0] = k[0];
  e.wpisanie[e.kwczyt][1] = 0;
  // The last position does not advance, so further letters replace the tenth.
  if (e.kwczyt != 9) e.kwczyt += 1;
}

// Fills exactly 12 bytes: ten characters, a newline and the terminator. A and B typed give "AB",
// eight "_" and the newline.
void JoinedName(const NameEntry& e, char out[12]) {
  for (int i = 0; i < 10; ++i) out[i] = e.wpisanie[i][0] ? e.wpisanie[i][0] : '_';
  out[10] = '\n';
  out[11] = 0;
}

SlotResult SlotSelectInput(SlotModel& m, const MenuInput& in) {
  SlotResult r{0, false, false};
  // No latch is needed, as setting the same button again has no effect. Accept is handled last, so
  // it acts on the button and slot chosen in this frame.
  if (in.left) m.ktorea = false;
  if (in.right) m.ktorea = true;
  if (PressOnce(in.down, m.l.odown)) {
    m.slot += 1;
    if (m.slot > 5) m.slot = 5;
    r.selects++;
  }
  if (PressOnce(in.up, m.l.oup)) {
    m.slot -= 1;
    if (m.slot < 0) m.slot = 0;
    r.selects++;
  }
  if (PressOnce(in.accept, m.l.ret)) {
    if (m.ktorea)
      r.play = true;
    else
      r.erase = true;
  }
  return r;
}

bool NameEntryInput(NameModel& m, const MenuInput& in) {
  bool end = false;
  // Accept comes before the moves, so it types the key the cursor was on when the frame began.
  if (PressOnce(in.accept, m.l.ret)) {
    if (IsEndKey(m.e.kursx, m.e.kursy))
      end = true;
    else
      TypeKey(m.e);
  }
  // PressOnce stands first in the condition so that the latch follows the key even at the edge of
  // the keyboard, where the cursor stops without wrapping.
  if (PressOnce(in.act_right, m.l.oright) && m.e.kursx < 9) m.e.kursx += 1;
  if (PressOnce(in.act_left, m.l.oleft) && m.e.kursx > 0) m.e.kursx -= 1;
  if (PressOnce(in.act_up, m.l.oup) && m.e.kursy > 0) m.e.kursy -= 1;
  if (PressOnce(in.act_down, m.l.odown) && m.e.kursy < 2) m.e.kursy += 1;
  return end;
}
