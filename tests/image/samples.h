// Small valid files of every image format, made with the engine's writers and libpng / libjpeg:
// the seeds of the hostile-file tests and of the fuzz corpus.
#ifndef TESTS_IMAGE_SAMPLES_H
#define TESTS_IMAGE_SAMPLES_H

#include <string>
#include <vector>

namespace samples {

struct Sample {
  std::string ext;   // file ending: bmp pcx tga iff sgi png jpg igz
  std::string name;  // what the sample shows
  std::vector<unsigned char> bytes;
};

// Every sample, a few per format (each well under 2 KB).
std::vector<Sample> all();

}  // namespace samples

#endif
