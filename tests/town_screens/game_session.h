// Test helper: the game as its start-up leaves it before the frame loop, in this process, on the generated data.
#ifndef TESTS_TOWN_SCREENS_GAME_SESSION_H
#define TESTS_TOWN_SCREENS_GAME_SESSION_H

#include <string>

namespace town_screens {

// The town view's session (window of w x h in the data folder, sound, quadric, frame timer and game clock,
// both matrix stacks pushed once), and what the screens need beside: the player's bindings, the dialog text,
// both fonts and the menu textures; the per-user folder under a scratch $XDG_DATA_HOME with the saved run and
// statistics of profile 0 in it, as the profile chooser builds their paths; English texts.
// False when there is no data or no display.
bool OpenGameSession(int w, int h);
// The generated data folder, "" without one.
std::string SessionData();

// One pass of the frame loop without the profile chooser: head, the in-game frame while the menu is off, the
// menu frame while it is on (also in the pass in which play opened it), tail.
void Pass();

}  // namespace town_screens

#endif
