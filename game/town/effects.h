// Sprite effects of the in-game frame: the hydrant's water column and the damage smoke, the flat effects with
// the score pop-ups, the snow of town 2; and the screen overlays: speed blur, airborne frame, comic frame.
#ifndef MAROVEL_GAME_TOWN_EFFECTS_H
#define MAROVEL_GAME_TOWN_EFFECTS_H

extern bool effects;  // the speed blur is drawn; true

void StepParticles();     // the water column and the damage smoke
void StepFlatsFirst();    // flat effects: aged, grown, drawn, freed (score pop-ups only aged)
void StepFlatsSecond();   // the score pop-ups drawn; flatscreech counted down
void StepSnow();          // snowflakes around the bus in town 2
void StepBlurAirborne();  // after the 2D matrices are pushed: speed blur, airborne frame
void StepComicFrame();    // the comic frame covering the screen, then sliding away

#endif
