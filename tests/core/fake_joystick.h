// A fake joystick backend for the tests: up to 16 device slots, each absent, failing or present with
// capabilities and a position the test sets.
#ifndef TESTS_CORE_FAKE_JOYSTICK_H
#define TESTS_CORE_FAKE_JOYSTICK_H

#include "ulo/sys/sys.h"

#include <cstdio>
#include <cstring>

// Code under test reads the slot table through the three function pointers in backend(), while a
// test fills the same table with add or edits a slot through at. The state sits in function-local
// statics, so it outlasts a test case; reset empties the slots and puts the device count back to
// 16. That count is separate from the slots, and add leaves it alone.
struct FakeJoystick {
  struct slot {
    bool caps_ok = false;
    bool pos_ok = false;
    ulo_sys::joy_caps caps;
    ulo_sys::joy_info pos;
    int pos_calls = 0;
    unsigned last_flags = 0;
  };
  // Does no range check: id must be below 16, which get_caps and get_pos test before they call it.
  static slot& at(unsigned id) { return slots()[id]; }
  static slot* slots() {
    static slot s[16];
    return s;
  }
  static unsigned& devs() {
    static unsigned n = 16;
    return n;
  }
  static void reset() {
    for (unsigned i = 0; i < 16; ++i) slots()[i] = slot{};
    devs() = 16;
  }
  // A present device with naxes axes 0..65535, nbuttons buttons, caps flags.
  static void add(unsigned id, const char* name, unsigned naxes, unsigned nbuttons, unsigned caps = 0) {
    slot& s = at(id);
    s.caps_ok = s.pos_ok = true;
    std::snprintf(s.caps.name, sizeof s.caps.name, "%s", name);
    for (unsigned a = 0; a < 6; ++a) {
      s.caps.axis_min[a] = 0;
      s.caps.axis_max[a] = 65535;
    }
    s.caps.num_axes = naxes;
    s.caps.num_buttons = nbuttons;
    s.caps.caps = caps;
    for (unsigned a = 0; a < 6; ++a) s.pos.pos[a] = 32767;
  }
  static unsigned num_devs() { return devs(); }
  static bool get_caps(unsigned id, ulo_sys::joy_caps& out) {
    if (id >= 16 || !at(id).caps_ok) return false;
    out = at(id).caps;
    return true;
  }
  static bool get_pos(unsigned id, ulo_sys::joy_info& io) {
    if (id >= 16 || !at(id).pos_ok) return false;
    slot& s = at(id);
    ++s.pos_calls;
    s.last_flags = io.flags;
    const unsigned asked = io.flags;
    io = s.pos;
    // The returned flags name what was filled, with axis a as bit a. Asking for bits 0 to 5 of a
    // two-axis device gives back bits 0 and 1.
    unsigned filled = asked & (ulo_sys::JOY_RETURNBUTTONS | ulo_sys::JOY_RETURNPOV | ulo_sys::JOY_RETURNPOVCTS);
    for (unsigned a = 0; a < s.caps.num_axes && a < 6; ++a) filled |= asked & (1u << a);
    io.flags = filled;
    return true;
  }
  static const ulo_sys::joystick_backend* backend() {
    static const ulo_sys::joystick_backend b{num_devs, get_caps, get_pos};
    return &b;
  }
};

#endif
