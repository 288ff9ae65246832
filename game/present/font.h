// The two bitmap fonts (main and small): 16 x 16 glyph cells as display lists, printed in screen pixels.
#ifndef GAME_PRESENT_FONT_H
#define GAME_PRESENT_FONT_H

// Main font: its texture and the first of its 256 display lists.
extern unsigned int GL_texturefont;
extern unsigned int base;
// Small font: the same.
extern unsigned int GL_texturefont2;
extern unsigned int base2;

// ---- pure metrics and mapping ----
// Glyph square side of the main font for a screen width: trunc(48 * width * 0.001f).
int FontMainSize(int width);
// Advance of the main font: trunc(21 * width * 0.001f) (13, 16, 21, 26 at 640, 800, 1024, 1280).
int FontMainAdvance(int width);
// Glyph square side of the small font: trunc(21 * width * 0.0012f).
int FontSmallSize(int width);
// Advance of the small font: trunc(12 * width * 0.00125f) (9, 11, 15, 19).
int FontSmallAdvance(int width);
// The glyph (0..255) that byte c prints with character set (0 or 1; above 1 counts as 1); -1 when the byte
// selects no glyph (only bytes 32..127 print), so it draws nothing and takes no room.
int FontGlyph(char c, int set);

// ---- main font ----
// TextureMode(0), the texture from filename, 256 lists of glyph size `size`; returns the texture (0 if the
// picture failed: the lists are still built and draw untextured squares).
unsigned int LoadFont(const char* filename, int size);
// Makes texture the main font's texture, unless it is 0.
void UseFont(unsigned int texture);
// Prints string with its bottom-left corner at pixel (x, y); size > 0 scales glyphs and advance.
// Leaves the depth test on and the modelview matrix selected; colour and blending are the caller's.
void glPrint(int x, int y, const char* string, int set, float size);
// Deletes the main font's lists, texture and the texture given.
void KillFont(unsigned int texture);

// ---- small font: the same with its own texture, lists and advance ----
// TextureMode(0), the texture from filename, 256 lists of glyph size `size`; returns the texture or 0.
unsigned int LoadFont2(const char* filename, int size);
// Makes texture the small font's texture, unless it is 0.
void UseFont2(unsigned int texture);
// Prints string with the small font at its loaded size, bottom-left corner at pixel (x, y).
void glPrint2(int x, int y, const char* string, int set);
// Deletes the small font's lists, texture and the texture given.
void KillFont2(unsigned int texture);

#endif
