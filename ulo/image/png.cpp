// PNG reader on libpng: expands every PNG to 8-bit RGB or RGBA (alpha inverted), bottom row first.
#include "ulo/image/image_io.h"
#include "ulo/image/png_reader.h"
#include "ulo/ulo_image.h"

#include <csetjmp>
#include <cstdlib>

namespace {

// libpng's errors come back here through its jump buffer; its messages are not printed, the
// loader prints one line of its own.
void png_error_quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_quiet(png_structp, png_const_charp) {}

}  // namespace

void png_read_data(png_structp png, png_bytep buffer, png_size_t n) {
  FILE* f = static_cast<FILE*>(png_get_io_ptr(png));
  if (fread(buffer, 1, n, f) != n) png_error(png, "file ends early");
}

// Kept free of objects with destructors: libpng's errors longjmp across it.
ULO_surface* ulo_img::read_png(FILE* f) {
  unsigned char sig[4];
  if (fread(sig, 1, 4, f) != 4 || png_sig_cmp(sig, 0, 4) != 0) return nullptr;

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_quiet, png_warning_quiet);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  ULO_surface* volatile s = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ULO_FreeSurface(s);
    free(rows);
    return nullptr;
  }
  png_set_read_fn(png, f, png_read_data);
  png_set_sig_bytes(png, 4);
  png_set_user_limits(png, ULO_IMAGE_MAX_SIDE, ULO_IMAGE_MAX_SIDE);
  png_read_info(png, info);

  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  png_set_strip_16(png);
  png_set_packing(png);
  if (depth < 8) png_set_expand(png);
  png_set_invert_alpha(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int channels = png_get_channels(png, info);
  if ((channels != 3 && channels != 4) || !size_ok(w, h)) png_error(png, "unsupported size");
  s = ULO_AllocSurface((int)w, (int)h, channels);
  if (!s) png_error(png, "out of memory");
  rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * h));
  if (!rows) png_error(png, "out of memory");
  // The file's top row lands in the buffer's last row: bottom row first, as every reader delivers.
  for (png_uint_32 i = 0; i < h; ++i) rows[i] = s->data + (size_t)(h - 1 - i) * (size_t)s->r;
  png_read_image(png, rows);
  png_read_end(png, nullptr);

  png_destroy_read_struct(&png, &info, nullptr);
  free(rows);
  return s;
}

ULO_surface* ULO_LoadPNG(const char* path) { return ulo_img::load_or_report(path, ulo_img::read_png); }
