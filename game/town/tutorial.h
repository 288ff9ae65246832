// The tutorial panel of the first visit to town 1: the controls one by one in a speech panel.
#ifndef MAROVEL_GAME_TOWN_TUTORIAL_H
#define MAROVEL_GAME_TOWN_TUTORIAL_H

extern bool plansza1text;  // the tutorial has been started once in this process

void StepTutorial();

#endif
