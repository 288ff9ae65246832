// An RGBA float canvas with anti-aliased shapes, gradients, masks and text, written out as PNG or JPEG.
#ifndef DATAGEN_COMMON_CANVAS_H
#define DATAGEN_COMMON_CANVAS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// A straight (not premultiplied) colour, components 0..1.
struct RGBA {
  float r = 0, g = 0, b = 0, a = 1;
  RGBA() = default;
  RGBA(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
};
// A colour from 0xRRGGBB and an alpha.
RGBA hex(uint32_t rgb, float a = 1);
// Linear mix of two colours, t 0 gives a, 1 gives b.
RGBA mix(const RGBA& a, const RGBA& b, float t);
// The same colour with its alpha multiplied by k.
RGBA fade(const RGBA& c, float k);

// A coverage mask (0..1 per pixel), used for text and soft shapes.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> v;
  Mask() = default;
  Mask(int w_, int h_) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, 0.0f) {}
  float at(int x, int y) const {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[static_cast<size_t>(y) * w + x];
  }
  float& ref(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};
// A mask grown by r pixels (round structuring element).
Mask dilate(const Mask& m, int r);
// A mask blurred by a box filter of radius r, three passes (close to a Gaussian).
Mask blur(const Mask& m, int r);

// Pixel coordinates: x right, y down, (0, 0) the top-left corner of the top-left pixel.
class Canvas {
 public:
  Canvas(int w, int h, RGBA fill = RGBA(0, 0, 0, 0));
  int w() const { return w_; }
  int h() const { return h_; }
  RGBA get(int x, int y) const;
  void set(int x, int y, const RGBA& c);
  // Composites colour c over pixel (x, y) with coverage k (0..1): "source over".
  void blend(int x, int y, const RGBA& c, float k);
  // Adds c * k to the colour and raises alpha, for glows on transparent pictures.
  void add(int x, int y, const RGBA& c, float k);

  // Fills the whole canvas.
  void clear(const RGBA& c);
  // Paints every pixel of the box [x0,x1) x [y0,y1) with fn(px, py) (pixel centres), composited over.
  void paint(int x0, int y0, int x1, int y1, const std::function<RGBA(float, float)>& fn);
  // Fills the shape whose signed distance (negative inside, in pixels) is sd, inside the given box,
  // anti-aliased over one pixel.
  void fill_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd, const RGBA& c);
  // Same, with the colour from a function of the pixel position.
  void fill_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd,
                const std::function<RGBA(float, float)>& col);

  // Makes the shape transparent again (alpha multiplied by 1 - coverage).
  void cut_sdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sd);
  void cut_circle(float cx, float cy, float r);
  void cut_rect(float x0, float y0, float x1, float y1);

  void rect(float x0, float y0, float x1, float y1, const RGBA& c);
  void round_rect(float x0, float y0, float x1, float y1, float radius, const RGBA& c);
  // A rounded-rectangle outline of the given line width.
  void round_rect_line(float x0, float y0, float x1, float y1, float radius, float width, const RGBA& c);
  void circle(float cx, float cy, float r, const RGBA& c);
  void ring(float cx, float cy, float r, float width, const RGBA& c);
  // A thick line with round ends.
  void line(float x0, float y0, float x1, float y1, float width, const RGBA& c);
  // A filled polygon (any simple polygon, points as x, y pairs).
  void polygon(const std::vector<float>& xy, const RGBA& c);
  // A radial glow: alpha falls from `a` at the centre to 0 at radius r with the given power.
  void radial(float cx, float cy, float r, const RGBA& c, float power = 2.0f);
  // A vertical gradient over the box from top colour to bottom colour.
  void vgradient(float x0, float y0, float x1, float y1, const RGBA& top, const RGBA& bottom);
  // Composites the mask at (x, y) (its top-left corner) in colour c.
  void draw_mask(const Mask& m, int x, int y, const RGBA& c);

  // Mirrors the canvas left to right.
  void mirror_x();
  // Multiplies the colour (not alpha) of every pixel by fn's factor, e.g. for noise.
  void shade(const std::function<float(int, int)>& fn);
  // Copies another canvas in, composited over, at (x, y).
  void draw(const Canvas& src, int x, int y);
  // A copy scaled to w x h (box filter when shrinking, bilinear when growing).
  Canvas scaled(int w, int h) const;

  // 8-bit pixels, rows top-down: 4 channels (RGBA) or 3 (RGB, alpha dropped).
  std::vector<uint8_t> bytes(int channels) const;
  bool save_png(const std::string& path, bool alpha = true) const;
  bool save_jpeg(const std::string& path, int quality = 90) const;

 private:
  int w_, h_;
  std::vector<RGBA> px_;
};

// Fonts of the text in pictures (DejaVu from fonts-dejavu-core).
enum class Face { Sans, SansBold, SansCondensedBold, SerifBold, MonoBold };
// Text rendered to a mask with FreeType: UTF-8 string, pixel size (em), the baseline at `baseline`
// from the mask's top; the mask is as wide as the pen travel plus a margin.
struct TextMask {
  Mask mask;
  int baseline = 0;                                              // y of the baseline in the mask
  int ink_top = 0, ink_bottom = 0, ink_left = 0, ink_right = 0;  // ink bounds in the mask
};
TextMask render_text(const std::string& utf8, Face face, float px);

// Alignment of text boxes.
enum class Align { Left, Center, Right };
// Draws text with its ink box aligned to (x, y): x by align, y the vertical centre of the ink.
// outline > 0 draws a dark outline of that many pixels first; shadow > 0 a soft drop shadow.
void draw_text(Canvas& c, const std::string& utf8, Face face, float px, float x, float y, Align align, const RGBA& col,
               int outline = 0, const RGBA& outline_col = RGBA(0, 0, 0, 1), int shadow = 0);
// The largest pixel size (at most px) at which the text's ink fits max_w pixels.
float fit_text(const std::string& utf8, Face face, float px, float max_w);

// UTF-8 to code points.
std::vector<uint32_t> utf8_decode(const std::string& s);

}  // namespace datagen

#endif
