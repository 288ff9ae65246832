// Joysticks: joyGetNumDevs, joyGetDevCapsA and joyGetPosEx over the Linux joystick devices (/dev/input/js*).
#include "ulo/sys/sys.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace ulo_sys {
namespace {

// Presents Linux joystick devices in the form of the Windows joystick calls. The public functions
// go to a replacement backend if one is set, else to the linux_ functions, which open a device on
// first use and keep it in g_dev under its id. Linux reports changes as events, so linux_get_pos
// first drains them into the stored axis and button state and then builds its answer from that
// state. A device that fails while being drained is closed, and the next call tries to open it
// again.
const joystick_backend* g_backend = nullptr;
std::string g_pattern = "/dev/input/js%u";

constexpr int kMaxRawAxes = 64;      // ABS_CNT
constexpr int kMaxRawButtons = 256;  // js_event.number is 8 bits
constexpr uint8_t kAbsHat0X = 0x10, kAbsHat0Y = 0x11, kAbsHat3Y = 0x17;

// One joystick's descriptor, its axis layout and the last known state of its controls. An fd of -1
// means closed.
struct device {
  int fd = -1;
  unsigned raw_axes = 0, raw_buttons = 0;
  uint8_t axmap[kMaxRawAxes] = {};
  int axis_of_raw[kMaxRawAxes] = {};  // Windows axis 0..5 for a raw axis, -1 none; -2 hat x, -3 hat y
  unsigned num_axes = 0;
  bool has_hat = false;
  int16_t raw_value[kMaxRawAxes] = {};
  bool button[kMaxRawButtons] = {};
  char name[128] = {};
};
device g_dev[kJoyMaxDevices];

std::string path_of(unsigned id) {
  char buf[512];
  std::snprintf(buf, sizeof buf, g_pattern.c_str(), id);
  return buf;
}

void close_dev(device& d) {
  if (d.fd >= 0) close(d.fd);
  d = device{};
}

bool open_dev(unsigned id) {
  device& d = g_dev[id];
  if (d.fd >= 0) return true;
  const std::string path = path_of(id);
  // Non-blocking mode is what lets drain stop with EAGAIN once no events are left, instead of
  // waiting for the player to move.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t axes = 0, buttons = 0;
  if (ioctl(fd, JSIOCGAXES, &axes) < 0 || ioctl(fd, JSIOCGBUTTONS, &buttons) < 0) {  // not a joystick
    close(fd);
    return false;
  }
  d = device{};
  d.fd = fd;
  d.raw_axes = axes < kMaxRawAxes ? axes : kMaxRawAxes;
  d.raw_buttons = buttons;
  // One byte is held back so that the name, cleared just above, stays terminated.
  if (ioctl(fd, JSIOCGNAME(sizeof d.name - 1), d.name) < 0) std::snprintf(d.name, sizeof d.name, "Joystick %u", id);
  uint8_t axmap[ABS_CNT] = {};
  if (ioctl(fd, JSIOCGAXMAP, axmap) < 0) {
    // Without a map from the driver, each raw axis is taken to be the axis of the same number.
    for (unsigned i = 0; i < d.raw_axes; ++i) axmap[i] = static_cast<uint8_t>(i);
  }
  bool hat_x = false, hat_y = false;
  for (unsigned i = 0; i < d.raw_axes; ++i) {
    d.axmap[i] = axmap[i];
    d.axis_of_raw[i] = -1;
    // Hat axes take no Windows axis number. A map of 0, 1, 0x10, 0x11, 2 becomes 0, 1, -2, -3, 2
    // with num_axes 3. Only the first hat is used; axes of further hats stay at -1.
    if (axmap[i] >= kAbsHat0X && axmap[i] <= kAbsHat3Y) {
      if (axmap[i] == kAbsHat0X && !hat_x) {
        d.axis_of_raw[i] = -2;
        hat_x = true;
      }
      if (axmap[i] == kAbsHat0Y && !hat_y) {
        d.axis_of_raw[i] = -3;
        hat_y = true;
      }
      continue;
    }
    // Windows axes are numbered in the order found; once six are taken, further raw axes stay at
    // -1 and are ignored.
    if (d.num_axes < 6) d.axis_of_raw[i] = static_cast<int>(d.num_axes++);
  }
  d.has_hat = hat_x && hat_y;
  return true;
}

// Takes every pending event of the device; false when it has gone away.
bool drain(device& d) {
  js_event ev;
  for (;;) {
    const ssize_t n = read(d.fd, &ev, sizeof ev);
    if (n == static_cast<ssize_t>(sizeof ev)) {
      // After opening, the driver sends the present state as events marked JS_EVENT_INIT. Dropping
      // the mark lets them fill the stored state like real changes.
      const unsigned type = ev.type & ~static_cast<unsigned>(JS_EVENT_INIT);
      if (type == JS_EVENT_AXIS && ev.number < d.raw_axes)
        d.raw_value[ev.number] = ev.value;
      else if (type == JS_EVENT_BUTTON)
        d.button[ev.number] = ev.value != 0;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    return false;  // ENODEV (unplugged) or a short read
  }
}

// Maps a raw axis to 0..65535. -32768 is first raised to -32767 so that both sides are equally
// long: -32767 gives 0, 0 gives 32767 and 32767 gives 65535.
unsigned scale_axis(int16_t v) {
  int s = v < -32767 ? -32767 : v;
  return static_cast<unsigned>((static_cast<long>(s) + 32767) * 65535L / 65534L);
}

// This is the number of ids that may be asked for, not of joysticks plugged in; linux_get_caps
// fails for an id with no device.
unsigned linux_num_devs() { return kJoyMaxDevices; }

bool linux_get_caps(unsigned id, joy_caps& out) {
  if (id >= kJoyMaxDevices || !open_dev(id)) return false;
  const device& d = g_dev[id];
  out = joy_caps{};
  const size_t name_len = strnlen(d.name, sizeof out.name - 1);  // szPname holds 31 characters
  std::memcpy(out.name, d.name, name_len);
  out.name[name_len] = '\0';
  for (unsigned a = 0; a < 6; ++a) {
    out.axis_min[a] = 0;
    // The range matches what scale_axis produces; an axis the device lacks gets 0 to 0.
    out.axis_max[a] = a < d.num_axes ? 65535u : 0u;
  }
  out.num_buttons = d.raw_buttons < 32 ? d.raw_buttons : 32;
  out.num_axes = d.num_axes;
  out.max_axes = 6;
  out.max_buttons = 32;
  unsigned caps = 0;
  // The first two axes have no flag of their own, so flags start with the third.
  if (d.num_axes > 2) caps |= JOYCAPS_HASZ;
  if (d.num_axes > 3) caps |= JOYCAPS_HASR;
  if (d.num_axes > 4) caps |= JOYCAPS_HASU;
  if (d.num_axes > 5) caps |= JOYCAPS_HASV;
  if (d.has_hat) caps |= JOYCAPS_HASPOV | JOYCAPS_POV4DIR | JOYCAPS_POVCTS;
  out.caps = caps;
  return true;
}

bool linux_get_pos(unsigned id, joy_info& io) {
  if (id >= kJoyMaxDevices || !open_dev(id)) return false;
  device& d = g_dev[id];
  if (!drain(d)) {
    close_dev(d);
    return false;
  }
  const unsigned asked = io.flags;
  unsigned filled = 0;
  int hat_x = 0, hat_y = 0;
  for (unsigned i = 0; i < d.raw_axes; ++i) {
    const int a = d.axis_of_raw[i];
    if (a >= 0) {
      // Bit a of the request stands for Windows axis a; positions not asked for are left as the
      // caller had them.
      if (asked & (1u << a)) {
        io.pos[a] = scale_axis(d.raw_value[i]);
        filled |= 1u << a;
      }
    } else if (a == -2) {
      hat_x = d.raw_value[i];
    } else if (a == -3) {
      hat_y = d.raw_value[i];
    }
  }
  if (asked & JOY_RETURNBUTTONS) {
    unsigned mask = 0, count = 0;
    // The mask has 32 bits, so buttons from number 32 on are not reported.
    for (unsigned b = 0; b < d.raw_buttons && b < 32; ++b)
      if (d.button[b]) {
        mask |= 1u << b;
        ++count;
      }
    io.buttons = mask;
    // This is how many of those buttons are down, not the number of one button.
    io.button_number = count;
    filled |= JOY_RETURNBUTTONS;
  }
  if ((asked & (JOY_RETURNPOV | JOY_RETURNPOVCTS)) && d.has_hat) {
    unsigned pov = 0xFFFF;
    const int x = hat_x > 0 ? 1 : hat_x < 0 ? -1 : 0;
    const int y = hat_y > 0 ? 1 : hat_y < 0 ? -1 : 0;
    // Rows run from up to down and columns from left to right, in hundredths of a degree clockwise
    // from up. Right and up, x = 1 and y = -1, reads table[0][2], 4500; the centre gives 0xFFFF.
    static const unsigned table[3][3] = {{31500, 0, 4500}, {27000, 0xFFFF, 9000}, {22500, 18000, 13500}};
    pov = table[y + 1][x + 1];
    io.pov = pov;
    filled |= asked & (JOY_RETURNPOV | JOY_RETURNPOVCTS);
  }
  // On return flags names the fields that were filled, so a caller that reuses io must set its
  // request again before each call.
  io.flags = filled;
  return true;
}

}  // namespace

unsigned joy_num_devs() { return g_backend ? g_backend->num_devs() : linux_num_devs(); }

bool joy_get_caps(unsigned id, joy_caps& out) {
  return g_backend ? g_backend->get_caps(id, out) : linux_get_caps(id, out);
}

bool joy_get_pos(unsigned id, joy_info& io) { return g_backend ? g_backend->get_pos(id, io) : linux_get_pos(id, io); }

void joy_close_all() {
  for (auto& d : g_dev) close_dev(d);
}

// Only the pointer is kept, so the backend must live as long as it is set; null goes back to the
// Linux devices.
void set_joystick_backend(const joystick_backend* backend) { g_backend = backend; }

void set_joystick_device_pattern(const char* pattern) {
  // Open devices are closed first, since open_dev would otherwise keep using descriptors from the
  // old paths.
  joy_close_all();
  // The pattern serves as a printf format with the id as its one unsigned argument, so it should
  // hold a single %u.
  g_pattern = pattern ? pattern : "/dev/input/js%u";
}

}  // namespace ulo_sys
