// The credits: the table of 54 lines and the credits page of the menu with its scroll and the cup.
#ifndef MAROVEL_GAME_PLAY_CREDITS_H
#define MAROVEL_GAME_PLAY_CREDITS_H

constexpr int CREDITS_LINES = 54;  // entries 0..53 of danaa are filled; 54..59 stay null

// Fills danaa[0..53] with the credits lines ("" for a blank line).
void FillCredits();

// The scroll after one frame: + 0.001 height g_rt, at most 10000.
float CreditsScroll(float yautorow, int height, float g_rt);
// Height of credits line q for the scroll: trunc(yautorow - height q 0.05).
int CreditsLineY(float yautorow, int height, int q);
// Opacity of credits line q: 1, fading over 20 pixels above 0.35 height and below 0.1 height.
float CreditsLineAlpha(float yautorow, int height, int q);
// The cup picture (a level texture slot) for puchar: gold above 13, silver 8..13, bronze 1..7; -1 for none.
int CupTextureSlot(int puchar);

#endif
