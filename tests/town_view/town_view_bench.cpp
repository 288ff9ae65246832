// Prints the in-town frame rate at 800 x 600 in cameras 1 and 2 with clouds on, the mean F11 times of the
// head, cameras, sky, terrain, bus, skid-mark and grass steps, the F11 lines per frame, the allocations made
// across 100 frames, and the time of one area blast in each generated town.
#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/play/frame_state.h"
#include "game/town/crash.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "tests/town_support/alloc_count.h"
#include "tests/town_view/town_session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock rate over whole passes, so the buffer swap in each pass's tail is part of the time.
double FramesPerSecond(int frames) {
  const Clock::time_point start = Clock::now();
  town_session::Play(frames);
  return frames / std::chrono::duration<double>(Clock::now() - start).count();
}

// The F11 lines of `frames` frames, written to a file in place of standard error.
std::string TimingLines(int frames) {
  const std::string path = "/tmp/marovel_town_view_f11_" + std::to_string(getpid()) + ".txt";
  unsigned char* keystate = SDL_GetKeyState(nullptr);
  // SDL hands out its own key array, so writing to it holds the key down without a real key event.
  keystate[SDLK_F11] = 1;
  town_session::Play(1);  // the frame that notices F11
  // Text still buffered belongs to the old standard error and has to leave before descriptor 2 is
  // redirected.
  std::fflush(stderr);
  const int saved = dup(2);
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (!out || saved < 0) return "";
  dup2(fileno(out), 2);
  town_session::Play(frames);
  // Flushed again before descriptor 2 goes back, or the last lines would miss the file.
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(out);
  keystate[SDLK_F11] = 0;
  town_session::Play(1);
  std::string text;
  if (std::FILE* in = std::fopen(path.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);
    std::fclose(in);
  }
  std::remove(path.c_str());
  return text;
}

void PrintTimings(const char* camera_name, const std::string& text, int frames) {
  const char* labels[] = {"p.kamera", "kamera", "skybox", "teren", "auto", "opony", "trawa"};
  std::printf("%s, mean seconds per frame from the F11 lines:", camera_name);
  for (const char* label : labels) {
    double sum = 0;
    int count = 0;
    // The newline in front keeps "kamera" from matching inside "p.kamera", and the trailing space
    // rules out longer labels.
    const std::string key = std::string("\n") + label + " ";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const size_t dash = text.find("- ", at);
      if (dash == std::string::npos) break;
      sum += std::atof(text.c_str() + dash + 2);
      ++count;
    }
    // The sum is divided by the lines found, and a label without lines prints 0 instead of
    // dividing by zero.
    std::printf(" %s %.6f", label, count ? sum / count : 0.0);
  }
  int lines = 0;
  // The two separators differ in the character before the dash, so no dash is counted twice; 1200
  // lines over 100 frames print as 12.0.
  for (size_t at = text.find(" - "); at != std::string::npos; at = text.find(" - ", at + 1)) ++lines;
  for (size_t at = text.find(".- "); at != std::string::npos; at = text.find(".- ", at + 1)) ++lines;
  std::printf("\n%s: %.1f F11 lines per frame\n", camera_name, static_cast<double>(lines) / frames);
}

// Sixty untimed passes come first. Rate, allocations and F11 lines then get separate runs, so
// neither the counting nor the timing output weighs on the measured rate.
void BenchCamera(int which) {
  town_session::UseCamera(which);
  clouds = true;
  town_session::Play(60);
  const double rate = FramesPerSecond(300);
  StartCountingAllocations();
  town_session::Play(100);
  const AllocationCounts allocated = StopCountingAllocations();
  char name[32];
  std::snprintf(name, sizeof name, "camera %d", which);
  std::printf(
      "%s at 800 x 600 with clouds: %.1f frames per second; %s%ld allocations by the game's code in 100 frames\n", name,
      rate, AllocationsCounted() ? "" : "(not counted in this build) ", allocated.own);
  PrintTimings(name, TimingLines(100), 100);
}

// Loads each town over the one in play, which is why main runs it after both camera measurements.
void BenchBlasts() {
  for (int town = 1; town <= 5; ++town) {
    map = town;
    if (!generator()) {
      std::printf("town %d: not loaded (%s)\n", town, LevelError());
      continue;
    }
    constexpr int kBlasts = 200;
    // Reseeded for each town after its load, so random numbers drawn earlier don't shift the blast
    // positions.
    std::srand(5);
    double seconds = 0;
    for (int i = 0; i < kBlasts; ++i) {
      // Positions fall on tenths of a unit inside the map: with MAXPOLE 20, rand() % 200 gives 0
      // to 199, hence 0.0 to 19.9.
      const float x = static_cast<float>(std::rand() % (MAXPOLE * 10)) * 0.1f;
      const float z = static_cast<float>(std::rand() % (MAXPOLE * 10)) * 0.1f;
      for (int b = 0; b < ILBUD; ++b) domek[b].zawala = domek[b].zawalony = false;  // every blast finds them standing
      // The clock covers the blast alone; standing the buildings up and clearing up afterwards
      // stay outside it.
      const Clock::time_point start = Clock::now();
      totalexplode(x, z);
      seconds += std::chrono::duration<double>(Clock::now() - start).count();
      // Clears what the blast left in both tables, so the next one doesn't start with them filled.
      for (bums& f : flats) f.czas = 0;
      for (int p = 0; p < PARTY_USED; ++p) party[p].jest = false;
    }
    // Mean per blast in microseconds: 0.01 seconds over 200 blasts prints as 50.0.
    std::printf("town %d (%d x %d, %d buildings): one area blast %.1f microseconds\n", town, MAXPOLE, MAXPOLE, ILBUD,
                seconds / kBlasts * 1e6);
  }
}

}  // namespace

// Exits with 0 even when nothing could be opened, so a machine without data or display doesn't
// report a failure.
int main() {
  if (!town_session::Open(800, 600) || !town_session::NewGameTown()) {
    std::printf("no generated data or no display: nothing measured\n");
    return 0;
  }
  BenchCamera(1);
  BenchCamera(2);
  BenchBlasts();
  town_session::Close();
  return 0;
}
