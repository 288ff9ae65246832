// Rampages: their start from a marker, the progress of the top-speed kinds, success and time-out.
#ifndef MAROVEL_GAME_TOWN_RAMPAGE_H
#define MAROVEL_GAME_TOWN_RAMPAGE_H

extern int czasr, iloscr;  // the numbers of the rampage start banner: seconds (or goal), goal

// The kinds of rampage (rampage.czego), by what is to be done.
enum RampageKind {
  RAMPAGE_TREES = 0,
  RAMPAGE_CARS = 1,
  RAMPAGE_BUILDINGS = 2,
  RAMPAGE_ROUTE = 3,  // the route run
  RAMPAGE_FORWARD = 4,
  RAMPAGE_REVERSE = 5,
  RAMPAGE_KINDS = 6,
};
// Points a time-out costs (the score stops at 0).
constexpr int RAMPAGE_PENALTY = 500;
// Field of view of the camera jolt at a time-out.
constexpr int TIMEOUT_FOV = 40;

// True while a rampage runs and it is the route run.
bool RouteRunActive();
// Starts rampage kind 0..5 with its goal, clock and reward (the goals of kinds 0..2 drawn with rand()), the
// route run's start, the banner and the tutorial stopped. Nothing for another kind.
void StartRampage(int kind);
// The rules of a running rampage for one frame: a top-speed second counted when it ends on a road cell of the
// town (a bus outside the town is on no road), success (reward, completion counter, sound) before the clock,
// the clock down by g_rt / 60, and the time-out: the crash camera with field of view 40 asked through
// defpersp for the next frame head, FailRampage (penalty, result, seats, route restart). Nothing while no
// rampage runs.
void AdvanceRampage(float g_rt);
// The 2D step of a running rampage: top-speed seconds, success, the clock, the time-out.
void StepRampageProgress();

#endif
