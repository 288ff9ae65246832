// Joypads: enumeration, polling and code names, over the platform layer's joysticks.
#ifndef ULO_JOYPAD_H
#define ULO_JOYPAD_H

#include "ulo/sys/sys.h"

#include <cstdint>

constexpr int ULO_MAX_JOYPADS = 16;
constexpr int ULO_JOY_CODES = 37;  // joypad codes 0..36

struct tds_balldelta {
  int dx, dy;
};
struct tds_transaxis {
  int offset;
  float scale;
};
struct tds_joystick_hwdata {
  unsigned id;                 // the device id
  tds_transaxis transaxis[6];  // X, Y, Z, R, U, V: stored, not applied (positions stay raw)
};

// One enumerated device.
struct ULO_Joypad {
  uint8_t index;         // the pad's device slot (its number in the enumeration)
  const char* name;      // not filled (names come from ULO_JoypadName)
  int naxes;             // axis count from the device capabilities
  uint16_t* axes;        // [naxes] raw positions 0..65535
  int nhats;             // 1 with a point-of-view hat, else 0
  uint8_t* hats;         // [nhats] allocated and zeroed, never updated
  int nballs;            // always 0
  tds_balldelta* balls;  // never allocated
  int nbuttons;          // button count from the device capabilities
  uint8_t* buttons;      // [nbuttons + 5] by joypad code: 0 never set, 1..4 axis pseudo-buttons, 5 + k button k
  tds_joystick_hwdata* hwdata;
  int ref_count;  // not used by the engine
};

extern unsigned SYS_JoystickID[ULO_MAX_JOYPADS];         // device ids of the usable devices
extern ulo_sys::joy_caps SYS_Joystick[ULO_MAX_JOYPADS];  // their capability records
extern ULO_Joypad* ULO_joypads;                          // records, one spare zeroed record past the last
extern uint16_t ULO_numjoypads;
extern bool joypad_exist[ULO_MAX_JOYPADS];  // pad opened
extern const char* const ULO_joy_name[ULO_JOY_CODES];

// The enumeration step alone: number of usable devices (SYS_JoystickID / SYS_Joystick filled).
int ULO_SYS_JoypadInit();
// Enumerates, allocates the records (releasing earlier ones) and opens each pad; returns the count.
uint16_t ULO_JoypadInit();
// Fills record n; false when n is not a record or its hardware record cannot be allocated.
bool ULO_JoypadOpen(int n);
// Polls one pad; a failed query leaves its last state.
void ULO_SYS_JoypadUpdate(ULO_Joypad* pad);
// Polls every opened pad in order.
void ULO_JoypadUpdate();
// Releases every record and closes the devices (count 0).
void ULO_JoypadQuit();

// True when p is not a valid pad (0 <= p < ULO_numjoypads and opened).
bool ULO_JoypadWarning(int p);
// The device's product name, null for an invalid p.
const char* ULO_JoypadName(int p);
// Raw 16-bit position of axis a; 0 for an invalid p or an axis outside 0..naxes-1.
uint16_t ULO_GetJoypadAnalog(int p, int a);
// True when p is valid, 1 <= code <= nbuttons + 4 and that code's flag is set.
bool ULO_GetJoypadEvent(int p, int code);
// The lowest code 1..nbuttons + 4 that is set; 0 if none or p is invalid.
int ULO_GetJoypadLastKeyNum(int p);
// ULO_joy_name[code] for codes 0..36 (code taken as unsigned 16-bit), null above.
const char* ULO_GetJoypadKeyName(int code);

#endif
