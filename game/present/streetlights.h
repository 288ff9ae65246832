// Coloured glow cones of traffic signals, coloured and raised by the crossing's phase timers.
#ifndef GAME_PRESENT_STREETLIGHTS_H
#define GAME_PRESENT_STREETLIGHTS_H

// Colour and height of a signal's glow for phase timer t.
struct StreetLightPhase {
  float r, g, b;
  float height;
};
// Below 15 amber at 0.3; 15..55 red at 0.34; 55..70 amber at 0.3; from 70 green at 0.26.
StreetLightPhase StreetLightPhaseFor(float t);

// One glow cone at (qq1, ww1) for a signal facing kat: 0 or 180 uses czas1, 90 or 270 czas2; other angles
// draw nothing. Leaves culling on, lighting on, blending and alpha test off, depth writes on.
void DrawStreetLights(float qq1, float ww1, float kat, float czas1, float czas2);

#endif
