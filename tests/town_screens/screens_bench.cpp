// Times the screens of town 1 in the real frame (arguments: width and height, 800 x 600 by default): for plain
// driving, the map open, the full noise (the bus 4.5 beyond an edge), the speed blur and an inset showing, the
// mean and worst of the comic-inset step (the F11 "render" line), of the 2D steps with the frame's
// last counters (the "2D" line) and of the whole frame; and the allocations the project's own code makes over
// 100 frames (the inset's blank image once per inset).
#include <GL/glew.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/insets.h"
#include "game/world/main.h"
#include "tests/town_screens/game_session.h"
#include "tests/town_support/alloc_count.h"

namespace {

constexpr int kFrames = 100;
constexpr int kWarmUp = 5;

struct Figures {
  double mean = 0, worst = 0;
  void Add(double ms) {
    mean += ms;
    worst = std::max(worst, ms);
  }
};

// The seconds of the F11 lines with this label, in order.
std::vector<double> Marks(const std::string& log, const char* label) {
  std::vector<double> out;
  const size_t n = std::strlen(label);
  for (size_t at = log.find(label); at != std::string::npos; at = log.find(label, at + n))
    out.push_back(std::atof(log.c_str() + at + n));
  return out;
}

struct Scenario {
  const char* name;
  void (*each_frame)();  // held before every frame
};

// F11 held for the next frame (the window system may clear the key state between frames).
void HoldF11() { SDL_GetKeyState(nullptr)[SDLK_F11] = 1; }

void Plain() {
  HoldF11();
  czywidacmape = false;
  car.x = car.defx;
  car.z = car.defz;
  car.speed = 0;
}
void MapOpen() {
  Plain();
  czywidacmape = true;
}
void FullNoise() {
  Plain();
  car.x = -4.5f;  // the noise at its full 4 cells, short of the return
}
void Blur() {
  Plain();
  car.speed = maxispeed + 0.02f;
}
void InsetShowing() {
  Plain();
  static int frames = 0;
  if (frames++ % 25 == 0) {  // a new inset every 25 frames, each with its snapshot copied
    EndInset();
    dowstawki = 0;
    renderuj = 1;
  }
}

const Scenario kScenarios[] = {{"plain driving", Plain},
                               {"map open", MapOpen},
                               {"full noise", FullNoise},
                               {"blur on", Blur},
                               {"inset showing", InsetShowing}};

}  // namespace

int main(int argc, char** argv) {
  const int w = argc > 2 ? std::atoi(argv[1]) : 800, h = argc > 2 ? std::atoi(argv[2]) : 600;
  if (!town_screens::OpenGameSession(w, h)) {
    std::printf("bench_town_screens: no generated data or no display, nothing to time\n");
    return 0;
  }
  NewGame();
  if (menu) {
    std::printf("bench_town_screens: town 1 did not load\n");
    return 1;
  }
  comicframe = 0;
  czasdialogu = 0;
  czastextu = 0;
  komiksoweokienka = true;

  std::printf("town 1 at %d x %d, %d frames per case (milliseconds)\n", w, h, kFrames);
  std::printf("%-14s %9s %9s %9s %9s %9s %9s %7s %7s\n", "case", "inset mean", "inset max", "2D mean", "2D max",
              "frame", "frame max", "allocs", "insets");
  for (const Scenario& s : kScenarios) {
    // The timing lines go to a file of their own; those of the warm-up frames are left out.
    const std::string log_path = "/tmp/bench_town_screens_" + std::to_string(getpid()) + ".log";
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* log = std::fopen(log_path.c_str(), "w");
    if (!log) return 1;
    dup2(fileno(log), 2);
    for (int i = 0; i < kWarmUp; ++i) {
      s.each_frame();
      town_screens::Pass();
    }
    Figures frame;
    int insets = 0;
    StartCountingAllocations();
    for (int i = 0; i < kFrames; ++i) {
      s.each_frame();
      const bool capture = renderuj == 1 && dowstawki == 0;
      const auto t0 = std::chrono::steady_clock::now();
      town_screens::Pass();
      glFinish();
      frame.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      insets += capture && InsetTimeLeft() > 0;
    }
    const long counted = StopCountingAllocations().own;
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(log);

    std::string text;
    if (std::FILE* in = std::fopen(log_path.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
      std::fclose(in);
    }
    std::remove(log_path.c_str());
    Figures g15, two_d;
    const std::vector<double> render = Marks(text, "render -   "), overlay = Marks(text, "2D -       ");
    for (size_t i = render.size() > kFrames ? render.size() - kFrames : 0; i < render.size(); ++i)
      g15.Add(render[i] * 1000);
    for (size_t i = overlay.size() > kFrames ? overlay.size() - kFrames : 0; i < overlay.size(); ++i)
      two_d.Add(overlay[i] * 1000);
    std::printf("%-14s %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %7ld %7d\n", s.name, g15.mean / kFrames, g15.worst,
                two_d.mean / kFrames, two_d.worst, frame.mean / kFrames, frame.worst, counted, insets);
  }
  SDL_GetKeyState(nullptr)[SDLK_F11] = 0;
  return 0;
}
