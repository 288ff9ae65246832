// Writes the seed corpus of the image fuzz targets: small valid files of every format, one
// folder per file ending.
#include "tests/image/samples.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  for (const char* ext : {"bmp", "pcx", "tga", "iff", "sgi", "png", "jpg", "igz"})
    mkdir((root + "/" + ext).c_str(), 0755);
  for (const samples::Sample& s : samples::all()) {
    const std::string path = root + "/" + s.ext + "/" + s.name + "." + s.ext;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) {
      fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    fwrite(s.bytes.data(), 1, s.bytes.size(), f);
    fclose(f);
  }
  return 0;
}
