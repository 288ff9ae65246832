// JPEG reader on libjpeg: colour, grey and four-component files into a surface, bottom row first.
#include "ulo/image/image_io.h"
#include "ulo/image/jpg_reader.h"
#include "ulo/ulo_image.h"

#include <GL/gl.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// libjpeg's fatal errors jump back to the reader, which gives up on the file instead of the
// library ending the process. Warnings are printed as the library prints them.
struct JpegError {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

void jpeg_error_jump(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// A progressive file can hold thousands of tiny scans that each cost a pass over the picture;
// past this many the file is refused rather than decoded for minutes.
const int kMaxScans = 500;

void jpeg_scan_limit(j_common_ptr cinfo) {
  const j_decompress_ptr d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) jpeg_error_jump(cinfo);
}

}  // namespace

bool DecodeJPG(jpeg_decompress_struct* cinfo, ULO_surface* s) {
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!ulo_img::size_ok(cinfo->image_width, cinfo->image_height)) return false;
  jpeg_start_decompress(cinfo);
  const int comps = cinfo->output_components;
  const int w = (int)cinfo->output_width, h = (int)cinfo->output_height;
  if ((comps != 1 && comps != 3 && comps != 4) || !ulo_img::size_ok(w, h)) {
    jpeg_abort_decompress(cinfo);
    return false;
  }
  const int c = comps == 4 ? 4 : 3;
  if (!ULO_AllocSurfaceB(*s, w, h, c)) {
    jpeg_abort_decompress(cinfo);
    return false;
  }
  s->f = c == 4 ? GL_RGBA : GL_RGB;
  JSAMPROW grey = nullptr;
  if (comps == 1) {
    grey = static_cast<JSAMPROW>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE, (size_t)w));
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    // Top row of the file into the last row of the buffer.
    unsigned char* row = s->data + (size_t)(h - 1 - (int)cinfo->output_scanline) * (size_t)s->r;
    JSAMPROW target = grey ? grey : row;
    if (jpeg_read_scanlines(cinfo, &target, 1) != 1) break;
    if (grey)
      for (int x = 0; x < w; ++x) row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = grey[x];
  }
  jpeg_finish_decompress(cinfo);
  return true;
}

// Kept free of objects with destructors: libjpeg's errors longjmp across it.
ULO_surface* ulo_img::read_jpg(FILE* f) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = jpeg_error_jump;
  ULO_surface* volatile s = new (std::nothrow) ULO_surface();
  if (!s) return nullptr;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    ULO_FreeSurface(s);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_progress_mgr progress;
  progress.progress_monitor = jpeg_scan_limit;
  cinfo.progress = &progress;
  jpeg_stdio_src(&cinfo, f);
  const bool ok = DecodeJPG(&cinfo, s);
  jpeg_destroy_decompress(&cinfo);
  if (ok) return s;
  ULO_FreeSurface(s);
  return nullptr;
}

ULO_surface* ULO_LoadJPG(const char* path) { return ulo_img::load_or_report(path, ulo_img::read_jpg); }
