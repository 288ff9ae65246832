// Test helper: the game as its start-up leaves it before the frame loop, in this process, on the generated data.
#ifndef TESTS_TOWN_SCREENS_GAME_SESSION_H
#define TESTS_TOWN_SCREENS_GAME_SESSION_H

#include <string>

namespace town_screens {

// In the data folder: the game's window of w x h, sound (null output), player bindings, quadric, dialog text,
// fonts, frame timer, game clock, the menu textures and the 2D pair the start-up pushes; the saved run and
// statistics under a scratch folder; English texts. False when there is no data or no display.
bool OpenGameSession(int w, int h);
// The generated data folder, "" without one.
std::string SessionData();

// One pass of the frame loop without the profile chooser: head, the in-game frame while the menu is off, tail.
void Pass();

}  // namespace town_screens

#endif
