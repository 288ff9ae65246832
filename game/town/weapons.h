// The six weapons: mines and coins on the ground, flying rockets, the aim marker, the nuke's smoke and the
// firing of each weapon with its hits on trees, lamps, buildings, cars and pedestrians.
#ifndef MAROVEL_GAME_TOWN_WEAPONS_H
#define MAROVEL_GAME_TOWN_WEAPONS_H

void StepMinesCoins();   // laid mines (cars and the bus set them off); flying coins
void StepRockets();      // flying rockets and their hits (with the launcher owned)
void StepAimMarker();    // the aim marker while the weapon is drawn
void StepNukeSmoke();    // the nuke's glowing smoke column
void StepFireWeapons();  // the nuke, the pistol, rail gun and machine gun, a mine dropped, a rocket launched

#endif
