// Comic-style insets: a snapshot of the scene copied in the snapshot frame and shown in a tilted picture
// frame in one quarter of the screen, with a cool-down between insets.
#ifndef MAROVEL_GAME_TOWN_INSETS_H
#define MAROVEL_GAME_TOWN_INSETS_H

extern float dowstawki;  // cool-down before the next inset; a new one needs it at exactly 0

// Where a new inset shows: its quarter (pozws1 1 the right half, pozws2 1 the top half; never the bottom-left
// quarter), its tilt rotws in degrees (0..19) and its enlargement scalws in pixels.
struct InsetPlace {
  float pozws1, pozws2;
  int rotws;
  float scalws;
};
// A new inset's place with four random draws in this order: pozws1, pozws2 (1 when both came out 0), rotws,
// then scalws = width * (0..3) * 0.006.
InsetPlace NewInsetPlace(int width);

// The screen corners (DrawFront2dQuad's poczw, poczh, width, height) of the picture frame, which reaches
// width * 0.03 beyond the snapshot on every side, and of the snapshot.
struct InsetCorners {
  float frame[4];
  float snapshot[4];
};
InsetCorners InsetCornersOf(const InsetPlace& p, int width, int height);

// The screen region an inset copies: from (x, y), w x h pixels (five eighths of each side, from a quarter of
// half the screen in).
struct InsetRegion {
  int x, y, w, h;
};
InsetRegion InsetRegionOf(int width, int height);

// What the inset step does in one frame with the option on.
struct InsetFrame {
  bool capture;         // a new snapshot is copied in this frame (before it shows)
  bool show;            // the inset is drawn in this frame
  float time;           // its display time left as it is drawn (the last 20 units fade)
  bool delete_texture;  // its time ran out in this frame: the snapshot's texture goes
};
// One frame of the inset's clocks (cool_down is dowstawki, time_left the display time): a capture in the
// snapshot frame (renderuj 1) when cool_down is exactly 0 sets time_left to 200; while it shows, it falls by
// g_rt and cool_down is held at 500; when it reaches 0 the inset ends; then cool_down falls by g_rt to 0.
// With the option off nothing runs.
InsetFrame AdvanceInset(bool option_on, int renderuj, float g_rt, float& cool_down, float& time_left);

// The display time left of the inset showing now (0 when none shows).
float InsetTimeLeft();
// The texture of the inset showing now (0 when none shows).
unsigned int InsetTexture();

// Capture in the snapshot frame, display, cool-down (only with the option on).
void StepComicInsets();
// Ends an inset that shows and deletes its texture (every level start); the cool-down runs on.
void EndInset();

#endif
