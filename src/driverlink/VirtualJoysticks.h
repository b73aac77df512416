// Which virtual joysticks there are to feed, and the one the window shows. Window thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace zevra {

// A virtual joystick's number is its unit + 1; 0 is none. The driver offers 1 to 16, and a set-up
// names those; a bus's reply can name any unit up to 255, so numbers go up to 256.
inline constexpr int32_t kMaxVirtualJoystickNumber = 16;
inline constexpr int32_t kHighestJoystickNumber = 256;
inline constexpr int kJoystickNumbers = kHighestJoystickNumber + 1;  // 0 to 256

constexpr bool ValidJoystickNumber(int32_t number) {
  return number >= 1 && number <= kMaxVirtualJoystickNumber;
}
// The number itself from 0 to 256; any other number is none's (0).
constexpr int32_t NumberIndex(int32_t number) {
  return number >= 0 && number <= kHighestJoystickNumber ? number : 0;
}

struct VirtualJoysticks {
  // The unit numbers (0-based) on offer, in the bus's order. Until the bus lists them, the
  // template's 16 items, none of which carries a unit number but 0.
  std::vector<int32_t> units = std::vector<int32_t>(16, 0);
  // The number (unit + 1) of the one shown, whose rows the window edits; 0 for none.
  int32_t number = 0;
};

// The number to feed for a wanted one: itself when its unit is on offer, else 0 (none).
int32_t OfferedNumber(const VirtualJoysticks& joysticks, int32_t wanted);

}  // namespace zevra
