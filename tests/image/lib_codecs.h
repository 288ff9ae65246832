// PNG and JPEG fixtures written with libpng and libjpeg, and what the engine should make of them.
#ifndef TESTS_IMAGE_LIB_CODECS_H
#define TESTS_IMAGE_LIB_CODECS_H

#include <string>
#include <vector>

namespace codec {

// A PNG to write: colour type (0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA), bit depth,
// a transparency chunk, Adam7 interlacing, size. Samples follow a fixed pattern.
struct PngShape {
  int colour_type, depth;
  bool trns, interlace;
  int w, h;
};

// Pixels top row first with c bytes per pixel.
struct Decoded {
  int c = 0, w = 0, h = 0;
  std::vector<unsigned char> pixels;
};

// Writes the PNG; false on failure.
bool write_png(const std::string& path, const PngShape& shape);
// Sample k of pixel (x, y) of the sample description at 16 bits (for 16-bit files).
unsigned sample16(const PngShape& shape, int x, int y, int k = 0);
// What the engine's reader delivers for the shape: 8-bit RGB(A), alpha inverted (opaque = 0).
Decoded expected_png(const PngShape& shape);
// Decodes a PNG with libpng alone into 8-bit RGB or RGBA (no inversion); c = 0 on failure.
Decoded decode_png(const std::string& path);
// An RGB PNG of w x h from pixels (top row first).
bool write_png_rgb(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h);

// Writes a JPEG of 1, 3 or 4 (CMYK) components with a fixed pattern; false on failure.
bool write_jpg(const std::string& path, int components, int w, int h, int quality);
// Writes a progressive RGB JPEG with the library's usual scan script.
bool write_jpg_progressive(const std::string& path, int w, int h);
// Writes an RGB JPEG from pixels (top row first).
bool write_jpg_rgb(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h, int quality);
// Decodes a JPEG with libjpeg alone (its native output components); c = 0 on failure.
Decoded decode_jpg(const std::string& path);

}  // namespace codec

#endif
