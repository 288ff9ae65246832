// The head of the in-game frame and the three cameras.
#include "game/town/cameras.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cmath>

#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/world/controls.h"
#include "game/world/main.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

// Turns the state of the bus into a view: a camera function works out the eye and returns a short
// list of transforms, which ApplyCameraView loads into OpenGL. The camera functions also change
// shared state such as car.rotate, obrazrot and cam, so running one twice in a frame would advance
// it twice. StepPlayHead comes first in a frame, then edit decides whether StepFreeCamera or
// StepCameras sets the view. A change of field of view is stored in view_request and waits there
// for ApplyViewRequest.
int xm = 0, ym = 0;
float maprot = 0;
float heading = 90;
float ruch_x = 10, ruch_y = -1, ruch_z = 10;

namespace {

constexpr float kDegToRad = 0.0174533f;
constexpr float kWrapLow = 100, kWrapHigh = 820, kTurn = 360;
constexpr float kHighEyeHeight = 3;
constexpr float kSwingLow = -100, kSwingHigh = -80, kSwingRateCap = 4;
constexpr float kFollowGap = 10, kFollowFast = 0.9f, kFollowSlow = 0.2f, kFollowReach = 80;
constexpr float kChasePitchLow = 65, kChasePitchHigh = 83;

void rotate(CameraView& v, float angle, float x, float y, float z) {
  if (v.count < VIEW_OPS_CAP) v.op[v.count++] = ViewOp{false, angle, x, y, z};
}

void translate(CameraView& v, float x, float y, float z) {
  if (v.count < VIEW_OPS_CAP) v.op[v.count++] = ViewOp{true, 0, x, y, z};
}

// One step of the wrap that keeps a heading in [100, 820]: the amount to add (-360, 0 or 360).
float wrap_step(float rotate) {
  // One call shifts by a single turn: 830 becomes 470 and 50 becomes 410, both well inside the
  // range, so the next frame does not shift back.
  if (rotate > kWrapHigh) return -kTurn;
  if (rotate < kWrapLow) return kTurn;
  return 0;
}

// value moved by step toward target, never past it.
float toward(float value, float target, float step) {
  if (value > target) return value - step < target ? target : value - step;
  if (target > value) return value + step > target ? target : value + step;
  return value;
}

// The swing's heading test: the heading strictly inside (90, 180) or (360, 540), or above 720.
bool swing_side(float rotate) {
  // For a heading already wrapped to [100, 820] these ranges are one half of the compass:
  // 100..180, 360..540 and 720..820 all fold into 0..180.
  return (rotate > 90 && rotate < 180) || (rotate > 360 && rotate < 540) || rotate > 720;
}

}  // namespace

SteerKeys ReadSteerKeys() {
  const bool a = keys != nullptr && keys[SDLK_a] != 0;
  const bool d = keys != nullptr && keys[SDLK_d] != 0;
  return SteerKeys{ULO_GetPlayerInput(0, ACT_LEFT) || a, ULO_GetPlayerInput(0, ACT_RIGHT) || d};
}

void WrapHeadingLow() {
  const float step = wrap_step(car.rotate);
  car.rotate += step;
  katbroni += step;
}

void WrapHeadingHigh() {
  // The same step goes to all four angles, so their differences survive the wrap; otherwise
  // CameraChase would see a false gap of 360 degrees.
  const float step = wrap_step(car.rotate);
  car.rotate += step;
  car.katnacz += step;
  obrazrot += step;
  katbroni += step;
}

CameraView CameraLow() {
  CameraView v{};
  WrapHeadingLow();
  const float a = (car.obrot2 + obrazrot) * kDegToRad;
  rotate(v, -obrazrot, 0, 1, 0);
  // x and z are subtracted from the bus position: at a = 0 they are 0 and -1.4, which puts the eye
  // at car.z + 1.4.
  const float x = -1.4f * std::sin(a), z = -1.4f * std::cos(a);
  rotate(v, -car.obrot2, 0, 1, 0);
  rotate(v, -0.2f * car.obrot2, 0, 0, 1);
  translate(v, -car.x + x, -0.2f, -car.z + z);
  ytrans = 0.2f;
  xxxtrans = car.x - x;
  zzztrans = car.z - z;
  maprot = -obrazrot;
  return v;
}

CameraView CameraHigh(SteerKeys keys_held) {
  CameraView v{};
  WrapHeadingHigh();
  const float a = (car.obrot2 + obrazrot) * kDegToRad;
  const float d = 2 - 4 * cam.zoom;
  const float eye_x = car.x + d * std::sin(a), eye_z = car.z + d * std::cos(a);
  const float dx = car.x - eye_x, dz = car.z - eye_z;
  // The division by -kDegToRad converts to degrees and flips the sign. With an eye on the +x side
  // of the bus, dx is negative, atan2 gives -90 degrees and katx is 90, so the swing returns to
  // -90.
  const float katx = std::atan2(dx, dz) / -kDegToRad;
  const float katy = std::atan2(-kHighEyeHeight - car.y, std::sqrt(dx * dx + dz * dz)) / -kDegToRad;
  // Set after `a` was computed, so the first frame after a change of camera still uses the old
  // obrazrot for the eye.
  obrazrot = 450;
  rotate(v, cam.srot + 90, 0, 0, 1);
  rotate(v, katy + camyyy, 1, 0, 0);
  rotate(v, cam.srot, 0, 1, 0);
  translate(v, -eye_x, -kHighEyeHeight, -eye_z);

  // The view is already stored above, so a change to cam.srot here shows from the next frame. With
  // both keys held the two swings cancel, but cam.zmian grows twice.
  if (splashscreen == 0) {
    const bool side = swing_side(car.rotate);
    const float s = car.speed * g_rt * cam.zmian * g_rt;
    if (keys_held.right) {
      cam.srot += side ? s : -s;
      cam.zmian += 0.5f * g_rt;
    }
    if (keys_held.left) {
      cam.srot += side ? -s : s;
      cam.zmian += 0.5f * g_rt;
    }
    if (cam.zmian > kSwingRateCap) cam.zmian = kSwingRateCap;
  }
  if (cam.srot < kSwingLow) cam.srot = kSwingLow;
  if (cam.srot > kSwingHigh) cam.srot = kSwingHigh;
  if (!keys_held.left && !keys_held.right) {
    cam.zmian = 0;
    cam.srot = toward(cam.srot, -katx, 0.1f * g_rt);
  }

  cam.x = -eye_x;
  cam.y = 1.7f - 5 * cam.zoom;
  cam.z = -eye_z;
  cam.rotx = -katx;
  cam.roty = katy;
  ytrans = -kHighEyeHeight;
  xxxtrans = eye_x;
  zzztrans = eye_z;
  maprot = obrazrot - 180;
  return v;
}

CameraView CameraChase() {
  CameraView v{};
  const float gap = std::fabs(car.rotate - obrazrot);
  obrazrot = toward(obrazrot, car.rotate, (gap > kFollowGap ? kFollowFast : kFollowSlow) * g_rt);
  // Catches large gaps at once: with obrazrot 450 left by camera 1 and the bus at 600, the view
  // jumps to 520 instead of creeping there.
  if (obrazrot > car.rotate + kFollowReach) obrazrot = car.rotate + kFollowReach;
  if (obrazrot < car.rotate - kFollowReach) obrazrot = car.rotate - kFollowReach;
  WrapHeadingHigh();

  float pitch = kamerayzmiana - 10 + skretdolkamera;
  if (pitch < kChasePitchLow) pitch = kChasePitchLow;
  if (pitch > kChasePitchHigh) pitch = kChasePitchHigh;
  rotate(v, pitch, 1, 0, 0);

  const float a = (car.obrot2 + obrazrot) * kDegToRad, h = car.rotate * kDegToRad;
  const float eye_x = car.x + 0.3f * std::sin(h) - 4 * cam.zoom * std::sin(a);
  const float eye_z = car.z + 0.3f * std::cos(h) - 4 * cam.zoom * std::cos(a);
  // Turns about the same axis as the pitch before it, so the net tilt is 15 to 33 degrees.
  rotate(v, -50, 1, 0, 0);
  rotate(v, -obrazrot, 0, 1, 0);
  translate(v, -eye_x, kameray - 0.8f, -eye_z);

  ytrans = kameray - 0.8f;
  xxxtrans = eye_x;
  zzztrans = eye_z;
  maprot = -obrazrot;
  return v;
}

CameraView CameraRule(int which, SteerKeys keys_held) {
  switch (which) {
    case CAMERA_LOW:
      return CameraLow();
    case CAMERA_HIGH:
      return CameraHigh(keys_held);
    case CAMERA_CHASE:
      return CameraChase();
    default:
      return CameraView{};
  }
}

void ApplyCameraView(const CameraView& view) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (int i = 0; i < view.count && i < VIEW_OPS_CAP; ++i) {
    const ViewOp& o = view.op[i];
    if (o.translate)
      glTranslatef(o.x, o.y, o.z);
    else
      glRotatef(o.angle, o.x, o.y, o.z);
  }
}

void StepPlayHead() {
  ULO_SetVolume(muzyka[SND_ENGINE2], car.speed * 50 * glosnosc);
  memx = car.x;
  memz = car.z;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // SDL reports the motion since the previous call, so a second read in the same frame would lose
  // this one.
  SDL_GetRelativeMouseState(&xm, &ym);
}

void StepFreeCamera() {
  glEnable(GL_CULL_FACE);
  if (!edit) return;
  glLoadIdentity();
  heading -= static_cast<float>(xm);
  lookupdown += static_cast<float>(ym);
  glRotatef(lookupdown, 1, 0, 0);
  glRotatef(-heading, 0, 1, 0);
  glTranslatef(-ruch_x, ruch_y, -ruch_z);
  xxxtrans = ruch_x;
  zzztrans = ruch_z;
  ytrans = ruch_y;
}

void StepCameras() {
  if (edit) return;
  ApplyCameraView(CameraRule(camera, ReadSteerKeys()));
}

void RequestPerspective(int fov) {
  view_request.perspective = true;
  view_request.fov = fov;
}

void ApplyViewRequest() {
  if (!view_request.perspective) return;
  view_request.perspective = false;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A window height of 0 is taken as 1 to avoid a division by zero.
  gluPerspective(view_request.fov, static_cast<double>(width) / (height > 0 ? height : 1), 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
}
