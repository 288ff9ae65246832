// Key names, the key snapshot's table, last-key priorities, the pump and the window procedure.
#include "ulo/sys/sys.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"

#include <SDL/SDL_keysym.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <utility>

namespace {

// Messages wait here in the order push() adds them, and fake_source() takes them from the front.
// The queue is global because the source handed to set_message_source is a plain function that
// carries no context, so clear() has to empty it between tests.
std::deque<ulo_sys::message> g_source_queue;

// False means nothing is waiting, and out is then left as it was. Each true result removes the
// message it returns, so a pump that loops until false drains the queue once and ends.
bool fake_source(ulo_sys::message& out) {
  if (g_source_queue.empty()) return false;
  out = g_source_queue.front();
  g_source_queue.pop_front();
  return true;
}

// No real window stands behind this number. push() stamps it on each message and SetUp registers
// WndProc under the same value, so the two uses must stay equal.
constexpr uintptr_t kEngineWindow = 0x1234;

// The character travels with the key message: push(WM_KEYDOWN, 'A', 0, 'a') is key 65 typing
// character 97. The time is a constant, so no test here depends on when a message was queued.
void push(uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0, uint32_t character = 0) {
  ulo_sys::message m;
  m.window = kEngineWindow;
  m.id = id;
  m.wparam = wparam;
  m.lparam = lparam;
  m.character = character;
  m.time = 1;
  g_source_queue.push_back(m);
}

// The engine keeps its input in globals that outlive a test, so the fixture zeroes them on both
// sides of each one. A test then pushes messages, pumps them with ULO_GetEvent or
// ULO_GetEventFull, and reads the globals through the getters.
class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    clear();
    ulo_sys::set_message_source(fake_source);
    ulo_sys::register_window_proc(kEngineWindow, WndProc);
  }
  void TearDown() override {
    // Source and procedure are taken away before the last pump, so it can no longer deliver
    // scripted messages to WndProc. What a test left in g_source_queue is dropped by clear().
    ulo_sys::set_message_source(nullptr);
    ulo_sys::register_window_proc(kEngineWindow, nullptr);
    ULO_Event ev;
    ULO_GetEvent(ev);  // drain what is left
    clear();
  }
  static void clear() {
    g_source_queue.clear();
    // The message layer keeps its own record of held keys, apart from ULO_global_state. Zeroing
    // only the array would let a key held in the previous test come back with the next snapshot.
    ulo_sys::clear_message_key_state();
    std::memset(ULO_global_state, 0, sizeof ULO_global_state);
    std::memset(ULO_global_input, 0, sizeof ULO_global_input);
    std::memset(ULO_global_ascii, 0, sizeof ULO_global_ascii);
    ULO_global_mouse = ULO_Mouse{};
    ULO_MESSAGE = 0;
    ULO_WIN_STATUS = 0;
    // With the flag left on, ULO_GetEvent would take one message per call, and tests that push
    // several would see only the first.
    ULO_KEY_REPEAT = false;
  }
};

}  // namespace

// The numbers are pinned because they are also the indexes into the state arrays. Several names
// share one: EXCLAIM and PAGEUP are both 33, QUOTE and RIGHT both 39, KP_EQUALS and F1 both 112,
// so a number alone does not tell which name was meant.
TEST(KeyCodes, EnumeratorValuesAreExactlyAsListed) {
  EXPECT_EQ(ULOK_MOUSE3, 4);
  EXPECT_EQ(ULOK_MOUSE4, 5);
  EXPECT_EQ(ULOK_EXCLAIM, 33);
  EXPECT_EQ(ULOK_PAGEUP, 33);
  EXPECT_EQ(ULOK_QUOTE, 39);
  EXPECT_EQ(ULOK_RIGHT, 39);
  EXPECT_EQ(ULOK_KP_EQUALS, 112);
  EXPECT_EQ(ULOK_F1, 112);
  EXPECT_EQ(ULOK_F15, 126);
  EXPECT_EQ(ULOK_KP_ENTER, 13);
  // Letters take the code of their capital, 'Z' = 90, as virtual-key codes have no case.
  EXPECT_EQ(ULOK_z, 90);
  EXPECT_EQ(ULOK_9, 57);
  EXPECT_EQ(ULOK_KP9, 105);
  EXPECT_EQ(ULOK_PLUS, 187);
  EXPECT_EQ(ULOK_CARET, 190);
  EXPECT_EQ(ULOK_UNDERSCORE, 191);
  EXPECT_EQ(ULOK_BACKQUOTE, 192);
  EXPECT_EQ(ULOK_RIGHTBRACKET, 221);
  EXPECT_EQ(ULOK_LSHIFT, 160);
  EXPECT_EQ(ULOK_RALT, 165);
  EXPECT_EQ(ULOK_SCROLLOCK, 145);
  EXPECT_EQ(ULOK_GREATER, 62);
}

// Two kinds of miss must stay apart: a code inside the table without a name gives "?", a code
// outside it gives a null pointer.
TEST(KeyNames, Table) {
  EXPECT_STREQ(ULO_GetKeyboardKeyName(1), "Mouse1");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(4), "Mouse3");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(3), "?");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(20), "Caps Lock");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(44), "Print Screen");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(48), "0");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(57), "9");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(65), "A");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(90), "Z");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(96), "Num 0");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(110), "Num ,");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(112), "F1");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(123), "F12");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(124), "?");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(160), "LShift");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(165), "RAlt");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(192), "`");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(220), "\\");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(222), "?");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(256), "Mouse Wheel Up");
  EXPECT_STREQ(ULO_GetKeyboardKeyName(257), "Mouse Wheel Down");
  // The generic Shift, Ctrl and Alt codes 16 to 18 have no name, although the sided ones tested
  // above, 160 and 165, do. 145 is ULOK_SCROLLOCK.
  for (int c : {16, 17, 18, 145, 0, 255}) EXPECT_STREQ(ULO_GetKeyboardKeyName(c), "?") << c;
  // 258 is the first code after the two wheel codes 256 and 257. A caller that prints names has to
  // check for null here.
  EXPECT_EQ(ULO_GetKeyboardKeyName(258), nullptr);
  EXPECT_EQ(ULO_GetKeyboardKeyName(-1), nullptr);
  // The count catches an entry that gained or lost its name where the spot checks above do not
  // look. The groups add up to 108 named codes.
  int named = 0;
  for (int c = 0; c < ULO_KEY_CODES; ++c) {
    // The assertion stops the test before a null entry reaches the std::string constructor, which
    // may not be given one.
    ASSERT_NE(ULO_input_name[c], nullptr) << c;
    if (std::string(ULO_input_name[c]) != "?") ++named;
  }
  EXPECT_EQ(named, 5 + 7 + 12 + 10 + 26 + 3 + 10 + 5 + 12 + 1 + 6 + 6 + 3 + 2);
}

// The snapshot's SDL -> virtual-key table: complete for the listed groups and never the identity.
TEST(KeyTable, SdlKeysToVirtualKeys) {
  using ulo_sys::vk_from_sdl_key;
  // SDL names letter keys by their small letter and Windows by the capital, so 'a' (97) becomes
  // 65. The digits in the next loop keep their value.
  for (int i = 0; i < 26; ++i) EXPECT_EQ(vk_from_sdl_key('a' + i), 'A' + i);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(vk_from_sdl_key('0' + i), '0' + i);
  // Both ranges run in the same order, so one offset serves the group: SDL's F5 is 286 and becomes
  // 116.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(vk_from_sdl_key(282 + i), 112 + i);  // SDLK_F1..F15
  for (int i = 0; i < 10; ++i) EXPECT_EQ(vk_from_sdl_key(256 + i), 96 + i);   // SDLK_KP0..9
  // The mapping is many-to-one: Return and keypad Enter both give 13, right Alt and AltGr both
  // 165, so the snapshot cannot tell them apart. Keypad equals gives 146, not ULOK_KP_EQUALS,
  // whose 112 is also F1. A key with no Windows code gives 0, and so do -1 and 100000, which lie
  // outside the table.
  const std::pair<int, int> cases[] = {
      // keypad operators
      {SDLK_KP_PERIOD, 110},
      {SDLK_KP_DIVIDE, 111},
      {SDLK_KP_MULTIPLY, 106},
      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PLUS, 107},
      {SDLK_KP_ENTER, 13},
      {SDLK_KP_EQUALS, 146},
      // arrows and navigation
      {SDLK_UP, 38},
      {SDLK_DOWN, 40},
      {SDLK_RIGHT, 39},
      {SDLK_LEFT, 37},
      {SDLK_INSERT, 45},
      {SDLK_HOME, 36},
      {SDLK_END, 35},
      {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},
      // punctuation 186-192 and 219-222, shifted symbols on their key's code
      {';', 186},
      {'=', 187},
      {',', 188},
      {'-', 189},
      {'.', 190},
      {'/', 191},
      {'`', 192},
      {'[', 219},
      {'\\', 220},
      {']', 221},
      {'\'', 222},
      {SDLK_QUOTEDBL, 222},
      {SDLK_COLON, 186},
      {SDLK_EXCLAIM, '1'},
      // Shift, Ctrl, Alt right and left; AltGr; Windows keys
      {SDLK_RSHIFT, 161},
      {SDLK_LSHIFT, 160},
      {SDLK_RCTRL, 163},
      {SDLK_LCTRL, 162},
      {SDLK_RALT, 165},
      {SDLK_LALT, 164},
      {SDLK_MODE, 165},
      {SDLK_LSUPER, 91},
      {SDLK_LMETA, 91},
      // editing, locks and function keys
      {SDLK_BACKSPACE, 8},
      {SDLK_TAB, 9},
      {SDLK_RETURN, 13},
      {SDLK_ESCAPE, 27},
      {SDLK_SPACE, 32},
      {SDLK_DELETE, 46},
      {SDLK_NUMLOCK, 144},
      {SDLK_CAPSLOCK, 20},
      {SDLK_SCROLLOCK, 145},
      {SDLK_PAUSE, 19},
      {SDLK_PRINT, 44},
      {SDLK_MENU, 93},
      // no Windows code
      {SDLK_UNKNOWN, 0},
      {SDLK_EURO, 0},
      {SDLK_WORLD_0, 0},
      {-1, 0},
      {100000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vk_from_sdl_key(c.first), c.second) << "SDL key " << c.first;
  // The sweep keeps each result within 0 to 255. Digits and Space map to themselves, so equality
  // is allowed for single keys; the count only shows that the function does not hand back its
  // argument. A key that maps to 0 counts as different too.
  int differ = 0;
  for (int k = 0; k < 323; ++k) {
    const int vk = vk_from_sdl_key(k);
    EXPECT_GE(vk, 0);
    EXPECT_LT(vk, 256);
    if (vk != k) ++differ;
  }
  EXPECT_GT(differ, 100);
}

// For plain characters the X keysym equals the ASCII code, so both cases of a letter have to fold
// to the capital: 'a' gives 65 and 'Q' gives 81. An unknown keysym gives 0, as in the SDL table.
TEST(KeyTable, XKeysymsToVirtualKeys) {
  using ulo_sys::vk_from_x_keysym;
  EXPECT_EQ(vk_from_x_keysym('a'), 65);
  EXPECT_EQ(vk_from_x_keysym('Q'), 81);
  EXPECT_EQ(vk_from_x_keysym('7'), 55);
  EXPECT_EQ(vk_from_x_keysym(0xffbe), 112);  // F1
  EXPECT_EQ(vk_from_x_keysym(0xffe1), 160);  // Shift_L
  EXPECT_EQ(vk_from_x_keysym(0xffea), 165);  // Alt_R
  EXPECT_EQ(vk_from_x_keysym('\''), 222);
  EXPECT_EQ(vk_from_x_keysym(0xff51), 37);  // Left
  EXPECT_EQ(vk_from_x_keysym(0xffb3), 99);  // KP_3
  EXPECT_EQ(vk_from_x_keysym(0xff0d), 13);  // Return
  EXPECT_EQ(vk_from_x_keysym(0x12345678), 0);
}

// Several codes can be down at once and one number must come out. The steps add held codes one at
// a time, so each shows which of two or more wins.
TEST_F(Input, LastKeyPriorities) {
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 0);
  ULO_global_state[16] = 1;   // generic Shift
  ULO_global_state[160] = 1;  // left Shift
  // Holding left Shift sets both 16 and 160. The sided code has to win, or left and right Shift
  // could not be told apart.
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 160);
  ULO_global_state[165] = 1;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 165);
  std::memset(ULO_global_state, 0, sizeof ULO_global_state);
  // Outside the sided modifiers the lower code wins here: 159 before 200, then 65 before both.
  ULO_global_state[200] = 1;
  ULO_global_state[159] = 1;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 159);
  ULO_global_state[65] = 1;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 65);
  std::memset(ULO_global_state, 0, sizeof ULO_global_state);
  ULO_global_state[200] = 1;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 200);
  ULO_global_state[200] = 0;
  // Buttons 3 and 4 are the wheel flags and come out as 256 and 257. They are reached here only
  // once no key is down, and wheel up wins over wheel down.
  ULO_global_mouse.button[4] = true;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 257);
  ULO_global_mouse.button[3] = true;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 256);
  // Both wheel flags are still set, yet the answer is 0, so state 0 is looked at before them. The
  // result equals that of no key at all, and a caller cannot tell the two apart.
  ULO_global_state[0] = 1;
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 0);  // code 0 itself
}

TEST_F(Input, OutOfRangeCodesAreFalse) {
  // With the arrays filled with nonzero bytes, a code in range reads as true, so a false below can
  // only come from the range check. The later checks of 0 and 257 pin both ends of the valid
  // range.
  std::memset(ULO_global_state, 1, sizeof ULO_global_state);
  std::memset(ULO_global_input, 1, sizeof ULO_global_input);
  std::memset(ULO_global_ascii, 1, sizeof ULO_global_ascii);
  for (int c : {-1, -258, 258, 100000}) {
    EXPECT_FALSE(ULO_GetKeyboardState(c)) << c;
    EXPECT_FALSE(ULO_GetKeyboardEvent(c)) << c;
    EXPECT_FALSE(ULO_GetKeyboardAscii(c)) << c;
  }
  EXPECT_TRUE(ULO_GetKeyboardState(257));
  EXPECT_TRUE(ULO_GetKeyboardState(0));
  ULO_global_mouse.button[4] = true;
  EXPECT_TRUE(ULO_GetMouseButton(4));
  EXPECT_FALSE(ULO_GetMouseButton(5));
  EXPECT_FALSE(ULO_GetMouseButton(-1));
}

// Without the engine window nothing reaches the engine's procedure: every per-frame array stays zero.
TEST_F(Input, PumpWithoutEngineWindowLeavesEverythingZero) {
  // This takes away the fake source that SetUp installed, so the pump runs with no scripted
  // message to hand over.
  ulo_sys::set_message_source(nullptr);
  ULO_Event ev;
  ULO_GetEvent(ev);
  for (int c = 0; c < ULO_KEY_CODES; ++c) {
    EXPECT_EQ(ULO_global_input[c], 0);
    EXPECT_EQ(ULO_global_ascii[c], 0);
  }
  EXPECT_EQ(ULO_MESSAGE, 0u);
  EXPECT_EQ(ULO_GetMessage(), 0u);
  EXPECT_EQ(ULO_global_mouse.x, 0);
  EXPECT_FALSE(ULO_global_mouse.button[0]);
}

TEST_F(Input, EngineWindowKeysCharactersAndState) {
  // Key and character land in different arrays: wparam 65 marks the key event, character 97 marks
  // the ASCII flag.
  push(ulo_sys::WM_KEYDOWN, 'A', 0, 'a');
  ULO_Event ev;
  ULO_GetEvent(ev);
  EXPECT_TRUE(ULO_GetKeyboardEvent('A'));
  EXPECT_TRUE(ULO_GetKeyboardAscii('a'));  // TranslateMessage's character
  EXPECT_TRUE(ULO_GetKeyboardState('A'));  // GetKeyState follows the key messages
  ULO_GetEvent(ev);                        // next frame: the event flags are cleared, the key is still down
  EXPECT_FALSE(ULO_GetKeyboardEvent('A'));
  EXPECT_FALSE(ULO_GetKeyboardAscii('a'));
  EXPECT_TRUE(ULO_GetKeyboardState('A'));
  // The release is what ends the held state; without it the snapshot would report 'A' in each
  // later frame.
  push(ulo_sys::WM_KEYUP, 'A');
  ULO_GetEvent(ev);
  EXPECT_FALSE(ULO_GetKeyboardState('A'));
  // Left Shift as the engine window sends it: 160 and the generic 16.
  push(ulo_sys::WM_KEYDOWN, 160);
  // One message with code 160 has to set two entries, so code that asks for Shift in general and
  // code that asks for the left one both see it.
  ULO_GetEvent(ev);
  EXPECT_TRUE(ULO_GetKeyboardState(160));
  EXPECT_TRUE(ULO_GetKeyboardState(16));
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 160);
  push(ulo_sys::WM_KEYUP, 160);
  ULO_GetEvent(ev);
  // With the only held Shift released, the generic code must fall as well, not just 160.
  EXPECT_FALSE(ULO_GetKeyboardState(16));
  // Key codes past 255 are not taken.
  push(ulo_sys::WM_KEYDOWN, 300);
  ULO_GetEvent(ev);
  // Entry 255 is where code 300 would land if it were clamped to the last key instead of dropped.
  EXPECT_EQ(ULO_global_input[255], 0);
}

TEST_F(Input, EngineWindowMouse) {
  // The position is packed into lparam, y in the high 16 bits and x in the low 16: (200 << 16) |
  // 100 means x 100, y 200.
  push(ulo_sys::WM_MOUSEMOVE, 0, (200 << 16) | 100);
  push(ulo_sys::WM_LBUTTONDOWN);
  push(ulo_sys::WM_RBUTTONDOWN);
  push(ulo_sys::WM_MBUTTONDOWN);
  ULO_Event ev;
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_global_mouse.x, 100);
  EXPECT_EQ(ULO_global_mouse.y, 200);
  EXPECT_TRUE(ULO_GetMouseButton(0));
  EXPECT_TRUE(ULO_GetMouseButton(1));
  EXPECT_TRUE(ULO_GetMouseButton(2));
  // After a pump of four messages ULO_MESSAGE holds the last one. The releases below come in
  // another order, so the answer there is the right button.
  EXPECT_EQ(ULO_GetMessage(), ulo_sys::WM_MBUTTONDOWN);
  push(ulo_sys::WM_LBUTTONUP);
  push(ulo_sys::WM_MBUTTONUP);
  push(ulo_sys::WM_RBUTTONUP);
  ULO_GetEvent(ev);
  EXPECT_FALSE(ULO_GetMouseButton(0));
  EXPECT_FALSE(ULO_GetMouseButton(1));
  EXPECT_FALSE(ULO_GetMouseButton(2));
  EXPECT_EQ(ULO_GetMessage(), ulo_sys::WM_RBUTTONUP);
  // Large coordinates are taken as unsigned 16 bits.
  push(ulo_sys::WM_MOUSEMOVE, 0, 0xFFFFFFFF);
  ULO_GetEvent(ev);
  // Read as signed, 0xFFFF would give -1 in both coordinates.
  EXPECT_EQ(ULO_global_mouse.x, 65535);
  EXPECT_EQ(ULO_global_mouse.y, 65535);
}

// A wheel step makes an action bound to 256 true for exactly the next ULO_UpdatePlayerInput.
TEST_F(Input, WheelFlagLastsOneFrame) {
  // One player with two actions: action 0 is bound to wheel up (256), action 1 to wheel down
  // (257).
  ASSERT_TRUE(ULO_InitPlayerInput(1, 2));
  ULO_SetPlayerInput(0, 256, 0);
  ULO_SetPlayerInput(1, 257, 0);
  // The wheel delta sits in the high 16 bits of wparam, and 120 is one notch away from the user.
  push(ulo_sys::WM_MOUSEWHEEL, static_cast<uintptr_t>(120) << 16);
  ULO_Event ev;
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_GetMessage(), 0u);  // the wheel leaves ULO_MESSAGE alone
  // The order matters: ULO_GetEvent sets the wheel flag, ULO_UpdatePlayerInput samples it, and the
  // next ULO_GetEvent clears it. An update made only after that next pump would miss the step.
  ULO_UpdatePlayerInput();
  EXPECT_TRUE(ULO_GetPlayerInput(0));
  EXPECT_FALSE(ULO_GetPlayerInput(1));
  EXPECT_EQ(ULO_GetKeyLastKeyNum(), 256);
  ULO_GetEvent(ev);
  ULO_UpdatePlayerInput();
  EXPECT_FALSE(ULO_GetPlayerInput(0));
  // Going through uint16_t turns -120 into 65416, so only the high half of the low 32 bits is
  // filled. The receiver has to read it back as a signed 16-bit number to see a step down.
  push(ulo_sys::WM_MOUSEWHEEL, static_cast<uintptr_t>(static_cast<uint16_t>(-120)) << 16);
  ULO_GetEvent(ev);
  ULO_UpdatePlayerInput();
  EXPECT_FALSE(ULO_GetPlayerInput(0));
  EXPECT_TRUE(ULO_GetPlayerInput(1));
  push(ulo_sys::WM_MOUSEWHEEL, 0);  // delta 0: neither
  ULO_GetEvent(ev);
  EXPECT_FALSE(ULO_GetMouseButton(3));
  EXPECT_FALSE(ULO_GetMouseButton(4));
  // The fixture does not free the bindings, so the test that made them does.
  ULO_FreePlayerInput();
}

// ULO_WIN_STATUS describes one frame only: 1 for activation, 2 for losing focus or being
// minimised, and back to 0 in a frame without such a message.
TEST_F(Input, ActivateCloseAndSystemCommands) {
  ULO_Event ev;
  push(ulo_sys::WM_ACTIVATE, 1);
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_WIN_STATUS, 1);
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_WIN_STATUS, 0);
  push(ulo_sys::WM_ACTIVATE, 0);
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_WIN_STATUS, 2);
  // The low half says active (1) and the high half says minimised (1). Minimised wins, so the
  // status is 2 and not 1.
  push(ulo_sys::WM_ACTIVATE, (1u << 16) | 1u);  // minimised
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_WIN_STATUS, 2);
  push(ulo_sys::WM_CLOSE);
  ULO_GetEvent(ev);
  EXPECT_EQ(ULO_GetMessage(), 16u);
  // The procedure is called directly because the return value is what counts: 0 says the command
  // was handled. The second call adds 2 since Windows uses the low four bits of a system command
  // itself, so they must be masked off before comparing.
  EXPECT_EQ(WndProc(kEngineWindow, ulo_sys::WM_SYSCOMMAND, ulo_sys::SC_SCREENSAVE, 0), 0);
  EXPECT_EQ(WndProc(kEngineWindow, ulo_sys::WM_SYSCOMMAND, ulo_sys::SC_MONITORPOWER | 2, 0), 0);
}

// With repeat on, a call still clears the event flags first but then takes one message. 'B' and
// 'C' therefore show up in two separate frames, although both were waiting at the first call.
TEST_F(Input, KeyRepeatPumpsOneMessagePerCall) {
  ULO_KeyRepeat(true);
  push(ulo_sys::WM_KEYDOWN, 'B');
  push(ulo_sys::WM_KEYDOWN, 'C');
  ULO_Event ev;
  ULO_GetEvent(ev);
  EXPECT_TRUE(ULO_GetKeyboardEvent('B'));
  EXPECT_FALSE(ULO_GetKeyboardEvent('C'));
  // Besides setting the flags, the call hands the raw message back through ev.
  EXPECT_EQ(ev.msg.message, ulo_sys::WM_KEYDOWN);
  EXPECT_EQ(ev.msg.wParam, static_cast<uintptr_t>('B'));
  ULO_GetEvent(ev);
  EXPECT_FALSE(ULO_GetKeyboardEvent('B'));
  EXPECT_TRUE(ULO_GetKeyboardEvent('C'));
  ULO_KeyRepeat(false);
  push(ulo_sys::WM_KEYUP, 'B');
  push(ulo_sys::WM_KEYUP, 'C');
}

TEST_F(Input, GetEventFullTakesOneMessageAndClearsNothing) {
  // A flag planted by hand: ULO_GetEvent would clear it at the start of a frame, ULO_GetEventFull
  // has to leave it.
  ULO_global_input['Z'] = 1;
  push(ulo_sys::WM_KEYDOWN, 'X');
  push(ulo_sys::WM_MOUSEMOVE, 0, 5);
  ULO_Event ev;
  EXPECT_EQ(ULO_GetEventFull(ev), ulo_sys::WM_KEYDOWN);
  EXPECT_TRUE(ULO_GetKeyboardEvent('Z'));
  EXPECT_TRUE(ULO_GetKeyboardEvent('X'));
  // The key event is set by WndProc, while the held state is copied by ULO_GetEvent. Code that
  // only calls ULO_GetEventFull therefore sees 'X' go down but not as held.
  EXPECT_FALSE(ULO_GetKeyboardState('X'));  // no snapshot taken
  EXPECT_EQ(ULO_GetEventFull(ev), ulo_sys::WM_MOUSEMOVE);
  // Zero is the answer for an empty queue, so a caller can loop until it comes.
  EXPECT_EQ(ULO_GetEventFull(ev), 0u);
  push(ulo_sys::WM_KEYUP, 'X');
}

TEST_F(Input, MouseStateWithoutEngineWindowIsTheScreenPosition) {
  // The two pairs start from different values, so the comparison fails if either function writes
  // nothing.
  int x = -7, y = -7, sx = -9, sy = -9;
  ULO_GetMouseState(x, y);
  ULO_GetSysMouseState(sx, sy);
  EXPECT_EQ(x, sx);
  EXPECT_EQ(y, sy);
  int dx = 5, dy = 5;
  ULO_GetRelativeMouseState(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

namespace {
// fake_window ignores the coordinates it is asked about and hands out this global, so a test
// describes the window by filling it before each read.
ULO_MouseWindow g_window;
bool fake_window(int, int, ULO_MouseWindow& out) {
  out = g_window;
  return true;
}
}  // namespace

// The expected positions come from the second pair of g_window, the client area's origin, and from
// the 100 by 100 client size after it. The last two flags are grab and under_cursor.
TEST_F(Input, MouseStateAgainstTheEngineWindow) {
  int cx = 0, cy = 0;
  // The windows are placed relative to the real cursor, so the differences tested below are the
  // same wherever the cursor stands.
  ulo_sys::cursor_pos(cx, cy);  // 0, 0 without a display
  ULO_SetMouseWindowQuery(fake_window);
  ULO_global_mouse.x = 11;
  ULO_global_mouse.y = 22;
  // Inside the client area and under the cursor: the last mouse-move position.
  g_window = ULO_MouseWindow{cx - 10, cy - 30, cx - 5, cy - 20, 100, 100, 110, 125, false, true};
  int x = 0, y = 0;
  ULO_GetMouseState(x, y);
  EXPECT_EQ(x, 11);
  EXPECT_EQ(y, 22);
  // Inside but another window on top: the client position.
  g_window.under_cursor = false;
  // The position is now computed as cursor minus client origin: cx - (cx - 5) = 5 and cy - (cy -
  // 20) = 20. The first pair would have given 10 and 30.
  ULO_GetMouseState(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 20);
  // Outside: unclamped, or clamped with the grab flag.
  g_window = ULO_MouseWindow{cx + 40, cy + 40, cx + 50, cy + 60, 100, 100, 110, 125, false, false};
  // The client origin lies 50 right of and 60 below the cursor, so both results are negative and
  // stay so without grab.
  ULO_GetMouseState(x, y);
  EXPECT_EQ(x, -50);
  EXPECT_EQ(y, -60);
  g_window.grab = true;
  ULO_GetMouseState(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  g_window = ULO_MouseWindow{cx - 400, cy - 400, cx - 300, cy - 300, 100, 100, 110, 125, true, false};
  // The cursor is 300 past the client origin in both directions and is clamped to the size itself,
  // 100, not to 99.
  ULO_GetMouseState(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  // The query is global and TearDown does not touch it, so it has to be removed here, or later
  // tests would still see this window.
  ULO_SetMouseWindowQuery(nullptr);
}
