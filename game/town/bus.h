// The player's bus in the town: respawn and flight, unlocks, drawing with its trailer and roof gun, the depot,
// the aim, the skid marks and the motion, the change of bus and the shield glow.
#ifndef MAROVEL_GAME_TOWN_BUS_H
#define MAROVEL_GAME_TOWN_BUS_H

extern int mousespeed;        // mouse sensitivity of the aim; 2
extern int celowx, celowz;    // aim steps from joypad 0's axes (joypad scheme only)
extern int directx, directy;  // joypad 0's axes 2 and 3 as read at the frame head

// Collision sizes of the bus and its trailer.
constexpr float BUS_HALF_WIDTH = 0.09f, BUS_HALF_LENGTH = 0.27f;
constexpr float TRAILER_HALF_WIDTH = 0.09f, TRAILER_HALF_LENGTH = 0.15f;
constexpr int BUS_MODELS = 6;         // bus models 0..5
constexpr int BUS_MODEL_TRAILER = 4;  // the bus model that pulls the trailer

// True when the bus rectangle (BUS_HALF_WIDTH x BUS_HALF_LENGTH about car.x, car.z, angle -(car.rotate +
// narecznym)) or, with `czynaczepa`, the trailer rectangle (about cxx, czz, angle -car.katnacz) overlaps the
// rectangle centred (cx, cz) with half sizes hw, hl and angle a (Quad2dCollisionQuad2dv).
bool BusTouchesQuad(float cx, float cz, float hw, float hl, float a);
// True when (x, z) lies strictly within r of the bus, or, with `czynaczepa`, strictly within trailer_r of the
// trailer point (cxx, czz). A trailer_r of 0 tests the bus only.
bool BusTouchesPoint(float x, float z, float r, float trailer_r);
// The depot spot of bus model m: the model held to 0..5 (a saved run's one digit may say 6..9).
int DepotSpotOf(int model);

void StepJoypadAim();         // frame head, joypad scheme only: aim steps from joypad 0's axes
void StepBusRespawnFlight();  // respawn after a wreck, temporary camera, the bus's flight
void StepBus();               // nitro refill, unlocks, capacity, drawing, blink, roof gun, dust, top speed
void StepDepotBuses();        // parked buses drawn and collided with
void StepAiming();            // the aim point and the weapon heading
void StepSkidsMotion();       // skid marks, friction, motion, trailer
void StepDepotChange();       // the change points at the depot
void StepShieldGlow();        // shield glow; then depth test off

#endif
