// Test helper: keeps the GL driver's shared objects loaded until the process ends, so that the leak checker can
// name (and the suppression list match) what the driver keeps after its display is closed.
#ifndef TESTS_GL_PIN_GL_DRIVER_H
#define TESTS_GL_PIN_GL_DRIVER_H

#include <dlfcn.h>

#include <fstream>
#include <string>

// Call with a GL context current (the driver loaded).
inline void PinGlDriver() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const size_t at = line.find('/');
    if (at == std::string::npos) continue;
    const std::string path = line.substr(at);
    if (path.find("dri") != std::string::npos || path.find("gallium") != std::string::npos ||
        path.find("libGLX") != std::string::npos || path.find("libLLVM") != std::string::npos ||
        path.find("libglapi") != std::string::npos)
      dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

#endif
