// The JPEG reader's decoding step, on a decompressor already attached to its source.
#ifndef ULO_IMAGE_JPG_READER_H
#define ULO_IMAGE_JPG_READER_H

#include "ulo/ulo_image.h"

#include <jpeglib.h>
#include <cstdio>

// Reads the header and every scanline into s (3 bytes per pixel, 4 for four-component files,
// grey expanded to R = G = B), bottom row first. False when the image is unsupported or too
// large. libjpeg errors leave through the decompressor's error manager.
bool DecodeJPG(jpeg_decompress_struct* cinfo, ULO_surface* s);

#endif
