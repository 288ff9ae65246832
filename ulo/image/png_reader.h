// The PNG reader's read callback, shared with tools that drive libpng the same way.
#ifndef ULO_IMAGE_PNG_READER_H
#define ULO_IMAGE_PNG_READER_H

#include <png.h>

// libpng read callback: n bytes from the FILE* stored as libpng's I/O pointer; a short read is a
// libpng error (it never hands libpng bytes that were not read).
void png_read_data(png_structp png, png_bytep buffer, png_size_t n);

#endif
