// The head of the in-game frame and the three cameras: the engine sound, the bus position kept, the mouse,
// the free camera, and the view loaded into the modelview matrix with the camera outputs for billboards and maps.
#ifndef MAROVEL_GAME_TOWN_CAMERAS_H
#define MAROVEL_GAME_TOWN_CAMERAS_H

extern int xm, ym;    // relative mouse motion of this frame (read by the aiming)
extern float maprot;  // turn of the radar in degrees, written by every camera
// The free editor camera (nothing switches it on): yaw, position.
extern float heading;                 // 90
extern float ruch_x, ruch_y, ruch_z;  // 10, -1, 10

// Before the controls: the second engine loop's volume from the speed, memx/memz, the screen cleared, the
// relative mouse motion read into xm/ym.
void StepPlayHead();
// After the controls and the first timing mark: face culling on, then the free camera's view when `edit`.
void StepFreeCamera();
// The active camera (0, 1 or 2) into the modelview matrix, with the heading wrap and every camera output.
void StepCameras();

// Applies a pending `view_request` to the projection matrix (identity, gluPerspective(fov, width / height,
// 0.1, 100), back to the modelview) and clears it; nothing when none is pending.
void ApplyViewRequest();

#endif
