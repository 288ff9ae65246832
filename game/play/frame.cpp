// The frame loop and the in-game frame: every step in its fixed order, the timing lines, the matrix stacks.
#include "game/play/frame.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/profiles.h"
#include "game/present/cube.h"
#include "game/present/shared.h"
#include "game/present/window.h"
#include "game/town/buildings.h"
#include "game/town/bus.h"
#include "game/town/cameras.h"
#include "game/town/combat.h"
#include "game/town/completion.h"
#include "game/town/effects.h"
#include "game/town/hud.h"
#include "game/town/insets.h"
#include "game/town/map.h"
#include "game/town/passengers.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/town/street.h"
#include "game/town/terrain.h"
#include "game/town/traffic.h"
#include "game/town/tutorial.h"
#include "game/town/weapons.h"
#include "game/world/controls.h"
#include "game/world/main.h"
#include "ulo/core/timer.h"
#include "ulo/ulo_joypad.h"
#include "ulo/ulo_keyboard.h"
#include "ulo/ulo_player.h"
#include "ulo/ulo_sound_openal.h"

void DebugMark(const char* fmt) {
  if (!debug) return;
  fpspart2 = GetGameTime();
  std::fprintf(stderr, fmt, static_cast<double>(fpspart2 - fpspart1));
  fpspart1 = fpspart2;
}

namespace {

ULO_Event engine_event;

// The head of play: the bus position and the screen, the controls and the first mark, the free camera.
void step_controls() {
  StepPlayHead();
  CheckKeyboard();
  DebugMark("\n\np.kamera - %f\n");
  StepFreeCamera();
}

// A 3D step of the in-game frame, then the special view it may have asked for.
void step3d(void (*step)()) {
  step();
  ApplyViewRequest();
}

// The end of the frame: trigger, materials and fonts for the next frame, counters, play clock.
void step_counters_clock() {
  AdvanceTrigger(opzn, juzstrzelal, strzal, g_rt);

  const GLfloat ambient[4] = {1, 1, 1, 1}, diffuse[4] = {0, 0, 0, 1}, specular[4] = {0.5f, 0.5f, 0.5f, 1},
                emission[4] = {0, 0, 0, 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);

  glBindTexture(GL_TEXTURE_2D, foncik2);
  glEnable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glBindTexture(GL_TEXTURE_2D, foncik);
  glColor4f(1, 1, 1, 1);
  glDisable(GL_BLEND);

  FrameCounters c{skyrotate, swiatlokoguta, niemabum, powieksz, rotbud, rottruebud};
  AdvanceFrameCounters(c, g_rt);
  skyrotate = c.skyrotate;
  swiatlokoguta = c.swiatlokoguta;
  niemabum = c.niemabum;
  powieksz = c.powieksz;
  rotbud = c.rotbud;
  rottruebud = c.rottruebud;

  AdvancePlayClock(stats, gsts, fps, g_rt, splashscreen);
  glLoadIdentity();
  DebugMark("2D -       %f\n");
}

// F11 and the snapshot trigger.
void step_debug_snapshot() {
  debug = keys && keys[SDLK_F11];
  SnapshotTrigger(akcja, renderuj, g_rt);
}

}  // namespace

void FrameHead() {
  fps = ULO_UpdateFPS();
  g_rt = FrameFactor(fps, realtime);

  fpspart1 = static_cast<float>(std::time(nullptr));
  if (debug) {
    fpspart2 = GetGameTime();
    fpspart1 = fpspart2;
  }

  glViewport(0, 0, width, height);
  const int fov = ShakeFieldOfView(expjest, defpersp, g_rt, expjest > 0.0f ? std::rand() % 6 : 0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(fov, static_cast<float>(width) / static_cast<float>(height), 0.01, 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  ULO_GetEvent(engine_event);
  ULO_JoypadUpdate();
  ULO_UpdatePlayerInput();
  ULO_JoypadUpdate();
  ULO_UpdatePlayerInput();
  if (sterow == 1) StepJoypadAim();
  glLineWidth(2.0f);
}

void InGameFrame() {
  step_controls();  // engine sound, bus position kept, mouse, controls, free camera
  StepCameras();
  step3d(StepBusRespawnFlight);
  DebugMark("kamera -   %f\n");
  StepNearCars();
  StepSkybox();
  DebugMark("skybox -   %f\n");
  StepTerrain();
  DebugMark("teren -    %f\n");
  step3d(StepBus);
  step3d(StepDepotBuses);
  StepAiming();
  DebugMark("auto -     %f\n");
  StepDebrisBushes();
  DebugMark("krzaki -   %f\n");
  step3d(StepTrees);
  DebugMark("drzewa -   %f\n");
  step3d(StepLamps);
  DebugMark("latarnie - %f\n");
  StepSkidsMotion();
  DebugMark("opony -    %f\n");
  StepLeaves();
  DebugMark("liscie -   %f\n");
  StepHydrants();
  DebugMark("hydranty - %f\n");
  StepPedestrians();
  DebugMark("zbiry -    %f\n");
  StepTrafficPairs();
  step3d(StepTrafficCombat);
  StepTrafficNearBus();
  DebugMark("auta -     %f\n");
  StepStopSigns();
  StepRegrowth();
  DebugMark("przystan.- %f\n");
  step3d(StepBuildings);
  DebugMark("budynki -  %f\n");
  step3d(StepMinesCoins);
  StepRockets();
  DebugMark("rakiety -  %f\n");
  StepGrass();
  StepOil();
  DebugMark("trawa -    %f\n");
  StepPickups();
  DebugMark("znajdki -  %f\n");
  StepDepotChange();
  StepRouteRun();
  StepWorkshops();
  StepParticles();
  DebugMark("particle - %f\n");
  StepFlatsFirst();
  StepFlatsSecond();
  DebugMark("komiksow - %f\n");
  StepAimMarker();
  StepGuidanceArrow();
  StepNukeSmoke();
  step3d(StepFireWeapons);
  StepShieldGlow();
  StepSnow();
  StepPoliceBeacons();
  StepUnhappySign();  // ends by popping both 3D matrices
  DebugMark("bzdury -   %f\n");
  StepComicInsets();
  DebugMark("render -   %f\n");
  // The 2D part starts without depth test and culling; its matrices stay pushed into the next pass.
  BeginScreen2d(width, height, Switch2d::off, Switch2d::off);
  StepBlurAirborne();
  StepOffMap();
  StepFullMap();
  // The HUD, the rampage progress, the legend, the tutorial and the comic frame wait while a splash shows.
  if (splashscreen == 0) {
    StepHudPanels();
    StepRampageProgress();
    StepMapLegend();
    StepCountersScore();
    StepTutorial();
    StepComicFrame();
  }
  StepBannerResult();
  StepTownComplete();
  step_counters_clock();  // counters, play clock, materials for the next frame
  step_debug_snapshot();  // F11 and the snapshot trigger
}

void CommonTail() {
  AdvanceTrafficLights(crossr, liczcro, fps, g_rt);
  SDL_GL_SwapBuffers();
  SnapshotCountdown(renderuj);
  float zero_position[3] = {0, 0, 0}, zero_velocity[3] = {0, 0, 0};
  ULO_UpdateListener(zero_position, zero_velocity);
  AdvanceTailCounters(horn, mainrotate, g_rt);
  SDL_Delay(1);
}

void RunFrameLoop() {
  while (!done && !QuitSignalled()) {
    if (slotting) choose_slot();
    // The chooser gives up only for a signal: no pass runs after it.
    if (QuitSignalled()) break;
    FrameHead();
    if (!menu) InGameFrame();
    if (menu) MenuFrame();
    CommonTail();
  }
}
