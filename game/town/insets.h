// Comic-style insets: a snapshot of the scene copied in the snapshot frame and shown in a tilted picture
// frame in one quarter of the screen, with a cool-down between insets.
#ifndef MAROVEL_GAME_TOWN_INSETS_H
#define MAROVEL_GAME_TOWN_INSETS_H

extern float dowstawki;  // cool-down before the next inset; a new one needs it at exactly 0

// Capture in the snapshot frame, display, cool-down (only with the option on).
void StepComicInsets();
// Ends an inset that shows and deletes its texture (every level start).
void EndInset();

#endif
