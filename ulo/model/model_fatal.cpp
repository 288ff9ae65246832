// The fatal path of a model file that cannot be opened.
#include <cstdlib>
#include <string>

#include "ulo/core/window.h"
#include "ulo/model/model_internal.h"
#include "ulo/sys/sys.h"

namespace ulo_model_detail {

[[noreturn]] void fatal_open(const char* path, const char* mode) {
  // Built to its full length: long paths are named whole.
  std::string text = std::string("fopen(\"") + path + "\", \"" + mode + "\")";
  // Only an open engine window is closed: closing none would show a box of its own before the one that
  // names the file. Full screen is left either way, so that the box shows.
  if (ULO_GetWindowHandle() != 0)
    ULO_CloseWindow();
  else if (ULO_fullscreen)
    ulo_sys::restore_display_mode();
  ULO_DisplayMouse(true);
  ULO_RequestOK(text.c_str(), "ERROR");
  // A game that cannot have its models has failed: the status says so.
  std::exit(1);
}

}  // namespace ulo_model_detail
