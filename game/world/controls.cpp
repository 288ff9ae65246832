// Controls: the player's input of one frame turned into camera, weapon, nitro and driving state.
#include "game/world/controls.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/present/window.h"
#include "game/world/effects.h"
#include "game/world/level.h"
#include "game/world/main.h"
#include "game/world/pause.h"
#include "ulo/ulo_player.h"

namespace {

constexpr float kDegToRad = 0.0174533f;
// Speeds below 0 mean reversing, and brake() holds them at this value.
constexpr float kReverseFloor = -0.01f;
// Replaces maxispeed as the top speed in throttle() while the bus is over a grid cell of kind 1;
// the nitro extra is still added on top.
constexpr float kBlockCellCap = 0.016f;
constexpr float kNitroExtra = 0.04f;

// The grid cell kind under a world point; -1 off the grid.
int cell_under(float x, float z) {
  // Cells are centred on whole coordinates, so x = 2.6 becomes 3.1 and falls in cell 3.
  const float cx = x + 0.5f, cz = z + 0.5f;
  // The range is tested before the casts because a cast truncates towards zero and would put -0.3
  // in cell 0. Written as a negated test, it also turns away NaN.
  if (!(cx >= 0 && cz >= 0 && cx < GRID_CAP && cz < GRID_CAP)) return -1;
  return CellType(static_cast<int>(cx), static_cast<int>(cz));
}

// A counter at 0 is set to 100 and one that is not 0 goes to 90.
void show_weapon_panel() { czywidachudbroni = czywidachudbroni == 0 ? 100 : 90; }

// Press latches: with the joypad scheme fire is action 4; with either scheme actions 8 and 9 step the weapon;
// each once per press.
bool g_pad_fire_held = false;
bool g_pad_next_held = false;
bool g_pad_prev_held = false;

// True on the frame a held input goes down; `held` remembers it for the next frame.
bool pressed(bool now, bool& held) {
  // Needs a call on every frame the input is watched, also when the result is not wanted; a
  // skipped call leaves `held` stale and the next edge is missed or invented.
  const bool edge = now && !held;
  held = now;
  return edge;
}

// The trigger of this frame: the left button's press, or with the joypad scheme a press of action 4.
bool trigger_down(const ControlInput& in) {
  if (sterow == 1) return pressed(in.action[ACT_ACCEPT], g_pad_fire_held);
  return in.button_down == MOUSE_LEFT;
}

// The trigger let go: the left button's release, or with the joypad scheme action 4 no longer held.
bool trigger_up(const ControlInput& in) { return sterow == 1 ? !in.action[ACT_ACCEPT] : in.button_up == MOUSE_LEFT; }

// The next (step 1) or previous (step -1) weapon, 6 wrapping to 1 and 1 to 6.
void step_weapon(int step) {
  bron = step > 0 ? (bron >= 6 ? 1 : bron + 1) : (bron <= 1 ? 6 : bron - 1);
  show_weapon_panel();
}

// Weapons 3, 4 and 5 need their flag on the car, the others need nothing. Ammunition is not looked
// at here; weapon_unusable() does that after the shot is requested.
bool may_fire() {
  return (bron == 5 && car.czynuke) || (bron == 4 && car.czymachine) || (bron == 3 && car.czyrail) || bron < 3 ||
         bron == 6;
}

// Weapon 1 has no count and is never unusable, which makes it the weapon fire() can fall back to.
bool weapon_unusable() {
  switch (bron) {
    case 2:
      return car.rockets < 1;
    case 3:
      return car.rail < 1 || !car.czyrail;
    case 4:
      return car.machine < 1 || !car.czymachine;
    case 5:
      return car.nuke < 1 || !car.czynuke;
    case 6:
      return car.mines < 1;
    default:
      return false;
  }
}

// The height stays within -20..0 and does not move while `ca` is set, that is while the camera
// action is held.
void camera_height(const ControlInput& in) {
  if (ca != 0) return;
  if (in.page_up) {
    camyyy += 0.1f * g_rt;
    if (camyyy > 0) camyyy = 0;
  }
  if (in.page_down) {
    camyyy -= 0.1f * g_rt;
    if (camyyy < -20) camyyy = -20;
  }
}

// The first trigger press only draws the weapon; shots need it drawn already. Both restart
// `czasbroni` at 900, which weapon_clock() runs down by g_rt, so at g_rt = 1 the weapon is put
// away after 900 frames without a trigger.
void fire(const ControlInput& in) {
  // trigger_down() stands first so that its press latch is updated every frame, whatever the other
  // conditions say.
  if ((trigger_down(in) || mmb) && !juzstrzelal && opzn == 0) {
    if (!bronwyciagnieta) {
      bronwyciagnieta = true;
      czasbroni = 900;
      show_weapon_panel();
    } else {
      if (may_fire()) {
        strzal = true;
        czasbroni = 900;
        if (bron == 4)
          akcja += 0.5f;
        else if (bron != 6)
          akcja += 3;
        show_weapon_panel();
      }
      // Checked after `strzal` is set, so a shot asked of an empty weapon 2 leaves `strzal` on
      // with `bron` already back at 1.
      if (weapon_unusable()) bron = 1;
    }
    // `mmb` stands in for the trigger on later frames, which gives weapon 4 its continuous fire.
    // It is set on the drawing press too, so holding on goes from drawing to firing.
    if (bron == 4) mmb = true;
  }
  // Letting go ends the continuous fire, and so does any change of weapon, including the fallback
  // to 1 just above.
  if (trigger_up(in) || bron != 4) mmb = false;
}

// The zoom range of the current camera.
float zoom_low() { return camera == 1 ? -0.15f : -0.7f; }
float zoom_high() { return camera == 1 ? 0.25f : -0.2f; }

void zoom(const ControlInput& in) {
  const float lo = zoom_low(), hi = zoom_high();
  if (in.minus) {
    cam.zoom -= 0.01f * g_rt;
    if (cam.zoom < lo) cam.zoom = lo;
  }
  if (in.equals) {
    cam.zoom += 0.01f * g_rt;
    if (cam.zoom > hi) cam.zoom = hi;
  }
}

// Any weapon can be chosen here, owned or not; fire() sorts that out at the trigger. With several
// digits held the highest wins, because the loop runs upwards.
void weapon_choice(const ControlInput& in) {
  for (int k = 1; k <= 6; ++k)
    if (in.digit[k]) {
      bron = k;
      show_weapon_panel();
    }
  if (in.button_down == MOUSE_WHEEL_UP) step_weapon(1);
  if (in.button_down == MOUSE_WHEEL_DOWN) step_weapon(-1);
  // Actions 8 and 9 (E and R, as the controls picture shows them) step the weapon with either scheme.
  if (pressed(in.action[ACT_NEXT_WEAPON], g_pad_next_held)) step_weapon(1);
  if (pressed(in.action[ACT_PREV_WEAPON], g_pad_prev_held)) step_weapon(-1);
}

void weapon_clock() {
  if (czasbroni > 0) {
    czasbroni -= g_rt;
    if (czasbroni <= 0) {
      czasbroni = 0;
      bronwyciagnieta = false;
    }
  }
}

// The nitro of this frame; returns the extra top speed it gives.
float nitro(const ControlInput& in, bool handbrake, bool braking) {
  float extra = 0;
  // With the handbrake on, this block is skipped and `nitrobylo` keeps its last value, which
  // handbrake_drift() reads later in the frame.
  if (car.czynitro && !handbrake) {
    const bool wanted = in.action[ACT_NITRO] || in.button_down == MOUSE_MIDDLE || lewymyszy || in.space;
    // Nitro does nothing for a bus that stands or reverses.
    const bool available = car.nitro > 0 && car.speed > 0;
    if (!wanted || !available) {
      nitrobylo = false;
    } else {
      // Braking neither uses up nitro nor gives extra speed, but the nitro still counts as
      // running.
      if (!braking) {
        car.nitro -= 0.2f * g_rt;
        if (car.nitro <= 0) {
          car.nitro = 0;
          lewymyszy = false;
          nitrobylo = false;
          czekanarespawnnitro = 100;
        }
        extra = kNitroExtra;
        if (car.speed > maxispeed && rampage.czego == 4) maxspeeed += g_rt / 60.0f;
      }
      if (!nitrobylo) ULO_PlaySound(muzyka[SND_NITRO]);
      nitrobylo = true;
      lewymyszy = true;
    }
  }
  // `lewymyszy` was set above by any running nitro. Clearing it here for the action and the space
  // key makes those work only while held, whereas a middle click keeps nitro going until the
  // button is released.
  if (in.button_up == MOUSE_MIDDLE || in.action[ACT_NITRO] || in.space) lewymyszy = false;
  return extra;
}

void throttle(float extra) {
  // The limit bites only while accelerating: a faster bus that enters a kind 1 cell is cut to
  // 0.016 plus extra at once, but not if it merely rolls.
  const float limit = cell_under(car.x, car.z) == 1 ? kBlockCellCap : maxispeed;
  car.speed += 0.00035f * g_rt;
  if (car.speed > limit + extra) {
    car.speed = limit + extra;
    if (rampage.czego == 4) maxspeeed += g_rt / 60.0f;
  }
}

// Braking stops at exactly 0 first and reverses from the next frame: with g_rt = 1 a speed of
// 0.0004 goes to 0, then to -0.00037. Reverse builds up more slowly than the brake bites.
void brake() {
  if (car.speed > 0) {
    car.speed -= 0.0006f * g_rt;
    if (car.speed < 0) car.speed = 0;
  } else {
    car.speed -= 0.00037f * g_rt;
    if (car.speed <= kReverseFloor) {
      car.speed = kReverseFloor;
      if (rampage.czego == 5) rearspeeed += g_rt / 60.0f;
    }
  }
}

// Turns the bus (and its trailer the other way) by the steering of this frame; left when `left`.
void turn(bool left) {
  // (245 - 8500 s) s is largest near s = 0.0144 and would change sign near 0.0288; the cap of
  // 0.022 keeps fast turns gentler but never reversed. A standing bus gets 0 and does not turn,
  // and a negative speed swaps the turning direction.
  const float s = car.speed < 0.022f ? car.speed : 0.022f;
  const float t = (245 - 8500 * s) * s * skret * g_rt;
  const float tt = (300 - 8500 * s) * s * skret * g_rt;
  car.rotate += left ? t : -t;
  car.katnacz += left ? -tt : tt;
}

// With both directions held the two turns cancel, and `lewoprawo` ends up as left because that
// branch runs last.
void steering(bool left, bool right) {
  if (right) {
    turn(false);
    lewoprawo = false;
    carskret += 0.03f * g_rt;
    if (carskret > 2) carskret = 2;
  }
  if (left) {
    turn(true);
    lewoprawo = true;
    carskret -= 0.03f * g_rt;
    if (carskret < -2) carskret = -2;
  }
  if (left || right) {
    // Keeps the trailer within 30 degrees of the drawn heading, drift included.
    const float heading = car.rotate + narecznym;
    if (car.katnacz > heading + 30) car.katnacz = heading + 30;
    if (car.katnacz < heading - 30) car.katnacz = heading - 30;
    skretdolkamera += 0.1f;
    if (skretdolkamera > 20) skretdolkamera = 20;
    // `skret` scales turn() and builds up from 0.3 to 1, which takes 24 frames at g_rt = 1, so a
    // tap steers less than a long hold.
    skret += 0.03f * g_rt;
    if (skret > 1) skret = 1;
  } else {
    skretdolkamera -= 0.3f;
    if (skretdolkamera < 0) skretdolkamera = 0;
    skret -= 0.03f * g_rt;
    if (skret < 0.3f) skret = 0.3f;
    // After the keys are let go the bus goes on turning the last way until `skret` has fallen back
    // to 0.3.
    if (skret > 0.3f) turn(lewoprawo);
  }
}

// A skid mark behind the bus into the ring.
void skid_mark(bool left, bool right) {
  const float h = (car.rotate + narecznym) * kDegToRad;
  const float px = car.x + 0.15f * std::sin(h), pz = car.z + 0.15f * std::cos(h);
  // The ends of the mark lie 0.05 to each side of the point, at right angles to the heading.
  const float a1 = h - 90 * kDegToRad, a2 = h + 90 * kDegToRad;
  poslizg& m = slide[ktoryslide];
  m.x1 = px + 0.05f * std::sin(a1);
  m.y1 = pz + 0.05f * std::cos(a1);
  m.x2 = px + 0.05f * std::sin(a2);
  m.y2 = pz + 0.05f * std::cos(a2);
  m.kat = car.rotate + (left ? -5.0f : 0.0f) + (right ? 5.0f : 0.0f);
  m.dlugosc = 0.03f * g_rt;
  // After the last slot the index returns to 0 and the oldest marks are overwritten.
  ktoryslide = ktoryslide >= SLIDE_CAP - 1 ? 0 : ktoryslide + 1;
}

void handbrake_drift(bool handbrake, bool left, bool right) {
  // `czyslidebyl` blocks a new drift once one has ended by slowing below 0.01, until unwind() sees
  // the handbrake released. A handbrake pulled while nitro runs starts no drift either.
  if (!handbrake || czyslidebyl || car.speed < 0.01f || nitrobylo) return;
  const float s = car.speed < 0.014f ? car.speed : 0.014f;
  if (left) narecznym += 165 * s * g_rt;
  if (right) narecznym -= 165 * s * g_rt;
  if (narecznym > 360) narecznym -= 360;
  if (narecznym < -360) narecznym += 360;
  car.speed -= 0.000000005f;
  if (car.speed < 0.01f) czyslidebyl = true;
  if (!czydzwiekrecznegobyl) {
    ULO_PlaySound(muzyka[SND_SKID]);
    czydzwiekrecznegobyl = true;
  }
  skid_mark(left, right);
  add_flats(FLAT_PUFF, 0, 0, 0, 0);
  if (flatscreech == 0) {
    add_flats(FLAT_SCREECH, 0, 0, 0, 0);
    flatscreech = 400;
  }
}

// The drift winds back into the heading, so the bus keeps facing where it drifted.
void unwind(bool handbrake) {
  if (splashscreen != 0 || !(!handbrake || car.speed < 0.02f || czyslidebyl)) return;
  if (narecznym != 0) {
    // What leaves `narecznym` enters `car.rotate`, so their sum, the drawn heading, does not jump.
    // With g_rt = 1 a drift of 5 goes 3, 1, 0 while the rotation gains 2, 2, 1. The last step
    // takes the whole remainder, so the test for exactly 0 works.
    const float step = 2 * g_rt;
    float moved = 0;
    if (narecznym > 0)
      moved = narecznym > step ? -step : -narecznym;
    else
      moved = -narecznym > step ? step : -narecznym;
    narecznym += moved;
    car.rotate -= moved;
    if (narecznym == 0) naoleju = !naoleju;
  }
  if (!handbrake) {
    czyslidebyl = false;
    czydzwiekrecznegobyl = false;
    ULO_StopSound(muzyka[SND_SKID]);
  }
}

void driving(const ControlInput& in) {
  const bool handbrake = in.action[ACT_HANDBRAKE] || rmb;
  const bool braking = in.action[ACT_BRAKE] || in.s;
  const bool left = in.action[ACT_LEFT] || in.a;
  const bool right = in.action[ACT_RIGHT] || in.d;
  const float extra = nitro(in, handbrake, braking);
  if ((in.action[ACT_ACCELERATE] || in.w) && !handbrake) throttle(extra);
  if (braking && !handbrake) brake();
  steering(left, right);
  // Set after throttle and brake have run, so a right click starts the drift this frame but cuts
  // the throttle only from the next. `held` is therefore worked out again.
  if (in.button_down == MOUSE_RIGHT) rmb = true;
  const bool held = in.action[ACT_HANDBRAKE] || rmb;
  handbrake_drift(held, left, right);
  unwind(held);
}

}  // namespace

ControlInput ReadControlInput(const SDL_Event* event, const unsigned char* keystate) {
  ControlInput in{};
  for (int a = 0; a < ACT_COUNT; ++a) in.action[a] = ULO_GetPlayerInput(0, a);
  // The frame carries a single event, so at most one of `button_down` and `button_up` is nonzero.
  if (event && event->type == SDL_MOUSEBUTTONDOWN) in.button_down = event->button.button;
  if (event && event->type == SDL_MOUSEBUTTONUP) in.button_up = event->button.button;
  if (keystate) {
    in.escape = keystate[SDLK_ESCAPE];
    in.enter = keystate[SDLK_RETURN];
    in.space = keystate[SDLK_SPACE];
    in.w = keystate[SDLK_w];
    in.a = keystate[SDLK_a];
    in.s = keystate[SDLK_s];
    in.d = keystate[SDLK_d];
    in.page_up = keystate[SDLK_PAGEUP];
    in.page_down = keystate[SDLK_PAGEDOWN];
    in.minus = keystate[SDLK_MINUS];
    in.equals = keystate[SDLK_EQUALS];
    // Relies on the SDL digit key codes being consecutive; index 0 stays false.
    for (int k = 1; k <= 6; ++k) in.digit[k] = keystate[SDLK_0 + k];
  }
  return in;
}

bool PauseWanted(const ControlInput& in) { return in.action[ACT_PAUSE] || (in.escape && splashscreen == 0); }

void ButtonHead(const ControlInput& in) {
  if (in.button_up == MOUSE_RIGHT) rmb = false;
}

void MapToggle(const ControlInput& in) {
  if (!in.action[ACT_MAP]) {
    mapka = false;
    return;
  }
  if (!mapka) {
    mapka = true;
    czywidacmape = !czywidacmape;
  }
}

CameraRequest CameraToggle(const ControlInput& in) {
  CameraRequest req{};
  if (!in.action[ACT_CAMERA]) {
    ca = 0;
    return req;
  }
  // The action is still held from the switch, so nothing more happens until it is released.
  if (ca != 0) return req;
  ca = 1;
  camera = camera == 1 ? 2 : 1;
  req.changed = true;
  // While `expjest` is positive the projection is left alone, but `defpersp` still takes the new
  // field of view.
  req.perspective = !(expjest > 0);
  if (camera == 1) {
    const int range[4] = {5, 4, 5, 8};
    for (int k = 0; k < 4; ++k) seetable[k] = range[k];
    fog = false;
    cam.zoom = 0;
    defpersp = req.fov = 55;
  } else {
    for (int& r : seetable) r = 18;
    fog = true;
    cam.zoom = -0.4f;
    defpersp = req.fov = 70;
  }
  req.fog = fog;
  defcam = camera;
  // Has to follow the switch, since the zoom range depends on `camera`. Both presets, 0 and -0.4,
  // already lie inside their ranges.
  const float lo = zoom_low(), hi = zoom_high();
  if (cam.zoom < lo) cam.zoom = lo;
  if (cam.zoom > hi) cam.zoom = hi;
  return req;
}

// fire() runs before weapon_choice(), so a newly chosen weapon is first used on the next frame.
void PlayControls(const ControlInput& in) {
  camera_height(in);
  fire(in);
  zoom(in);
  weapon_choice(in);
  weapon_clock();
  // Weapons and zoom keep working during this lock; only driving is held back. The frame that
  // reaches 0 still returns, so driving resumes one frame later.
  if (brakruchu > 0) {
    brakruchu -= g_rt;
    if (brakruchu < 0) brakruchu = 0;
    return;
  }
  driving(in);
}

void SplashLatch(const ControlInput& in) {
  if (in.button_down == MOUSE_LEFT) lewymyszy = true;
  if (in.button_up == MOUSE_LEFT) lewymyszy = false;
}

void CheckKeyboard() {
  SDL_Event event;
  // One event per call: further events wait in the queue for later frames. Polling also refreshes
  // the key array read next.
  const bool got = SDL_PollEvent(&event) != 0;
  keys = SDL_GetKeyState(nullptr);
  const ControlInput in = ReadControlInput(got ? &event : nullptr, keys);
  ButtonHead(in);
  // The steps after the pause screen still use the input read before it.
  if (PauseWanted(in)) PauseScreen();
  MapToggle(in);
  const CameraRequest req = CameraToggle(in);
  if (req.changed) {
    if (req.fog) {
      glFogf(GL_FOG_START, 12);
      glFogf(GL_FOG_END, 16);
    } else {
      glDisable(GL_FOG);
    }
    if (req.perspective) {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      // The cast avoids an integer division, and a height of 0 is replaced by 1.
      gluPerspective(req.fov, static_cast<double>(width) / (height > 0 ? height : 1), 0.1, 100);
      glMatrixMode(GL_MODELVIEW);
    }
  }
  if (!car.leci && splashscreen == 0) PlayControls(in);
  if (splashscreen > 0) SplashLatch(in);
}
