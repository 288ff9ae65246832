// The game's own textures: pictures read with SDL_image into power-of-two RGBA textures, three filter modes.
#include "game/present/texture.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

// Texture names known to be opaque everywhere (names from kOpaqueNames on are never marked), and the count
// of loads and removals.
const unsigned int kOpaqueNames = 4096;
bool opaque_names[kOpaqueNames];
unsigned int generation = 0;

void mark_opaque(unsigned int texture, bool opaque) {
  if (texture < kOpaqueNames) opaque_names[texture] = opaque;
}
// The largest picture file read; a larger one is refused before it is read.
const long kMaxPictureFile = 64L << 20;

void report(const char* filename, const char* reason) {
  std::fprintf(stderr, "%s: picture not loaded (%s)\n", filename, reason);
}

uint32_t big_endian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The whole file in bytes; false, with the reason, when it cannot be had.
bool read_picture_file(const char* filename, std::vector<unsigned char>& bytes, const char** reason) {
  std::FILE* f = std::fopen(filename, "rb");
  if (!f) {
    *reason = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
  }
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::rewind(f);
  if (size < 0 || size > kMaxPictureFile) {
    std::fclose(f);
    *reason = size < 0 ? "not a readable file" : "larger than 64 MB";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  const size_t got = size > 0 ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
  std::fclose(f);
  if (got != bytes.size()) {
    *reason = "read error";
    return false;
  }
  return true;
}

// The file's extension without the dot, as SDL_image names the formats ("png", "jpg"); "" without one.
const char* extension_of(const char* filename) {
  const char* dot = std::strrchr(filename, '.');
  const char* slash = std::strrchr(filename, '/');
  return (dot && (!slash || dot > slash)) ? dot + 1 : "";
}

// The GL pixel format in which the picture's own bytes are already the texture's: sides that are powers of two
// (w x h), bytes R, G, B and A (GL_RGBA) or R, G, B without a colour key (GL_RGB, GL filling in opaque alpha,
// as the copy into RGBA does) in rows without padding (GLU's mipmaps of padded 3-byte rows, 1 or 2 pixels
// wide, differ from those of the copy). 0 when the picture must be copied.
GLenum direct_format(const SDL_Surface* image, int w, int h) {
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN || image->w != w || image->h != h) return 0;
  const SDL_PixelFormat* f = image->format;
  const bool rgb_order = f->Rmask == 0x000000FFu && f->Gmask == 0x0000FF00u && f->Bmask == 0x00FF0000u;
  if (!rgb_order) return 0;
  if (f->BytesPerPixel == 4 && f->Amask == 0xFF000000u && image->pitch == 4 * w) return GL_RGBA;
  if (f->BytesPerPixel == 3 && f->Amask == 0 && (image->flags & SDL_SRCCOLORKEY) == 0 && image->pitch == 3 * w &&
      w % 4 == 0)
    return GL_RGB;
  return 0;
}

// The picture in a w x h RGBA surface: bytes R, G, B, A in memory on a little-endian machine, the margin
// right and below transparent black (a fresh surface is all zero). Null when SDL cannot make the surface.
SDL_Surface* rgba_copy(SDL_Surface* image, int w, int h) {
  SDL_Surface* rgba = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000);
  if (!rgba) return nullptr;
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
  return rgba;
}

}  // namespace

const char* PngDamage(const unsigned char* bytes, size_t size) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!bytes || size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return nullptr;
  size_t pos = sizeof kSignature;
  for (;;) {
    if (size - pos < 12) return "cut short";
    const uint32_t length = big_endian32(bytes + pos);
    if (length > 0x7fffffffu) return "damaged (a chunk length out of range)";
    if (size - pos - 12 < length) return "cut short";
    const unsigned char* type = bytes + pos + 4;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
    if (crc != big_endian32(type + 4 + length)) return "damaged (a chunk checksum does not match)";
    if (std::memcmp(type, "IEND", 4) == 0) return nullptr;
    pos += 12 + static_cast<size_t>(length);
  }
}

unsigned int LoadTexture(const char* filename) {
  if (!filename) return 0;
  std::vector<unsigned char> bytes;
  const char* reason = nullptr;
  if (!read_picture_file(filename, bytes, &reason) || (reason = PngDamage(bytes.data(), bytes.size())) != nullptr) {
    report(filename, reason);
    return 0;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* image = source ? IMG_LoadTyped_RW(source, 1, const_cast<char*>(extension_of(filename))) : nullptr;
  if (!image) {
    report(filename, IMG_GetError());
    return 0;
  }
  if (image->w <= 0 || image->h <= 0 || image->w > kMaxTextureSide || image->h > kMaxTextureSide) {
    report(filename, "larger than 8192 pixels on a side");
    SDL_FreeSurface(image);
    return 0;
  }
  const int w = power_of_two(image->w);
  const int h = power_of_two(image->h);
  // A picture GL can take as it is goes up without a copy; any other is copied into an RGBA surface first.
  SDL_Surface* rgba = nullptr;
  GLenum format = direct_format(image, w, h);
  if (format == 0) {
    rgba = rgba_copy(image, w, h);
    if (!rgba) {
      report(filename, SDL_GetError());
      SDL_FreeSurface(image);
      return 0;
    }
    format = GL_RGBA;
  }
  const void* pixels = rgba ? rgba->pixels : image->pixels;

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  TextureMAP();
  // Rows go up as they are stored: texture row t = 0 is the picture's top row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (TM_TYPE == 2)
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, w, h, format, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);

  ++generation;
  mark_opaque(texture,
              image->format->Amask == 0 && (image->flags & SDL_SRCCOLORKEY) == 0 && image->w == w && image->h == h);
  if (rgba) SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
  return texture;
}

void RemoveTexture(unsigned int texture) {
  if (texture == 0) return;
  ++generation;
  mark_opaque(texture, false);
  GLuint name = texture;
  glDeleteTextures(1, &name);
}

bool TextureIsOpaque(unsigned int texture) { return texture != 0 && texture < kOpaqueNames && opaque_names[texture]; }

unsigned int TextureGeneration() { return generation; }

ScreenCopyFit ScreenCopyFitOf(int w, int h, bool any_size) {
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  if (any_size) return ScreenCopyFit{w, h, 1.0f, 1.0f};
  const int tw = power_of_two(w), th = power_of_two(h);
  return ScreenCopyFit{tw, th, static_cast<float>(w) / static_cast<float>(tw),
                       static_cast<float>(h) / static_cast<float>(th)};
}

bool TexturesOfAnySize() { return GLEW_VERSION_2_0 || GLEW_ARB_texture_non_power_of_two; }

ScreenCopyFit CopyScreenToTexture(unsigned int tex, int x, int y, int w, int h, bool any_size) {
  const ScreenCopyFit fit = ScreenCopyFitOf(w, h, any_size);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (any_size) {
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, x, y, fit.tex_w, fit.tex_h, 0);
  } else {
    // The power-of-two texture is defined first; only the region's pixels are copied into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, fit.tex_w, fit.tex_h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, w < 1 ? 1 : w, h < 1 ? 1 : h);
  }
  return fit;
}
