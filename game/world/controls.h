// Controls: one frame of player input turned into camera, weapon, nitro and driving state.
#ifndef MAROVEL_GAME_WORLD_CONTROLS_H
#define MAROVEL_GAME_WORLD_CONTROLS_H

#include <SDL/SDL.h>

#include "game/present/window.h"  // the player actions (ControlAction)

// Mouse buttons of SDL events: 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down.
enum { MOUSE_LEFT = 1, MOUSE_MIDDLE = 2, MOUSE_RIGHT = 3, MOUSE_WHEEL_UP = 4, MOUSE_WHEEL_DOWN = 5 };

// One frame of input as the controls read it: the player actions, the one SDL event and the keys read
// directly. Plain data, so the rules can be driven by tests.
struct ControlInput {
  bool action[ACT_COUNT];  // actions 0..11 held
  int button_down;         // button of this frame's press event, 0 none
  int button_up;           // button of this frame's release event, 0 none
  bool escape, enter, space;
  bool w, a, s, d;
  bool page_up, page_down, minus, equals;
  bool digit[7];  // keys 1..6 at index 1..6
};

// What the camera step asks of OpenGL after switching the camera.
struct CameraRequest {
  bool changed;      // the camera switched this frame
  bool perspective;  // set a new perspective projection of fov degrees (not while the screen shakes)
  int fov;
  bool fog;  // GL fog on (start 12, end 16) or off
};

// Reads the event (null when none), the key-state array (null: no key held) and the player actions.
ControlInput ReadControlInput(const SDL_Event* event, const unsigned char* keystate);

// Pause wanted: action 11, or Escape while no splash shows.
bool PauseWanted(const ControlInput& in);
// A right-button release clears `rmb` (the head of every call).
void ButtonHead(const ControlInput& in);
// Map action edge toggles `czywidacmape` (latch `mapka`).
void MapToggle(const ControlInput& in);
// Camera action edge steps `camera` 1 -> 2 -> 1 with its range, fog, zoom and field of view (latch `ca`),
// then clamps `cam.zoom` to the camera's range.
CameraRequest CameraToggle(const ControlInput& in);
// Camera height, fire, zoom, weapon choice, drawn-weapon clock and (unless `brakruchu`) nitro, throttle,
// brake, steering and the handbrake drift; runs only while the bus is not in a flight and no splash shows.
// With the joypad scheme (`sterow` 1) the trigger is action 4, once per press (the machine gun fires while it
// is held), and presses of actions 8 and 9 step to the next and previous weapon.
void PlayControls(const ControlInput& in);
// During a splash: the left button's press sets `lewymyszy`, its release clears it.
void SplashLatch(const ControlInput& in);

// The whole step of the in-game frame: poll one SDL event, keys, then the pause screen, map, camera (with its
// GL projection and fog), the play controls and the splash latch.
void CheckKeyboard();

#endif
