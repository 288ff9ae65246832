// The head-up display: satisfaction and rampage panel, weapon panel, radar with the nitro and damage bars,
// counters, score, the banner and the rampage result pop-up.
#ifndef MAROVEL_GAME_TOWN_HUD_H
#define MAROVEL_GAME_TOWN_HUD_H

void StepHudPanels();      // satisfaction, rampage panel, weapon panel, radar and bars
void StepCountersScore();  // weapon count, rampage counters, the score
void StepBannerResult();   // the banner and the result pop-up (also during the splash)

#endif
