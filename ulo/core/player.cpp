// Per-player action bindings.
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"

#include <cstdint>
#include <cstdlib>

// Keeps a table of action bindings and pressed states per player, turning keyboard, mouse and
// joypad codes into on/off flags that are read by action number. Set the table up first, pick a
// player's controller, bind its actions, then poll; reads return what the last poll stored. Calls
// with a player or action number out of range change nothing, and the overloads without a player
// number act on player 0.
ULO_player_input* ulo_player_input = nullptr;
int ulo_global_max_player = 0;
int ulo_global_max_key = 0;

namespace {
bool player_ok(int p) { return ulo_player_input && p >= 0 && p < ulo_global_max_player; }
bool action_ok(int a) { return a >= 0 && a < ulo_global_max_key; }
}  // namespace

bool ULO_InitPlayerInput(int players, int actions) {
  // Frees the old table while ulo_global_max_player still holds its player count, so a repeated
  // call can resize without leaking the per-player arrays.
  ULO_FreePlayerInput();
  if (players < 0) players = 0;
  if (actions < 0) actions = 0;
  const size_t n = static_cast<size_t>(actions) + 1;  // never a zero-size table
  ulo_player_input =
      static_cast<ULO_player_input*>(std::calloc(static_cast<size_t>(players) + 1, sizeof(ULO_player_input)));
  for (int p = 0; p < players; ++p) {
    ULO_player_input& pi = ulo_player_input[p];
    pi.get = static_cast<bool*>(std::calloc(n, sizeof(bool)));
    pi.set = static_cast<int*>(std::calloc(n, sizeof(int)));
    pi.mem = static_cast<int*>(std::calloc(n, sizeof(int)));
    pi.controler = 0;
  }
  ulo_global_max_player = players;
  ulo_global_max_key = actions;
  return true;
}

void ULO_FreePlayerInput() {
  if (ulo_player_input) {
    for (int p = 0; p < ulo_global_max_player; ++p) {
      std::free(ulo_player_input[p].get);
      std::free(ulo_player_input[p].set);
      std::free(ulo_player_input[p].mem);
    }
    std::free(ulo_player_input);
  }
  ulo_player_input = nullptr;
  ulo_global_max_player = 0;
  ulo_global_max_key = 0;
}

void ULO_SetPlayerControler(int p, int c) {
  if (player_ok(p)) ulo_player_input[p].controler = c;
}
void ULO_SetPlayerControler(int c) { ULO_SetPlayerControler(0, c); }

int ULO_GetPlayerControler(int p) { return player_ok(p) ? ulo_player_input[p].controler : 0; }
int ULO_GetPlayerControler() { return ULO_GetPlayerControler(0); }

void ULO_SetPlayerInput(int p, int a, int key, int joy) {
  if (!player_ok(p) || !action_ok(a)) return;
  ULO_player_input& pi = ulo_player_input[p];
  // The code for the device in use goes to set, which polling reads; the other waits in mem.
  // Choose the controller first: ULO_SetPlayerControler does not swap the two, so a later change
  // leaves the old device's code in set.
  if (pi.controler == 0) {
    pi.set[a] = key;
    pi.mem[a] = joy;
  } else {
    pi.set[a] = joy;
    pi.mem[a] = key;
  }
}
void ULO_SetPlayerInput(int a, int key, int joy) { ULO_SetPlayerInput(0, a, key, joy); }

void ULO_GetPlayerInput(int p, int a, int& key, int& joy) {
  if (!player_ok(p) || !action_ok(a)) return;
  const ULO_player_input& pi = ulo_player_input[p];
  if (pi.controler == 0) {
    key = pi.set[a];
    joy = pi.mem[a];
  } else {
    joy = pi.set[a];
    key = pi.mem[a];
  }
}
void ULO_GetPlayerInput(int a, int& key, int& joy) { ULO_GetPlayerInput(0, a, key, joy); }

bool ULO_GetPlayerInput(int p, int a) {
  if (!player_ok(p) || !action_ok(a)) return false;
  return ulo_player_input[p].get[a];
}
bool ULO_GetPlayerInput(int a) { return ULO_GetPlayerInput(0, a); }

void ULO_CleanPlayerInput(int code, int keep) {
  if (!ulo_player_input) return;
  // Only set is searched, so a matching code in mem stays. The action keep is passed over for
  // every player, not just one.
  for (int p = 0; p < ulo_global_max_player; ++p)
    for (int a = 0; a < ulo_global_max_key; ++a)
      if (a != keep && ulo_player_input[p].set[a] == code) ulo_player_input[p].set[a] = 0;
}

void ULO_UpdatePlayerInput() {
  if (!ulo_player_input) return;
  for (int p = 0; p < ulo_global_max_player; ++p) {
    ULO_player_input& pi = ulo_player_input[p];
    for (int a = 0; a < ulo_global_max_key; ++a) {
      // Controller numbers above 0 are one higher than the joypad index: controller 2 reads joypad
      // 1.
      if (pi.controler > 0) {
        pi.get[a] = ULO_GetJoypadEvent(pi.controler - 1, static_cast<int16_t>(pi.set[a]));
      } else {
        bool on = ULO_GetKeyboardState(pi.set[a]);
        // Codes above 255 also stand for mouse buttons, counted from 3: a binding of 256 asks for
        // button 3, 257 for button 4.
        if (pi.set[a] > 255 && ULO_GetMouseButton(pi.set[a] - 253)) on = true;
        pi.get[a] = on;
      }
    }
  }
}

const char* ULO_GetPlayerInputName(int p, int a) {
  if (!player_ok(p) || !action_ok(a)) return nullptr;
  const ULO_player_input& pi = ulo_player_input[p];
  return pi.controler > 0 ? ULO_GetJoypadKeyName(pi.set[a]) : ULO_GetKeyboardKeyName(pi.set[a]);
}
const char* ULO_GetPlayerInputName(int a) { return ULO_GetPlayerInputName(0, a); }
