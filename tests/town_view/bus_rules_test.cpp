// The player's bus as rules: unlocks, banners, blink, flight, respawn, depot, change of bus, trailer, friction,
// motion, the aim circle, skid marks and the joypad aim.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/shared.h"
#include "game/present/teksty.h"
#include "game/town/bus.h"
#include "game/town/cameras.h"
#include "game/town/crash.h"
#include "game/world/collision.h"
#include "game/world/main.h"
#include "tests/town_support/world_fixture.h"
#include "ulo/ulo_joypad.h"

namespace {

// Calls the bus rules one at a time and checks the globals they leave behind. The state lives in
// globals such as car, the aim point celownikx and celownikz, camera and view_request, so BusWorld
// resets them before a scenario and the test then overrides just the fields it needs. Many rules
// take a frame factor, tried at 1 for a steady frame and 300 for a long stall, where a counter
// must land exactly on its end value. After UnlockBusModels or ChangeBus picks a model, the tests
// call ApplyBusModel before they look at seats, top speed or the trailer flag.
constexpr float kDegToRad = 0.0174533f;

// Puts the bus at (10, 10) in a town 30 cells wide, with the heading and the trailer angle equal
// so that the trailer starts straight. The depot spots stand 2 apart on z = 20: spot 0 at x = 3,
// spot 2 at x = 7, spot 5 at x = 13. Several expected positions below are worked out from these
// numbers, so moving a spot changes them.
void BusWorld() {
  town_test::ClearWorld(30, 10, 10);
  car.rotate = 450;
  car.katnacz = 450;
  car.maxmodel = 0;
  for (int k = 0; k < DEPOT_SPOTS; ++k) {
    qcx[k] = 3.0f + 2 * static_cast<float>(k);
    qcz[k] = 20;
  }
  defrot = 0;
  bron = 1;
  sterow = 0;
  mousespeed = 2;
  dczas = false;
  slow_motion_muted = false;
  czekanarespawnnitro = 0;
  carskret = 0;
}

// Measured in the ground plane alone, so the hop of a flight (car.y) does not count toward the
// reach.
float AimDistance() { return std::hypot(celownikx - car.x, celownikz - car.z); }

// One call may climb several models: 600001 takes model 0 to 4, while exactly 600000 stops at 3.
// Model 5 needs both rampage counts at 10 and cannot be reached in the same pass as 4, so the row
// with 10 and 10 from model 0 still ends at 4. The last row holds maxmodel 3 but drives model 1,
// and there even 900000 unlocks nothing.
TEST(BusUnlocks, ScoreUnlocksTheModelsInTurnInOnePassOnlyWhileNoRampageRuns) {
  struct Case {
    double score;
    int maxmodel, model, front, back;
    bool rampage;
    int model_after;
  } cases[] = {
      {600001, 0, 0, 0, 0, false, 4},  {600000, 0, 0, 0, 0, false, 3},  // strictly above the threshold
      {150001, 0, 0, 0, 0, false, 1},  {900000, 0, 0, 10, 10, false, 4}, {900000, 4, 4, 10, 10, false, 5},
      {900000, 4, 4, 10, 9, false, 4}, {900000, 0, 0, 0, 0, true, 0},    {900000, 3, 1, 0, 0, false, 1},
  };
  for (const Case& c : cases) {
    BusWorld();
    car.score = c.score;
    car.maxmodel = c.maxmodel;
    car.model = c.model;
    car.ilerampagefront = c.front;
    car.ilerampageback = c.back;
    rampages = c.rampage;
    const bool unlocked = UnlockBusModels();
    ApplyBusModel();
    SCOPED_TRACE(testing::Message() << "score " << c.score << " model " << c.model);
    EXPECT_EQ(car.model, c.model_after);
    EXPECT_EQ(unlocked, c.model_after != c.model);
    if (!unlocked) continue;
    EXPECT_EQ(car.maxmodel, c.model_after);
    EXPECT_EQ(wywaltekst, BANNER_NEW_BUS);
    EXPECT_EQ(czastextu, 300.0f);
    EXPECT_EQ(camera, CAMERA_LOW);
    EXPECT_TRUE(view_request.perspective);
    EXPECT_EQ(view_request.fov, 40);
    EXPECT_EQ(defpersp, 40);
    EXPECT_EQ(innakamera, 300.0f);
  }
  BusWorld();
  car.score = 600001;
  UnlockBusModels();
  ApplyBusModel();
  EXPECT_EQ(car.ladownosc, 60);
  EXPECT_TRUE(czynaczepa);
  EXPECT_FLOAT_EQ(maxispeed, 0.030f);
}

TEST(BusUnlocks, EachWeaponShowsItsBannerOnce) {
  BusWorld();
  car.ilerampagedrzewa = car.ilerampageauta = car.ilerampagebudynki = 1;
  UnlockWeapons();
  EXPECT_TRUE(car.czyrail);
  EXPECT_FALSE(car.czymachine);
  EXPECT_EQ(wywaltekst, BANNER_NEW_WEAPON);
  // Cleared by hand so that a banner raised by the second call would show; otherwise the value
  // left by the first call would hide it.
  wywaltekst = 0;
  UnlockWeapons();
  EXPECT_EQ(wywaltekst, 0);  // already owned: no second banner
  car.ilerampagedrzewa = car.ilerampageauta = car.ilerampagebudynki = 10;
  car.ilerampageauta = 5;
  UnlockWeapons();
  EXPECT_TRUE(car.czymachine);
  EXPECT_FALSE(car.czynuke);  // the least of the three counts decides
  EXPECT_EQ(wywaltekst, BANNER_NEW_WEAPON);
}

// Model numbers outside 0 to 5 fall back to the nearest end of the table: 9 gives the 5 seats and
// 0.032 of model 5, and -2 gives the 10 seats and 0.022 of model 0.
TEST(BusModels, SeatsTopSpeedAndTrailerByModelAndAnyFileDigitStaysInTheTable) {
  const struct {
    int model, seats;
    float top;
    bool trailer;
  } cases[] = {{0, 10, 0.022f, false}, {1, 20, 0.024f, false}, {3, 40, 0.028f, false}, {4, 60, 0.030f, true},
               {5, 5, 0.032f, false},  {9, 5, 0.032f, false},  {-2, 10, 0.022f, false}};
  for (const auto& c : cases) {
    BusWorld();
    car.model = c.model;
    // Starts from the opposite of the expected flag, so the check passes only if ApplyBusModel
    // writes it both ways, switching the trailer off as well as on.
    czynaczepa = !c.trailer;
    ApplyBusModel();
    EXPECT_EQ(car.ladownosc, c.seats) << c.model;
    EXPECT_FLOAT_EQ(maxispeed, c.top) << c.model;
    EXPECT_EQ(czynaczepa, c.trailer) << c.model;
  }
}

// The bands are 50 wide and include their upper edge. 50 falls in band 1 and is hidden, 50.5 in
// band 2 and is visible, 350 in band 7 and is hidden. Band 13 ends at 650, so the last stretch up
// to 700, where a blink starts, is visible, and so is 0, where it ends.
TEST(BusBlink, HiddenInTheOddBandsUpTo650AndEndsVisible) {
  const struct {
    float miga;
    bool hidden;
  } cases[] = {{0, false},  {0.5f, true}, {50, true},  {50.5f, false},  {100, false}, {100.5f, true},
               {350, true}, {399, false}, {650, true}, {650.5f, false}, {700, false}};
  for (const auto& c : cases) EXPECT_EQ(BlinkHidden(c.miga), c.hidden) << c.miga;
  // The counter falls by 3 per unit of the frame factor. 700 / 3 is 233.3, hence 234 frames at
  // factor 1, while a factor of 300 would take 900 and must stop at exactly 0 in one frame. The
  // limit of 1000 frames turns a counter that never ends into a failed check instead of a hang.
  for (float g : {1.0f, 300.0f}) {
    BusWorld();
    car.miga = 700;
    car.mamigac = true;
    int frames = 0;
    while (car.miga > 0 && frames < 1000) {
      AdvanceBlink(g);
      ++frames;
    }
    EXPECT_EQ(car.miga, 0.0f);
    EXPECT_FALSE(car.mamigac);
    EXPECT_EQ(frames, g == 1 ? 234 : 1);
  }
}

// Runs flight frames until the flight ends; checks the hop after every frame.
int FlyToTheEnd(float g, float fps_now) {
  int frames = 0;
  // The frame limit keeps a flight that never clears car.leci from hanging the run; the caller's
  // own check of car.leci then reports it.
  while (car.leci && frames < 10000) {
    AdvanceFlight(g, fps_now);
    EXPECT_GE(car.y, 0.0f) << "frame " << frames;
    ++frames;
  }
  return frames;
}

// The flight time of 100 drops by the frame factor, and 7 and 30 do not divide it: at 7 the
// fourteenth frame leaves 2 and the fifteenth would pass zero. The exact zero checks therefore
// prove that the last step is cut short and that both rotation angles are reset rather than left
// near zero.
TEST(BusFlight, EndsWithTheCameraBackTheOrbitAtZeroAndTheHopNeverBelowTheGround) {
  for (float g : {1.0f, 7.0f, 30.0f, 300.0f}) {
    BusWorld();
    defcam = CAMERA_CHASE;
    camera = CAMERA_LOW;
    car.leci = true;
    lecileci = true;
    car.leciczas = 100;
    car.speed = 0.02f;
    car.lecikat = 450;
    const int frames = FlyToTheEnd(g, 60);
    SCOPED_TRACE(testing::Message() << "g_rt " << g);
    if (g == 1) {
      EXPECT_NEAR(frames, 100, 1);
    } else if (g == 300) {
      EXPECT_EQ(frames, 1);
    }
    EXPECT_FALSE(car.leci);
    EXPECT_FALSE(lecileci);
    EXPECT_FALSE(dczas);
    EXPECT_EQ(car.obrot1, 0.0f);
    EXPECT_EQ(car.obrot2, 0.0f);
    EXPECT_EQ(car.leciczas, 0.0f);
    EXPECT_EQ(camera, CAMERA_CHASE);
    EXPECT_EQ(defpersp, 60);
    EXPECT_TRUE(view_request.perspective);
    EXPECT_EQ(view_request.fov, 60);
  }
}

// Regression: the flight slid the bus but left the aim behind, so it could end outside its circle.
TEST(BusFlight, TheSlideCarriesTheAimPointAndStopsBelowThreeFramesPerSecond) {
  for (float fps_now : {60.0f, 2.0f}) {
    BusWorld();
    car.leci = true;
    car.leciczas = 100;
    car.speed = 0.03f;
    car.lecikat = 90;  // slides toward -x
    // The aim starts 1.4 from the bus, just inside its 1.5 circle. The slide is longer than 0.5,
    // so an aim point left behind would end at least 1.9 away.
    celownikx = car.x + 1.4f;
    celownikz = car.z;
    FlyToTheEnd(1, fps_now);
    if (fps_now > 2) {
      EXPECT_LT(car.x, 10 - 0.5f);
      EXPECT_NEAR(celownikx - car.x, 1.4f, 1e-4);
    } else {
      EXPECT_EQ(car.x, 10.0f);
      EXPECT_EQ(celownikx, 11.4f);
    }
    EXPECT_LT(car.speed, 0.03f);  // the decay runs at any frame rate
  }
}

// The third row has model 7, beyond the six depot spots, and must use spot 5. The last row has
// route 30 with iletras 30, which means that no route is left, so neither the target nor a pick-up
// may change.
TEST(BusRespawn, BringsTheBusBackWholeAtItsDepotSpotWithTheRouteAtItsFirstStop) {
  struct Case {
    float g;
    int model, route, spot;
  } cases[] = {{1, 2, 1, 2}, {300, 2, 1, 2}, {1, 7, 1, 5}, {1, 0, 30, 0}};
  for (const Case& c : cases) {
    BusWorld();
    iletras = 30;
    // Each route's first stop has the route number as its x, so target.x after the respawn tells
    // which route was read. The -7 put into target below survives only if no route was read at
    // all.
    for (int r = 0; r < TRASA_CAP; ++r) trasa[r].bstop[0] = przystanek{0, 0, r, 6, 0, false};
    for (int k = 0; k < ZNAJDKA_CAP; ++k) znajdka[k].zebrana = true;
    target.x = target.z = -7;
    ktoratrasa = c.route;
    ktorybusstop = 4;
    car.model = c.model;
    car.damage = -5;
    car.zadow = 3;
    car.speed = 0.02f;
    dopowrotu = 100;
    iluzbirow = 17;
    int frames = 0;
    while (dopowrotu > 0 && frames < 1000) {
      AdvanceRespawn(c.g);
      // The speed must be held at zero for as long as the wait runs, since the bus enters it still
      // moving at 0.02.
      if (dopowrotu > 0) {
        EXPECT_EQ(car.speed, 0.0f);
      }
      ++frames;
    }
    SCOPED_TRACE(testing::Message() << "model " << c.model << " route " << c.route << " g_rt " << c.g);
    EXPECT_EQ(frames, c.g == 1 ? 100 : 1);
    EXPECT_EQ(dopowrotu, 0.0f);
    EXPECT_EQ(car.damage, 100.0f);
    EXPECT_TRUE(car.mamigac);
    EXPECT_EQ(car.miga, 700.0f);
    EXPECT_EQ(car.zadow, 50.0f);
    EXPECT_EQ(car.x, qcx[c.spot]);
    EXPECT_EQ(car.z, qcz[c.spot]);
    EXPECT_EQ(car.rotate, defrot);
    EXPECT_EQ(celownikx, car.x);
    EXPECT_EQ(celownikz, car.z);
    EXPECT_EQ(ktorybusstop, 0);
    EXPECT_EQ(iluzbirow, 17);  // the respawn does not re-seed the passengers
    if (c.route < iletras) {
      EXPECT_FALSE(znajdka[c.route].zebrana);
      EXPECT_EQ(target.x, static_cast<float>(c.route));
      EXPECT_EQ(target.z, 6.0f);
    } else {
      // Regression: after the last route the respawn read route 30 of 30 and re-armed pick-up 30.
      EXPECT_TRUE(znajdka[c.route].zebrana);
      EXPECT_EQ(target.x, -7.0f);
    }
  }
}

TEST(TemporaryCamera, WaitsWhileTheScreenShakesThenReturnsToTheChosenCamera) {
  BusWorld();
  defcam = CAMERA_CHASE;
  camera = CAMERA_LOW;
  // Two units of waiting at factor 1: the shaking frame takes nothing, the next leaves 1 with the
  // camera still low, and the third reaches 0 and switches back. The last call, 100 at factor 300,
  // must stop at 0 and not at -200.
  innakamera = 2;
  expjest = 5;
  AdvanceTemporaryCamera(1);
  EXPECT_EQ(innakamera, 2.0f);
  expjest = 0;
  comicframe = 0;
  AdvanceTemporaryCamera(1);
  EXPECT_EQ(camera, CAMERA_LOW);
  AdvanceTemporaryCamera(1);
  EXPECT_EQ(innakamera, 0.0f);
  EXPECT_EQ(camera, CAMERA_CHASE);
  EXPECT_EQ(defpersp, 60);
  EXPECT_EQ(view_request.fov, 60);
  EXPECT_EQ(comicframe, 450.0f);
  innakamera = 100;
  AdvanceTemporaryCamera(300);
  EXPECT_EQ(innakamera, 0.0f);
}

// The wait falls by 0.2 per unit of frame factor: 0.3 becomes 0.1, and the next call cuts it to 0
// and already adds the first 0.02 of nitro in that same call. At factor 300 the gain would be 6,
// so 99.99 has to stop at the full 100.
TEST(BusUpkeep, NitroRefillsAfterItsWaitAndTheRollDecaysWithoutCrossingZero) {
  BusWorld();
  car.nitro = 50;
  czekanarespawnnitro = 0.3f;
  RefillNitro(1);
  EXPECT_NEAR(czekanarespawnnitro, 0.1f, 1e-6);
  EXPECT_EQ(car.nitro, 50.0f);
  RefillNitro(1);
  EXPECT_EQ(czekanarespawnnitro, 0.0f);
  EXPECT_NEAR(car.nitro, 50.02f, 1e-4);
  car.nitro = 99.99f;
  RefillNitro(300);
  EXPECT_EQ(car.nitro, 100.0f);
  for (float start : {0.01f, -0.01f, 2.0f, -2.0f}) {
    carskret = start;
    DecaySteerRoll(300);
    EXPECT_EQ(carskret, 0.0f) << start;
  }
  carskret = 1;
  DecaySteerRoll(1);
  EXPECT_FLOAT_EQ(carskret, 0.98f);
}

// The sign follows which argument is larger, with equal angles giving plus 6. The sizes fit 6
// minus an eighth of the difference after whole half turns are removed: 10 gives 6 - 1.25 = 4.75,
// and 200 folds to 20 and gives 6 - 2.5 = 3.5.
TEST(RoofGun, MountOffsetAndAngleCorrection) {
  const struct {
    float h, k, p;
  } cases[] = {{450, 450, 6}, {460, 450, 4.75f}, {450, 460, -4.75f}, {650, 450, 3.5f}, {450, 650, -3.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RoofGunCorrection(c.h, c.k), c.p) << c.h << " " << c.k;
  EXPECT_TRUE(std::isfinite(RoofGunCorrection(3e30f, 0)));  // a wild angle folds without looping for ever
  BusWorld();
  car.rotate = 90;
  narecznym = 0;
  katbroni = 90;
  RoofGunMount();
  EXPECT_NEAR(runa, -0.145f, 1e-5);
  EXPECT_NEAR(runb, 0, 1e-5);
  EXPECT_FLOAT_EQ(pars, 6);
}

TEST(Depot, ParkedBusesAreHitByTheBusAndByTheTrailer) {
  struct Case {
    int model;     // driven
    int q;         // parked
    float x, z;    // bus position
    float rotate;  // bus heading
    bool hit;
  } cases[] = {
      {0, 1, 5, 20.2f, 0, true},   // nose into the parked bus
      {0, 1, 5.5f, 20, 0, false},  // beside it
      {0, 4, 11, 20.5f, 0, true},  // into the parked trailer behind model 4 (0.26 behind its spot)
      {0, 2, 30, 30, 0, false},   {4, 1, 5.4f, 20, 90, false},  // the tractor clear of it ...
  };
  for (const Case& c : cases) {
    BusWorld();
    car.model = c.model;
    car.maxmodel = 5;
    car.x = c.x;
    car.z = c.z;
    car.rotate = car.katnacz = c.rotate;
    ApplyBusModel();
    // Comes after the position, heading and model are set, so that the trailer point belongs to
    // this case and not to the pose BusWorld left.
    RenewTrailerPoint();
    EXPECT_EQ(DepotHit(c.q), c.hit) << "model " << c.model << " parked " << c.q;
  }
  // ... but its trailer swung onto the parked bus is a hit.
  BusWorld();
  // RenewTrailerPoint is left out from here on, so the corner written by hand into cxx and czz
  // stays in force. ApplyBusModel still has to run, because model 4 must switch the trailer on.
  // The final check keeps the same pose and corner and expects no hit, which shows that the first
  // hit came from the trailer alone.
  car.model = 4;
  ApplyBusModel();
  car.x = 5.3f;
  car.z = 19.6f;
  car.rotate = 90;
  car.katnacz = 90;
  cxx = 5.1f;  // a corner of the trailer inside the parked bus
  czz = 20.2f;
  EXPECT_TRUE(DepotHit(1));
  czynaczepa = false;  // after a change to another model the trailer is no longer tested
  EXPECT_FALSE(DepotHit(1));
}

TEST(Depot, AHitCostsDamagePushesTheBusBackAndStunsIt) {
  BusWorld();
  memx = 5;
  memz = 20.4f;
  car.x = 5;
  car.z = 20.2f;
  car.speed = 0.01f;
  car.rotate = 0;  // driving toward -z
  DepotHitResponse();
  EXPECT_NEAR(car.damage, 100 - 20 - 150 * 0.01f, 1e-4);
  EXPECT_NEAR(car.z, 20.42f, 1e-5);  // back at the start of the frame, then 0.02 further against the motion
  EXPECT_NEAR(car.speed, -0.006f, 1e-7);
  EXPECT_EQ(brakruchu, 15.0f);
  EXPECT_EQ(celownikz, 20.4f);
}

// Spot 2 is at (7, 20), which puts the change point at (7, 19.24), and the offset along x is then
// the whole distance to it. A successful change places the bus on the spot itself and stops it
// there.
TEST(DepotChange, TheBusChangesWithinPointTwoOfTheChangePoint) {
  for (float off : {0.0f, 0.19f, 0.21f}) {
    BusWorld();
    car.model = 4;
    car.maxmodel = 5;
    czynaczepa = true;
    car.x = qcx[2] + off;
    car.z = qcz[2] - 0.76f;  // 0.76 in front of the parked bus (defrot 0 faces -z)
    car.speed = 0.01f;
    comicframe = 0;
    const bool changed = ChangeBus(2);
    EXPECT_EQ(changed, off < 0.2f) << off;
    if (!changed) continue;
    EXPECT_EQ(car.model, 2);
    EXPECT_EQ(car.x, qcx[2]);
    EXPECT_EQ(car.z, qcz[2]);
    EXPECT_EQ(car.speed, 0.0f);
    EXPECT_EQ(comicframe, 450.0f);
    EXPECT_EQ(celownikx, car.x);
    ApplyBusModel();
    EXPECT_FALSE(czynaczepa);
  }
}

// Driving forward turns the trailer toward the tractor, while reversing turns the tractor away
// from the trailer and leaves the trailer's angle alone. The rows at speed 0 isolate the clamp.
// Its centre is the heading plus narecznym: with 500 and 20 the centre is 520, so a trailer at 400
// is brought to 490.
TEST(Trailer, FollowsTheTractorPushesItInReverseAndStaysWithin30Degrees) {
  struct Case {
    float g, speed, rotate, katnacz, narecznym;
    float rotate_after, katnacz_after;
  } cases[] = {
      {1, 0.03f, 500, 510, 0, 500, 507},  {300, 0.03f, 500, 510, 0, 500, 500},  // never past the tractor
      {1, -0.01f, 500, 510, 0, 502, 510}, {1, 0, 500, 560, 0, 500, 530},        // the clamp
      {1, 0, 500, 400, 20, 500, 490},
  };
  for (const Case& c : cases) {
    BusWorld();
    car.model = 4;
    car.speed = c.speed;
    car.rotate = c.rotate;
    car.katnacz = c.katnacz;
    narecznym = c.narecznym;
    TrailerFollow(c.g);
    EXPECT_FLOAT_EQ(car.rotate, c.rotate_after) << c.speed;
    EXPECT_FLOAT_EQ(car.katnacz, c.katnacz_after) << c.speed;
  }
  // Model 3 pulls no trailer, so an angle far outside the clamp stays as it is.
  BusWorld();
  car.model = 3;
  car.katnacz = 700;
  TrailerFollow(1);
  EXPECT_EQ(car.katnacz, 700.0f);
}

// Friction takes 0.0002 per unit of frame factor: 0.001 becomes 0.0008, and 0.0001 stops at 0. A
// move covers twice the speed, so 0.01 at heading 90 takes x from 10 to 9.98. Exactly 2 frames per
// second still counts as too slow. The aim moves by the same step, which keeps its offset of 1.
TEST(Motion, FrictionNeverCrossesZeroAndTheBusMovesOnlyAboveTwoFramesPerSecond) {
  const struct {
    float g, speed, after;
  } friction[] = {{1, 0.0001f, 0}, {1, -0.0001f, 0}, {1, 0.001f, 0.0008f}, {300, 0.03f, 0}, {300, -0.01f, 0}};
  for (const auto& f : friction) {
    BusWorld();
    car.speed = f.speed;
    ApplyFriction(f.g);
    EXPECT_FLOAT_EQ(car.speed, f.after) << f.speed << " at " << f.g;
  }
  for (float fps_now : {2.0f, 2.5f}) {
    BusWorld();
    car.rotate = 90;
    car.speed = 0.01f;
    celownikx = 11;
    MoveBus(1, fps_now);
    EXPECT_FLOAT_EQ(car.x, fps_now > 2 ? 9.98f : 10.0f);
    EXPECT_FLOAT_EQ(celownikx - car.x, 1.0f);
  }
}

// Regression-minded sweep: the aim point stays within 1.5 of the bus whatever the mouse does, through
// spin-outs, wrecks, motion and both cameras.
TEST(Aim, StaysWithinItsCircleUnderRandomMouseMovesAndFlights) {
  BusWorld();
  // A fixed seed repeats the same sequence on the same C library, so a failing frame number can be
  // reached again.
  std::srand(7);
  for (int frame = 0; frame < 20000; ++frame) {
    camera = std::rand() % 3;
    bron = std::rand() % 7 == 0 ? 6 : 1;
    car.model = std::rand() % 10 == 0 ? 4 : 0;
    if (!car.leci && std::rand() % 200 == 0) {
      car.leci = true;
      lecileci = std::rand() % 2 == 0;
      car.leciczas = 100;
      car.lecikat = car.rotate + 30;
      car.speed = 0.03f;
    }
    car.rotate += static_cast<float>(std::rand() % 9 - 4);
    // Left alone during a flight, because the flight decays the speed itself. On the ground it
    // ranges from -0.020 to 0.039, so reversing is covered too.
    if (!car.leci) car.speed = static_cast<float>(std::rand() % 60 - 20) * 0.001f;
    AdvanceFlight(1, 60);
    // The distance is checked after each of the three steps, so a failure names the rule that
    // broke the circle before a later one could hide it.
    ASSERT_LT(AimDistance(), AIM_REACH) << "after the flight, frame " << frame;
    AimRule(std::rand() % 401 - 200, std::rand() % 401 - 200);
    ASSERT_LT(AimDistance(), AIM_REACH) << "after the aim, frame " << frame;
    MoveBus(1, 60);
    ASSERT_LT(AimDistance(), AIM_REACH) << "after the motion, frame " << frame;
  }
}

TEST(Aim, MouseMovesThePointInWorldAxesInCameraOneAndSlidesAlongTheEdge) {
  BusWorld();
  camera = CAMERA_HIGH;
  AimRule(0, 100);  // + 100 x 2 x 0.005 = + 1 along x
  EXPECT_FLOAT_EQ(celownikx, 11);
  EXPECT_FLOAT_EQ(celownikz, 10);
  EXPECT_NEAR(katbroni, -90, 1e-3);
  // The limit is strict: 1.5 itself is outside. With z level with the bus, the distance is already
  // the shortest for that x, so any slide would only lengthen it.
  AimRule(0, 50);  // x + 0.5 would reach 1.5: refused; no slide along z reaches inside either
  EXPECT_FLOAT_EQ(celownikx, 11);
  // The distance here is about 1.414. The full move would give 1.510, one slide step to z = 10.40
  // gives 1.504 and a second to 10.38 gives 1.499, the first point inside.
  celownikx = 11.35f;
  celownikz = 10.42f;
  AimRule(0, 10);  // 11.45, 10.42 lies outside; sliding toward -z by 0.02 steps finds 11.45, 10.38
  EXPECT_FLOAT_EQ(celownikx, 11.45f);
  EXPECT_NEAR(celownikz, 10.38f, 1e-5);
  EXPECT_LT(AimDistance(), AIM_REACH);

  BusWorld();
  camera = CAMERA_CHASE;
  car.rotate = 90;  // heading along -x: the mouse's y moves along (sin h, cos h) = +x
  AimRule(0, 100);
  EXPECT_NEAR(celownikx, 11, 1e-5);
  AimRule(100, 0);  // across: along (sin 180, cos 180) = -z
  EXPECT_NEAR(celownikz, 9, 1e-5);

  BusWorld();
  bron = 6;  // mines go behind the bus, or behind the trailer
  car.rotate = 0;
  AimRule(50, 50);
  EXPECT_NEAR(celownikz, 10.55f, 1e-5);
  // The trailer hangs 0.26 behind the bus centre, giving z = 10.26 at heading 0, and the mine then
  // lies 0.5 behind along the trailer's own angle of 90, which is toward +x. The gun angle is that
  // angle plus 180.
  car.model = 4;
  car.katnacz = 90;
  AimRule(0, 0);
  EXPECT_NEAR(celownikx, 10.5f, 1e-5);
  EXPECT_NEAR(celownikz, 10.26f, 1e-5);
  EXPECT_EQ(katbroni, 270.0f);
}

// Regression: with the joypad scheme and no joypad the axes read 0, which counted as pushed to one side.
TEST(Aim, TheJoypadSchemeWithoutAJoypadTakesNoAimSteps) {
  BusWorld();
  sterow = 1;
  ULO_numjoypads = 0;
  celowx = celowz = 5;
  StepJoypadAim();
  EXPECT_EQ(celowx, 0);
  EXPECT_EQ(celowz, 0);
  camera = CAMERA_HIGH;
  AimRule(80, 80);  // the mouse is not read in this scheme
  EXPECT_EQ(celownikx, car.x);
  EXPECT_EQ(celownikz, car.z);
  // The control scheme is a global that outlives the test, so it is put back to the mouse.
  sterow = 0;
}

// The cell choice fits adding a half and cutting toward zero: -0.8 becomes -0.3 and so cell 0,
// while 69.6 becomes 70.1 and so cell 70, outside the grid. The very wide windows let the position
// pass, so that the grid test alone refuses the mark.
TEST(SkidMarks, OnlyMarksInsideTheShrunkWindowOnRoadCellsOfTheGridAreShown) {
  BusWorld();
  std::vector<std::string> rows(30, std::string(30, '0'));
  rows[5][5] = '1';
  town_test::SetGrid(rows);
  struct Case {
    float x, z;
    ViewWindow w;
    bool shown;
  } cases[] = {
      {3, 3, {0, 10, 0, 10}, true},          {5, 5, {0, 10, 0, 10}, false},       // a block cell
      {8.9f, 3, {0, 10, 0, 10}, true},       {9, 3, {0, 10, 0, 10}, false},       // the high sides shrunk by one
      {0, 3, {0, 10, 0, 10}, false},         {-0.8f, 3, {-5, 10, 0, 10}, true},   // rounds to cell 0
      {-3, 3, {-10, 90, -10, 90}, false},    {75, 3, {-10, 90, -10, 90}, false},  // off the grid: not drawn
      {3, 69.6f, {-10, 90, -10, 90}, false},
  };
  for (const Case& c : cases) {
    slide[0] = poslizg{c.x, c.z, c.x + 0.1f, c.z, 0, 0.03f};
    EXPECT_EQ(SkidMarkShown(0, c.w.x0, c.w.x1, c.w.z0, c.w.z1), c.shown) << c.x << ", " << c.z;
  }
  // An index one past the last slot must be refused before the array is read.
  EXPECT_FALSE(SkidMarkShown(SLIDE_CAP, -10, 90, -10, 90));
}

// The shield loses 0.3 per unit of frame factor: 0.5 becomes 0.2, and a long frame stops at 0.
TEST(Shield, DrainsToZeroAndStaysZeroInTheHiddenMode) {
  BusWorld();
  car.force = 0.5f;
  DrainShield(1);
  EXPECT_NEAR(car.force, 0.2f, 1e-6);
  DrainShield(300);
  EXPECT_EQ(car.force, 0.0f);
  cheat = true;
  DrainShield(1);
  EXPECT_EQ(car.force, 0.0f);
}

}  // namespace
