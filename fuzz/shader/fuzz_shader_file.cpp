// Fuzz target: the packed shader file reader on arbitrary file contents (gzip or not).
#include "ulo/core/shader.h"

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/fuzz_shader_file_" + std::to_string(getpid()) + ".sh";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::string fragment, vertex;
  bool has_vertex = false;
  if (ULO_ReadShaderFile(path.c_str(), fragment, vertex, has_vertex)) {
    // A file that reads is whole: a text each, the vertex one only with the flag.
    if (!has_vertex && !vertex.empty()) __builtin_trap();
  }
  return 0;
}
