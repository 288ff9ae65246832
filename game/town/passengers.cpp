// The waiting passengers of a route run.
#include "game/town/passengers.h"

#include <GL/gl.h>

#include "game/play/frame_state.h"
#include "game/present/draw.h"
#include "game/present/loading.h"
#include "game/present/shared.h"
#include "game/present/sound_table.h"
#include "game/town/bus.h"
#include "game/town/crash.h"
#include "game/town/rampage.h"
#include "game/world/collision.h"
#include "game/world/effects.h"

namespace {

constexpr float kStopReach = 1.0f;    // a figure within this of a stop waits there
constexpr float kBoardReach = 2.0f;   // a figure boards only this close to the bus's centre
constexpr float kFigureHalf = 0.01f;  // the figure's square for the touch of the bus

// Model pairs of the three looks of a figure: waiting, and boarding or thrown.
struct FigureLook {
  int waiting, flying;
};
const FigureLook kFigureLooks[3] = {
    {MDL_ZBIR1_WAIT, MDL_ZBIR1_FLY},  // look 0
    {MDL_ZBIR2_WAIT, MDL_ZBIR2_FLY},  // look 1
    {MDL_ZBIR3_WAIT, MDL_ZBIR3_FLY},  // look 2
};

// The gem over a waiting figure by the stops it rides; -1 for a count without a gem.
int gem_of(int ilep) {
  switch (ilep) {
    case 1:
      return MDL_RUBY1;
    case 3:
      return MDL_RUBY3;
    case 5:
      return MDL_RUBY5;
    default:
      return -1;
  }
}

const FigureLook* look_of(const zbir& p) {
  return p.jakijest >= 0 && p.jakijest < 3 ? &kFigureLooks[p.jakijest] : nullptr;
}

bool carried_by_bus(const zbir& p) { return p.leci && !p.lecistrzal; }

// The figure starts its flight upward from where it stands.
void start_flight(zbir& p, bool in_place) {
  p.typ = 2;
  p.leci = true;
  p.lecistrona = true;
  p.rot = 0;
  p.lecistrzal = in_place;
  ULO_PlaySound(muzyka[SND_CATCH]);
}

void draw_waiting(const zbir& p) {
  const FigureLook* look = look_of(p);
  glPushMatrix();
  glTranslatef(p.x, 0, p.z);
  glRotatef(p.kat, 0, 1, 0);
  if (look && p.typ == 0) {
    RenderMs3dS(look->waiting, cell, 0, 0, p.kat, 0, fog);
    const int gem = gem_of(p.ilep);
    if (gem >= 0) {
      glPushMatrix();
      glTranslatef(0, 0.2f, 0);
      glRotatef(mainrotate, 0, 1, 0);
      SimpleRenderMs3d(gem, cell);
      glPopMatrix();
    }
  } else if (look && p.typ == 2) {
    SimpleRenderMs3d(look->flying, cell);
  }
  glPopMatrix();
}

void draw_flying(const zbir& p) {
  const FigureLook* look = look_of(p);
  glPushMatrix();
  glTranslatef(p.x, p.y, p.z);
  glRotatef(p.kat, 0, 1, 0);
  glRotatef(p.rot, 1, 0, 0);
  if (look && p.typ == 2) SimpleRenderMs3d(look->flying, cell);
  glPopMatrix();
}

// One handled figure: drawn (when draw), flown or boarded.
void handle_figure(zbir& p, bool draw) {
  if (!p.leci) {
    if (draw) draw_waiting(p);
  } else {
    if (!p.lecistrzal) {
      p.x = car.x;
      p.z = car.z;
    }
    if (draw) draw_flying(p);
    if (FlyFigure(p, car.y, g_rt) == FLIGHT_LANDED) LandFigure(p);
  }
  if (!p.leci) BoardFigure(p);
}

void run_figures(bool draw) {
  if (!RouteRunActive()) return;
  const int count = iluzbirow < PRISONER_CAP ? iluzbirow : PRISONER_CAP;
  for (int i = 0; i < count; ++i) {
    zbir& p = prisoner[i];
    if (FigureHandled(p)) handle_figure(p, draw);
  }
}

}  // namespace

bool AtCurrentRouteStop(float x, float z) {
  if (ktoratrasa < 0 || ktoratrasa >= iletras || ktoratrasa >= TRASA_CAP) return false;
  const int stops = nailebusstop[ktoratrasa] < STOP_CAP ? nailebusstop[ktoratrasa] : STOP_CAP;
  for (int s = 0; s < stops; ++s) {
    const przystanek& st = trasa[ktoratrasa].bstop[s];
    if (PointCollisionRadius2d(x, z, static_cast<float>(st.x), static_cast<float>(st.z), kStopReach)) return true;
  }
  return false;
}

int LowestFreeSeat() {
  const int used = SeatsInUse();
  for (int s = 0; s < used; ++s)
    if (!car.zaladowano[s]) return s;
  return -1;
}

FlightEvent FlyFigure(zbir& p, float bus_y, float g_rt) {
  p.rot += FIGURE_TUMBLE * g_rt;
  const float r = FIGURE_DRAG * g_rt;
  if (p.lecistrona) {
    p.y += p.iley * g_rt;
    p.iley *= 1 - r;
    if (p.y > FIGURE_TOP || p.iley <= FIGURE_TURN_SPEED) {
      p.lecistrona = false;
      // A long frame can drive the speed to 0 or below; the fall then starts slowly instead of hanging.
      if (p.iley <= 0) p.iley = FIGURE_TURN_SPEED;
    }
    return FLIGHT_GOING;
  }
  p.y -= p.iley * g_rt;
  p.iley *= 1 + r;
  if (p.y < bus_y) {
    p.jest = false;
    return FLIGHT_LANDED;
  }
  return FLIGHT_GOING;
}

void LandFigure(const zbir& p) {
  if (LowestFreeSeat() >= 0) return;
  add_flats(FLAT_FULL_BUS, 0, 0, 0, 0);
  add_flats(FLAT_PUFF_LARGE, 0, p.x, p.z, 0.1f);
}

BoardEvent BoardFigure(zbir& p) {
  if (p.leci || brakruchu != 0) return BOARD_NONE;
  if (!PointCollisionRadius2d(p.x, p.z, car.x, car.z, kBoardReach)) return BOARD_NONE;
  if (!BusTouchesQuad(p.x, p.z, kFigureHalf, kFigureHalf, 0)) return BOARD_NONE;
  const int seat = LowestFreeSeat();
  if (seat < 0) {
    start_flight(p, true);
    return BOARD_THROWN;
  }
  start_flight(p, false);
  car.zaladowano[seat] = true;
  car.ilejedzie[seat] = p.ilep;
  return BOARD_TAKEN;
}

bool FigureHandled(const zbir& p) {
  if (!p.jest) return false;
  if (!carried_by_bus(p) && !AtCurrentRouteStop(p.x, p.z)) return false;
  return poczx < p.x && p.x < konx - 1 && poczz < p.z && p.z < konz - 1;
}

void PassengerRules() { run_figures(false); }

void StepPedestrians() { run_figures(true); }
