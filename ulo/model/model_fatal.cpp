// The fatal path of a model file that cannot be opened.
#include <cstdlib>
#include <string>

#include "ulo/model/model_internal.h"
#include "ulo/sys/sys.h"

namespace ulo_model_detail {

[[noreturn]] void fatal_open(const char* path, const char* mode) {
  // Built to its full length: long paths are named whole.
  std::string text = std::string("fopen(\"") + path + "\", \"" + mode + "\")";
  ulo_sys::message_box(text.c_str(), "ERROR", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::information);
  std::exit(0);
}

} // namespace ulo_model_detail
