// Effect spawners: flat sprite effects, debris bursts and flying coins put into their fixed pools.
#ifndef MAROVEL_GAME_WORLD_EFFECTS_H
#define MAROVEL_GAME_WORLD_EFFECTS_H

// Starts one flat effect of kind 1..17 in the first free slot of `flats` (czas 0); does nothing when every
// slot is live or the kind is unknown. size is used by kind 1 only (its sign dropped); x and z place it (for
// the kinds placed at the bus a coordinate of 0 means not given); radius is the scatter of kinds 4 and 5.
void add_flats(int kind, float size, float x, float z, float radius);

// Throws a burst of debris at (x, y, z) into the free slots of party[0..499]: kind 1 car debris, any other
// kind building debris.
void add_parts(float x, float y, float z, int kind);

// Throws n coins of type typ at (x, z) into the free slots of coin[0..99]; once slots 0..97 are all taken a
// coin still goes to slot 98 or 99 and the call throws no more.
void add_coin(int n, float x, float z, int typ);

#endif
