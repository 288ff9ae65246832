// The bus's answer to a collision, the area blast, and the outcomes every in-town module shares: the route
// restart, the failure of a running rampage, a car wrecked, a tree or lamp felled, the crash flash.
#ifndef MAROVEL_GAME_TOWN_CRASH_H
#define MAROVEL_GAME_TOWN_CRASH_H

#include "game/world/main.h"

extern bool slow_motion_muted;  // a spin-out's slow motion has muted the sound table (its flight restores it)

// Damage by speed and difficulty, the wreck (with the failure of a running rampage), the spin-out, the
// passengers' satisfaction, the police alert, score and coins. restore puts the bus and the aim point back on
// memx, memz.
void Po_kolizji(bool restore);
// The area blast at (x, z): buildings, trees, lamps, waiting passengers (route run only) and the cars of the
// near-car list around it, with statistics, rampage counts, score and loot.
void totalexplode(float x, float z);

// The slow motion of a spin-out: every sound slot muted but slow1 and slow2 (at glosnosc), slow1 plays.
void StartSlowMotion();
// Its end: every slot back at glosnosc, the town's music at half of it.
void EndSlowMotion();

// The current route back at its first stop: ktorybusstop 0, its marker pick-up uncollected, the target on
// its stop 0. With no current route (ktoratrasa outside 0 .. iletras - 1) only ktorybusstop is set to 0; the
// pick-ups and the target are left alone.
void RouteToFirstStop();
// The current route starts again: RouteToFirstStop, then the waiting passengers re-seeded.
void RestartRoute();
// A running rampage fails: rampages false, scores - 500 (not below 0), kroniki 300, the failure recorded in
// rampage_result, the police siren stopped (czyswiatlapolice false), seats 0 .. min(ladownosc, 190) - 1
// emptied (for a route run seats 0..118 too) and, for a route run (kind 3), the route restarts. Nothing when
// no rampage runs.
void FailRampage();
// A running rampage succeeds: scores + its score, kroniki 300, rampages false, success and reward recorded.
void RecordRampageSuccess();

// The crash flash at the bus, add_flats(FLAT_BUM, car.speed x 33.3, ...), only while niemabum is 0.
void CrashFlash();
// Car wrecked: stats and gsts cars + 1, the carexp sound, leci 0.01, koniec, loot when armed, car debris, and
// the progress of a car rampage (kind 1).
void WreckCar(carop& c);
// Building blown down by a blast at its centre (cx, cz): collapse, screen shake, the building and explosion
// sounds, a big explosion and building debris at the centre, buildings + 1 in both statistics, and the
// progress of a building rampage (kind 2).
void BlastBuilding(buda& b, float cx, float cz);
// Tree felled at cell (x, z): spada 90, kat = car.rotate - narecznym + 90, trees + 1 in both statistics, the
// tree sound, and the progress of a tree rampage (kind 0).
void FellTree(int x, int z);
// Lamp felled: spada 90, kat as for trees, lamps + 1 in both statistics, the gong.
void FellLamp(latar& l);
// The seats in use: min(car.ladownosc, SEAT_CAP), 0 when car.ladownosc is not positive.
int SeatsInUse();
// Seats 0 .. min(car.ladownosc, SEAT_CAP) - 1 emptied (zaladowano false, ilejedzie 0).
void EmptySeats();
// Taken seats among 0 .. min(car.ladownosc, SEAT_CAP) - 1.
int TakenSeats();

#endif
