// The game's own textures: pictures read with SDL_image into power-of-two RGBA textures, three filter modes.
#include "game/present/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

int TM_TYPE = 0;

void TextureMode(int mode) {
  if (mode < 0) mode = 0;
  if (mode > 2) mode = 2;
  TM_TYPE = mode;
}

int power_of_two(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

void TextureMAP() {
  switch (TM_TYPE) {
    case 0:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case 1:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    default:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      break;
  }
}

namespace {

// The largest texture side the game asks for; a picture claiming more is refused, not allocated.
const int kMaxTextureSide = 8192;

}  // namespace

unsigned int LoadTexture(const char* filename) {
  SDL_Surface* image = IMG_Load(filename);
  if (!image) return 0;
  if (image->w <= 0 || image->h <= 0 || image->w > kMaxTextureSide || image->h > kMaxTextureSide) {
    SDL_FreeSurface(image);
    return 0;
  }
  const int w = power_of_two(image->w);
  const int h = power_of_two(image->h);
  // Bytes R, G, B, A in memory on a little-endian machine; a fresh surface is all zero (transparent).
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  if (!rgba) {
    SDL_FreeSurface(image);
    return 0;
  }
  // Per-surface blending off while copying, so the picture's own alpha lands unchanged.
  const Uint32 saved_flags = image->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
  const Uint8 saved_alpha = image->format->alpha;
  if (saved_flags & SDL_SRCALPHA) SDL_SetAlpha(image, 0, 0);

  SDL_Rect area;
  area.x = 0;
  area.y = 0;
  area.w = static_cast<Uint16>(image->w);
  area.h = static_cast<Uint16>(image->h);
  SDL_BlitSurface(image, &area, rgba, &area);

  if (saved_flags & SDL_SRCALPHA) SDL_SetAlpha(image, saved_flags, saved_alpha);

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  TextureMAP();
  // Rows go up as they are stored: texture row t = 0 is the picture's top row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (TM_TYPE == 2)
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);

  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
  return texture;
}

void RemoveTexture(unsigned int texture) {
  if (texture == 0) return;
  GLuint name = texture;
  glDeleteTextures(1, &name);
}
