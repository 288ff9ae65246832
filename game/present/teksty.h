// Banners in six languages and the word-wrapped speech panel with its key hint.
#ifndef GAME_PRESENT_TEKSTY_H
#define GAME_PRESENT_TEKSTY_H

#include <cstddef>

// Banner ids: 0..5 the rampage kinds, 6 new bus, 7 new weapon, 8 drive through the start marker.
constexpr int BANNER_COUNT = 9;
constexpr int BANNER_NEW_BUS = 6, BANNER_NEW_WEAPON = 7;
constexpr int BANNER_LANGUAGES = 6;
constexpr int BANNER_LINE_CAP = 90;  // bytes of one banner line, the terminator included

// The stored text of banner line (0..2) for id tekst and language, "%d" fields unfilled; "" for an id or
// language without texts.
const char* BannerFormat(int tekst, int lanver, int line);
// The three banner lines with their "%d" fields filled (czas seconds, ilosc a count, as the id says).
void BannerLines(int tekst, int lanver, int czas, int ilosc, char lines[3][BANNER_LINE_CAP]);

// Draws the three-line banner in the middle of the screen with a grey shadow offset by xsh; xcz is the main
// font's advance. Sets the cull mode it needs, so it shows on any state; leaves culling off, depth test on.
void WywalNaEkran(int tekst, int lanver, int xcz, int xsh, int width, int czas, int ilosc);

// The speech panel's line store.
constexpr int DIALOG_LINE_LEN = 26;  // characters of a wrapped line
constexpr int DIALOG_LINE_CAP = 80;  // bytes of one stored line
constexpr int DIALOG_LINES = 20;     // lines the store holds
// Word-wraps text into lines of at most 26 characters, breaking at the last blank (a word longer than a
// line is broken), at most 20 lines (the rest is dropped); returns the line count, at least 1.
int DialogWrap(const char* text, char lines[DIALOG_LINES][DIALOG_LINE_CAP]);
// Line step of the panel in pixels: trunc(15 * width * 0.00125f) (11, 14, 19, 23).
int DialogLineStep(int width);
// Frame 0..6 of the key-hint picture for the panel's remaining time.
int DialogHintFrame(float czasdialogu);

// Draws the speech panel with text at placement gdzie (1 lower right, 2 right middle, 3 top middle), the key
// hint for ster (0 keyboard, 1 joypad) and icon ikona, fading over the last 20 units of czasdialogu.
void DialogLabel(const char* text, int width, float czasdialogu, int gdzie, int ster, int ikona);

#endif
