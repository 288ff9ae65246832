// The tutorial panel of the first visit to town 1: the controls one by one in a speech panel.
#ifndef MAROVEL_GAME_TOWN_TUTORIAL_H
#define MAROVEL_GAME_TOWN_TUTORIAL_H

extern bool plansza1text;  // the tutorial has been started once in this process

// The tutorial's text for the panel's time in language lanver: the row of the highest threshold (60, 120,
// ... 420) that czasdialogu exceeds; null at 60 or below, or for a language outside 0..5.
const char* TutorialText(float czasdialogu, int lanver);
// One frame of the running panel (no drawing): its timer falls by 0.3 g_rt (at 0 `ster` becomes false);
// while `ster` holds, above 400 the banner shows message 8 and the text of the time goes into dialogtext.
// True when the panel is drawn this frame (its time above 60). Nothing while czasdialogu is 0.
bool AdvanceTutorial(float g_rt, int lanver, int width);
// The start at the first in-game frame of town 1, once per process: czasdialogu 480, placement 1, icon 0.
void StartTutorial(int town);

void StepTutorial();

#endif
