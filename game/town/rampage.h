// Rampages: their start from a marker, the progress of the top-speed kinds, success and time-out.
#ifndef MAROVEL_GAME_TOWN_RAMPAGE_H
#define MAROVEL_GAME_TOWN_RAMPAGE_H

extern int czasr, iloscr;  // the numbers of the rampage start banner: seconds (or goal), goal

// Starts rampage kind 0..5 with its goal, clock and reward, the banner and the tutorial stopped.
void StartRampage(int kind);
// The 2D step of a running rampage: top-speed seconds, success, the clock, the time-out.
void StepRampageProgress();

#endif
