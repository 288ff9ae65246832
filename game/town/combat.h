// Traffic combat: each near car drawn, wrecks flown away and respawned, police chases, gunmen shooting at the
// bus, knocked cars bouncing, the bus colliding with cars; and the police beacons.
#ifndef MAROVEL_GAME_TOWN_COMBAT_H
#define MAROVEL_GAME_TOWN_COMBAT_H

#include "game/world/main.h"

// The model slot of traffic car kind 0..18; -1 for another kind (nothing is drawn).
int CarModelSlot(int rodzaj);

// What the traffic pass shows of one car in this frame, taken while its rules run.
struct CarLook {
  int slot;    // CarModelSlot of its kind
  bool wreck;  // a flying wreck at (x, leci, z): turned by rotate and by 40 about (1, 0, 1), no shadow
  float wreck_height;
  bool body;  // the car on the road at (x, y, z) turned by rotate and by tilt about (1, 0, 1), with shadow
  float x, y, z, rotate, tilt;
  bool energy_bar;  // the energy bar over it
  float energy;
  bool gunman;     // the gunman leans out toward the aim
  bool aim_right;  // katbroni > rotate: the arm turned by rotate + 270 on the side of +(sin, cos)(rotate - 100)
  float katbroni;
  bool shot;  // a shot line from the trace's end to the far end, both 0.12 high
  float shot_x0, shot_z0, shot_x1, shot_z1;
};
// Receives each car the pass shows; null draws nothing.
using CarDraw = void (*)(const CarLook&);

// The gun's reach of an armed angry car: its heading brought into 0..360, katbroni the bearing from the bus,
// held to rotate - 90 .. rotate + 90 without wrapping. True when the bus lies within the reach (no holding).
bool AimGunman(carop& c);
// The rules of the traffic pass over the near-car list, in list order, for every car inside the terrain window
// widened by 2 and near: the wreck's flight and removal, the respawn, the police chase, the bounce, the
// energy bar's clock, the gunman and his shot, the collision with the bus. draw gets what each car shows.
void TrafficPass(CarDraw draw);
// True when car c shows a beacon: closer than 8 to the bus, existing, angry, armed, a police car on the road.
bool ShowsBeacon(const carop& c);

void StepTrafficCombat();  // the traffic pass over the near-car list; lighting off after it
void StepPoliceBeacons();  // beacons of angry armed police cars near the bus

#endif
