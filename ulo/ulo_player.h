// Per-player action bindings for keyboard or joypad.
#ifndef ULO_PLAYER_H
#define ULO_PLAYER_H

// One player's actions.
struct ULO_player_input {
  bool* get;      // [actions] action held this frame (set by ULO_UpdatePlayerInput)
  int* set;       // [actions] code bound for the current device: key 0..257, or a joypad code
  int* mem;       // [actions] code bound for the other device
  int controler;  // 0 keyboard and mouse; n > 0 joypad n - 1
};

extern ULO_player_input* ulo_player_input;  // [ulo_global_max_player]
extern int ulo_global_max_player;
extern int ulo_global_max_key;

// Allocates the tables (releasing earlier ones, losing every binding); returns true.
bool ULO_InitPlayerInput(int players, int actions);
// Releases the tables; they must be initialised again before any other binding call.
void ULO_FreePlayerInput();

// controler = c for player p (nothing for an unknown p); set and mem are not exchanged. Without p: player 0.
void ULO_SetPlayerControler(int p, int c);
void ULO_SetPlayerControler(int c);
// Player p's controler, 0 for an unknown p. Without p: player 0.
int ULO_GetPlayerControler(int p);
int ULO_GetPlayerControler();

// With controler 0: set[a] = key, mem[a] = joy; with a joypad: set[a] = joy, mem[a] = key.
void ULO_SetPlayerInput(int p, int a, int key, int joy);
void ULO_SetPlayerInput(int a, int key, int joy);
// The reverse of ULO_SetPlayerInput.
void ULO_GetPlayerInput(int p, int a, int& key, int& joy);
void ULO_GetPlayerInput(int a, int& key, int& joy);
// get[a]; false when p or a is out of range.
bool ULO_GetPlayerInput(int p, int a);
bool ULO_GetPlayerInput(int a);
// In every player, every action other than keep whose set equals code gets set 0; mem is untouched.
void ULO_CleanPlayerInput(int code, int keep);
// Action states from the key snapshot, the mouse flags and the joypads.
void ULO_UpdatePlayerInput();
// The name of set[a] (joypad or key name); null when p or a is out of range.
const char* ULO_GetPlayerInputName(int p, int a);
const char* ULO_GetPlayerInputName(int a);

#endif
