// Test helper of the town view's display tests and benchmark: the game window, the sound table and a town
// started as NEW GAME starts it, then in-town frames run as the frame loop runs them.
#ifndef TESTS_TOWN_VIEW_TOWN_SESSION_H
#define TESTS_TOWN_VIEW_TOWN_SESSION_H

namespace town_session {

// Opens the w x h game window under the generated data (MAROVEL_DATA) with the sound table, the loading
// pictures and the shared quadric, and both matrix stacks pushed once as the start-up leaves them. False when
// there is no data or no display.
bool Open(int w, int h);
// Starts town 1 through NEW GAME; false when the town was refused.
bool NewGameTown();
// One pass of the frame loop up to the end of the in-game frame (the picture is in the back buffer).
void PlayFrame();
// The tail of the pass: the buffers swapped, the pass counters advanced.
void EndFrame();
// Whole passes.
void Play(int frames);
// The camera as the Tab key leaves it: 1 high, 2 chase (range, fog, zoom, field of view).
void UseCamera(int which);
// Closes the sound and the window.
void Close();

}  // namespace town_session

#endif
