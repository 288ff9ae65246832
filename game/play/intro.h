// The intro slideshow: five pictures cross-fading over falling position `we`, skipped by Escape.
#ifndef MAROVEL_GAME_PLAY_INTRO_H
#define MAROVEL_GAME_PLAY_INTRO_H

// Where the intro starts and where it ends (10 units into the last band).
constexpr float INTRO_START = 550.0f;
constexpr float INTRO_END = 110.0f;

// The picture pair of one intro frame: menu texture slots and the fade of the first one.
struct IntroPair {
  int first, second;  // menu texture slots, drawn in this order
  float base;         // the band's base position
  float alpha;        // opacity of the first picture, (we - base) x 0.01, kept in 0..1; the second gets 1 - alpha
};
// The pair for position we: above 500 (logo of the maker twice), 400 (maker, logo), 300 (logo, play),
// 200 (play, title), else (title, simple) -- also at 100 or below, where a slow frame can jump past the end.
IntroPair IntroPairAt(float we);
// The position after one frame's advance: we - g_rt while fps > 3, else unchanged.
float IntroAdvance(float we, float fps, float g_rt);
// The position after a drawn frame: 0 (the intro ends) at INTRO_END or below, or when skip is held.
float IntroAfterFrame(float we, bool skip);

// Runs the intro to its end: frames of advance, one SDL poll, drawing, swap and a 2 ms delay. Needs the
// window and the menu textures; the 2D matrices of the start-up must be pushed.
void RunIntro();

#endif
