// Test helper for the mission steps under Xvfb: generated town 1 loaded in the game's window, a camera over
// the bus, and the mission steps run in the frame's order with their matrix depths and GL errors checked.
#ifndef TESTS_TOWN_MISSIONS_GL_TOWN_H
#define TESTS_TOWN_MISSIONS_GL_TOWN_H

#include <string>

namespace mission_gl {

// The game's window of w x h, the sound table, the start-up quadric, the level textures, models and records
// of generated town 1 with its population, the bus on its start point, both matrix stacks one entry above
// their base (as the start-up leaves them). "" on success, else why the town could not be opened.
std::string OpenTownOne(int w, int h);

// Clears the screen and looks down at (x, z) from `height` above and `back` toward +z (the cameras of the
// in-town play belong to another module and are not needed here).
void LookDownAt(float x, float z, float height, float back);

// What went wrong in the last frame, or "" when every step left both matrix depths as they were (the
// unhappy sign's step pops both) and no GL error.
struct StepCheck {
  std::string fault;
};
// One frame of the mission steps: the real frame head, the camera over (look_x, look_z), the 3D steps of the
// missions in the frame's order, the 2D push of the frame, the rampage progress, each step checked. Stops
// before the buffer swap so the picture can be read.
StepCheck MissionFrame(float look_x, float look_z);
// The buffers swapped (the end of a pass).
void EndFrame();

// Pixels of the back buffer in the w x h box around the window point of world (x, y, z) that pass `test`.
int CountAround(float x, float y, float z, int half, bool (*test)(const unsigned char rgba[4]));

}  // namespace mission_gl

#endif
