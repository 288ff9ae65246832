// PNG (libpng) and JPEG (libjpeg) writers and a PNG reader used by the generator's own tools.
#include "tools/datagen/common/png_write.h"
#include "tools/datagen/common/files.h"

#include <jpeglib.h>
#include <png.h>
#include <csetjmp>
#include <cstdio>

namespace datagen {

// Encodes 8-bit rows as PNG or JPEG and decodes PNG back to RGBA. Both writers check their
// arguments, make the folders, open the file and set a jump point before encoding, because a fatal
// library error arrives as a longjmp and not as a return value. The landing code frees the
// encoder, then closes and removes the partial file. The reader uses libpng's simplified
// interface, which reports failure by its return value.
bool write_png(const std::string& path, int w, int h, int channels, const uint8_t* pixels) {
  if (w <= 0 || h <= 0 || channels < 1 || channels > 4 || !pixels) return false;
  if (!make_parent_dirs(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // png_destroy_write_struct accepts a null png, so one branch covers both failed allocations.
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(path.c_str());
    return false;
  }
  // Indexed by channel count, so 3 picks RGB; entry 0 is only a filler, as the argument check
  // rejects 0.
  static const int kTypes[5] = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB,
                                PNG_COLOR_TYPE_RGBA};
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, w, h, 8, kTypes[channels], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * w * channels);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last buffered bytes may be written only here, so a failed close means a failed write.
  return std::fclose(f) == 0;
}

namespace {
// mgr must stay the first member: libjpeg hands back a pointer to it, and jpeg_fail casts that to
// the whole JpegErr.
struct JpegErr {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
// Must not return to libjpeg, whose default handler would end the process; the jump lands in
// write_jpeg.
void jpeg_fail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }
}  // namespace

bool write_jpeg(const std::string& path, int w, int h, const uint8_t* rgb, int quality) {
  if (w <= 0 || h <= 0 || !rgb) return false;
  if (!make_parent_dirs(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  JpegErr err;
  cinfo.err = jpeg_std_error(&err.mgr);
  // Set after jpeg_std_error, which fills in every handler and would overwrite this one.
  err.mgr.error_exit = jpeg_fail;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
    std::remove(path.c_str());
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; the quality comes after because
  // this call resets the quantisation tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // libjpeg advances next_scanline itself. With w = 100, scanline 2 starts at byte 600.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<size_t>(cinfo.next_scanline) * w * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

bool read_png_rgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
  // The output format must be chosen before PNG_IMAGE_SIZE, which works out the buffer size from
  // it.
  img.format = PNG_FORMAT_RGBA;
  rgba.assign(PNG_IMAGE_SIZE(img), 0);
  if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&img);
    return false;
  }
  // Set only after a full decode, so a failed read leaves the caller's w and h as they were.
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  return true;
}

}  // namespace datagen

namespace datagen {
DATAGEN_BUILD_TAG("common");
}
