// Joypads over a fake joystick device, and the Linux device path with no or bad devices.
#include "tests/core/fake_joystick.h"
#include "ulo/ulo_joypad.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Tests here play the device: they set the fake's fields by device number, call ULO_JoypadUpdate
// to poll them into the pads, and read by pad number. Nothing changed in the fake is visible
// before that poll.
class Joypad : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeJoystick::reset();
    ulo_sys::set_joystick_backend(FakeJoystick::backend());
  }
  void TearDown() override {
    // The pads are given up while the fake they were opened on is still installed. After that the
    // backend and the device pattern go back to their defaults for the tests that use the device
    // path.
    ULO_JoypadQuit();
    ulo_sys::set_joystick_backend(nullptr);
    ulo_sys::set_joystick_device_pattern(nullptr);
  }
};

std::string temp_dir() {
  // mkdtemp writes the chosen name over the X letters, so the template must be a writable array.
  // The result points into it and is copied into the returned string before the array goes away.
  char tmpl[] = "/tmp/ulo_joy_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

}  // namespace

// With no pads each getter has to answer without touching a record: no name, zero or false.
// ULO_JoypadWarning is true when there is no such pad.
TEST_F(Joypad, NoDeviceMeansNoPads) {
  EXPECT_EQ(ULO_JoypadInit(), 0);
  EXPECT_EQ(ULO_numjoypads, 0);
  EXPECT_TRUE(ULO_JoypadWarning(0));
  EXPECT_EQ(ULO_JoypadName(0), nullptr);
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 2), 0);
  EXPECT_FALSE(ULO_GetJoypadEvent(0, 5));
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 0);
  ULO_JoypadUpdate();  // nothing to poll
}

TEST_F(Joypad, EnumerationSkipsFailingDevicesAndKeepsIds) {
  // The arguments are device number, name, axes, buttons and optional capability flags. Numbers 0
  // and 3 are complete; 1 and 5 each fail one of the two queries.
  FakeJoystick::add(0, "Pad Zero", 2, 4);
  FakeJoystick::at(1).caps_ok = true;  // position query fails: skipped
  FakeJoystick::add(3, "Pad Three", 4, 10, ulo_sys::JOYCAPS_HASZ | ulo_sys::JOYCAPS_HASR | ulo_sys::JOYCAPS_HASPOV);
  FakeJoystick::at(3).caps.axis_min[2] = 100;
  FakeJoystick::at(3).caps.axis_max[2] = 200;
  FakeJoystick::add(5, "Caps Fail", 2, 2);
  FakeJoystick::at(5).caps_ok = false;
  EXPECT_EQ(ULO_SYS_JoypadInit(), 2);
  // Pads are numbered without gaps while devices keep their own numbers. This table joins the two:
  // pad 1 reads device 3.
  EXPECT_EQ(SYS_JoystickID[0], 0u);
  EXPECT_EQ(SYS_JoystickID[1], 3u);
  EXPECT_EQ(SYS_JoystickID[2], 2u);  // unused slots keep their own number
  ASSERT_EQ(ULO_JoypadInit(), 2);
  EXPECT_FALSE(ULO_JoypadWarning(0));
  EXPECT_FALSE(ULO_JoypadWarning(1));
  EXPECT_TRUE(ULO_JoypadWarning(2));
  EXPECT_TRUE(ULO_JoypadWarning(-1));
  EXPECT_STREQ(ULO_JoypadName(0), "Pad Zero");
  EXPECT_STREQ(ULO_JoypadName(1), "Pad Three");
  const ULO_Joypad& p1 = ULO_joypads[1];
  EXPECT_EQ(p1.index, 1);
  EXPECT_EQ(p1.naxes, 4);
  EXPECT_EQ(p1.nbuttons, 10);
  EXPECT_EQ(p1.nhats, 1);
  EXPECT_EQ(p1.nballs, 0);
  EXPECT_EQ(p1.balls, nullptr);
  // The record's own name stays null even though ULO_JoypadName(1) returned one above, so callers
  // must ask the function.
  EXPECT_EQ(p1.name, nullptr);
  ASSERT_NE(p1.hwdata, nullptr);
  EXPECT_EQ(p1.hwdata->id, 3u);
  EXPECT_EQ(p1.hwdata->transaxis[0].offset, 0);
  EXPECT_FLOAT_EQ(p1.hwdata->transaxis[0].scale, 1.0f);
  // An axis is brought to 0 to 65535 by adding the offset and multiplying by the scale. For the
  // range 100 to 200 that is -100 and 65535 / 100 = 655.35, so a raw 150 becomes about 32767. A
  // full-range axis gets 0 and 1.
  EXPECT_EQ(p1.hwdata->transaxis[2].offset, -100);
  EXPECT_FLOAT_EQ(p1.hwdata->transaxis[2].scale, 655.35f);
  EXPECT_FLOAT_EQ(p1.hwdata->transaxis[4].scale, 1.0f);  // no U axis
  EXPECT_EQ(ULO_joypads[0].nhats, 0);
  // The spare record past the last is zeroed.
  EXPECT_EQ(ULO_joypads[2].hwdata, nullptr);
  EXPECT_EQ(ULO_joypads[2].naxes, 0);
}

TEST_F(Joypad, TwoDevicesReadTheirOwnDevice) {
  // Devices 2 and 7 become pads 0 and 1. Polling by pad number instead of device number would ask
  // devices that are not there.
  FakeJoystick::add(2, "A", 2, 2);
  FakeJoystick::add(7, "B", 2, 2);
  ASSERT_EQ(ULO_JoypadInit(), 2);
  // Button bits start at code 5, after the four axis codes: bit 0 is code 5, bit 1 is code 6.
  FakeJoystick::at(2).pos.buttons = 0x1;
  FakeJoystick::at(7).pos.buttons = 0x2;
  ULO_JoypadUpdate();
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 5));
  EXPECT_FALSE(ULO_GetJoypadEvent(0, 6));
  EXPECT_FALSE(ULO_GetJoypadEvent(1, 5));
  EXPECT_TRUE(ULO_GetJoypadEvent(1, 6));
}

TEST_F(Joypad, AxisPseudoButtonsOnlyAtTheEnds) {
  FakeJoystick::add(0, "Pad", 4, 3);
  ASSERT_EQ(ULO_JoypadInit(), 1);
  auto& pos = FakeJoystick::at(0).pos;
  // Both values are one step short of the end. The four axis codes are switches with no threshold,
  // so even 65534 does not count as right.
  pos.pos[0] = 65534;
  pos.pos[1] = 1;
  ULO_JoypadUpdate();
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(ULO_GetJoypadEvent(0, c)) << c;
  pos.pos[0] = 65535;  // X-Axis Right only at exactly 65535
  pos.pos[1] = 0;      // Y-Axis Up
  ULO_JoypadUpdate();
  EXPECT_FALSE(ULO_GetJoypadEvent(0, 1));
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 2));
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 3));
  EXPECT_FALSE(ULO_GetJoypadEvent(0, 4));
  // Codes 2 and 3 are both down, and the lower one is reported.
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 2);
  pos.pos[0] = 0;
  pos.pos[1] = 65535;
  ULO_JoypadUpdate();
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 1));
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 4));
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 1);
  // The same axes still give their plain values through the analog getter, whatever the switches
  // say.
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 0), 0);
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 1), 65535);
}

TEST_F(Joypad, AnalogAxesAndOutOfRangeReads) {
  FakeJoystick::add(0, "Pad", 4, 3);
  ASSERT_EQ(ULO_JoypadInit(), 1);
  auto& pos = FakeJoystick::at(0).pos;
  pos.pos[2] = 1234;
  pos.pos[3] = 54321;
  pos.pos[4] = 999;  // past the pad's axes: never read
  ULO_JoypadUpdate();
  // Four axes means the numbers 0 to 3 are valid, so these two are the last ones that return a
  // value.
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 2), 1234);
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 3), 54321);
  // Regression: axis numbers past naxes and negative ones read outside the array.
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 4), 0);
  EXPECT_EQ(ULO_GetJoypadAnalog(0, 100), 0);
  EXPECT_EQ(ULO_GetJoypadAnalog(0, -1), 0);
  EXPECT_EQ(ULO_GetJoypadAnalog(1, 2), 0);
  EXPECT_EQ(ULO_GetJoypadAnalog(-1, 2), 0);
  // Three buttons take codes 5, 6 and 7, so 8 is the first code past this pad.
  for (int c : {0, -1, 8, 9, 1000, -32768}) EXPECT_FALSE(ULO_GetJoypadEvent(0, c)) << c;
}

TEST_F(Joypad, ButtonsAndLastKey) {
  FakeJoystick::add(0, "Pad", 2, 32);
  ASSERT_EQ(ULO_JoypadInit(), 1);
  auto& pos = FakeJoystick::at(0).pos;
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 0);
  // Bit 31 is the last button: 31 + 5 = code 36. The u suffix is needed because the shift reaches
  // the sign bit of a signed int.
  pos.buttons = 1u << 31;
  ULO_JoypadUpdate();
  EXPECT_TRUE(ULO_GetJoypadEvent(0, 36));
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 36);
  pos.buttons |= 1u << 4;
  ULO_JoypadUpdate();
  // Bit 4 is code 9. Button 36 is still down, but the lower code wins.
  EXPECT_EQ(ULO_GetJoypadLastKeyNum(0), 9);
  EXPECT_FALSE(ULO_GetJoypadEvent(0, 37));
}

TEST_F(Joypad, PollFlagsAndFailedPollKeepsState) {
  FakeJoystick::add(0, "Hat", 2, 2, ulo_sys::JOYCAPS_HASPOV);
  FakeJoystick::add(1, "NoHat", 2, 2);
  ASSERT_EQ(ULO_JoypadInit(), 2);
  ULO_JoypadUpdate();
  // The hat pad is polled with two more bits than the other: 0xBF | 0x240 = 0x2FF. They ask for
  // the hat position, which the second pad does not have.
  EXPECT_EQ(FakeJoystick::at(0).last_flags, 0x2FFu);
  EXPECT_EQ(FakeJoystick::at(1).last_flags, 0xBFu);
  FakeJoystick::at(1).pos.buttons = 1;
  ULO_JoypadUpdate();
  EXPECT_TRUE(ULO_GetJoypadEvent(1, 5));
  // The device now reports the button as up, but the poll fails, so the pad keeps its last good
  // reading and the button still counts as held.
  FakeJoystick::at(1).pos_ok = false;  // unplugged
  FakeJoystick::at(1).pos.buttons = 0;
  ULO_JoypadUpdate();
  EXPECT_TRUE(ULO_GetJoypadEvent(1, 5));
}

TEST_F(Joypad, PadWithOneAxisHasItsPseudoButtonsReleased) {
  FakeJoystick::add(0, "Wheel", 1, 1);
  ASSERT_EQ(ULO_JoypadInit(), 1);
  // An axis at 0 would mean X-Axis Left on a pad with two axes. With only one axis the four axis
  // codes stay released.
  FakeJoystick::at(0).pos.pos[0] = 0;
  ULO_JoypadUpdate();
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(ULO_GetJoypadEvent(0, c));
}

// ULO_JoypadInit is called three times with no quit in between. Each call must drop the earlier
// records and count afresh, down to none once the devices are gone.
TEST_F(Joypad, ReinitReplacesTheRecords) {
  FakeJoystick::add(0, "A", 2, 2);
  ASSERT_EQ(ULO_JoypadInit(), 1);
  FakeJoystick::add(1, "B", 2, 2);
  ASSERT_EQ(ULO_JoypadInit(), 2);
  FakeJoystick::reset();
  EXPECT_EQ(ULO_JoypadInit(), 0);
  EXPECT_TRUE(ULO_JoypadWarning(0));
}

TEST(JoypadNames, Table) {
  EXPECT_STREQ(ULO_GetJoypadKeyName(0), "?");
  EXPECT_STREQ(ULO_GetJoypadKeyName(1), "X-Axis Left");
  EXPECT_STREQ(ULO_GetJoypadKeyName(2), "X-Axis Right");
  EXPECT_STREQ(ULO_GetJoypadKeyName(3), "Y-Axis Up");
  EXPECT_STREQ(ULO_GetJoypadKeyName(4), "Y-Axis Down");
  EXPECT_STREQ(ULO_GetJoypadKeyName(5), "Button 1");
  EXPECT_STREQ(ULO_GetJoypadKeyName(36), "Button 32");
  // The table ends at code 36, four axis codes plus 32 buttons. Code 0 has the name "?", while a
  // code past the end gives null.
  EXPECT_EQ(ULO_GetJoypadKeyName(37), nullptr);
  EXPECT_EQ(ULO_GetJoypadKeyName(-1), nullptr);                // 65535 as unsigned 16-bit
  EXPECT_STREQ(ULO_GetJoypadKeyName(65536 + 3), "Y-Axis Up");  // taken as unsigned 16-bit
}

// The Linux device path: a folder without js devices, and files that are not joysticks.
TEST(LinuxJoystick, NoDevicesAndNonJoystickFiles) {
  const std::string d = temp_dir();
  // The %u is replaced by the device number, so device 0 is looked for at js0 in the empty folder.
  ulo_sys::set_joystick_device_pattern((d + "/js%u").c_str());
  // This is the number of slots that can be asked, not of devices present, so it is 16 even for an
  // empty folder.
  EXPECT_EQ(ulo_sys::joy_num_devs(), 16u);
  ulo_sys::joy_caps caps;
  ulo_sys::joy_info info;
  info.flags = ulo_sys::JOY_RETURNALL;
  EXPECT_FALSE(ulo_sys::joy_get_caps(0, caps));
  EXPECT_FALSE(ulo_sys::joy_get_pos(0, info));
  EXPECT_EQ(ULO_JoypadInit(), 0);
  {
    // The file exists and opens, but it answers no joystick query, so it must count as no device.
    // The braces close the stream, so the text is on disk before the next call.
    std::ofstream f(d + "/js0");
    f << "not a joystick";
  }
  EXPECT_FALSE(ulo_sys::joy_get_caps(0, caps));
  EXPECT_EQ(ULO_JoypadInit(), 0);
  EXPECT_FALSE(ulo_sys::joy_get_caps(16, caps));
  EXPECT_FALSE(ulo_sys::joy_get_pos(99, info));
  ULO_JoypadQuit();
  ulo_sys::set_joystick_device_pattern(nullptr);
  // rmdir removes only empty folders, so the file has to go first.
  std::remove((d + "/js0").c_str());
  rmdir(d.c_str());
}

// The real device folder: whatever is there (nothing in CI), enumeration never fails.
TEST(LinuxJoystick, RealDevicesEnumerate) {
  // The count depends on the machine, so only its limit of 16 is checked. What must hold
  // everywhere is that a counted pad has a name.
  const uint16_t n = ULO_JoypadInit();
  EXPECT_LE(n, 16);
  ULO_JoypadUpdate();
  for (int p = 0; p < n; ++p) EXPECT_NE(ULO_JoypadName(p), nullptr);
  ULO_JoypadQuit();
}
