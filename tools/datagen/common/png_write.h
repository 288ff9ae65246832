// PNG and JPEG writers for the data generator: pictures are 8-bit, rows top-down (row 0 is the top).
#ifndef DATAGEN_COMMON_PNG_WRITE_H
#define DATAGEN_COMMON_PNG_WRITE_H

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Writes a w x h PNG from `pixels` (channels 1 grey, 2 grey+alpha, 3 RGB or 4 RGBA, rows top-down,
// w * channels bytes per row); creates missing folders. Deterministic output. Returns false on failure.
bool write_png(const std::string& path, int w, int h, int channels, const uint8_t* pixels);

// Writes a w x h baseline JPEG from RGB pixels (rows top-down) at the given quality (1..100);
// creates missing folders. Returns false on failure.
bool write_jpeg(const std::string& path, int w, int h, const uint8_t* rgb, int quality = 90);

// Reads a PNG into 8-bit RGBA (rows top-down); false if it cannot be read. For tools (contact sheet).
bool read_png_rgba(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);

}  // namespace datagen

#endif
