// Joypads over the platform layer's joystick functions.
#include "ulo/ulo_joypad.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Finds the joysticks that answer, gives each a record with its own buffers, and polls them into
// axis values and button codes. Responding devices are packed into slots; a pad's index leads to
// its slot, which holds the device id and capabilities. ULO_JoypadInit must run first, then
// ULO_JoypadUpdate before each round of reads, since the getters return only what the last update
// stored. Axis extremes are also reported as codes 1 to 4, so directions can be polled like
// buttons.
unsigned SYS_JoystickID[ULO_MAX_JOYPADS] = {};
ulo_sys::joy_caps SYS_Joystick[ULO_MAX_JOYPADS] = {};
ULO_Joypad* ULO_joypads = nullptr;
uint16_t ULO_numjoypads = 0;
bool joypad_exist[ULO_MAX_JOYPADS] = {};

const char* const ULO_joy_name[ULO_JOY_CODES] = {
    "?",         "X-Axis Left", "X-Axis Right", "Y-Axis Up", "Y-Axis Down", "Button 1",  "Button 2",  "Button 3",
    "Button 4",  "Button 5",    "Button 6",     "Button 7",  "Button 8",    "Button 9",  "Button 10", "Button 11",
    "Button 12", "Button 13",   "Button 14",    "Button 15", "Button 16",   "Button 17", "Button 18", "Button 19",
    "Button 20", "Button 21",   "Button 22",    "Button 23", "Button 24",   "Button 25", "Button 26", "Button 27",
    "Button 28", "Button 29",   "Button 30",    "Button 31", "Button 32"};

namespace {

// Keeps the index through the reset, because ULO_JoypadOpen frees a record first and then uses its
// index to find the slot.
void free_record(ULO_Joypad& j) {
  std::free(j.axes);
  std::free(j.hats);
  std::free(j.buttons);
  std::free(j.balls);
  std::free(j.hwdata);
  const uint8_t index = j.index;
  j = ULO_Joypad{};
  j.index = index;
}

void free_all() {
  if (ULO_joypads) {
    // Covers the spare record too; it is zeroed and was never opened, so freeing its null pointers
    // does nothing.
    for (int i = 0; i < ULO_numjoypads + 1; ++i) free_record(ULO_joypads[i]);
    std::free(ULO_joypads);
  }
  ULO_joypads = nullptr;
  ULO_numjoypads = 0;
  std::memset(joypad_exist, 0, sizeof joypad_exist);
}

// Every getter goes through this test, so a pad that was counted but failed to open is refused.
bool valid(int p) { return p >= 0 && p < ULO_numjoypads && p < ULO_MAX_JOYPADS && joypad_exist[p] && ULO_joypads; }

}  // namespace

int ULO_SYS_JoypadInit() {
  unsigned n = ulo_sys::joy_num_devs();
  if (n > ULO_MAX_JOYPADS) n = ULO_MAX_JOYPADS;
  for (unsigned i = 0; i < ULO_MAX_JOYPADS; ++i) SYS_JoystickID[i] = i;
  int count = 0;
  for (unsigned i = 0; i < n; ++i) {
    ulo_sys::joy_info info;
    info.flags = ulo_sys::JOY_RETURNALL;
    ulo_sys::joy_caps caps;
    if (!ulo_sys::joy_get_pos(i, info)) continue;
    if (!ulo_sys::joy_get_caps(i, caps)) continue;
    // count never exceeds i, so packing downwards cannot overwrite an id still needed. If devices
    // 0 and 2 answer, slots 0 and 1 hold ids 0 and 2.
    SYS_JoystickID[count] = i;
    SYS_Joystick[count] = caps;
    ++count;
  }
  return count;
}

uint16_t ULO_JoypadInit() {
  free_all();
  const int count = ULO_SYS_JoypadInit();
  // One record more than needed, so that zero pads still gives a real block and null means only
  // failure.
  ULO_joypads = static_cast<ULO_Joypad*>(std::calloc(static_cast<size_t>(count) + 1, sizeof(ULO_Joypad)));
  if (!ULO_joypads) return 0;
  // Must be set before the opening loop, as ULO_JoypadOpen checks its argument against it.
  ULO_numjoypads = static_cast<uint16_t>(count);
  for (int i = 0; i < count; ++i) ULO_joypads[i].index = static_cast<uint8_t>(i);
  for (int i = 0; i < count; ++i)
    if (ULO_JoypadOpen(i)) joypad_exist[i] = true;
  return ULO_numjoypads;
}

bool ULO_JoypadOpen(int n) {
  if (!ULO_joypads || n < 0 || n >= ULO_numjoypads) return false;
  ULO_Joypad& j = ULO_joypads[n];
  free_record(j);
  const int s = j.index;
  if (s < 0 || s >= ULO_MAX_JOYPADS) return false;
  j.hwdata = static_cast<tds_joystick_hwdata*>(std::calloc(1, sizeof(tds_joystick_hwdata)));
  if (!j.hwdata) return false;
  const ulo_sys::joy_caps& caps = SYS_Joystick[s];
  j.hwdata->id = SYS_JoystickID[s];
  static const unsigned axis_bit[6] = {
      0, 0, ulo_sys::JOYCAPS_HASZ, ulo_sys::JOYCAPS_HASR, ulo_sys::JOYCAPS_HASU, ulo_sys::JOYCAPS_HASV};
  for (int a = 0; a < 6; ++a) {
    tds_transaxis& t = j.hwdata->transaxis[a];
    // The first two axes are taken as present; the other four need their capability bit.
    if (a < 2 || (caps.caps & axis_bit[a])) {
      const long lo = static_cast<long>(caps.axis_min[a]);
      const long hi = static_cast<long>(caps.axis_max[a]);
      t.offset = static_cast<int>(-lo);
      // Equal limits would divide by zero, hence the 1. Limits 0 and 1023 give about 64.06.
      t.scale = hi != lo ? static_cast<float>(65535.0 / static_cast<double>(hi - lo)) : 1.0f;
    } else {
      t.offset = 0;
      t.scale = 1.0f;
    }
  }
  j.nbuttons = static_cast<int>(caps.num_buttons);
  j.naxes = static_cast<int>(caps.num_axes);
  j.nhats = (caps.caps & ulo_sys::JOYCAPS_HASPOV) ? 1 : 0;
  j.nballs = 0;
  j.axes = static_cast<uint16_t*>(std::calloc(static_cast<size_t>(j.naxes) + 1, sizeof(uint16_t)));
  j.hats = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(j.nhats) + 1, 1));
  // Codes 1 to 4 are directions and buttons start at 5, with 0 unused: 10 buttons need 15 bytes,
  // the highest code being 14.
  j.buttons = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(j.nbuttons) + 5, 1));
  if (!j.axes || !j.hats || !j.buttons) {
    free_record(j);
    return false;
  }
  return true;
}

void ULO_SYS_JoypadUpdate(ULO_Joypad* pad) {
  if (!pad || !pad->hwdata || !pad->buttons) return;
  ulo_sys::joy_info info;
  info.flags = pad->hats && pad->nhats > 0 ? 0x2FFu : 0xBFu;
  // A failed read leaves the previous values standing.
  if (!ulo_sys::joy_get_pos(pad->hwdata->id, info)) return;
  for (int i = 0; i < pad->naxes && i < 6; ++i)
    if (info.flags & (1u << i)) pad->axes[i] = static_cast<uint16_t>(info.pos[i] & 0xFFFFu);
  if (pad->naxes >= 2) {
    // Only the exact end values count as a direction; anything between leaves all four codes at 0.
    pad->buttons[1] = pad->axes[0] == 0;
    pad->buttons[2] = pad->axes[0] == 65535;
    pad->buttons[3] = pad->axes[1] == 0;
    pad->buttons[4] = pad->axes[1] == 65535;
  } else {
    pad->buttons[1] = pad->buttons[2] = pad->buttons[3] = pad->buttons[4] = 0;
  }
  // Bit k becomes code 5 + k, so a mask of 5 (bits 0 and 2) sets codes 5 and 7, named "Button 1"
  // and "Button 3".
  if (info.flags & ulo_sys::JOY_RETURNBUTTONS)
    for (int k = 0; k < pad->nbuttons && k < 32; ++k) pad->buttons[5 + k] = (info.buttons >> k) & 1u;
}

void ULO_JoypadUpdate() {
  if (!ULO_joypads) return;
  for (int p = 0; p < ULO_numjoypads && p < ULO_MAX_JOYPADS; ++p)
    if (joypad_exist[p]) ULO_SYS_JoypadUpdate(&ULO_joypads[p]);
}

void ULO_JoypadQuit() {
  free_all();
  ulo_sys::joy_close_all();
}

bool ULO_JoypadWarning(int p) { return !valid(p); }

const char* ULO_JoypadName(int p) {
  if (!valid(p)) return nullptr;
  return SYS_Joystick[ULO_joypads[p].index].name;
}

uint16_t ULO_GetJoypadAnalog(int p, int a) {
  if (!valid(p)) return 0;
  const ULO_Joypad& j = ULO_joypads[p];
  if (a < 0 || a >= j.naxes || !j.axes) return 0;
  return j.axes[a];
}

bool ULO_GetJoypadEvent(int p, int code) {
  if (!valid(p)) return false;
  const ULO_Joypad& j = ULO_joypads[p];
  if (code < 1 || code > j.nbuttons + 4 || !j.buttons) return false;
  return j.buttons[code] != 0;
}

// Returns the lowest active code, so a direction wins over a button held at the same time; 0 means
// none.
int ULO_GetJoypadLastKeyNum(int p) {
  if (!valid(p)) return 0;
  const ULO_Joypad& j = ULO_joypads[p];
  if (!j.buttons) return 0;
  for (int code = 1; code <= j.nbuttons + 4; ++code)
    if (j.buttons[code]) return code;
  return 0;
}

const char* ULO_GetJoypadKeyName(int code) {
  // The unsigned cast turns -1 into 65535, so one comparison also rejects small negative codes.
  const uint16_t c = static_cast<uint16_t>(code);
  return c < ULO_JOY_CODES ? ULO_joy_name[c] : nullptr;
}
