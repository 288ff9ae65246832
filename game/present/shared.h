// Play globals the presentation reads and the rest of the game writes: language, frame factor, camera.
#ifndef GAME_PRESENT_SHARED_H
#define GAME_PRESENT_SHARED_H

// Text language: 0 Polish, 1 English, 2 German, 3 Czech, 4 Slovak, 5 Hungarian; 9 until the options set it.
extern int lanver;
// Frame-time factor: 60 divided by the current frame rate (1 before the first frame).
extern float g_rt;

// The camera, as the frame code leaves it for the billboards: yaw and pitch in degrees, position in world units.
extern float obrazrot;
extern float lookupdown;
extern float xxxtrans, ytrans, zzztrans;

#endif
