// The waiting passengers at the stops of the current route during a route run: drawn, boarding, thrown and
// flying aboard.
#ifndef MAROVEL_GAME_TOWN_PASSENGERS_H
#define MAROVEL_GAME_TOWN_PASSENGERS_H

#include "game/world/main.h"

// Rate of a figure's flight: its tumble grows by FIGURE_TUMBLE x g_rt, its vertical speed by FIGURE_DRAG x
// g_rt per frame; it rises no higher than FIGURE_TOP.
constexpr float FIGURE_TUMBLE = 7.0f, FIGURE_DRAG = 0.05f, FIGURE_TOP = 1.6f;
// Vertical speed at which a rising figure turns to falling, and the least speed a fall starts with.
constexpr float FIGURE_TURN_SPEED = 0.01f;

// True when (x, z) lies strictly within 1.0 of a stop of the current route; false with no current route
// (ktoratrasa at or past iletras).
bool AtCurrentRouteStop(float x, float z);
// The lowest free seat below car.ladownosc (at most SEAT_CAP), or -1 when every seat in use is taken.
int LowestFreeSeat();

// What a figure's flight did this frame.
enum FlightEvent { FLIGHT_GOING = 0, FLIGHT_LANDED = 1 };
// One frame of a flying figure: tumble, rise (turning to a fall above FIGURE_TOP or when its speed has died
// down) or fall, landing below bus_y (then `jest` false, `leci` stays true). A fall never starts at a speed
// of 0 or less, so a figure lands within a bounded number of frames at any g_rt.
FlightEvent FlyFigure(zbir& p, float bus_y, float g_rt);
// The landing of a figure: the full-bus effects when every seat is still taken; the figure leaves.
void LandFigure(const zbir& p);

// What a touch of the bus did to a waiting figure.
enum BoardEvent { BOARD_NONE = 0, BOARD_TAKEN = 1, BOARD_THROWN = 2 };
// A figure not in flight boards when `brakruchu` is 0, it lies strictly within 2.0 of the bus and its
// 0.01 square touches the bus or the trailer: into the lowest free seat (riding `ilep` stops), or thrown in
// place when the bus is full; either way it starts to fly (catch sound).
BoardEvent BoardFigure(zbir& p);

// True when figure p is handled this frame: present, at a stop of the current route (a figure flying along
// with the bus is handled wherever the bus is) and inside the drawn window (poczx < x < konx - 1, poczz <
// z < konz - 1).
bool FigureHandled(const zbir& p);
// The rules of the pedestrian step without its drawing: every handled figure flies or boards.
void PassengerRules();

// Pedestrians of a running route run: drawn at the current route's stops, boarding or thrown, flying.
void StepPedestrians();

#endif
