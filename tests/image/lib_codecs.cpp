// PNG and JPEG fixtures written with libpng and libjpeg, and what the engine should make of them.
#include "tests/image/lib_codecs.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace codec {

namespace {

// A fixed sample formula feeds both sides of the PNG checks: the writer packs its values into a
// file, and expected_png turns the same values into the pixels the engine should deliver, without
// decoding anything. The two decoders instead read a file back through libpng or libjpeg. Readers
// and writers set their error jump before any file data moves, so a library error comes back as
// false or as c = 0. The JPEG writers differ just in their pixels and settings and share one
// routine.
int channels_of(int colour_type) {
  switch (colour_type) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 1;
  }
}

// The pattern's sample at full depth (palette images: an index below 5).
unsigned sample(const PngShape& s, int x, int y, int k) {
  // The mask keeps the index within the bit depth: at depth 2 an index of 4 would not fit and
  // becomes 0.
  if (s.colour_type == 3) return (unsigned)((x + 2 * y) % 5) & ((1u << s.depth) - 1);
  const unsigned max = (1u << s.depth) - 1;
  // Mixes position and channel, so neighbouring samples differ. At depth 8, pixel (1, 0) channel 0
  // gives 977 % 256 = 209.
  const unsigned v = (unsigned)(x * 977 + y * 3571 + k * 1231 + x * y * 13);
  return v % (max + 1);
}

const unsigned char kPalette[5][3] = {{10, 20, 30}, {200, 100, 0}, {0, 255, 1}, {7, 7, 7}, {90, 180, 250}};
const unsigned char kTrns[2] = {0, 255};  // entry 0 transparent, entry 1 opaque, the rest none

// Closes the file on every return, including the one taken after a library error jump. A null
// handle is allowed, so it can wrap fopen before the result is tested.
struct FileCloser {
  FILE* f;
  ~FileCloser() {
    if (f) fclose(f);
  }
};

}  // namespace

unsigned sample16(const PngShape& shape, int x, int y, int k) { return sample(shape, x, y, k); }

// Rows of the shape's samples, packed at its bit depth.
std::vector<std::vector<unsigned char>> png_rows(const PngShape& s) {
  const int ch = channels_of(s.colour_type);
  // Rounds up to whole bytes: 11 grey pixels at depth 1 need (11 + 7) / 8 = 2 bytes, the last 5
  // bits staying 0.
  const size_t rowbytes = ((size_t)s.w * (size_t)ch * (size_t)s.depth + 7) / 8;
  std::vector<std::vector<unsigned char>> rows((size_t)s.h, std::vector<unsigned char>(rowbytes, 0));
  for (int y = 0; y < s.h; ++y) {
    unsigned char* row = rows[(size_t)y].data();
    for (int x = 0; x < s.w; ++x)
      for (int k = 0; k < ch; ++k) {
        const unsigned v = sample(s, x, y, k);
        const size_t i = (size_t)x * (size_t)ch + (size_t)k;
        if (s.depth == 16) {
          // PNG stores 16-bit samples high byte first.
          row[2 * i] = (unsigned char)(v >> 8);
          row[2 * i + 1] = (unsigned char)v;
        } else if (s.depth == 8) {
          row[i] = (unsigned char)v;
        } else {
          const size_t bit = i * (size_t)s.depth;
          // The leftmost sample goes into the highest bits. At depth 2, sample 1 starts at bit 2
          // and is shifted left by 8 - 2 - 2 = 4. The OR relies on the rows starting as zeros.
          row[bit / 8] |= (unsigned char)(v << (8 - s.depth - bit % 8));
        }
      }
  }
  return rows;
}

bool write_png(const std::string& path, const PngShape& s) {
  std::vector<std::vector<unsigned char>> rows = png_rows(s);
  std::vector<png_bytep> ptrs;
  // These pointers lead into rows, which must stay alive and unresized until the image is written.
  for (auto& r : rows) ptrs.push_back(r.data());
  FileCloser fc{fopen(path.c_str(), "wb")};
  if (!fc.f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng's default error handler jumps back here. The vectors and the file handle are built
  // before this point, so the jump skips none of their constructors or destructors.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, fc.f);
  png_set_IHDR(png, info, (png_uint_32)s.w, (png_uint_32)s.h, s.depth, s.colour_type,
               s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (s.colour_type == 3) {
    png_color pal[5];
    for (int i = 0; i < 5; ++i) pal[i] = {kPalette[i][0], kPalette[i][1], kPalette[i][2]};
    png_set_PLTE(png, info, pal, 5);
    if (s.trns) png_set_tRNS(png, info, kTrns, 2, nullptr);
  } else if (s.trns && s.colour_type == 2) {
    // The first pixel's colour becomes the transparent one, so at least one pixel matches it;
    // expected_png uses the same key.
    png_color_16 key{};
    key.red = (png_uint_16)sample(s, 0, 0, 0);
    key.green = (png_uint_16)sample(s, 0, 0, 1);
    key.blue = (png_uint_16)sample(s, 0, 0, 2);
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  // Palette and transparency must be set by now, since this call writes the chunks that go ahead
  // of the image data.
  png_write_info(png, info);
  // Takes the whole image at once and runs the seven Adam7 passes itself when interlacing is on.
  png_write_image(png, ptrs.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

Decoded expected_png(const PngShape& s) {
  Decoded d;
  d.w = s.w;
  d.h = s.h;
  const bool alpha = s.colour_type == 4 || s.colour_type == 6 || s.trns;
  d.c = alpha ? 4 : 3;
  // Brings a sample to 8 bits. 16-bit values keep their high byte; small depths are stretched so
  // that the largest value becomes 255, so at depth 2 a sample of 1 gives 255 / 3 = 85.
  auto to8 = [&](unsigned v) -> unsigned char {
    if (s.depth == 16) return (unsigned char)(v >> 8);
    if (s.depth == 8) return (unsigned char)v;
    return (unsigned char)(v * 255 / ((1u << s.depth) - 1));
  };
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x) {
      unsigned char px[4] = {0, 0, 0, 255};
      switch (s.colour_type) {
        case 3: {
          const unsigned i = sample(s, x, y, 0);
          px[0] = kPalette[i][0];
          px[1] = kPalette[i][1];
          px[2] = kPalette[i][2];
          // Entries past the end of the transparency table are opaque. Without a transparency
          // chunk this alpha is computed too, but c is 3 and it is not copied out.
          px[3] = i < 2 ? kTrns[i] : 255;
          break;
        }
        case 0:
        case 4:
          px[0] = px[1] = px[2] = to8(sample(s, x, y, 0));
          if (s.colour_type == 4) px[3] = to8(sample(s, x, y, 1));
          break;
        default:
          for (int k = 0; k < 3; ++k) px[k] = to8(sample(s, x, y, k));
          if (s.colour_type == 6) px[3] = to8(sample(s, x, y, 3));
          if (s.trns && s.colour_type == 2) {
            bool key = true;
            // Compares at full depth, before the reduction to 8 bits: two 16-bit colours that
            // share their high bytes are still different keys.
            for (int k = 0; k < 3; ++k) key = key && sample(s, x, y, k) == sample(s, 0, 0, k);
            px[3] = key ? 0 : 255;
          }
          break;
      }
      px[3] = (unsigned char)(255 - px[3]);  // the reader hands alpha over inverted
      d.pixels.insert(d.pixels.end(), px, px + d.c);
    }
  return d;
}

Decoded decode_png(const std::string& path) {
  Decoded d;
  FileCloser fc{fopen(path.c_str(), "rb")};
  if (!fc.f) return d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // Width, height and pixels may already be set when an error strikes, so c is the field that
    // tells failure.
    d.c = 0;
    return d;
  }
  png_init_io(png, fc.f);
  png_read_info(png, info);
  // Palette entries become RGB, grey below 8 bits is widened and a transparency chunk becomes an
  // alpha channel. These requests must come between png_read_info and png_read_update_info; the
  // size and channel count read afterwards describe the converted rows.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  d.w = (int)png_get_image_width(png, info);
  d.h = (int)png_get_image_height(png, info);
  d.c = png_get_channels(png, info);
  d.pixels.resize((size_t)d.w * (size_t)d.h * (size_t)d.c);
  // The row pointers lead into the pixel buffer, so it must have its final size first.
  for (int y = 0; y < d.h; ++y) rows.push_back(&d.pixels[(size_t)y * (size_t)d.w * (size_t)d.c]);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

bool write_png_rgb(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h) {
  FileCloser fc{fopen(path.c_str(), "wb")};
  if (!fc.f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, fc.f);
  png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // rgb must hold w * h * 3 bytes. The cast is there because libpng takes non-const row pointers;
  // writing leaves the pixels unchanged.
  for (int y = 0; y < h; ++y) rows.push_back(const_cast<png_bytep>(&rgb[(size_t)y * (size_t)w * 3]));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

namespace {

// pub must stay the first member: libjpeg knows just its address, and jpeg_fail casts that back to
// the whole struct.
struct JpegErr {
  jpeg_error_mgr pub;
  jmp_buf jump;
};
// Replaces libjpeg's default handler, which ends the process. It must not return, because the
// library cannot go on after an error.
void jpeg_fail(j_common_ptr c) { longjmp(reinterpret_cast<JpegErr*>(c->err)->jump, 1); }

bool write_jpg_pixels(const std::string& path, const std::vector<unsigned char>& px, int comps, int w, int h,
                      int quality, bool progressive = false) {
  FileCloser fc{fopen(path.c_str(), "wb")};
  if (!fc.f) return false;
  jpeg_compress_struct c;
  JpegErr err;
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&c);
    return false;
  }
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, fc.f);
  c.image_width = (JDIMENSION)w;
  c.image_height = (JDIMENSION)h;
  c.input_components = comps;
  // The colour space has to be set before jpeg_set_defaults, which picks the file's colour space
  // from it. Quality and progression come after that call, as it would reset them.
  c.in_color_space = comps == 1 ? JCS_GRAYSCALE : comps == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  // libjpeg advances next_scanline itself with each row written, so the loop needs no counter of
  // its own.
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&px[(size_t)c.next_scanline * (size_t)w * (size_t)comps]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return true;
}

}  // namespace

bool write_jpg(const std::string& path, int components, int w, int h, int quality) {
  std::vector<unsigned char> px;
  // A gradient that wraps at 256: pixel (2, 1) channel 1 is 32 + 9 + 70 = 111.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < components; ++k) px.push_back((unsigned char)((x * 16 + y * 9 + k * 70) & 0xFF));
  return write_jpg_pixels(path, px, components, w, h, quality);
}

bool write_jpg_progressive(const std::string& path, int w, int h) {
  std::vector<unsigned char> px;
  for (int i = 0; i < w * h * 3; ++i) px.push_back((unsigned char)(i * 7));
  return write_jpg_pixels(path, px, 3, w, h, 80, true);
}

bool write_jpg_rgb(const std::string& path, const std::vector<unsigned char>& rgb, int w, int h, int quality) {
  return write_jpg_pixels(path, rgb, 3, w, h, quality);
}

Decoded decode_jpg(const std::string& path) {
  Decoded d;
  FileCloser fc{fopen(path.c_str(), "rb")};
  if (!fc.f) return d;
  jpeg_decompress_struct c;
  JpegErr err;
  c.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&c);
    d.c = 0;
    return d;
  }
  jpeg_create_decompress(&c);
  jpeg_stdio_src(&c, fc.f);
  jpeg_read_header(&c, TRUE);
  jpeg_start_decompress(&c);
  // The output size and component count are final once decompression has started, so the buffer is
  // sized here. No colour space is requested: grey stays 1 component and CMYK 4.
  d.w = (int)c.output_width;
  d.h = (int)c.output_height;
  d.c = c.output_components;
  d.pixels.resize((size_t)d.w * (size_t)d.h * (size_t)d.c);
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = &d.pixels[(size_t)c.output_scanline * (size_t)d.w * (size_t)d.c];
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return d;
}

}  // namespace codec
