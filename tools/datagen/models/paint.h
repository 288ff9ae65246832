// Small RGB painter for the generated model textures and ground pictures.
#ifndef DATAGEN_MODELS_PAINT_H
#define DATAGEN_MODELS_PAINT_H

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {
namespace mdl {

// An 8-bit RGB colour.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// Scales a colour by f (clamped), and mixes two colours (f = 0 gives a).
Rgb shade(Rgb c, float f);
Rgb mix(Rgb a, Rgb b, float f);

// An RGB picture, rows from the top; every drawing call clips to the picture.
class Canvas {
 public:
  Canvas(int w, int h, Rgb fill = {});
  int width() const { return w_; }
  int height() const { return h_; }
  void set(int x, int y, Rgb c);
  Rgb get(int x, int y) const;
  // Fills the rectangle [x0, x1) x [y0, y1).
  void rect(int x0, int y0, int x1, int y1, Rgb c);
  // Outlines the rectangle with lines of width t.
  void frame(int x0, int y0, int x1, int y1, int t, Rgb c);
  // Fills a disc.
  void disc(float cx, float cy, float r, Rgb c);
  // Varies brightness of the rectangle by up to +-amount, from a fixed seed (deterministic).
  void noise(int x0, int y0, int x1, int y1, float amount, uint32_t seed);
  // Vertical brightness gradient over the rectangle from f0 (top) to f1 (bottom).
  void gradient(int x0, int y0, int x1, int y1, float f0, float f1);
  // A tile of the 4 x 4 atlas as a pixel rectangle.
  void tile_px(int index, int n, int& x0, int& y0, int& x1, int& y1) const;
  // The bytes, RGB row by row from the top.
  const std::vector<uint8_t>& pixels() const { return px_; }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

// Writes an RGB PNG (8 bits per channel); false when the file cannot be written.
bool save_png(const Canvas& c, const std::string& path);

// A deterministic 32-bit hash for noise and layout choices.
uint32_t hash32(uint32_t x);

}  // namespace mdl
}  // namespace datagen

#endif
