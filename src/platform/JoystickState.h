// The 80-byte joystick state as DirectInput's c_dfDIJoystick format fills it (DIJOYSTATE).
#pragma once

#include <cstdint>

namespace zevra {

struct JoystickState {
  // lX, lY, lZ, lRx, lRy, lRz, then the two sliders: the AxisIndex of a slot indexes this array.
  int32_t axes[8];
  uint32_t pov[4];
  uint8_t buttons[32];
};
static_assert(sizeof(JoystickState) == 80, "DIJOYSTATE is 80 bytes");

inline constexpr int kSourceAxisCount = 8;
inline constexpr int kSourceButtonCount = 32;
inline constexpr int kSourceHatCount = 4;

// DirectInput reports a pressed button with the high bit of its byte.
constexpr bool IsPressed(uint8_t button) {
  return (button & 0x80) != 0;
}

}  // namespace zevra
