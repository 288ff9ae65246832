// Test fixture helper: records every message box and answers it.
#ifndef TESTS_WINDOW_BOX_RECORDER_H
#define TESTS_WINDOW_BOX_RECORDER_H

#include "ulo/sys/sys.h"

#include <functional>
#include <string>
#include <vector>

struct Box {
  std::string text, caption;
  ulo_sys::msgbox_buttons buttons;
  ulo_sys::msgbox_icon icon;
};

// While alive, boxes go to this recorder instead of the screen.
class BoxRecorder {
 public:
  std::vector<Box> boxes;
  int answer = 0;                // 0: the box's default answer
  std::function<void()> on_box;  // runs inside each box, while it "shows"

  BoxRecorder() { ulo_sys::set_message_box_observer(&BoxRecorder::Observe, this); }
  ~BoxRecorder() { ulo_sys::set_message_box_observer(nullptr, nullptr); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

 private:
  static int Observe(const char* text, const char* caption, ulo_sys::msgbox_buttons buttons, ulo_sys::msgbox_icon icon,
                     void* user) {
    auto* self = static_cast<BoxRecorder*>(user);
    self->boxes.push_back({text, caption, buttons, icon});
    if (self->on_box) self->on_box();
    return self->answer;
  }
};

#endif
