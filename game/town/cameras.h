// The head of the in-game frame and the three cameras: the engine sound, the bus position kept, the mouse,
// the free camera, and the view loaded into the modelview matrix with the camera outputs for billboards and maps.
#ifndef MAROVEL_GAME_TOWN_CAMERAS_H
#define MAROVEL_GAME_TOWN_CAMERAS_H

extern int xm, ym;    // relative mouse motion of this frame (read by the aiming)
extern float maprot;  // turn of the radar in degrees, written by every camera
// The free editor camera (nothing switches it on): yaw, position.
extern float heading;                 // 90
extern float ruch_x, ruch_y, ruch_z;  // 10, -1, 10

// Camera numbers as the controls and the special views set them.
enum CameraMode { CAMERA_LOW = 0, CAMERA_HIGH = 1, CAMERA_CHASE = 2 };
// Fields of view of camera 0's special views and of the plain view they return to, in degrees.
constexpr int SPECIAL_VIEW_FOV = 40;
constexpr int PLAIN_VIEW_FOV = 60;

// One transform of a camera's view: a rotation by `angle` degrees about the axis (x, y, z), or, when
// `translate` is set, a translation by (x, y, z). Applied in order, as glRotatef and glTranslatef do.
struct ViewOp {
  bool translate;
  float angle, x, y, z;
};
constexpr int VIEW_OPS_CAP = 6;
// The transforms a camera loads after the identity.
struct CameraView {
  int count;
  ViewOp op[VIEW_OPS_CAP];
};

// The steering keys camera 1's swing reads: action 0 or the key "a" (left), action 1 or "d" (right).
struct SteerKeys {
  bool left, right;
};
// Reads the steering keys from the player actions and the SDL key state `keys` (null: none held).
SteerKeys ReadSteerKeys();

// The heading wrap of camera 0: car.rotate above 820 lowered by 360 together with katbroni, below 100 raised.
void WrapHeadingLow();
// The heading wrap of cameras 1 and 2: the same for car.rotate, car.katnacz, obrazrot and katbroni together.
void WrapHeadingHigh();

// Camera 0, the low chase camera of the special views: the wrap, the view behind the bus at 1.4 and height
// 0.2 turned by the flight's orbit, and the outputs (ytrans 0.2, xxxtrans/zzztrans the eye, maprot).
CameraView CameraLow();
// Camera 1, the high camera in a fixed world direction: the wrap, the eye 2 - 4 cam.zoom from the bus at
// height 3, obrazrot 450, the swing while steering (no swing while a splash shows), the swing clamp to
// [-100, -80], its return toward the bus without steering (never past it), and every output of cam.
CameraView CameraHigh(SteerKeys keys);
// Camera 2, the chase camera: obrazrot follows car.rotate (0.9 g_rt past a 10 degree gap, else 0.2 g_rt,
// never past it) within 80 degrees, the wrap, the pitch clamped to [65, 83], the eye behind the bus.
CameraView CameraChase();
// The camera of number `camera` (CameraMode); an unknown number loads no transform.
CameraView CameraRule(int camera, SteerKeys keys);
// Loads the identity into the modelview matrix, then the view's transforms.
void ApplyCameraView(const CameraView& view);

// Before the controls: the second engine loop's volume from the speed, memx/memz, the screen cleared, the
// relative mouse motion read into xm/ym.
void StepPlayHead();
// After the controls and the first timing mark: face culling on, then the free camera's view when `edit`.
void StepFreeCamera();
// The active camera (0, 1 or 2) into the modelview matrix, with the heading wrap and every camera output;
// nothing while the free camera is on.
void StepCameras();

// Applies a pending `view_request` to the projection matrix (identity, gluPerspective(fov, width / height,
// 0.1, 100), back to the modelview) and clears it; nothing when none is pending.
void ApplyViewRequest();
// Asks for the special view's perspective of fov degrees (applied by ApplyViewRequest after the step).
void RequestPerspective(int fov);

#endif
