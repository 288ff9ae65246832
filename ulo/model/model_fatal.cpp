// The fatal path of a model file that cannot be opened.
#include <cstdlib>
#include <string>

#include "ulo/core/window.h"
#include "ulo/model/model_internal.h"

namespace ulo_model_detail {

[[noreturn]] void fatal_open(const char* path, const char* mode) {
  // Built to its full length: long paths are named whole.
  std::string text = std::string("fopen(\"") + path + "\", \"" + mode + "\")";
  ULO_CloseWindow();
  ULO_DisplayMouse(true);
  ULO_RequestOK(text.c_str(), "ERROR");
  std::exit(0);
}

}  // namespace ulo_model_detail
