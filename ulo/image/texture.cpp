// Texture creation: preparing image pixels for OpenGL and making textures with the texture options.
#include "ulo/core/gl_state.h"
#include "ulo/image/gl_pixels.h"
#include "ulo/image/image_io.h"
#include "ulo/ulo_image.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

using ulo_img::PixelAlign1;

namespace {

// Frees a loaded surface on each way out of a function, early returns included. Copying is
// disabled because two owners would free the same surface twice.
struct SurfaceOwner {
  ULO_surface* s;
  explicit SurfaceOwner(ULO_surface* p) : s(p) {}
  ~SurfaceOwner() { ULO_FreeSurface(s); }
  SurfaceOwner(const SurfaceOwner&) = delete;
  SurfaceOwner& operator=(const SurfaceOwner&) = delete;
};

GLenum format_of(int c) {
  switch (c) {
    case 4:
      return GL_RGBA;
    case 3:
      return GL_RGB;
    case 2:
      return GL_LUMINANCE_ALPHA;
    default:
      return GL_LUMINANCE;
  }
}

// A request for 0 bytes still allocates one, so null means failure and nothing else. The caller
// releases the buffer with delete[].
unsigned char* new_bytes(size_t n) {
  unsigned char* p = new (std::nothrow) unsigned char[n ? n : 1];
  if (p) memset(p, 0, n ? n : 1);
  return p;
}

// Texture sizes: rounding up to powers of two may double each side of the largest picture.
bool texture_size_ok(int W, int H) { return W >= 1 && H >= 1 && (long long)W * H <= 4 * ULO_IMAGE_MAX_PIXELS; }

// Scales w x h pixels of format into a new W x H buffer (delete[]); null on failure.
unsigned char* scale_pixels(GLenum format, int c, int w, int h, const unsigned char* src, int W, int H) {
  if (!texture_size_ok(W, H)) return nullptr;
  // c must be the byte count of format, because GLU writes that many bytes for each of the W * H
  // pixels.
  unsigned char* out = new_bytes((size_t)W * (size_t)H * (size_t)c);
  if (!out) return nullptr;
  PixelAlign1 align;
  gluScaleImage(format, w, h, GL_UNSIGNED_BYTE, src, W, H, GL_UNSIGNED_BYTE, out);
  return out;
}

}  // namespace

// The order is the file numbering of ULO_LoadTextureCubeMap: picture 00 becomes the positive X
// face and picture 05 the negative Z face.
const unsigned int ulo_cube_map_directions[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                                 GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                                 GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};

// Gives the picture's own size in sw, sh and the texture size in W, H. A 300 x 200 picture gets
// 512 x 256; with a stretch of 200 x 100 the limits round to 256 x 128 and win. A true result
// means scaling is allowed, not that the sizes differ.
bool ULO_PrepareNewSize(const ULO_surface* s, int& sw, int& sh, int& W, int& H) {
  W = ULO_power_of_two(s->w);
  H = ULO_power_of_two(s->h);
  sw = s->w;
  sh = s->h;
  if (ULO_IsEnable(ULO_OPTION_STRETCH)) {
    int lw = 0, lh = 0;
    ULO_GetStretch(lw, lh);
    W = std::min(W, ULO_power_of_two(lw));
    H = std::min(H, ULO_power_of_two(lh));
    return true;
  }
  return W != s->w || H != s->h;
}

// Loads, flips, converts to 3 or 4 bytes per pixel and finally scales, returning a buffer the
// caller releases with delete[]. On null, W, H and format may or may not have been set.
unsigned char* ULO_PrepareImage(const char* name, int& W, int& H, int& format, bool flipX, bool flipY) {
  SurfaceOwner img(ULO_LoadImage(name));
  ULO_surface* s = img.s;
  if (!s) return nullptr;
  if (flipX) ULO_SurfaceFlipX(s);
  if (flipY) ULO_SurfaceFlipY(s);
  int sw = 0, sh = 0;
  const bool may_scale = ULO_PrepareNewSize(s, sw, sh, W, H);
  const bool key = ULO_IsEnable(ULO_OPTION_ALPHA);
  // Three bytes suffice only for a three-channel picture without colour keying; keying needs an
  // alpha byte to clear.
  const int c = (!key && s->c == 3) ? 3 : 4;
  format = (int)format_of(c);
  const size_t n = (size_t)sw * (size_t)sh;
  std::unique_ptr<unsigned char[]> px(new_bytes(n * (size_t)c));
  if (!px) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = s->data + i * (size_t)s->c;
    unsigned char* q = px.get() + i * (size_t)c;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    if (c == 4) {
      q[3] = s->c == 4 ? p[3] : 255;
      // A key match overrides the alpha taken from the picture.
      if (key && ULO_CmpAlphaRGB(p[0], p[1], p[2])) q[3] = 0;
    }
  }
  // Scaling comes after the key test because it blends neighbouring colours, and a blended colour
  // might no longer match the key.
  if (may_scale && (W != sw || H != sh)) return scale_pixels((GLenum)format, c, sw, sh, px.get(), W, H);
  return px.release();
}

unsigned char* ULO_PrepareImage(const char* name, int& W, int& H, int& format) {
  return ULO_PrepareImage(name, W, H, format, false, false);
}

// The format serves both as internal format and as layout of data, so data must be packed that
// way. The new texture is left bound to GL_TEXTURE_2D.
unsigned int ULO_GenTexture(int w, int h, int format, const unsigned char* data) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (GLint)ulo_global_wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (GLint)ulo_global_wrap);
  const GLenum filter = ULO_GetFilter();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, (GLint)filter);
  // A mipmap filter is a minification filter only; magnification keeps GL's default then.
  if (filter == GL_NEAREST || filter == GL_LINEAR) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, (GLint)filter);
  // The environment mode belongs to the active texture unit, not to the texture, so it also
  // affects whatever is drawn with that unit later.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, (GLint)ulo_global_env);
  PixelAlign1 align;
  // A mipmap minification filter needs the full chain of levels; glTexImage2D supplies level 0
  // alone.
  if (ULO_IsEnable(ULO_OPTION_MIPMAP))
    gluBuild2DMipmaps(GL_TEXTURE_2D, format, w, h, (GLenum)format, GL_UNSIGNED_BYTE, data);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, (GLenum)format, GL_UNSIGNED_BYTE, data);
  return tex;
}

unsigned int ULO_CreateTexture(int w, int h, int c) {
  // A channel count other than 4 is treated as 3. The zeroed pixels make the new texture black,
  // and fully transparent when it has alpha.
  const int bytes = c == 4 ? 4 : 3;
  if (!texture_size_ok(w, h)) return 0;
  std::unique_ptr<unsigned char[]> px(new_bytes((size_t)w * (size_t)h * (size_t)bytes));
  if (!px) return 0;
  return ULO_GenTexture(w, h, (int)format_of(bytes), px.get());
}

unsigned int ULO_CheckTexture(const char* name, bool flipX, bool flipY) {
  int W = 0, H = 0, format = 0;
  std::unique_ptr<unsigned char[]> px(ULO_PrepareImage(name, W, H, format, flipX, flipY));
  if (!px) return 0;
  // GL copies the pixels during the upload, so px can be freed on return.
  return ULO_GenTexture(W, H, format, px.get());
}

// The copy keeps the channel count of s, so callers must go on reading it with s->c. Equal sizes
// take a plain memcpy and others go through GLU; both results are released with delete[].
unsigned char* ULO_CopySurfaceToData(const ULO_surface* s, int w, int h) {
  if (!s || !s->data || !texture_size_ok(w, h)) return nullptr;
  if (w == s->w && h == s->h) {
    const size_t n = (size_t)w * (size_t)h * (size_t)s->c;
    unsigned char* out = new_bytes(n);
    if (out) memcpy(out, s->data, n);
    return out;
  }
  return scale_pixels(format_of(s->c), s->c, s->w, s->h, s->data, w, h);
}

// Grey level of pixel i of a buffer with c bytes per pixel (c of 1 or 2: the first byte).
static inline int grey_at(const unsigned char* p, int c, size_t i) {
  const unsigned char* q = p + i * (size_t)c;
  return c >= 3 ? (q[0] + q[1] + q[2]) / 3 : q[0];
}

unsigned int ULO_LoadTextureAlpha(const char* colour, const char* alpha) {
  SurfaceOwner col(ULO_LoadImage(colour));
  SurfaceOwner alp(ULO_LoadImage(alpha));
  if (!col.s || !alp.s) return 0;
  const int w = col.s->w, h = col.s->h;
  // The alpha picture is brought to the colour picture's size; each is read with its own layout.
  std::unique_ptr<unsigned char[]> a(ULO_CopySurfaceToData(alp.s, w, h));
  if (!a) return 0;
  const size_t n = (size_t)w * (size_t)h;
  std::unique_ptr<unsigned char[]> px(new_bytes(n * 4));
  if (!px) return 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = col.s->data + i * (size_t)col.s->c;
    unsigned char* q = px.get() + i * 4;
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
    // The grey level of the alpha picture becomes the opacity: 90, 120, 150 gives 360 / 3 = 120.
    q[3] = (unsigned char)grey_at(a.get(), alp.s->c, i);
  }
  return ULO_GenTexture(w, h, GL_RGBA, px.get());
}

// Blends a over b by the grey level of the mask: white shows a, black shows b. The flips turn the
// mask alone, and the first picture decides the texture size and channel count.
unsigned int ULO_GenMixedTexture(const char* a, const char* b, const char* mask, bool flipX, bool flipY) {
  SurfaceOwner sa(ULO_LoadImage(a));
  SurfaceOwner sb(ULO_LoadImage(b));
  SurfaceOwner sm(ULO_LoadImage(mask));
  if (!sa.s || !sb.s || !sm.s) return 0;
  if (flipX) ULO_SurfaceFlipX(sm.s);
  if (flipY) ULO_SurfaceFlipY(sm.s);
  int sw = 0, sh = 0, W = 0, H = 0;
  // The result can be ignored because ULO_CopySurfaceToData compares the sizes itself.
  ULO_PrepareNewSize(sa.s, sw, sh, W, H);
  const int c = sa.s->c;
  std::unique_ptr<unsigned char[]> pa(ULO_CopySurfaceToData(sa.s, W, H));
  std::unique_ptr<unsigned char[]> pb(ULO_CopySurfaceToData(sb.s, W, H));
  std::unique_ptr<unsigned char[]> pm(ULO_CopySurfaceToData(sm.s, W, H));
  const size_t n = (size_t)W * (size_t)H;
  // If one of the three copies failed, no output is allocated and the check below ends the call.
  std::unique_ptr<unsigned char[]> out(pa && pb && pm ? new_bytes(n * (size_t)c) : nullptr);
  if (!out) return 0;
  // b and the mask may have another layout than a: each is read with its own.
  const int cb = sb.s->c, cm = sm.s->c;
  for (size_t i = 0; i < n; ++i) {
    const int k = grey_at(pm.get(), cm, i);
    // The weight moves in whole percents: grey 128 gives 12800 / 255 = 50, so f is 0.5 and values
    // 200 and 100 mix to 100 + 50 = 150. Both parts are cut down to int, so their sum stays within
    // a byte.
    const int t = (k * 100) / 255;
    const double f = t * 0.01;
    const unsigned char* p = pa.get() + i * (size_t)c;
    const unsigned char* q = pb.get() + i * (size_t)cb;
    unsigned char* o = out.get() + i * (size_t)c;
    for (int ch = 0; ch < 3; ++ch) {
      const int vb = cb >= 3 ? q[ch] : q[0];
      o[ch] = (unsigned char)((int)(p[ch] * f) + (int)(vb * (1.0 - f)));
    }
  }
  return ULO_GenTexture(W, H, (int)format_of(c), out.get());
}

// Reads base00.ext to base05.ext. All six faces are prepared before a texture name is generated,
// so a failed face returns 0 and leaves no texture behind.
unsigned int ULO_LoadTextureCubeMap(const char* base, const char* ext) {
  if (!base || !ext) return 0;
  std::unique_ptr<unsigned char[]> faces[6];
  int W[6], H[6], format[6];
  for (int i = 0; i < 6; ++i) {
    char num[8];
    snprintf(num, sizeof num, "%02d", i);
    const std::string name = std::string(base) + num + "." + ext;
    faces[i].reset(ULO_PrepareImage(name.c_str(), W[i], H[i], format[i]));
    // A missing face would hand GLU no pixels at all.
    if (!faces[i]) return 0;
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_CUBE_MAP, tex);
  {
    PixelAlign1 align;
    // Each face brings its own size and format, as the pictures are prepared separately.
    for (int i = 0; i < 6; ++i)
      gluBuild2DMipmaps(ulo_cube_map_directions[i], format[i], W[i], H[i], (GLenum)format[i], GL_UNSIGNED_BYTE,
                        faces[i].get());
  }
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Clamping to the edge keeps border texels from being blended with the opposite side of a face,
  // which would show as seams. These settings are fixed and ignore the global wrap and filter.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
  return tex;
}

unsigned int ULO_LoadTextureBumpMap(const char* name) {
  int W = 0, H = 0, format = 0;
  std::unique_ptr<unsigned char[]> px(ULO_PrepareImage(name, W, H, format));
  if (!px) return 0;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  {
    PixelAlign1 align;
    // GL_BYTE makes GL read the prepared bytes as signed values: 127 is the largest, and 255
    // counts as -1.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SIGNED_RGBA8_NV, W, H, 0, (GLenum)format, GL_BYTE, px.get());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return tex;
}
