// Per-player action bindings: round trips, controller switch, cleaning, updates and names.
#include "tests/core/fake_joystick.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Each test starts with one player who has 18 actions, no key held and the keyboard as controller.
// The usual path is to bind codes, set device state, call ULO_UpdatePlayerInput and read the
// result, since the getters do not look at the devices themselves.
class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(ULO_global_state, 0, sizeof ULO_global_state);
    ULO_global_mouse = ULO_Mouse{};
    // If this assertion fails in SetUp, the test body is skipped, so no test runs on bindings that
    // were not allocated.
    ASSERT_TRUE(ULO_InitPlayerInput(1, 18));
  }
  void TearDown() override {
    ULO_FreePlayerInput();
    ULO_JoypadQuit();
    ulo_sys::set_joystick_backend(nullptr);
    std::memset(ULO_global_state, 0, sizeof ULO_global_state);
  }
};
}  // namespace

TEST_F(Player, InitZeroesEverything) {
  EXPECT_EQ(ulo_global_max_player, 1);
  EXPECT_EQ(ulo_global_max_key, 18);
  for (int a = 0; a < 18; ++a) {
    // Starting from -1 shows that the getter really wrote the zeros. The overload with two
    // references reads a binding; the one that returns bool tells whether the action is active.
    int key = -1, joy = -1;
    ULO_GetPlayerInput(a, key, joy);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(joy, 0);
    EXPECT_FALSE(ULO_GetPlayerInput(a));
  }
  EXPECT_EQ(ULO_GetPlayerControler(), 0);
}

TEST_F(Player, BindingRoundTripForTheKeyboard) {
  ULO_SetPlayerInput(3, ULOK_SPACE, 7);
  int key = 0, joy = 0;
  ULO_GetPlayerInput(3, key, joy);
  EXPECT_EQ(key, ULOK_SPACE);
  EXPECT_EQ(joy, 7);
  ULO_GetPlayerInput(3, key, joy);  // reading changes no binding
  EXPECT_EQ(key, ULOK_SPACE);
  EXPECT_EQ(joy, 7);
  // The set array holds the code for the device in use and mem the one for the other device. For a
  // keyboard player set is the key and mem the joypad code.
  EXPECT_EQ(ulo_player_input[0].set[3], ULOK_SPACE);
  EXPECT_EQ(ulo_player_input[0].mem[3], 7);
}

TEST_F(Player, BindingRoundTripForAJoypad) {
  // The controller has to be chosen before the binding, because ULO_SetPlayerInput looks at it to
  // decide which of the two codes goes into set.
  ULO_SetPlayerControler(1);
  EXPECT_EQ(ULO_GetPlayerControler(), 1);
  ULO_SetPlayerInput(0, 0, ULOK_LEFT, 1);
  EXPECT_EQ(ulo_player_input[0].set[0], 1);
  EXPECT_EQ(ulo_player_input[0].mem[0], ULOK_LEFT);
  int key = 0, joy = 0;
  // The getter undoes the exchange, so callers see key and joypad code in the same order for
  // either controller.
  ULO_GetPlayerInput(0, 0, key, joy);
  EXPECT_EQ(key, ULOK_LEFT);
  EXPECT_EQ(joy, 1);
}

// Switching the controller does not exchange set and mem: the keyboard code is read as a joypad code.
TEST_F(Player, ControllerSwitchKeepsTheCodes) {
  // Bound as a keyboard player, set becomes 38 and mem becomes 3. After the switch the getter
  // takes set for the joypad code and returns joy 38, key 3.
  ULO_SetPlayerInput(0, ULOK_UP, 3);
  ULO_SetPlayerControler(0, 1);
  int key = 0, joy = 0;
  ULO_GetPlayerInput(0, key, joy);
  EXPECT_EQ(joy, ULOK_UP);
  EXPECT_EQ(key, 3);
  EXPECT_EQ(ULO_GetPlayerInputName(0), nullptr);  // 38 read as a joypad code is past the joypad names
}

TEST_F(Player, OutOfRangeReadsAndController) {
  // Only player 0 and actions 0 to 17 exist. Both indexes are tried one past the end and at -1.
  EXPECT_FALSE(ULO_GetPlayerInput(1, 0));
  EXPECT_FALSE(ULO_GetPlayerInput(0, 18));
  EXPECT_FALSE(ULO_GetPlayerInput(-1, 0));
  EXPECT_FALSE(ULO_GetPlayerInput(0, -1));
  EXPECT_EQ(ULO_GetPlayerInputName(1, 0), nullptr);
  EXPECT_EQ(ULO_GetPlayerInputName(0, 18), nullptr);
  ULO_SetPlayerControler(5, 2);  // no such player: nothing
  EXPECT_EQ(ULO_GetPlayerControler(5), 0);
  // Player 0 is read as well, to show that the refused call did not fall through to another
  // player.
  EXPECT_EQ(ULO_GetPlayerControler(0), 0);
}

TEST_F(Player, CleanUnbindsACodeExceptTheKeptAction) {
  ULO_SetPlayerInput(0, ULOK_x, 5);
  ULO_SetPlayerInput(1, ULOK_x, 6);
  ULO_SetPlayerInput(2, ULOK_c, ULOK_x);
  // The code being cleaned is the keyboard code of actions 0 and 1 but the joypad code of action
  // 2. Only set is searched, so action 2 keeps both codes and action 1 is spared by the second
  // argument.
  ULO_CleanPlayerInput(ULOK_x, 1);
  int key = 0, joy = 0;
  ULO_GetPlayerInput(0, key, joy);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(joy, 5);
  ULO_GetPlayerInput(1, key, joy);
  EXPECT_EQ(key, ULOK_x);
  ULO_GetPlayerInput(2, key, joy);
  EXPECT_EQ(key, ULOK_c);
  EXPECT_EQ(joy, ULOK_x);  // mem untouched
}

TEST_F(Player, KeyboardUpdateAndNames) {
  ULO_SetPlayerInput(0, ULOK_LEFT, 1);
  ULO_SetPlayerInput(1, ULOK_SPACE, 5);
  // Mouse buttons share the code space with keys, so ULOK_MOUSE1 is read from ULO_global_state
  // like a key.
  ULO_SetPlayerInput(2, ULOK_MOUSE1, 0);
  ULO_global_state[ULOK_LEFT] = 1;
  ULO_global_state[ULOK_MOUSE1] = 1;
  ULO_UpdatePlayerInput();
  EXPECT_TRUE(ULO_GetPlayerInput(0));
  EXPECT_FALSE(ULO_GetPlayerInput(1));
  EXPECT_TRUE(ULO_GetPlayerInput(2));
  EXPECT_STREQ(ULO_GetPlayerInputName(0), "Left");
  EXPECT_STREQ(ULO_GetPlayerInputName(1), "Space");
  EXPECT_STREQ(ULO_GetPlayerInputName(2), "Mouse1");
  ULO_global_state[ULOK_LEFT] = 0;
  // An action keeps its last value until the next update, so the release shows only after this
  // call.
  ULO_UpdatePlayerInput();
  EXPECT_FALSE(ULO_GetPlayerInput(0));
}

TEST_F(Player, JoypadUpdateAndNames) {
  FakeJoystick::reset();
  // Device 4 is the only one and becomes pad 0. Controller 0 is the keyboard, so controller 1
  // stands for pad 0.
  FakeJoystick::add(4, "Pad", 2, 4);
  ulo_sys::set_joystick_backend(FakeJoystick::backend());
  ASSERT_EQ(ULO_JoypadInit(), 1);
  ULO_SetPlayerControler(1);  // joypad 0
  ULO_SetPlayerInput(0, ULOK_LEFT, 1);
  ULO_SetPlayerInput(1, ULOK_SPACE, 6);
  ULO_SetPlayerInput(2, ULOK_a, 65536 + 5);  // taken as signed 16-bit: code 5
  FakeJoystick::at(4).pos.pos[0] = 0;
  // Axis 0 at its low end is code 1 and button bit 0 is code 5. Actions 0 and 2 are bound to those
  // codes, while action 1 waits for code 6.
  FakeJoystick::at(4).pos.buttons = 0x1;
  // The pad must be polled before the player update, or the update would read the state from the
  // poll before.
  ULO_JoypadUpdate();
  ULO_UpdatePlayerInput();
  EXPECT_TRUE(ULO_GetPlayerInput(0));
  EXPECT_FALSE(ULO_GetPlayerInput(1));
  EXPECT_TRUE(ULO_GetPlayerInput(2));
  EXPECT_STREQ(ULO_GetPlayerInputName(0), "X-Axis Left");
  EXPECT_STREQ(ULO_GetPlayerInputName(1), "Button 2");
  ULO_global_state[ULOK_LEFT] = 1;  // the keyboard does not count for a joypad player
  // 32767 is mid-range, so X-Axis Left is released while the bound key is held down.
  FakeJoystick::at(4).pos.pos[0] = 32767;
  ULO_JoypadUpdate();
  ULO_UpdatePlayerInput();
  EXPECT_FALSE(ULO_GetPlayerInput(0));
}

TEST_F(Player, SecondInitLosesTheBindings) {
  ULO_SetPlayerInput(0, ULOK_TAB, 9);
  // The new size is two players with four actions, so player 1 with action 3, used below, is the
  // last valid pair.
  ASSERT_TRUE(ULO_InitPlayerInput(2, 4));
  EXPECT_EQ(ulo_global_max_player, 2);
  int key = -1, joy = -1;
  ULO_GetPlayerInput(0, key, joy);
  EXPECT_EQ(key, 0);
  ULO_SetPlayerInput(1, 3, ULOK_e, 0);
  ULO_GetPlayerInput(1, 3, key, joy);
  EXPECT_EQ(key, ULOK_e);
  // TearDown frees again after this, so a second free must do no harm, and reads in between have
  // to return false.
  ULO_FreePlayerInput();
  EXPECT_FALSE(ULO_GetPlayerInput(0));
  ULO_UpdatePlayerInput();  // nothing to update
}
