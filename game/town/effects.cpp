// Sprite effects and the screen overlays of the in-game frame.
#include "game/town/effects.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "game/play/frame_state.h"
#include "game/present/cube.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/texture.h"
#include "game/present/window.h"
#include "game/world/collision.h"
#include "game/world/effects.h"

// Animates and draws the short-lived sprites around the bus and the overlays laid across the
// screen. The sprite steps set the GL state and hand a draw function to a rule function, which
// walks a shared array (part, flats or snow) and advances its items by g_rt. The flats are walked
// twice a frame: the first pass ages the live ones, the second draws the score pop-ups, so a
// pop-up that runs out in the first is not drawn in the second. The overlays come after, in screen
// pixels.
bool effects = true;

namespace {

constexpr float kRadians = 0.0174533f;

constexpr int kWaterTestParticle = 1;  // the particle whose place decides whether the column is seen
constexpr float kHydrantHalfWidth = 0.065f, kHydrantHalfLength = 0.15f;  // the bus's footprint on the hydrant

constexpr int kSnowTown = 2;

// The picture of each kind of flat effect (index = kind); kinds 4 and 5 and the pop-up choose their own.
constexpr int kNoPicture = -1;
// FlatPictureSlot indexes this by rodzaj, so the rows must keep the order of the kinds. A row left
// out at the end would become 0, which draw_flat takes for a picture, unlike kNoPicture.
constexpr int kFlatPictures[FLAT_CAR_EXPLOSION + 1] = {
    kNoPicture,        // (no kind 0)
    TEX_BUM,           // 1 explosion
    TEX_PUFF,          // 2 handbrake smoke
    TEX_SCREECH,       // 3 screech inset
    kNoPicture,        // 4 scattered puff: by `random`
    kNoPicture,        // 5 small scattered puff: by `random`
    TEX_KRACH,         // 6 felled tree
    TEX_EXPLODE,       // 7 collapsing building
    TEX_BACKG,         // 8 growing ring
    TEX_PONG,          // 9 felled lamp
    TEX_SHOTPART,      // 10 hit mark
    TEX_WWUUSH,        // 11 swish
    TEX_ZAP,           // 12 flash of a hit
    TEX_SMOKE1,        // 13 smoke
    TEX_SMOKE2,        // 14 heavy smoke
    kNoPicture,        // 15 score pop-up: by `rodzajscore`
    TEX_SNOWFLAKE,     // 16 a passenger who finds the bus full
    TEX_EXPLOSION001,  // 17 exploding car
};
// The puff variants of kinds 4 and 5 by `random`.
constexpr int kPuffPictures[3] = {TEX_PUFF_LARGE, TEX_PUFF_LARGE2, TEX_PUFF_LARGE3};
// The score pop-up's picture by `rodzajscore` 0..6; every value above 6 shows the time picture.
constexpr int kScorePictures[SCORE_PIC_TIME + 1] = {
    TEX_WEAPON_MINE,  // SCORE_PIC_MINE
    TEX_SCORE100,     // SCORE_PIC_100
    TEX_SCORE250,     // SCORE_PIC_250
    TEX_SCORE500,     // SCORE_PIC_500
    TEX_SCORE1000,    // SCORE_PIC_1000
    TEX_SCORE2000,    // SCORE_PIC_2000
    TEX_SCORE10,      // SCORE_PIC_10
    TEX_MINUS10S,     // SCORE_PIC_TIME and above
};

// Texels at or below alpha_above are dropped: 0 removes just the fully transparent ones, while the
// airborne frame's 0.8 keeps only the nearly opaque ones. Callers end it with AlphaBlendOff.
void blend_alpha(float alpha_above) {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, alpha_above);
}

void draw_water_particle(const particle& p) {
  GlowStateOn();
  glPushMatrix();
  FaceCamera(p.x, p.y, p.z);
  DrawQuad(gTexturev[TEX_PARTICLE1], 0, 0, 0, p.rozmiar, p.rozmiar, 0, 0, 1, 1);
  glPopMatrix();
  GlowStateOff();
}

// Pass 1: every kind but the pop-up, as a camera-facing square.
void draw_flat(const bums& f) {
  // With culling off the square shows whichever side ends up facing the viewer; it is switched on
  // again below for what is drawn next.
  glDisable(GL_CULL_FACE);
  glPushMatrix();
  FaceCamera(f.x, f.y, f.z);
  glColor4f(1, 1, 1, FlatAlpha(f));
  blend_alpha(0.0f);
  const int slot = FlatPictureSlot(f);
  // A pop-up has a valid slot too, so it must be excluded by kind here or it would be drawn in
  // both passes.
  if (f.rodzaj != FLAT_SCORE && slot >= 0) {
    if (f.rodzaj == FLAT_RING) glRotatef(mainrotate, 0, 1, 0);
    DrawQuad(gTexturev[slot], 0, 0, 0, f.rozmiar, f.rozmiar, 0, 0, 1, 1);
  }
  glEnable(GL_CULL_FACE);
  AlphaBlendOff();
  glPopMatrix();
}

// Pass 2: a score pop-up as the top face of a flat box, turned after the bus and the camera.
void draw_popup(const bums& f) {
  glPushMatrix();
  glTranslatef(f.x, f.y, f.z);
  glRotatef(obrazrot, 0, 1, 0);
  glRotatef(PopupTurn(kamerayzmiana, camera), 0, 1, 0);
  // The two half-turns add up to one half-turn about x: y and z change sign, x stays.
  if (camera == 1) {
    glRotatef(180, 0, 1, 0);
    glRotatef(180, 0, 0, 1);
  }
  glColor4f(1, 1, 1, FlatAlpha(f));
  blend_alpha(0.0f);
  const int slot = FlatPictureSlot(f);
  if (slot >= 0)
    DrawTexturedCube(gTexturev[slot], 0, 0, 0, 0, 0, 0, 0, 0, f.rozmiar, -0.01f, 0.4f * f.rozmiar, 1, 0, 0, 1);
  glPopMatrix();
  AlphaBlendOff();
}

void draw_snowflake(const snowflakes& s) {
  glPushMatrix();
  FaceCamera(s.x, s.y, s.z);
  DrawQuad(gTexturev[TEX_SNOWFLAKE], 0, 0.005f, 0, 0.01f, 0.01f, 0, 0, 1, 1);
  glPopMatrix();
}

}  // namespace

// The bounds are exclusive: with poczx 10 and konx 30, particle 1 must lie between 10 and 29.
// While this is false RunWaterColumn moves nothing either, so the column freezes and later goes on
// from the same state.
bool WaterColumnRuns() {
  const particle& p = part[kWaterTestParticle];
  const bool seen = static_cast<float>(poczx) < p.x && p.x < static_cast<float>(konx - 1) &&
                    static_cast<float>(poczz) < p.z && p.z < static_cast<float>(konz - 1);
  if (!seen) return false;
  return !PointCollisionQuad2dv(part[0].defx, part[0].defz, car.x, car.z, kHydrantHalfWidth, kHydrantHalfLength,
                                -(car.rotate + narecznym));
}

// wznoszenie is false while the particle climbs and true while it falls. Sideways drift during the
// climb is a tenth of that in the fall, which keeps the column narrow below and spreads it from
// the top.
void MoveWaterParticle(particle& p, float g_rt) {
  const float sx = std::sin(p.kat * kRadians), cz = std::cos(p.kat * kRadians);
  if (!p.wznoszenie) {
    p.y += p.ile * g_rt;
    // The climb slows by 1% a call. From y 0 with ile 0.02 and g_rt 1, y passes 0.4 on the 23rd
    // call.
    p.ile *= 0.99f;
    if (p.y > 0.4f) p.wznoszenie = true;
    p.x += sx * p.idzie * 0.1f * g_rt;
    p.z += cz * p.idzie * 0.1f * g_rt;
    return;
  }
  p.y -= p.ile * g_rt;
  // The fall starts at the speed left over from the climb and gains 10% a call.
  p.ile *= 1.1f;
  p.x += sx * p.idzie * g_rt;
  p.z += cz * p.idzie * g_rt;
  // The restart draws idzie from 0.001 to 0.030, ile from 0.010 to 0.029, kat from 0 to 359
  // degrees and rozmiar from 0.005 to 0.0345.
  if (p.y < 0) {
    p.idzie = static_cast<float>(std::rand() % 30) * 0.001f + 0.001f;
    p.ile = static_cast<float>(std::rand() % 20) * 0.001f + 0.01f;
    p.wznoszenie = false;
    p.x = p.defx;
    p.z = p.defz;
    p.y = 0;
    p.kat = static_cast<float>(std::rand() % 360);
    p.rozmiar = static_cast<float>(std::rand() % 60) * 0.0005f + 0.005f;
  }
}

// The test is made once, before the loop, so particle 1 leaving the window while the loop runs
// cannot cut the column short within a frame.
void RunWaterColumn(float g_rt, void (*draw)(const particle&)) {
  if (!WaterColumnRuns()) return;
  for (int k = 0; k < PART_CAP; ++k) {
    if (draw) draw(part[k]);
    MoveWaterParticle(part[k], g_rt);
  }
}

// The two tests are independent: at damage 30 on model 5 both can add smoke in the same frame.
// Exactly 20 belongs to the first range, exactly 40 to neither.
void DamageSmoke(float damage, int model) {
  if (damage >= 20 && damage < 40 && std::rand() % 10 == 0) add_flats(FLAT_SMOKE1, 0, 0, 0, 0);
  if ((damage < 20 || model == 5) && std::rand() % 10 == 0) add_flats(FLAT_SMOKE2, 0, 0, 0, 0);
}

int FlatPictureSlot(const bums& f) {
  // This range check keeps the table lookup at the end within bounds.
  if (f.rodzaj < FLAT_BUM || f.rodzaj > FLAT_CAR_EXPLOSION) return kNoPicture;
  if (f.rodzaj == FLAT_PUFF_LARGE || f.rodzaj == FLAT_PUFF_SMALL) {
    // random is a float compared exactly, so 1 picks the second picture and 1.5 picks none.
    for (int v = 0; v < 3; ++v)
      if (f.random == static_cast<float>(v)) return kPuffPictures[v];
    return kNoPicture;
  }
  if (f.rodzaj == FLAT_SCORE) {
    if (f.rodzajscore < 0) return kNoPicture;
    return kScorePictures[f.rodzajscore < SCORE_PIC_TIME ? f.rodzajscore : SCORE_PIC_TIME];
  }
  return kFlatPictures[f.rodzaj];
}

// At age 10 the fade-in gives 0.5. From age 20 on the remaining time decides: czas 25 gives 1,
// larger values are clamped to 1 by GL, and the effect fades out over its last 25 units.
float FlatAlpha(const bums& f) {
  if (f.alpha < 20 && f.rodzaj != FLAT_PUFF && f.rodzaj != FLAT_PUFF_LARGE) return f.alpha * 0.05f;
  return f.czas * 0.04f;
}

void AgeFlat(bums& f, float g_rt, float bus_x, float bus_z) {
  // The ring's extra growth ignores rozmiarmax and adds to the common growth below.
  if (f.rodzaj == FLAT_RING) f.rozmiar += 0.05f * g_rt;
  f.czas -= 1.6f * g_rt;
  f.alpha += g_rt;
  // The limit is tested before the step, so the size can end up to one step above rozmiarmax.
  if (f.rozmiar < f.rozmiarmax) f.rozmiar += (f.rodzaj <= FLAT_ZAP ? 0.02f : 0.001f) * g_rt;
  // czas 0 is what marks an entry as free: both passes skip it. The kind is left as it was.
  if (f.czas <= 0) {
    f.czas = 0;
    f.x = 0;
    f.z = 0;
  }
  if (f.rodzaj == FLAT_SCREECH) {
    f.x = bus_x - 0.3f;
    f.z = bus_z - 0.3f;
  }
}

void AgeFlats(int renderuj, float g_rt, void (*draw)(const bums&)) {
  if (renderuj == 1) return;
  for (bums& f : flats) {
    // Written as a negation so that a NaN lifetime is skipped as well.
    if (!(f.czas > 0)) continue;
    if (draw) draw(f);
    AgeFlat(f, g_rt, car.x, car.z);
  }
}

// The 0.004 comes on top of the 0.001 that AgeFlat gives a pop-up below rozmiarmax. The countdown
// of flatscreech stands outside the snapshot test and so runs in that frame too.
void GrowPopups(int renderuj, float g_rt, void (*draw)(const bums&)) {
  if (renderuj != 1) {
    for (bums& f : flats) {
      if (f.rodzaj != FLAT_SCORE || !(f.czas > 0)) continue;
      if (draw) draw(f);
      f.rozmiar += 0.004f * g_rt;
    }
  }
  if (flatscreech > 0) flatscreech -= g_rt;
  if (flatscreech < 0) flatscreech = 0;
}

float PopupTurn(float kamerayzmiana, int camera) { return camera == 1 ? kamerayzmiana : kamerayzmiana + 90.0f; }

// A new flake lands between 2 below and 1.99 above the bus's x and z, and takes its first fall
// step in the same call. From height 2 it needs about 200 units of g_rt to land.
bool MoveSnowflake(snowflakes& s, float bus_x, float bus_z, float g_rt) {
  if (!s.jest && std::rand() % 30 == 0) {
    s.x = bus_x - 2 + static_cast<float>(std::rand() % 400) * 0.01f;
    s.z = bus_z - 2 + static_cast<float>(std::rand() % 400) * 0.01f;
    s.y = 2;
    s.jest = true;
  }
  if (!s.jest) return false;
  s.y -= 0.01f * g_rt;
  if (s.y < 0) s.jest = false;
  return true;
}

void FallSnow(int town, float g_rt, void (*draw)(const snowflakes&)) {
  if (town != kSnowTown) return;
  // The move stands first in the condition so that flakes still fall when draw is null.
  for (snowflakes& s : snow)
    if (MoveSnowflake(s, car.x, car.z, g_rt) && draw) draw(s);
}

// With width 800, speed 0.12 and maxispeed 0.1 the shift is 4.8 pixels.
float BlurShift(int width, float speed, float maxispeed) {
  return static_cast<float>(width) * (speed - maxispeed) * 0.3f;
}

// At 200 the offset is 250 pixels, near 0 it approaches 1250.
float ComicFrameOffset(float comicframe) { return comicframe < 250 ? (250 - comicframe) * 5 : 0; }

bool AdvanceComicFrame(float& comicframe, float fps, float g_rt) {
  if (!(comicframe > 0 && fps > 1)) return false;
  comicframe -= 5 * g_rt;
  if (comicframe < 0) comicframe = 0;
  return true;
}

void StepParticles() {
  glDisable(GL_LIGHTING);
  RunWaterColumn(g_rt, draw_water_particle);
  DamageSmoke(car.damage, car.model);
}

void StepFlatsFirst() {
  // Clearing the depth buffer lets the effects show over the scenery already drawn; the second
  // pass clears it again so that pop-ups show over these effects.
  glClear(GL_DEPTH_BUFFER_BIT);
  AgeFlats(renderuj, g_rt, draw_flat);
}

void StepFlatsSecond() {
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  GrowPopups(renderuj, g_rt, draw_popup);
  glEnable(GL_CULL_FACE);
  glColor4f(1, 1, 1, 1);
}

void StepSnow() {
  // Tested here as well as in FallSnow so that the GL state stays untouched in other towns.
  if (map != kSnowTown) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Additive blending: flakes only brighten the picture, and black texels add nothing.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  FallSnow(map, g_rt, draw_snowflake);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

void StepBlurAirborne() {
  // The 2D overlay's state for this and every later 2D step (the frame has pushed the screen's matrices).
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float dh = BlurShift(width, car.speed, maxispeed);
  if (effects && dh > 0 && motionblur != 0) {
    // The screen is copied before any quad is drawn, so all four copies show the same unblurred
    // picture.
    const ScreenCopyFit fit = CopyScreenToTexture(motionblur, 0, 0, width, height, TexturesOfAnySize());
    blend_alpha(0.2f);
    // Copy k is lowered by k * dh with alpha 1, 0.8, 0.6 and 0.4; at dh 4.8 the last one sits 14.4
    // pixels off.
    for (int k = 0; k < 4; ++k) {
      glColor4f(1, 1, 1, 1 - 0.2f * static_cast<float>(k));
      DrawFront2dQuad(motionblur, 0, fit.s, 0, fit.t, 0, h - static_cast<float>(k) * dh, w,
                      -static_cast<float>(k) * dh);
    }
    AlphaBlendOff();
    glColor4f(1, 1, 1, 1);
  }
  if (car.leci) {
    blend_alpha(0.8f);
    DrawFront2dQuad(gTexturev[TEX_CARFRAME], 0, 1, 0, 1, 0, h, w, 0);
    AlphaBlendOff();
  }
}

void StepComicFrame() {
  AlphaBlendOff();
  if (!(comicframe > 0 && fps > 1)) return;
  glDisable(GL_DEPTH_TEST);
  AlphaBlendOn();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Both horizontal edges move outwards by o, stretching the picture: at height 600 and comicframe
  // 200 it spans -250 to 850.
  const float o = ComicFrameOffset(comicframe);
  DrawFront2dQuad(gTexturev[TEX_COMICFRAME], 0, 1, 0, 1, 0, h + o, w, -o);
  AlphaBlendOff();
  AdvanceComicFrame(comicframe, fps, g_rt);
  glEnable(GL_DEPTH_TEST);
}
