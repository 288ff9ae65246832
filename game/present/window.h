// The game's window and OpenGL context through SDL, its fixed GL state, the quit routine, and the player actions
// with their default bindings.
#ifndef GAME_PRESENT_WINDOW_H
#define GAME_PRESENT_WINDOW_H

// Screen size in pixels; fonts and 2D layouts scale from the width. Set by the start-up before the window opens.
extern int width;
extern int height;

// Position of light 0, (80, 140, 80, 1), given once with an identity modelview: it stays fixed to the viewer.
constexpr float LIGHT0_X = 80.0f, LIGHT0_Y = 140.0f, LIGHT0_Z = 80.0f;
// The same point as light 0's position; the planar shadow matrix is made from it.
extern float LightPosition0[4];

// Opens the window (SDL_OPENGL, full screen when fullscreenflag is non-zero) and sets viewport, projection,
// depth test, texturing, light 0, fog parameters (fog stays off) and normal rescaling. 1 on success; 0 when
// the video mode or the GL context cannot be had, with one line on standard error (no GL call is made then).
int CreateGLWindow(const char* title, int width, int height, int bits, int fullscreenflag);

// CreateGLWindow, and on failure exits the process with status 1 (the game cannot run without a context).
void CreateGLWindowOrExit(const char* title, int width, int height, int bits, int fullscreenflag);

// Quit routine: deletes the 160 texture slots, unloads the 142 model slots, closes the sound, quits SDL.
void Wyjscie();

// Player actions of player 0, by what they do in play (their default keys: kDefaultBindings in window.cpp).
enum ControlAction {
  ACT_LEFT = 0,
  ACT_RIGHT = 1,
  ACT_ACCELERATE = 2,
  ACT_BRAKE = 3,
  ACT_ACCEPT = 4,
  ACT_NITRO = 5,
  ACT_HANDBRAKE = 6,
  ACT_CAMERA = 7,
  ACT_NEXT_WEAPON = 8,
  ACT_PREV_WEAPON = 9,
  ACT_MAP = 10,
  ACT_PAUSE = 11,
  ACT_COUNT = 12  // actions the game binds
};

// Binds actions 0..11 of player 0 to the game's twelve default keys and joypad codes.
void SetDefaultPlayerInput();

// Rebuilds the input set-up for device sterow (0 keyboard, n > 0 joypad n - 1); player is ignored. No caller.
void ChangeControlerType(int player, int sterow);

#endif
