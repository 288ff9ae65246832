// The player's bus in the town: respawn and flight, unlocks, drawing with its trailer and roof gun, the depot,
// the aim, the skid marks and the motion, the change of bus and the shield glow.
#ifndef MAROVEL_GAME_TOWN_BUS_H
#define MAROVEL_GAME_TOWN_BUS_H

extern int mousespeed;        // mouse sensitivity of the aim; 2
extern int celowx, celowz;    // aim steps from joypad 0's axes (joypad scheme only)
extern int directx, directy;  // joypad 0's axes 2 and 3 as read at the frame head
extern bool dczas;            // the second slow-motion sound of this spin-out has played

// Collision sizes of the bus and its trailer.
constexpr float BUS_HALF_WIDTH = 0.09f, BUS_HALF_LENGTH = 0.27f;
constexpr float TRAILER_HALF_WIDTH = 0.09f, TRAILER_HALF_LENGTH = 0.15f;
constexpr int BUS_MODELS = 6;         // bus models 0..5
constexpr int BUS_MODEL_TRAILER = 4;  // the bus model that pulls the trailer
constexpr float AIM_REACH = 1.5f;     // the aim point stays strictly closer than this to the bus

// What each bus model is: the score that unlocks it (models 1..4; 0 the start, 5 by its own rule), its
// seats, its top speed and the model slot it is drawn with.
struct BusModelKind {
  double unlock_score;
  int seats;
  float top_speed;
  int slot;
};
// The kind of bus model m, m held to 0..5.
const BusModelKind& BusModelOf(int m);

// True when the bus rectangle (BUS_HALF_WIDTH x BUS_HALF_LENGTH about car.x, car.z, angle -(car.rotate +
// narecznym)) or, with `czynaczepa`, the trailer rectangle (about cxx, czz, angle -car.katnacz) overlaps the
// rectangle centred (cx, cz) with half sizes hw, hl and angle a (Quad2dCollisionQuad2dv).
bool BusTouchesQuad(float cx, float cz, float hw, float hl, float a);
// True when (x, z) lies strictly within r of the bus, or, with `czynaczepa`, strictly within trailer_r of the
// trailer point (cxx, czz). A trailer_r of 0 tests the bus only.
bool BusTouchesPoint(float x, float z, float r, float trailer_r);
// The depot spot of bus model m: the model held to 0..5 (a saved run's one digit may say 6..9).
int DepotSpotOf(int model);
// The bus at depot spot `spot` (held to 0..5) with heading defrot and the aim point on it.
void PutBusAtSpot(int spot);

// ---- the rules of the steps (world records, g_rt, fps and the bus; no GL) ----

// Respawn: while dopowrotu runs it falls by g_rt and the bus stands; when it runs out the bus is whole again,
// blinking at its depot spot with the aim on it, and the current route is back at its first stop.
void AdvanceRespawn(float g_rt);
// The temporary camera: while innakamera runs and no shake runs it falls by g_rt; at its end the camera is
// defcam again with the 60 degree view (view_request), defpersp 60 and comicframe 450.
void AdvanceTemporaryCamera(float g_rt);
// The flight while car.leci: the clock, the second slow-motion sound, the end (camera defcam, 60 degrees,
// the sound restored when a spin-out muted it); while it lasts the slide (fps above 2; the aim slides along),
// the speed's decay per frame, the camera orbit, the tilt and a spin-out's hop (never below the ground).
void AdvanceFlight(float g_rt, float fps);

// Nitro refill: the wait falls by 0.2 g_rt to 0; at 0 the store grows by 0.02 g_rt up to 100.
void RefillNitro(float g_rt);
// Weapons 3, 4 and 5 from the completed tree, car and building rampages (all three above 0, 4, 9); the first
// time each is given the new-weapon banner shows.
void UnlockWeapons();
// Bus models from the score while no rampage runs: model 5, then 1..4 in turn (several in one pass). Each
// unlock drives the new model, shows the new-bus banner and the 40 degree special view for 300. True when
// a model was unlocked.
bool UnlockBusModels();
// Seats and the trailer flag of the model driven; the top speed of the controls.
void ApplyBusModel();
// The blink after a respawn: miga falls by 3 g_rt; the bus is hidden in its odd 50-wide bands up to 650.
void AdvanceBlink(float g_rt);
// True when the blink hides the bus at clock value miga.
bool BlinkHidden(float miga);
// The steering roll decays toward 0 by 0.02 g_rt, never past it.
void DecaySteerRoll(float g_rt);
// The trailer point (cxx, czz) behind the hitch of bus model 4, from the bus and car.katnacz.
void RenewTrailerPoint();
// The roof-gun mount's offset (runa, runb) and angle correction (pars) for this frame.
void RoofGunMount();
// The roof gun's angle correction for drawn heading h and weapon heading k: h - k folded into [-90, 90] by
// steps of 90, times -0.125, then 6 further from 0.
float RoofGunCorrection(float h, float k);

// True when the bus hits parked model q this frame (q is not the model driven; the caller tests brakruchu).
bool DepotHit(int q);
// The answer to a depot hit: damage, the collision response, the sound, the push back, the bounce, the stun.
void DepotHitResponse();

// The relative mouse motion (or, with the joypad scheme, the joypad's aim steps) of one frame moved into the
// aim point, always within AIM_REACH of the bus, and the weapon heading from it; the mines' point behind
// the bus with weapon 6.
void AimRule(int mouse_x, int mouse_y);

// Rolling friction: the speed moves 0.0002 g_rt toward 0, never past it.
void ApplyFriction(float g_rt);
// The motion of one frame: with fps above 2 the bus and the aim point move 2 x speed x g_rt along the heading.
void MoveBus(float g_rt, float fps);
// The trailer of model 4 follows the bus forward, pushes it in reverse, and stays within 30 degrees.
void TrailerFollow(float g_rt);
// True when skid mark s is drawn: its first mark strictly inside window w shrunk by one on its high sides,
// on the grid, and not on a block cell.
bool SkidMarkShown(int s, int x0, int x1, int z0, int z1);

// The change of bus: with the bus within 0.2 of parked model q's change point, q is driven from its spot.
// True when the bus changed.
bool ChangeBus(int q);

// The shield's time falls by 0.3 g_rt to 0 (the caller runs it while the glow shows).
void DrainShield(float g_rt);

// ---- the steps of the frame ----
void StepJoypadAim();         // frame head, joypad scheme only: aim steps from joypad 0's axes (none without it)
void StepBusRespawnFlight();  // respawn after a wreck, temporary camera, the bus's flight
void StepBus();               // nitro refill, unlocks, capacity, drawing, blink, roof gun, dust, top speed
void StepDepotBuses();        // parked buses drawn and collided with
void StepAiming();            // the aim point and the weapon heading
void StepSkidsMotion();       // skid marks, friction, motion, trailer
void StepDepotChange();       // the change points at the depot
void StepShieldGlow();        // shield glow; then depth test off

#endif
