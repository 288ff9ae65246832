// Sprite effects of the in-game frame: the hydrant's water column and the damage smoke, the flat effects with
// the score pop-ups, the snow of town 2; and the screen overlays: speed blur, airborne frame, comic frame.
#ifndef MAROVEL_GAME_TOWN_EFFECTS_H
#define MAROVEL_GAME_TOWN_EFFECTS_H

#include "game/world/main.h"

extern bool effects;  // the speed blur is drawn; true

// ---- rules (no GL; drawing is handed in as a callback, called where the frame draws) ----

// The water column runs this frame: particle 1 inside the view window (poczx < x < konx - 1, poczz < z <
// konz - 1) and the source point of particle 0 not under the bus (a bus standing on the hydrant stops it).
bool WaterColumnRuns();
// One frame of a water particle: climbing to 0.4, then falling; below the ground it restarts at its source
// with four random draws (speed, climb, direction, size, in that order).
void MoveWaterParticle(particle& p, float g_rt);
// The water column of one frame: when it runs, each particle 0..101 is drawn (draw may be null), then moved.
void RunWaterColumn(float g_rt, void (*draw)(const particle&));
// The damage smoke of one frame: kind 13 at damage 20 up to 40 and kind 14 below 20 or on bus model 5, each
// after a one-in-ten draw of its own (drawn only when its condition holds).
void DamageSmoke(float damage, int model);

// The texture slot a flat effect shows: by kind, kinds 4 and 5 by `random` (0..2), the score pop-up (kind 15)
// by `rodzajscore` (0..6, above 6 the time picture). -1, nothing drawn, for any other value.
int FlatPictureSlot(const bums& f);
// The effect's alpha: czas * 0.04, or alpha * 0.05 while its age is below 20 (kinds other than 2 and 4).
float FlatAlpha(const bums& f);
// One frame of a live effect's life after it was drawn: kind 8's extra growth, czas - 1.6 g_rt, age + g_rt,
// growth toward rozmiarmax (0.02 g_rt up to kind 12, 0.001 g_rt from 13), freed at 0 or below (czas, x, z
// 0); a kind-3 effect then follows the bus (x, z of the bus less 0.3).
void AgeFlat(bums& f, float g_rt, float bus_x, float bus_z);
// The first pass of one frame: nothing in the snapshot frame (renderuj 1); otherwise every live effect is
// drawn (draw may be null; it skips pop-ups itself) and aged.
void AgeFlats(int renderuj, float g_rt, void (*draw)(const bums&));
// The second pass of one frame: unless in the snapshot frame, every live pop-up (kind 15) is drawn and grows
// by 0.004 g_rt; then flatscreech falls by g_rt to 0.
void GrowPopups(int renderuj, float g_rt, void (*draw)(const bums&));
// The pop-up's turn about y after the bus's heading: kamerayzmiana, plus 90 unless the chase camera (1).
float PopupTurn(float kamerayzmiana, int camera);

// One frame of a snowflake around the bus at (bus_x, bus_z): a free flake is placed 2 high within 2 of the
// bus after a one-in-thirty draw (then two draws for x and z); a present one falls by 0.01 g_rt and is gone
// below the ground. True when it is drawn this frame (it was present, also in the frame it lands).
bool MoveSnowflake(snowflakes& s, float bus_x, float bus_z, float g_rt);
// The snow of one frame: only in town 2, every flake moved and, when true, drawn (draw may be null).
void FallSnow(int town, float g_rt, void (*draw)(const snowflakes&));

// The speed blur's shift per copy in pixels: width * (speed - maxispeed) * 0.3; the blur shows above 0.
float BlurShift(int width, float speed, float maxispeed);
// The comic frame's slide in pixels: 0 while it covers the screen (comicframe 250 and above), then
// (250 - comicframe) * 5.
float ComicFrameOffset(float comicframe);
// One frame of the comic frame's timer: while above 0 and fps > 1 it is drawn (true) and falls by 5 g_rt,
// never below 0; otherwise it stands still.
bool AdvanceComicFrame(float& comicframe, float fps, float g_rt);

// ---- steps of the in-game frame ----
void StepParticles();     // the water column and the damage smoke
void StepFlatsFirst();    // flat effects: aged, grown, drawn, freed (score pop-ups only aged)
void StepFlatsSecond();   // the score pop-ups drawn; flatscreech counted down
void StepSnow();          // snowflakes around the bus in town 2
void StepBlurAirborne();  // after the 2D matrices are pushed: speed blur, airborne frame
void StepComicFrame();    // the comic frame covering the screen, then sliding away

#endif
