// The game's own textures: pictures read with SDL_image into power-of-two RGBA textures, three filter modes.
#ifndef GAME_PRESENT_TEXTURE_H
#define GAME_PRESENT_TEXTURE_H

#include <cstddef>

// Filter mode of the textures made next: 0 nearest, 1 linear, 2 mipmapped with edge clamping.
extern int TM_TYPE;

// Stores mode, clamped to 0..2, in TM_TYPE.
void TextureMode(int mode);
// The smallest power of two not below n (1 for n <= 1).
int power_of_two(int n);
// Sets the bound 2D texture's filters (and wrap for mode 2) for TM_TYPE.
void TextureMAP();
// A new texture from the picture file: top row first (t = 0 is the picture's top), padded right and below
// with transparent black to power-of-two sides. 0 when the file cannot be read, after one line on standard
// error naming the file and the reason ("<file>: picture not loaded (<reason>)").
unsigned int LoadTexture(const char* filename);
// Why the bytes of a PNG file cannot hold a whole picture: "cut short" when a chunk runs past the end or the
// closing chunk is missing, "damaged (...)" for a chunk length out of range or a checksum that does not match;
// null when every chunk is there and intact, and for bytes that are not PNG at all (left to the decoder).
const char* PngDamage(const unsigned char* bytes, size_t size);
// Deletes the texture unless the name is 0.
void RemoveTexture(unsigned int texture);
// True when texture was made by LoadTexture from a picture without transparency (no alpha channel, no colour
// key) whose sides are powers of two, so that every texel is opaque; false for 0, for other names and after
// RemoveTexture.
bool TextureIsOpaque(unsigned int texture);
// A count that every LoadTexture and RemoveTexture advances: a copy of something drawn with a texture is
// stale once the count moved (a deleted name can come back with another picture).
unsigned int TextureGeneration();

// ---- screen copies (the speed blur, the comic inset) ----
// How a copy of a w x h screen region sits in its texture: the texture's sides and the texture coordinates
// (s, t) of the region's far corner. With any_size the texture has the region's own size (s = t = 1); else
// its sides are the next powers of two and the region fills its lower left part.
struct ScreenCopyFit {
  int tex_w, tex_h;
  float s, t;
};
ScreenCopyFit ScreenCopyFitOf(int w, int h, bool any_size);
// True when the driver takes textures whose sides are not powers of two (OpenGL 2.0, or its extension).
bool TexturesOfAnySize();
// Copies the screen region from pixel (x, y), w x h, into texture tex: level 0, RGB, linear filters, laid out
// as ScreenCopyFitOf says; leaves tex bound. The returned fit gives the coordinates to draw it with.
ScreenCopyFit CopyScreenToTexture(unsigned int tex, int x, int y, int w, int h, bool any_size);

#endif
