// The six weapons: mines and coins on the ground, flying rockets, the aim marker, the nuke's smoke and the
// firing of each weapon with its hits on trees, lamps, buildings, cars and pedestrians.
#ifndef MAROVEL_GAME_TOWN_WEAPONS_H
#define MAROVEL_GAME_TOWN_WEAPONS_H

#include "game/world/collision.h"
#include "game/world/main.h"

// The weapons by their number in `bron`.
enum Weapon {
  WEAPON_PISTOL = 1,
  WEAPON_ROCKETS = 2,
  WEAPON_RAIL = 3,
  WEAPON_MACHINE = 4,
  WEAPON_NUKE = 5,
  WEAPON_MINES = 6,
};

// Reach and strength of the weapons.
constexpr int RAY_STEPS = 40;  // the hit-scan ray: 40 steps of RAY_STEP, 5.2 in all
constexpr float RAY_STEP = 0.13f;
constexpr float RAY_TREE_REACH = 0.18f;  // trees, lamps and pedestrians around a step point
constexpr float RAY_CAR_REACH = 0.15f;   // cars around a step point
constexpr float NUKE_REACH = 5.18f;      // buildings, trees, lamps and pedestrians around the bus
constexpr float NUKE_CAR_REACH = 5.15f;  // cars around the bus
constexpr float NUKE_DAMAGE = 155;
constexpr float ROCKET_DAMAGE = 100;   // cars; trees, lamps and buildings fall at once
constexpr float ROCKET_REACH = 0.18f;  // trees and lamps around a rocket
constexpr float ROCKET_START_SPEED = 0.045f, ROCKET_TOP_SPEED = 0.06f, ROCKET_SPEEDUP = 1.05f;
constexpr float ROCKET_LIFE = 100;  // frames of flight
constexpr float MINE_REACH = 0.25f, MINE_TRAILER_REACH = 0.2f;
constexpr float MINE_BUS_DAMAGE = 10;
constexpr float POLICE_ALERT_REACH = 5;
constexpr int THROWN_FIGURE_COST = 100;  // points a thrown pedestrian costs (the score may go below 0)
constexpr float COIN_LIFE = 200;

// Damage per hit of the hit-scan weapons (pistol 35, rail gun 55, machine gun 25); 0 for the others.
float RayDamage(int weapon);
// Re-fire delay a hit-scan shot sets: 5 for the machine gun, 15 otherwise.
float RayDelay(int weapon);
// True when weapon 3, 4 or 5 is owned; weapons 1, 2 and 6 always count as owned.
bool WeaponOwned(int weapon);

// The muzzle of the roof gun this frame: beside the bus on the side of katbroni, moved by runa, runb and 0.24
// along katbroni - pars.
GroundPoint MuzzlePoint();
// Where a dropped mine lies: 0.55 behind the bus, or for bus models above 3 0.5 behind the hitch along the
// trailer.
GroundPoint MineDropPoint();

// Every live police car of the near-car list strictly within 5 of the bus turns hostile and armed.
void PoliceAlert();
// A pedestrian is thrown where it stands: 100 points off (with no floor), then it flies.
void ThrowFigure(zbir& p);

// The rules of the steps without their drawing, in the frame's order:
void MineRules();        // cars and the bus setting off the laid mines
void CoinRules();        // coins flying, spinning, bouncing and ageing by g_rt
void RocketRules();      // flight and hits of the rockets (launcher owned)
void NukeSmokeRules();   // the smoke column rising and growing by g_rt
void FireWeaponRules();  // the nuke, a hit-scan shot, a mine dropped, a rocket launched
// The hit-scan ray of weapon 1, 3 or 4 from the bus's centre along katbroni: trees, lamps, pedestrians (a
// route run with a free seat), cars, stopping after the first step that hit.
void HitScanRay(int weapon);

void StepMinesCoins();   // laid mines (cars and the bus set them off); flying coins
void StepRockets();      // flying rockets and their hits (with the launcher owned)
void StepAimMarker();    // the aim marker while the weapon is drawn
void StepNukeSmoke();    // the nuke's glowing smoke column
void StepFireWeapons();  // the nuke, the pistol, rail gun and machine gun, a mine dropped, a rocket launched

#endif
