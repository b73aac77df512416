/*
 * Pins the byte layout of the joystick record, since the driver gets these bytes as they are. Five
 * leading bytes come first, then eight 4-byte axes, a button count and 16 button bytes: 5 + 32 + 1
 * + 16 = 54.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driverlink/VirtualJoystickState.h"

namespace zevra {
namespace {

std::vector<uint8_t> ResetBytes() {
  std::vector<uint8_t> bytes = {0x43, 0x41, 0x54, 0x53, 0x08};
  // An axis at rest is 0x4000 (16384), low byte first.
  for (int axis = 0; axis < 8; ++axis) bytes.insert(bytes.end(), {0x00, 0x40, 0x00, 0x00});
  bytes.push_back(0x10);
  bytes.insert(bytes.end(), 16, 0x00);
  return bytes;
}

TEST(VirtualJoystickState, ResetGivesTheExact54Bytes) {
  VirtualJoystickState state;
  // Values that differ from the reset ones, so the test fails if ResetState skips an axis or a
  // button.
  state.SetAxis(3, -7);
  state.SetButton(15, 1);
  ResetState(state);
  const std::vector<uint8_t> actual(state.Bytes().begin(), state.Bytes().end());
  EXPECT_EQ(actual, ResetBytes());
}

TEST(VirtualJoystickState, AxesAreLittleEndianAtUnalignedOffsets) {
  VirtualJoystickState state;
  ResetState(state);
  state.SetAxis(0, 0x01020304);
  state.SetAxis(7, -2);
  EXPECT_EQ(state.Bytes()[5], 0x04);
  // Axis n starts at 5 + 4 * n, so axis 7 takes bytes 33 to 36.
  EXPECT_EQ(state.Bytes()[8], 0x01);
  EXPECT_EQ(state.Bytes()[33], 0xFE);
  EXPECT_EQ(state.Bytes()[36], 0xFF);
  EXPECT_EQ(state.Bytes()[37], 16) << "the button count follows the last axis";
  EXPECT_EQ(state.Axis(7), -2);
}

TEST(VirtualJoystickState, ButtonsFollowTheButtonCount) {
  VirtualJoystickState state;
  ResetState(state);
  state.SetButton(0, 1);
  state.SetButton(15, 1);
  EXPECT_EQ(state.Bytes()[38], 1);
  EXPECT_EQ(state.Bytes()[53], 1);
  EXPECT_EQ(state.Bytes()[37], 16);
}

}  // namespace
}  // namespace zevra
