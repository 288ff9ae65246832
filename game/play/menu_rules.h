// Pure rules of the menus and the profile chooser: latches, cursors, value steps, the page slide, the keyboard.
#ifndef MAROVEL_GAME_PLAY_MENU_RULES_H
#define MAROVEL_GAME_PLAY_MENU_RULES_H

// One frame of menu input: what is held (action or its letter key) and the right button's events.
struct MenuInput {
  bool up, down, right, left, accept;          // actions 2, 3, 1, 0, 4 or the keys w, s, d, a, Return
  bool right_press, right_release;             // a right-button press / release event in this frame
  bool act_up, act_down, act_right, act_left;  // the actions alone (the keyboard cursor of name entry)
};

// Once-per-press: true when held and the latch is clear (the latch is then set); releasing clears it.
bool PressOnce(bool held, bool& latch);

// Latches of the menus, shared by every page and the chooser.
struct MenuLatches {
  bool oup, odown, oright, oleft, ret, prawymyszy;
};

// ---- text layout of the menu pages ----
// Advance of the main font at 0.7 of its size: trunc(21 width 0.0007); the shadow offset trunc(0.0025 width).
int MenuAdvance(int width);
int MenuShadow(int width);
// Left edge of a line of `length` characters centred on xzmiany: trunc(xzmiany - length 0.5 A).
int MenuLineX(float xzmiany, int length, int advance);
// The arrows beside a value line of `length` characters: "<" at trunc(xzmiany - A n - n - 2A), ">" at
// trunc(xzmiany + A n + n + 2A), n = length / 2.
int MenuArrowLeftX(float xzmiany, int length, int advance);
int MenuArrowRightX(float xzmiany, int length, int advance);

// ---- main page ----
// Cursor up: one lower; without a started game at least 1, with one at least 0.
int MenuCursorUp(int opcja, bool bylagra);
// Cursor down: one higher; at most 8 once the game is finished, else 7.
int MenuCursorDown(int opcja, bool koniec);

struct MainPageModel {
  int opcja, trudn, map;
  bool bylagra, koniec;
  MenuLatches l;
};
// What the main page's input asks for in one frame.
struct MainPageResult {
  int selects;   // times the select sound plays
  int accepted;  // the item accepted in this frame, -1 none
};
// Up, down, right (with the right button), accept and left in this order, each once per press.
MainPageResult MainPageInput(MainPageModel& m, const MenuInput& in);

// ---- page slide ----
struct SlideModel {
  bool zmianaopcji, wprawo;
  float xzmiany;
  int options;  // page 1 main, 2 options, 3 credits
  int opcja;
};
// One frame of the slide: out to the right, the page changes past the screen's edge, then in from the right
// to rest at 0.23 width.
void SlideStep(SlideModel& s, int width, float g_rt);

// ---- options page ----
enum OptionLine {
  OPT_LANGUAGE = 0,
  OPT_INSETS = 1,
  OPT_RESOLUTION = 2,
  OPT_SCREEN = 3,
  OPT_GAMMA = 4,
  OPT_VOLUME = 5,
  OPT_CLOUDS = 6,
  OPT_CELL = 7,
  OPT_BACK = 8
};
struct OptionValues {
  int lanver;
  bool komiksoweokienka;
  int rozdz;
  bool fullscreen;
  float gamma, glosnosc;
  bool clouds, cell;
};
// The next language to the right (at most 5, passing over German) and to the left (at least 0, likewise).
int LanguageRight(int lanver);
int LanguageLeft(int lanver);
// A tenth step of a 0..1 option, kept on the tenth so the stored digits match what the page shows: up at
// most to 1, down at least to 0; a value stored beyond a limit steps towards it one tenth at a time (1.3 down
// gives 1.2, -0.3 up gives -0.2).
float TenthStep(float v, int tenths);
// The right (dir +1) or left (dir -1) key on line `line`; true when the gamma or the volume changed.
enum class OptionChange { none, gamma, volume };
OptionChange OptionStep(OptionValues& v, int line, int dir);
// Arrows of the line under the cursor: whether "<" and ">" show.
void OptionArrows(const OptionValues& v, int line, bool* left, bool* right);

struct OptionsModel {
  int opcja2;
  OptionValues v;
  MenuLatches l;
};
struct OptionsResult {
  int selects;
  bool gamma_changed, volume_changed;
  bool back;  // BACK accepted: slide to the main page
};
OptionsResult OptionsPageInput(OptionsModel& m, const MenuInput& in);

// ---- profile chooser ----
constexpr int KEY_COLUMNS = 10, KEY_ROWS = 3;
// The on-screen keyboard's key at (column, row); "" outside it.
const char* KeyAt(int kursx, int kursy);
bool IsBackKey(int kursx, int kursy);  // column 9, row 1
bool IsEndKey(int kursx, int kursy);   // column 9, row 2

struct NameEntry {
  char wpisanie[10][2];
  int kwczyt, kursx, kursy;
};
// Accept on the key under the cursor, apart from END: BACK clears the position and steps back (not below
// 0); a letter goes into the position, which moves on unless it is the last.
void TypeKey(NameEntry& e);
// The typed name joined, followed by a line end, into out (12 bytes).
void JoinedName(const NameEntry& e, char out[12]);

struct SlotModel {
  int slot;
  bool ktorea;
  MenuLatches l;
};
struct SlotResult {
  int selects;
  bool erase, play;  // accept on the erase or the play button
};
// Left and right choose the button, down and up the slot (0..5), accept acts.
SlotResult SlotSelectInput(SlotModel& m, const MenuInput& in);

struct NameModel {
  NameEntry e;
  MenuLatches l;
};
// Accept types the key (true when it is END: the name is done); the actions move the keyboard cursor.
bool NameEntryInput(NameModel& m, const MenuInput& in);

#endif
