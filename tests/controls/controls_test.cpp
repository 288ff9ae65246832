// Controls as rules over one frame's input: driving, nitro, handbrake, weapons, camera, zoom, pause and map.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/present/shared.h"
#include "game/world/controls.h"
#include "game/world/main.h"

namespace {

// The state the driving rules read, reset before every case: a bus at rest on a road, no splash, no flight.
void ResetWorld() {
  std::memset(&car, 0, sizeof car);
  std::memset(pole, 0, sizeof pole);  // every cell a road
  std::memset(slide, 0, sizeof slide);
  std::memset(flats, 0, sizeof flats);
  MAXPOLE = 20;
  car.x = 5;
  car.z = 5;
  car.czynitro = true;
  car.nitro = 50;
  g_rt = 1;
  maxispeed = 0.022f;
  skret = 0.3f;
  narecznym = 0;
  rmb = mmb = lewymyszy = false;
  nitrobylo = false;
  czyslidebyl = czydzwiekrecznegobyl = false;
  brakruchu = 0;
  splashscreen = 0;
  rampage = ramp{};
  maxspeeed = rearspeeed = 0;
  czekanarespawnnitro = 0;
  carskret = 0;
  skretdolkamera = 0;
  ktoryslide = 0;
  flatscreech = 0;
  camera = 1;
  ca = 0;
  cam = kam{};
  camyyy = 0;
  expjest = 0;
  bron = 1;
  bronwyciagnieta = false;
  czasbroni = 0;
  czywidachudbroni = 0;
  strzal = false;
  juzstrzelal = false;
  opzn = 0;
  akcja = 0;
  mapka = false;
  czywidacmape = false;
}

ControlInput None() { return ControlInput{}; }
ControlInput Act(int a) {
  ControlInput in{};
  in.action[a] = true;
  return in;
}
ControlInput Button(int down, int up = 0) {
  ControlInput in{};
  in.button_down = down;
  in.button_up = up;
  return in;
}

TEST(ControlsDriving, ThrottleBrakeAndReverseTable) {
  struct Case {
    const char* name;
    float speed;
    ControlInput in;
    int cell;  // kind of the cell under the bus
    float expected;
    int rampage_kind;
    float maxspeeed, rearspeeed;  // rampage clocks after the frame
  };
  ControlInput w{};
  w.w = true;
  ControlInput s{};
  s.s = true;
  ControlInput w_nitro = w;
  w_nitro.space = true;
  ControlInput w_hand = Act(ACT_ACCELERATE);
  w_hand.action[ACT_HANDBRAKE] = true;
  ControlInput s_hand = s;
  s_hand.action[ACT_HANDBRAKE] = true;
  const Case cases[] = {
      {"throttle from rest", 0, Act(ACT_ACCELERATE), 0, 0.00035f, 0, 0, 0},
      {"W drives as the action does", 0.001f, w, 0, 0.00135f, 0, 0, 0},
      {"capped at the top speed", 0.022f, w, 0, 0.022f, 4, 1 / 60.0f, 0},
      {"block cell caps at 0.016", 0.02f, w, 1, 0.016f, 0, 0, 0},
      {"block cell with nitro caps at 0.056", 0.06f, w_nitro, 1, 0.056f, 0, 0, 0},
      {"nitro lifts the top speed", 0.03f, w_nitro, 0, 0.03035f, 0, 0, 0},
      {"brake a forward bus", 0.001f, s, 0, 0.0004f, 0, 0, 0},
      {"brake stops at 0", 0.0003f, Act(ACT_BRAKE), 0, 0, 0, 0, 0},
      {"reverse from rest", 0, s, 0, -0.00037f, 0, 0, 0},
      {"reverse floor", -0.0098f, s, 0, -0.01f, 5, 0, 1 / 60.0f},
      {"never below the floor", -0.01f, s, 0, -0.01f, 0, 0, 0},
      {"handbrake blocks the throttle", 0.005f, w_hand, 0, 0.005f, 0, 0, 0},
      {"handbrake blocks the brake", 0.005f, s_hand, 0, 0.005f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ResetWorld();
    car.speed = c.speed;
    pole[5][5].typ = c.cell;
    rampage.czego = c.rampage_kind;
    PlayControls(c.in);
    // The handbrake drift takes a negligible 5e-9 off the speed; the tolerance allows for it.
    EXPECT_NEAR(car.speed, c.expected, 1e-6) << c.name;
    EXPECT_NEAR(maxspeeed, c.maxspeeed, 1e-6) << c.name;
    EXPECT_NEAR(rearspeeed, c.rearspeeed, 1e-6) << c.name;
  }
}

// A bus driven off the grid (an off-map flight, a hostile saved run) probes no cell outside the arrays.
TEST(ControlsDriving, ThrottleOffTheGridReadsNoCell) {
  for (float x : {-0.6f, -40.0f, 69.6f, 1e9f, NAN}) {
    ResetWorld();
    car.x = x;
    car.z = x;
    car.speed = 0.02f;
    ControlInput w{};
    w.w = true;
    PlayControls(w);
    EXPECT_NEAR(car.speed, 0.02035f, 1e-6) << x;  // no block cap: not on a block
  }
}

TEST(ControlsNitro, BurnsOnlyWithoutHandbrakeOrBrake) {
  struct Case {
    const char* name;
    ControlInput in;
    bool rmb;
    bool owned;
    float speed, nitro;
    float expected_nitro;
    bool burning;
  };
  ControlInput brake = Act(ACT_NITRO);
  brake.action[ACT_BRAKE] = true;
  ControlInput hand = Act(ACT_NITRO);
  hand.action[ACT_HANDBRAKE] = true;
  const Case cases[] = {
      {"action 5", Act(ACT_NITRO), false, true, 0.01f, 50, 49.8f, true},
      {"middle button", Button(MOUSE_MIDDLE), false, true, 0.01f, 50, 49.8f, true},
      {"not owned", Act(ACT_NITRO), false, false, 0.01f, 50, 50, false},
      {"handbrake held", hand, false, true, 0.01f, 50, 50, false},
      {"right button held", Act(ACT_NITRO), true, true, 0.01f, 50, 50, false},
      {"braking keeps the store", brake, false, true, 0.01f, 50, 50, true},
      {"standing bus", Act(ACT_NITRO), false, true, 0, 50, 50, false},
      {"empty store", Act(ACT_NITRO), false, true, 0.01f, 0, 0, false},
  };
  for (const Case& c : cases) {
    ResetWorld();
    rmb = c.rmb;
    car.czynitro = c.owned;
    car.speed = c.speed;
    car.nitro = c.nitro;
    PlayControls(c.in);
    EXPECT_NEAR(car.nitro, c.expected_nitro, 1e-5) << c.name;
    EXPECT_EQ(nitrobylo, c.burning) << c.name;
  }

  // Running dry: the store stops at 0 and its refill clock starts.
  ResetWorld();
  car.speed = 0.01f;
  car.nitro = 0.1f;
  PlayControls(Act(ACT_NITRO));
  EXPECT_EQ(car.nitro, 0.0f);
  EXPECT_EQ(czekanarespawnnitro, 100.0f);

  // The middle button latches the nitro until it is released.
  ResetWorld();
  car.speed = 0.01f;
  PlayControls(Button(MOUSE_MIDDLE));
  EXPECT_TRUE(lewymyszy);
  PlayControls(None());
  EXPECT_NEAR(car.nitro, 49.6f, 1e-5);
  PlayControls(Button(0, MOUSE_MIDDLE));
  EXPECT_FALSE(lewymyszy);
}

TEST(ControlsSteering, TurnTrailerAndDecay) {
  ResetWorld();
  car.speed = 0.01f;
  PlayControls(Act(ACT_RIGHT));
  // t = (245 - 85) * 0.01 * 0.3, tt = (300 - 85) * 0.01 * 0.3
  EXPECT_NEAR(car.rotate, -0.48f, 1e-4);
  EXPECT_NEAR(car.katnacz, 0.645f, 1e-4);
  EXPECT_FALSE(lewoprawo);
  EXPECT_NEAR(carskret, 0.03f, 1e-6);
  EXPECT_NEAR(skret, 0.33f, 1e-6);
  EXPECT_NEAR(skretdolkamera, 0.1f, 1e-6);

  // Left with a speed above the steering cap: s is held at 0.022.
  ResetWorld();
  car.speed = 0.05f;
  ControlInput a{};
  a.a = true;
  PlayControls(a);
  EXPECT_NEAR(car.rotate, (245 - 8500 * 0.022f) * 0.022f * 0.3f, 1e-4);
  EXPECT_TRUE(lewoprawo);
  EXPECT_NEAR(carskret, -0.03f, 1e-6);

  // Reversing steers the other way.
  ResetWorld();
  car.speed = -0.01f;
  PlayControls(Act(ACT_LEFT));
  EXPECT_LT(car.rotate, 0);

  // The trailer stays within 30 degrees of the drawn heading.
  ResetWorld();
  car.speed = 0.01f;
  car.katnacz = 100;
  narecznym = 10;
  PlayControls(Act(ACT_RIGHT));
  EXPECT_NEAR(car.katnacz, car.rotate + narecznym + 30, 1e-4);

  // Wheel angle and strength stop at their ends.
  ResetWorld();
  car.speed = 0.01f;
  carskret = 1.99f;
  skret = 0.99f;
  skretdolkamera = 19.95f;
  PlayControls(Act(ACT_RIGHT));
  EXPECT_EQ(carskret, 2.0f);
  EXPECT_EQ(skret, 1.0f);
  EXPECT_EQ(skretdolkamera, 20.0f);
}

// Releasing the steering keeps turning the bus until the strength has decayed to 0.3.
TEST(ControlsSteering, ReleaseKeepsTurningUntilTheStrengthDecays) {
  ResetWorld();
  car.speed = 0.01f;
  skret = 1;
  lewoprawo = true;
  skretdolkamera = 1;
  int turning = 0;
  for (int frame = 0; frame < 40; ++frame) {
    const float before = car.rotate;
    PlayControls(None());
    if (car.rotate != before) ++turning;
    EXPECT_GE(car.rotate, before) << "turns left, the last direction";
  }
  EXPECT_GE(turning, 22);
  EXPECT_LE(turning, 24);
  EXPECT_NEAR(skret, 0.3f, 1e-6);
  EXPECT_EQ(skretdolkamera, 0.0f);
}

TEST(ControlsHandbrake, DriftSkidRingAndUnwinding) {
  // At 0.02 and more the drift builds up (slower, the unwinding below takes it back in the same frame).
  ResetWorld();
  car.speed = 0.03f;
  ControlInput in = Act(ACT_HANDBRAKE);
  in.action[ACT_LEFT] = true;
  PlayControls(in);
  EXPECT_NEAR(narecznym, 165 * 0.014f, 1e-4);
  EXPECT_TRUE(czydzwiekrecznegobyl);
  EXPECT_EQ(ktoryslide, 1);
  EXPECT_EQ(flatscreech, 400.0f);
  const float h = (car.rotate + narecznym) * 0.0174533f;
  EXPECT_NEAR((slide[0].x1 + slide[0].x2) / 2, car.x + 0.15f * std::sin(h), 1e-4);  // behind the bus
  EXPECT_NEAR((slide[0].y1 + slide[0].y2) / 2, car.z + 0.15f * std::cos(h), 1e-4);
  EXPECT_NEAR(slide[0].kat, car.rotate - 5, 1e-4);
  EXPECT_NEAR(slide[0].dlugosc, 0.03f, 1e-6);
  int smoke = 0;
  for (const bums& f : flats) smoke += f.czas > 0;
  EXPECT_EQ(smoke, 2);  // the puff and the screech inset

  // After 100 marks the ring starts again at slot 0.
  for (int i = 1; i < 100; ++i) PlayControls(in);
  EXPECT_EQ(ktoryslide, 0);

  // The drift wraps beyond a full turn.
  ResetWorld();
  car.speed = 0.03f;
  narecznym = -359;
  ControlInput right = Act(ACT_HANDBRAKE);
  right.action[ACT_RIGHT] = true;
  PlayControls(right);
  EXPECT_NEAR(narecznym, -359 - 165 * 0.014f + 360, 1e-3);

  // No drift below 0.01, with the nitro burning, or once it has ended.
  for (int variant = 0; variant < 3; ++variant) {
    ResetWorld();
    car.speed = variant == 0 ? 0.009f : 0.012f;
    car.czynitro = false;
    nitrobylo = variant == 1;
    czyslidebyl = variant == 2;
    ControlInput r = Act(ACT_HANDBRAKE);
    r.action[ACT_RIGHT] = true;
    PlayControls(r);
    EXPECT_EQ(ktoryslide, 0) << variant;
  }

  // Released: the drift winds back into the heading by 2 a frame, then the oil side flips.
  ResetWorld();
  narecznym = 3;
  car.rotate = 10;
  czyslidebyl = true;
  PlayControls(None());
  EXPECT_NEAR(narecznym, 1, 1e-5);
  EXPECT_NEAR(car.rotate + narecznym, 13, 1e-5);
  EXPECT_FALSE(czyslidebyl);
  const bool side = naoleju;
  PlayControls(None());
  EXPECT_EQ(narecznym, 0.0f);
  EXPECT_NEAR(car.rotate, 13, 1e-5);
  EXPECT_NE(naoleju, side);
}

TEST(ControlsWeapons, ChoiceTable) {
  struct Case {
    const char* name;
    int before;
    ControlInput in;
    int after;
  };
  ControlInput key3{};
  key3.digit[3] = true;
  ControlInput key6{};
  key6.digit[6] = true;
  const Case cases[] = {
      {"key 3 picks an unowned rail gun", 1, key3, 3},
      {"key 6", 2, key6, 6},
      {"wheel up", 2, Button(MOUSE_WHEEL_UP), 3},
      {"wheel up wraps 6 to 1", 6, Button(MOUSE_WHEEL_UP), 1},
      {"wheel down wraps 1 to 6", 1, Button(MOUSE_WHEEL_DOWN), 6},
      {"wheel down", 4, Button(MOUSE_WHEEL_DOWN), 3},
      // The controls picture shows E and R as the weapon keys; they once stepped nothing from the keyboard.
      {"action 8 (E) steps to the next weapon", 2, Act(ACT_NEXT_WEAPON), 3},
      {"action 9 (R) steps back, 1 wrapping to 6", 1, Act(ACT_PREV_WEAPON), 6},
  };
  for (const Case& c : cases) {
    ResetWorld();
    bron = c.before;
    PlayControls(c.in);
    EXPECT_EQ(bron, c.after) << c.name;
    EXPECT_EQ(czywidachudbroni, c.after != c.before ? 100.0f : 0.0f) << c.name;
  }
}

TEST(ControlsWeapons, FireTable) {
  struct Case {
    const char* name;
    int weapon;
    bool drawn;
    void (*arm)();
    bool shot;
    int weapon_after;
    float akcja;
    bool mmb;
  };
  const Case cases[] = {
      {"first press draws the weapon", 1, false, [] {}, false, 1, 0, false},
      {"gun fires", 1, true, [] {}, true, 1, 3, false},
      {"rockets at 0 still fire once, then the gun", 2, true, [] { car.rockets = 0; }, true, 1, 3, false},
      {"rockets with ammunition", 2, true, [] { car.rockets = 4; }, true, 2, 3, false},
      {"rail gun not owned: no shot, the gun", 3, true, [] { car.rail = 5; }, false, 1, 0, false},
      {"machine gun holds the trigger", 4, true,
       [] {
         car.czymachine = true;
         car.machine = 50;
       },
       true, 4, 0.5f, true},
      {"nuke owned", 5, true,
       [] {
         car.czynuke = true;
         car.nuke = 1;
       },
       true, 5, 3, false},
      {"mines add no action", 6, true, [] { car.mines = 2; }, true, 6, 0, false},
      {"mines empty", 6, true, [] {}, true, 1, 0, false},
  };
  for (const Case& c : cases) {
    ResetWorld();
    bron = c.weapon;
    bronwyciagnieta = c.drawn;
    c.arm();
    PlayControls(Button(MOUSE_LEFT));
    EXPECT_EQ(strzal, c.shot) << c.name;
    EXPECT_EQ(bron, c.weapon_after) << c.name;
    EXPECT_FLOAT_EQ(akcja, c.akcja) << c.name;
    EXPECT_EQ(mmb, c.mmb) << c.name;
    EXPECT_TRUE(bronwyciagnieta) << c.name;
    const bool acted = c.shot || !c.drawn;
    EXPECT_EQ(czasbroni, acted ? 899.0f : 0.0f) << c.name;  // 900, then this frame's tick
    EXPECT_EQ(czywidachudbroni, acted ? 100.0f : 0.0f) << c.name;
  }

  // A pending shot or the re-fire delay hold the trigger.
  for (int variant = 0; variant < 2; ++variant) {
    ResetWorld();
    bronwyciagnieta = true;
    juzstrzelal = variant == 0;
    opzn = variant == 1 ? 5.0f : 0.0f;
    PlayControls(Button(MOUSE_LEFT));
    EXPECT_FALSE(strzal) << variant;
  }

  // The held machine gun fires every frame until the button goes up.
  ResetWorld();
  bron = 4;
  car.czymachine = true;
  car.machine = 50;
  bronwyciagnieta = true;
  mmb = true;
  PlayControls(None());
  EXPECT_TRUE(strzal);
  PlayControls(Button(0, MOUSE_LEFT));
  EXPECT_FALSE(mmb);

  // The drawn weapon is put away when its clock runs out, also when it lands on 0 exactly (whole frames at
  // 60 frames a second would otherwise leave it drawn for good).
  for (float clock : {1.5f, 2.0f}) {
    ResetWorld();
    bronwyciagnieta = true;
    czasbroni = clock;
    PlayControls(None());
    EXPECT_TRUE(bronwyciagnieta) << clock;
    PlayControls(None());
    EXPECT_FALSE(bronwyciagnieta) << clock;
    EXPECT_EQ(czasbroni, 0.0f) << clock;
  }
}

// The joypad scheme: action 4 fires once per press (the machine gun while it is held), the left button does
// not, and actions 8 and 9 step the weapon once per press.
TEST(ControlsWeapons, JoypadSchemeFireAndSteps) {
  ResetWorld();
  sterow = 1;
  PlayControls(None());  // nothing held: the press latches start released
  bronwyciagnieta = true;
  car.rockets = 5;
  bron = 2;
  const ControlInput fire = Act(ACT_ACCEPT);
  const struct {
    const char* name;
    ControlInput in;
    bool shot;
  } frames[] = {
      {"press fires", fire, true},
      {"held: no second shot", fire, false},
      {"the left button does not fire", Button(MOUSE_LEFT), false},
      {"released and pressed again", fire, true},
  };
  for (const auto& f : frames) {
    strzal = false;
    PlayControls(f.in);
    EXPECT_EQ(strzal, f.shot) << f.name;
  }

  // The machine gun fires every frame while action 4 is held, and stops when it is let go.
  PlayControls(None());
  bron = 4;
  car.czymachine = true;
  car.machine = 50;
  for (int frame = 0; frame < 3; ++frame) {
    strzal = false;
    PlayControls(fire);
    EXPECT_TRUE(strzal) << frame;
    EXPECT_TRUE(mmb) << frame;
  }
  PlayControls(None());
  EXPECT_FALSE(mmb);

  const struct {
    const char* name;
    int before;
    ControlInput in;
    int after;
  } steps[] = {
      {"next", 2, Act(ACT_NEXT_WEAPON), 3},
      {"next held: no second step", 3, Act(ACT_NEXT_WEAPON), 3},
      {"next wraps 6 to 1", 6, None(), 6},
      {"", 6, Act(ACT_NEXT_WEAPON), 1},
      {"previous wraps 1 to 6", 1, Act(ACT_PREV_WEAPON), 6},
      {"previous", 3, None(), 3},
      {"", 3, Act(ACT_PREV_WEAPON), 2},
  };
  for (const auto& c : steps) {
    bron = c.before;
    PlayControls(c.in);
    EXPECT_EQ(bron, c.after) << c.name;
  }
  PlayControls(None());
  sterow = 0;
}

TEST(ControlsLock, StunnedBusTakesNoDrivingInput) {
  ResetWorld();
  brakruchu = 1.5f;
  ControlInput in = Act(ACT_ACCELERATE);
  in.digit[2] = true;
  PlayControls(in);
  EXPECT_EQ(car.speed, 0.0f);
  EXPECT_EQ(bron, 2);  // weapon choice still works
  EXPECT_NEAR(brakruchu, 0.5f, 1e-6);
  PlayControls(in);
  EXPECT_EQ(brakruchu, 0.0f);
  EXPECT_EQ(car.speed, 0.0f);
  PlayControls(in);
  EXPECT_GT(car.speed, 0.0f);
}

TEST(ControlsCamera, ToggleZoomAndHeight) {
  ResetWorld();
  CameraRequest req = CameraToggle(Act(ACT_CAMERA));
  EXPECT_TRUE(req.changed);
  EXPECT_EQ(camera, 2);
  EXPECT_EQ(defcam, 2);
  EXPECT_EQ(req.fov, 70);
  EXPECT_TRUE(req.perspective);
  EXPECT_TRUE(fog);
  EXPECT_EQ(defpersp, 70);
  EXPECT_FLOAT_EQ(cam.zoom, -0.4f);
  for (int r : seetable) EXPECT_EQ(r, 18);
  EXPECT_FALSE(CameraToggle(Act(ACT_CAMERA)).changed);  // held: no second switch
  EXPECT_FALSE(CameraToggle(None()).changed);
  expjest = 10;  // shaking: the projection is left to the shake
  req = CameraToggle(Act(ACT_CAMERA));
  EXPECT_EQ(camera, 1);
  EXPECT_FALSE(req.perspective);
  EXPECT_FALSE(fog);
  EXPECT_EQ(defpersp, 55);
  EXPECT_EQ(cam.zoom, 0.0f);
  const int near_range[4] = {5, 4, 5, 8};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(seetable[k], near_range[k]);

  struct Zoom {
    int camera;
    bool in;  // minus key (closer), else equals key
    float from, to;
  };
  const Zoom zooms[] = {
      {1, true, 0, -0.01f},      {1, true, -0.145f, -0.15f}, {1, false, 0.245f, 0.25f},
      {2, true, -0.695f, -0.7f}, {2, false, -0.205f, -0.2f}, {2, false, -0.4f, -0.39f},
  };
  for (const Zoom& z : zooms) {
    ResetWorld();
    camera = z.camera;
    cam.zoom = z.from;
    ControlInput in{};
    in.minus = z.in;
    in.equals = !z.in;
    PlayControls(in);
    EXPECT_NEAR(cam.zoom, z.to, 1e-6) << z.camera << " from " << z.from;
  }

  ResetWorld();
  ControlInput up{};
  up.page_up = true;
  camyyy = -0.05f;
  PlayControls(up);
  EXPECT_EQ(camyyy, 0.0f);
  ControlInput down{};
  down.page_down = true;
  camyyy = -19.95f;
  PlayControls(down);
  EXPECT_EQ(camyyy, -20.0f);
  ca = 1;  // the camera key is held: no height change
  PlayControls(up);
  EXPECT_EQ(camyyy, -20.0f);
}

TEST(ControlsPauseAndMap, EscapeMapAndSplashLatch) {
  ResetWorld();
  ControlInput esc{};
  esc.escape = true;
  EXPECT_TRUE(PauseWanted(esc));
  splashscreen = 100;
  EXPECT_FALSE(PauseWanted(esc));  // Escape during a splash does not pause
  EXPECT_TRUE(PauseWanted(Act(ACT_PAUSE)));
  EXPECT_FALSE(PauseWanted(None()));

  SplashLatch(Button(MOUSE_LEFT));
  EXPECT_TRUE(lewymyszy);
  SplashLatch(Button(0, MOUSE_LEFT));
  EXPECT_FALSE(lewymyszy);

  ResetWorld();
  MapToggle(Act(ACT_MAP));
  EXPECT_TRUE(czywidacmape);
  MapToggle(Act(ACT_MAP));
  EXPECT_TRUE(czywidacmape);
  MapToggle(None());
  MapToggle(Act(ACT_MAP));
  EXPECT_FALSE(czywidacmape);

  rmb = true;
  ButtonHead(Button(0, MOUSE_RIGHT));
  EXPECT_FALSE(rmb);
}

TEST(ControlsInput, EventAndKeysRead) {
  static unsigned char state[SDLK_LAST] = {};
  state[SDLK_ESCAPE] = state[SDLK_w] = state[SDLK_3] = state[SDLK_MINUS] = 1;
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_WHEELDOWN;
  ControlInput in = ReadControlInput(&ev, state);
  EXPECT_EQ(in.button_down, MOUSE_WHEEL_DOWN);
  EXPECT_EQ(in.button_up, 0);
  EXPECT_TRUE(in.escape && in.w && in.digit[3] && in.minus);
  EXPECT_FALSE(in.s || in.space || in.digit[2] || in.enter);
  ev.type = SDL_MOUSEBUTTONUP;
  ev.button.button = SDL_BUTTON_LEFT;
  in = ReadControlInput(&ev, nullptr);
  EXPECT_EQ(in.button_up, MOUSE_LEFT);
  EXPECT_FALSE(in.escape);
  ev.type = SDL_KEYDOWN;  // other events carry no button
  in = ReadControlInput(&ev, state);
  EXPECT_EQ(in.button_down, 0);
  EXPECT_EQ(in.button_up, 0);
  for (bool a : in.action) EXPECT_FALSE(a);  // no bindings in this process
}

// The frame factor scales the rates: two frames at 1 move as one frame at 2.
TEST(ControlsTiming, RatesFollowTheFrameFactor) {
  ResetWorld();
  PlayControls(Act(ACT_ACCELERATE));
  PlayControls(Act(ACT_ACCELERATE));
  const float two_frames = car.speed;
  ResetWorld();
  g_rt = 2;
  PlayControls(Act(ACT_ACCELERATE));
  EXPECT_NEAR(car.speed, two_frames, 1e-7);
  g_rt = 1;
}

}  // namespace
