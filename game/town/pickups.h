// Pick-ups: drawn with their glows and the route marker's beam, taken with their effects, rampage markers
// starting rampages; loot falling and hidden markers coming back.
#ifndef MAROVEL_GAME_TOWN_PICKUPS_H
#define MAROVEL_GAME_TOWN_PICKUPS_H

extern int altbron;  // the weapon just picked up, shown by the weapon panel while altbroni runs

// Pick-up kinds (found.rodzaj) by what they give.
enum PickupKind {
  PICKUP_NITRO = 0,
  PICKUP_REPAIR = 1,
  PICKUP_ROCKETS = 2,
  PICKUP_PLUS100 = 3,
  PICKUP_MINUS100 = 4,
  PICKUP_SATISFACTION = 5,  // route run only
  PICKUP_TIME = 6,          // any rampage
  PICKUP_RAIL = 7,          // with the rail gun owned
  PICKUP_TREE_RAMPAGE = 10,
  PICKUP_CAR_RAMPAGE = 11,
  PICKUP_BUILDING_RAMPAGE = 12,
  PICKUP_SHIELD = 13,
  PICKUP_ROUTE_MARKER = 14,  // a route's start marker
  PICKUP_SECRET = 15,
  PICKUP_FORWARD_RAMPAGE = 16,
  PICKUP_REVERSE_RAMPAGE = 17,
  PICKUP_NUKE = 18,     // with the nuke owned
  PICKUP_MACHINE = 19,  // with the machine gun owned
  PICKUP_MINES = 20,
  PICKUP_KINDS = 21,
};
// How long a touched rampage marker stays hidden (falls by 0.01 x g_rt per frame: about 33 s).
constexpr float MARKER_HIDDEN = 20;

// True when pick-up i is the current route's marker: a route is current, i is its number (pick-up r marks
// route r) and the pick-up is a marker.
bool IsCurrentMarker(int i);
// True when the condition of pick-up i's kind holds now (it is then drawn and can be taken); false for kinds
// 8, 9 and kinds outside 0..20.
bool PickupAvailable(int i);
// The rampage kind (0..5) pick-up kind `kind` starts, or -1 for a kind that starts none.
int RampageOfPickup(int kind);
// Pick-up i is looked at this frame: uncollected, strictly within 10 of the bus, not hidden.
bool PickupNear(int i);
// The touch of pick-up i (near): on the ground and strictly within 0.4 of the bus, its kind's effect when
// its condition holds (a rampage marker starts its rampage and hides, never taken), and the taking: ring,
// collected, sound.
void TouchPickup(int i);
// The rules of the pick-up step without its drawing: every near pick-up touched, then every pick-up settles.
void TakePickups();
// Every pick-up's height and hiding clock fall by 0.01 x g_rt, each stopping at 0.
void SettlePickups(float g_rt);

// The view window recomputed for the weapons, then every pick-up near the bus.
void StepPickups();

#endif
