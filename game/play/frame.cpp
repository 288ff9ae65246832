// The frame loop and the in-game frame: every step in its fixed order, the timing lines, the matrix stacks.
#include "game/play/frame.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/play/app.h"
#include "game/play/frame_rules.h"
#include "game/play/frame_state.h"
#include "game/play/menu.h"
#include "game/play/profiles.h"
#include "game/present/shared.h"
#include "game/present/window.h"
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

// ---- steps of the in-game frame whose rules come with the cameras, the bus, the street, the traffic, the
// route, the weapons, the pick-ups, the effects, the HUD, the map and the town completion. Each is an empty
// place in the frame's order until its rules are built; the timing marks stay where the steps end. ----

void StepCameraStart() {}       // P12: engine volume, the bus position kept, relative mouse; editor camera
void StepCameras() {}           // P13: cameras 0, 1 and 2
void StepBusRespawnFlight() {}  // P14: respawn after a wreck, temporary camera, the bus's flight
void StepNearCars() {}          // P15: the near-car list
void StepSkybox() {}            // P16
void StepTerrain() {}           // P17: view window, terrain, clouds
void StepBus() {}               // P18: unlocks, capacity, drawing, damage blink, roof gun
void StepDepotBuses() {}        // P19
void StepAiming() {}            // P20
void StepJoypadAim() {}         // head: aim steps from joypad 0's axes (no scheme selects the joypad)
void StepDebrisBushes() {}      // P21
void StepTrees() {}             // P22
void StepLamps() {}             // P23: street lamps and signal heads
void StepSkidsMotion() {}       // P24: skid marks, bus motion, trailer
void StepLeaves() {}            // P25
void StepHydrants() {}          // P26
void StepPedestrians() {}       // P27: pedestrians and boarding
void StepTraffic() {}           // P28: driving, pairing, queueing; wrecks, gunmen, turrets, crashes
void StepTrafficNearBus() {}    // P29: stopping and honking, crossroads, turns
void StepStopSigns() {}         // P30: bus-stop signs, building regrowth
void StepBuildings() {}         // P31
void StepMinesCoins() {}        // P32
void StepRockets() {}           // P33
void StepGrassOil() {}          // P34
void StepPickups() {}           // P35: pick-ups, rampage start
void StepDepotChange() {}       // P36
void StepRouteRun() {}          // P37: the route run, town complete
void StepWorkshops() {}         // P38
void StepParticles() {}         // P39: water particles, damage smoke
void StepFlatsFirst() {}        // P40
void StepFlatsSecond() {}       // G01: score pop-ups
void StepAimMarker() {}         // G03
void StepGuidanceArrow() {}     // G04
void StepNukeSmoke() {}         // G05
void StepFireWeapons() {}       // G06 to G09
void StepShieldGlow() {}        // G10
void StepSnow() {}              // G11
void StepPoliceBeacons() {}     // G12
void StepRampageMarker() {}     // G13, before the matrices are popped
void StepComicInsets() {}       // G15
void StepBlurAirborne() {}      // H01, after the 2D matrices are pushed
void StepOffMap() {}            // H02
void StepFullMap() {}           // H03
void StepHudPanels() {}         // H04 to H06
void StepRampageProgress() {}   // H07
void StepMapLegend() {}         // H08
void StepCountersScore() {}     // H09, H10
void StepTutorial() {}          // H11
void StepComicFrame() {}        // H12
void StepBannerResult() {}      // H13
void StepTownComplete() {}      // H14, H15

// P12 as far as the frame itself goes: clear, the controls and the first mark.
void StepControls() {
  StepCameraStart();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  CheckKeyboard();
  DebugMark("\n\np.kamera - %f\n");
}

void PopBothMatrices() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void PushScreenOrtho() {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, width, 0, height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

// E01: trigger, materials and fonts for the next frame, counters, play clock.
void StepCountersClock() {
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

// E02: F11 and the snapshot trigger.
void StepDebugSnapshot() {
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
  StepControls();          // P12
  StepCameras();           // P13
  StepBusRespawnFlight();  // P14
  DebugMark("kamera -   %f\n");
  StepNearCars();  // P15
  StepSkybox();    // P16
  DebugMark("skybox -   %f\n");
  StepTerrain();  // P17
  DebugMark("teren -    %f\n");
  StepBus();         // P18
  StepDepotBuses();  // P19
  StepAiming();      // P20
  DebugMark("auto -     %f\n");
  StepDebrisBushes();  // P21
  DebugMark("krzaki -   %f\n");
  StepTrees();  // P22
  DebugMark("drzewa -   %f\n");
  StepLamps();  // P23
  DebugMark("latarnie - %f\n");
  StepSkidsMotion();  // P24
  DebugMark("opony -    %f\n");
  StepLeaves();  // P25
  DebugMark("liscie -   %f\n");
  StepHydrants();  // P26
  DebugMark("hydranty - %f\n");
  StepPedestrians();  // P27
  DebugMark("zbiry -    %f\n");
  StepTraffic();         // P28
  StepTrafficNearBus();  // P29
  DebugMark("auta -     %f\n");
  StepStopSigns();  // P30
  DebugMark("przystan.- %f\n");
  StepBuildings();  // P31
  DebugMark("budynki -  %f\n");
  StepMinesCoins();  // P32
  StepRockets();     // P33
  DebugMark("rakiety -  %f\n");
  StepGrassOil();  // P34
  DebugMark("trawa -    %f\n");
  StepPickups();  // P35
  DebugMark("znajdki -  %f\n");
  StepDepotChange();  // P36
  StepRouteRun();     // P37
  StepWorkshops();    // P38
  StepParticles();    // P39
  DebugMark("particle - %f\n");
  StepFlatsFirst();   // P40
  StepFlatsSecond();  // G01
  DebugMark("komiksow - %f\n");
  StepAimMarker();      // G03
  StepGuidanceArrow();  // G04
  StepNukeSmoke();      // G05
  StepFireWeapons();    // G06 to G09
  StepShieldGlow();     // G10
  StepSnow();           // G11
  StepPoliceBeacons();  // G12
  StepRampageMarker();  // G13
  PopBothMatrices();
  DebugMark("bzdury -   %f\n");
  StepComicInsets();  // G15
  DebugMark("render -   %f\n");
  PushScreenOrtho();  // H01
  StepBlurAirborne();
  StepOffMap();           // H02
  StepFullMap();          // H03
  StepHudPanels();        // H04 to H06
  StepRampageProgress();  // H07
  StepMapLegend();        // H08
  StepCountersScore();    // H09, H10
  StepTutorial();         // H11
  StepComicFrame();       // H12
  StepBannerResult();     // H13
  StepTownComplete();     // H14, H15
  StepCountersClock();    // E01
  StepDebugSnapshot();    // E02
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
  while (!done) {
    if (slotting) choose_slot();
    FrameHead();
    if (!menu) InGameFrame();
    if (menu) MenuFrame();
    CommonTail();
  }
}
