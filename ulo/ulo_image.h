// Images and textures: surfaces, readers, writers and the texture manager.
#ifndef ULO_IMAGE_H
#define ULO_IMAGE_H

#include <cstdio>

// ---------------------------------------------------------------------------------------------
// Surfaces
// ---------------------------------------------------------------------------------------------

// A decoded image: c bytes per pixel (3 = R G B, 4 = R G B A), r = w * c bytes per row, f its GL
// pixel format (GL_RGB / GL_RGBA), rows without padding, bottom row first. Owns data.
struct ULO_surface {
  int c;
  int r;
  int f;
  int w;
  int h;
  unsigned char* data;
};

// An image given as rows of pixel pointers: data[y] points at row y, c bytes per pixel.
struct ulo_fx {
  int w;
  int h;
  int c;
  unsigned char** data;
};

// Pixel layout found in a file; the readers pick their body decoder by it.
enum BitmapType {
  NO_BITMAP = 0,
  BITMAP_1_BPP = 1,
  BITMAP_2_BPP = 2,
  BITMAP_4_BPP = 3,
  BITMAP_8_BPP = 4,
  BITMAP_GRAY = 5,
  BITMAP_24_BPP = 6,
  BITMAP_32_BPP = 7
};

// Raised by the BMP, PCX, TGA, IFF and SGI readers; ULO_LoadImage turns it into a null image.
enum BitmapError {
  BITMAP_ERROR_OPEN_FILE = 0,  // the file cannot be opened
  BITMAP_ERROR_SAVE_FILE = 1,  // a file cannot be written
  BITMAP_ERROR_FILE = 2        // bad or unsupported header, or the file ends early
};

// Largest image any reader accepts: each side at most this many pixels...
const int ULO_IMAGE_MAX_SIDE = 32768;
// ...and at most this many pixels in all (4096 x 4096; 64 MB as RGBA).
const long long ULO_IMAGE_MAX_PIXELS = 1LL << 24;

// New surface of w x h x c (c 1..4) with a zeroed buffer; null for bad sizes or allocation failure.
ULO_surface* ULO_AllocSurface(int w, int h, int c);
// Fills s with a new zeroed w x h x c buffer (c, r, w, h set; f untouched); false on failure.
bool ULO_AllocSurfaceB(ULO_surface& s, int w, int h, int c);
// Releases the buffer and the record; null is allowed.
void ULO_FreeSurface(ULO_surface* s);
// Copies R G B of every pixel into dst of the same size; a 4-byte dst gets src alpha or 255.
// Surfaces of different sizes are left alone.
void ULO_CopySurface(ULO_surface* dst, const ULO_surface* src);
// New w x h surface scaled from s with gluScaleImage (needs a GL context); null on failure.
ULO_surface* ULO_ScaleSurface(const ULO_surface* s, int w, int h);
// Mirrors left-right in place (c 3 or 4 only).
void ULO_SurfaceFlipX(ULO_surface* s);
// Mirrors top-bottom in place: row k becomes row h - 1 - k (c 3 or 4 only).
void ULO_SurfaceFlipY(ULO_surface* s);
// R, G and B of every pixel become (R + G + B) / 3; alpha unchanged.
void ULO_ConvertSurfaceToGrey(ULO_surface* s);
// R G B of pixel i of a buffer with c bytes per pixel; returns i * c + 3.
int ULO_GetRGB(const unsigned char* data, int c, int i, unsigned char& r, unsigned char& g, unsigned char& b);
// The same on a surface's buffer.
int ULO_GetSurfaceRGB(const ULO_surface* s, int i, unsigned char& r, unsigned char& g, unsigned char& b);
// glDrawPixels of the surface at the current raster position, zoom 1.
void ULO_DrawSurface(const ULO_surface* s);
// The same with pixel zoom zx, zy.
void ULO_DrawSurfaceZoom(const ULO_surface* s, float zx, float zy);
// Reads the frame buffer rectangle (x1, y1)-(x2, y2) and scales it into a new RGB surface of
// power-of-two w x h (each rounded up); null on failure.
ULO_surface* ULO_CopyScreenToSurface(int x1, int y1, int x2, int y2, int w, int h);
// Reads the w x h rectangle at (x, y) as RGB into s; false for null s or a buffer too small.
bool ULO_CopyScreenToSurface(ULO_surface* s, int x, int y, int w, int h);
// Reads the w x h rectangle at (x, y) as RGB bytes (rows packed) into buffer (w * h * 3 bytes).
void ULO_CopyScreenToData(unsigned char* buffer, int x, int y, int w, int h);
// Edge map in place on a 3-byte surface: white where the colour distance to the next row or the
// next pixel reaches threshold, else black; the last row and column stay as they were.
void ULO_FX_EdgeDetection(ULO_surface* s, float threshold);
// Edge map of an image given as rows of 3-byte pixels, as a new w * h * 3 buffer (delete[]);
// c is not used. Null on failure.
unsigned char* ULO_FX_EdgeDetection(unsigned char** data, int h, int w, int c, float threshold);
// Smallest power of two >= n (1 for n <= 1, at most 2^30).
int ULO_power_of_two(int n);

// ---------------------------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------------------------

// Loads by the last three letters of the name (bmp pcx tga png jpg iff rgb sgi igz, any case);
// null for other names and for any failure (one line on standard error). Never throws.
ULO_surface* ULO_LoadImage(const char* path);
// Tries base + ".bmp", ".pcx", ".tga", ".png", ".jpg", ".iff", ".rgb", ".sgi", ".igz" in order and
// loads the first that opens; null if none opens or it fails. Never throws.
ULO_surface* ULO_LoadImageSmart(const char* base);

// Windows / OS/2 bitmap; raises BitmapError.
ULO_surface* ULO_LoadBMP(const char* path);
// PCX; raises BitmapError.
ULO_surface* ULO_LoadPCX(const char* path);
// Truevision TGA; raises BitmapError.
ULO_surface* ULO_LoadTGA(const char* path);
// IFF ILBM / PBM; raises BitmapError.
ULO_surface* ULO_LoadIFF(const char* path);
// SGI image; raises BitmapError.
ULO_surface* ULO_LoadSGI(const char* path);
// PNG through libpng (alpha inverted: opaque is 0); null on failure, with an error line.
ULO_surface* ULO_LoadPNG(const char* path);
// JPEG through libjpeg; null on failure, with an error line.
ULO_surface* ULO_LoadJPG(const char* path);
// The engine's gzip-packed image ("IGZ\n", c, w, h, bottom row first); null on failure.
ULO_surface* ULO_LoadIGZ(const char* path);
// Packs colour (and optionally the grey level of alpha, same size) into an IGZ file out.
void ULO_CreateIGZ(const char* colour, const char* alpha, const char* out);

// ---------------------------------------------------------------------------------------------
// Body writers. Each writes only the pixel data at the file's current position, from a buffer
// with the top row first: palette layouts one index byte per pixel, grey one byte, RGB, RGBA.
// All return false when a write fails.
// ---------------------------------------------------------------------------------------------

// BMP bodies: bottom row first, rows padded to 4 bytes (32 bits: no padding), colours B G R (A).
bool saveBMP1(FILE* f, const unsigned char* data, int w, int h);   // indexes 0..1, 8 pixels a byte
bool saveBMP4(FILE* f, const unsigned char* data, int w, int h);   // indexes 0..15, 2 pixels a byte
bool saveBMP8(FILE* f, const unsigned char* data, int w, int h);   // indexes, a byte each
bool saveBMP24(FILE* f, const unsigned char* data, int w, int h);  // R G B pixels as B G R
bool saveBMP32(FILE* f, const unsigned char* data, int w, int h);  // R G B A pixels as B G R A

// Bytes per PCX plane line the PCX writers use for w pixels of bits each (even, as PCX wants).
int ULO_PCXBytesPerLine(int w, int bits);
// PCX bodies, run-length coded row by row and plane by plane (lines of ULO_PCXBytesPerLine).
bool savePCX1(FILE* f, const unsigned char* data, int w, int h);  // indexes 0..1, one plane
bool savePCX2(FILE* f, const unsigned char* data, int w, int h);  // indexes 0..3, one plane
bool savePCX4(FILE* f, const unsigned char* data, int w, int h);  // indexes 0..15, one plane
// 8-bit palette body, then the marker 12 and the 768-byte palette (R G B x 256).
bool savePCX8(FILE* f, const unsigned char* data, int w, int h, const unsigned char* palette);
bool savePCXgray(FILE* f, const unsigned char* data, int w, int h);  // grey bytes, one plane
bool savePCX24(FILE* f, const unsigned char* data, int w, int h);    // R G B as three planes
bool savePCX32(FILE* f, const unsigned char* data, int w, int h);    // R G B A as four planes

// TGA bodies, bottom row first, raw or run-length (rle), colours B G R (A).
bool saveTGA8(FILE* f, const unsigned char* data, int w, int h, bool rle);   // indexes or grey bytes
bool saveTGA24(FILE* f, const unsigned char* data, int w, int h, bool rle);  // R G B pixels
bool saveTGA32(FILE* f, const unsigned char* data, int w, int h, bool rle);  // R G B A pixels

// ILBM bodies: bit-plane rows (planes 1..8 of palette indexes, or 24 / 32 planes), raw or ByteRun1.
bool SaveIFFILBM1_8(FILE* f, const unsigned char* data, int w, int h, int planes,
                    bool compress);                                                   // indexes, 1..8 planes
bool SaveIFFILBM24(FILE* f, const unsigned char* data, int w, int h, bool compress);  // R G B, 24 planes
bool SaveIFFILBM32(FILE* f, const unsigned char* data, int w, int h, bool compress);  // R G B A, 32 planes

// SGI image data after a 512-byte header: channel by channel, bottom scanline first; with rle an
// offset and length table is reserved at the current position and filled in afterwards.
// Palette indexes written through palette (256 R G B entries) as three channels.
bool saveSGIRGB1_8(FILE* f, const unsigned char* data, int w, int h, const unsigned char* palette, bool rle);
bool saveSGIRGBgray(FILE* f, const unsigned char* data, int w, int h, bool rle);  // grey, one channel
bool saveSGIRGB24(FILE* f, const unsigned char* data, int w, int h, bool rle);    // R G B, three channels
bool saveSGIRGB32(FILE* f, const unsigned char* data, int w, int h, bool rle);    // R G B A, four channels

// ---------------------------------------------------------------------------------------------
// Textures (need a current GL context). GL texture names are unsigned ints (GLuint).
// ---------------------------------------------------------------------------------------------

// Name-keyed, reference-counted cache of textures made from image files.
class ulo_texture_manager {
 public:
  int max_rez;             // slots allocated
  int max;                 // slots in use, entries 0..max - 1
  char** nazwa;            // the file name of each entry, as passed
  unsigned int* tekstura;  // the texture of each entry
  int* ilosc;              // reference count of each entry

  // A manager with n slots (at least 1).
  explicit ulo_texture_manager(int n);
  // Deletes every texture it holds.
  ~ulo_texture_manager();
  ulo_texture_manager(const ulo_texture_manager&) = delete;
  ulo_texture_manager& operator=(const ulo_texture_manager&) = delete;

  // The texture of name: a held one gets one more reference; else it is made (flips applied) and
  // stored with count 1. 0, and nothing stored, when the file is missing or cannot be read.
  unsigned int load(const char* name, bool flipX, bool flipY);
  // One reference less on the entry holding tex; at 0 the texture is deleted and the last entry
  // moves into its slot. Unknown textures are ignored.
  void remove(unsigned int tex);
};

// The one manager, or null before ULO_InitTextureManager.
extern ulo_texture_manager* ULO_TextureManager;
// Creates the manager with n slots (an existing one is freed first).
void ULO_InitTextureManager(int n);
// Frees the manager and every texture it holds; nothing without one.
void ULO_FreeTextureManager();
// The manager's load; 0 without a manager.
unsigned int ULO_LoadTexture(const char* name, bool flipX, bool flipY);
// The manager's load without flips.
unsigned int ULO_LoadTexture(const char* name);
// The manager's remove, unless tex is 0.
void ULO_RemoveTexture(unsigned int tex);

// Prepares the image and makes its texture, uncached; 0 on failure.
unsigned int ULO_CheckTexture(const char* name, bool flipX, bool flipY);
// Loads, flips, applies the colour key and sizes the image for a texture: W x H (powers of two),
// format GL_RGB or GL_RGBA; a new buffer (release with delete[]) or null.
unsigned char* ULO_PrepareImage(const char* name, int& W, int& H, int& format, bool flipX, bool flipY);
// The same without flips.
unsigned char* ULO_PrepareImage(const char* name, int& W, int& H, int& format);
// Texture size W x H for the surface (powers of two, limited by the stretch size with option 2),
// sw x sh its own size; true when scaling may be needed.
bool ULO_PrepareNewSize(const ULO_surface* s, int& sw, int& sh, int& W, int& H);
// Makes a texture of w x h pixels of format (GL_RGB / GL_RGBA) with the current texture options;
// leaves it bound.
unsigned int ULO_GenTexture(int w, int h, int format, const unsigned char* data);
// A texture of w x h black pixels, GL_RGBA when c is 4, else GL_RGB.
unsigned int ULO_CreateTexture(int w, int h, int c);
// The surface's pixels at w x h with its bytes per pixel, copied or scaled (delete[]); null on failure.
unsigned char* ULO_CopySurfaceToData(const ULO_surface* s, int w, int h);
// RGBA texture: colour from colour, alpha the grey level of alpha scaled to its size; 0 on failure.
unsigned int ULO_LoadTextureAlpha(const char* colour, const char* alpha);
// Texture mixing a and b by the grey level of mask (a where white, b where black); 0 on failure.
unsigned int ULO_GenMixedTexture(const char* a, const char* b, const char* mask, bool flipX, bool flipY);
// Cube map from base + "00." + ext .. base + "05." + ext (+X, -X, +Y, -Y, +Z, -Z); 0 on failure.
unsigned int ULO_LoadTextureCubeMap(const char* base, const char* ext);
// Signed RGBA bump texture of the image; 0 on failure.
unsigned int ULO_LoadTextureBumpMap(const char* name);
// The six cube-map face targets, +X to -Z.
extern const unsigned int ulo_cube_map_directions[6];

#endif
