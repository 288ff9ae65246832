// Shared helpers of the presentation tests: the game window, pictures written with libpng, pixels, memory.
#ifndef TESTS_PRESENT_FIXTURE_H
#define TESTS_PRESENT_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace present_fixture {

// SDL video with the game's GL attributes and the game's window of w x h (sets width and height), GLEW,
// and the engine's texture manager. False when there is no display.
bool OpenGameWindow(int w, int h);
// The sound device (null output) with the game's 24 sources and sound table, and the two pictures of the
// loading screen in the menu set, as the start-up leaves them before a level is loaded.
void OpenSoundAndLoadingScreen();

// Writes an RGBA (4 bytes) or RGB (3 bytes) PNG from pixels, top row first.
bool WritePng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& pixels);
// A w x h RGBA picture of one colour.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// A texture of one opaque colour, made through the game's loader (filter mode 0).
unsigned int SolidTexture(const std::string& dir, const char* name, uint8_t r, uint8_t g, uint8_t b);

// RGBA of back-buffer pixel (x, y), origin bottom left.
void Pixel(int x, int y, uint8_t rgba[4]);
// RGBA of the back buffer in the rectangle [x0, x1) x [y0, y1), rows bottom up; empty for an empty rectangle.
std::vector<uint8_t> ReadPixels(int x0, int y0, int x1, int y1);
// Pixels of the back buffer that differ from colour (r, g, b) in the rectangle [x0, x1) x [y0, y1).
int CountNot(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
// Saves the back buffer as a PNG under the build tree's present-shots folder; returns its path.
std::string Screenshot(const char* name);

// A fresh scratch folder for the test process.
std::string ScratchDir();
// The generated data tree, or "" when MAROVEL_DATA does not name one.
std::string DataDir();
// Resident set size of the process in kilobytes.
long RssKb();

// Keeps the GL driver modules that are loaded now in memory for the rest of the process, so that leak
// reports about the driver still name its library after SDL_Quit closed the display.
void PinGraphicsDrivers();

// Current depth of the modelview and projection matrix stacks.
int ModelviewDepth();
int ProjectionDepth();

}  // namespace present_fixture

#endif
