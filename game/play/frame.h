// The frame loop: its head, the in-game frame's fixed order of steps, the menu frame and the common tail.
#ifndef MAROVEL_GAME_PLAY_FRAME_H
#define MAROVEL_GAME_PLAY_FRAME_H

// Runs passes until `done`: the profile chooser when `slotting`, the head, the in-game frame while the menu
// is off, the menu frame while it is on, the tail.
void RunFrameLoop();

// One pass's head: frame rate and g_rt, the first timing mark, viewport, shake and projection, modelview,
// engine input, line width.
void FrameHead();
// The in-game frame: controls, cameras, every object class, weapons, insets, the 2D overlay and the
// counters, in their fixed order.
void InGameFrame();
// The tail of every pass: traffic lights, swap, snapshot countdown, listener, horn and spin, 1 ms delay.
void CommonTail();

// While F11 is held: prints the seconds since the previous mark with fmt (one %f) on standard error.
void DebugMark(const char* fmt);

#endif
