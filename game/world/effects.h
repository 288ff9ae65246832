// Effect spawners: flat sprite effects, debris bursts and flying coins put into their fixed pools.
#ifndef MAROVEL_GAME_WORLD_EFFECTS_H
#define MAROVEL_GAME_WORLD_EFFECTS_H

// Kinds of flat effect (add_flats), by what they show.
enum FlatKind {
  FLAT_BUM = 1,             // crash flash at the bus or a point, sized by the caller
  FLAT_PUFF = 2,            // handbrake or dust puff behind the bus
  FLAT_SCREECH = 3,         // screech inset, follows the bus
  FLAT_PUFF_LARGE = 4,      // scattered large puff
  FLAT_PUFF_SMALL = 5,      // small scattered puff
  FLAT_KRACH = 6,           // a felled tree
  FLAT_EXPLODE = 7,         // a collapsing building
  FLAT_RING = 8,            // growing ring of a pick-up
  FLAT_PONG = 9,            // a felled lamp
  FLAT_SHOT = 10,           // hit mark or muzzle flash
  FLAT_SWISH = 11,          // rocket smoke
  FLAT_ZAP = 12,            // flash of a hit
  FLAT_SMOKE1 = 13,         // damage smoke at the bus
  FLAT_SMOKE2 = 14,         // heavy damage smoke at the bus
  FLAT_SCORE = 15,          // score pop-up of picture scor
  FLAT_FULL_BUS = 16,       // a passenger who finds the bus full
  FLAT_CAR_EXPLOSION = 17,  // exploding car
};

// Pictures of a score pop-up (`scor`, kept in the effect's `rodzajscore`).
enum ScorePicture {
  SCORE_PIC_MINE = 0,  // "gfx/weapons/mine.png"
  SCORE_PIC_100 = 1,   // "gfx/100.png"
  SCORE_PIC_250 = 2,   // "gfx/250.png"
  SCORE_PIC_500 = 3,   // "gfx/500.png": a passenger pays
  SCORE_PIC_1000 = 4,  // "gfx/1000.png"
  SCORE_PIC_2000 = 5,  // "gfx/2000.png": an armed wreck thrown away
  SCORE_PIC_10 = 6,    // "gfx/10.png": an armed car hit
  SCORE_PIC_TIME = 7,  // "gfx/-10s.png" (every picture above 6): the time pick-up
};

// Starts one flat effect of kind 1..17 in the first free slot of `flats` (czas 0); does nothing when every
// slot is live or the kind is unknown. size is used by kind 1 only (its sign dropped); x and z place it (for
// the kinds placed at the bus a coordinate of 0 means not given); radius is the scatter of kinds 4 and 5.
void add_flats(int kind, float size, float x, float z, float radius);

// Kinds of debris burst (add_parts).
enum DebrisKind {
  DEBRIS_BUILDING = 0,  // into every sixth free slot, pieces of rodzaj 0..1 (any kind but DEBRIS_CAR throws these)
  DEBRIS_CAR = 1,       // into every 36th free slot, pieces of rodzaj 2..4
};

// Throws a burst of debris at (x, y, z) into the free slots of party[0..499]: DEBRIS_CAR car debris, any other
// kind building debris.
void add_parts(float x, float y, float z, int kind);

// Throws n coins of type typ at (x, z) into the free slots of coin[0..99]; once slots 0..97 are all taken a
// coin still goes to slot 98 or 99 and the call throws no more.
void add_coin(int n, float x, float z, int typ);

#endif
