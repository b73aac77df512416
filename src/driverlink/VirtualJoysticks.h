// Which virtual joysticks there are to feed, and the one fed. Window thread only.
#pragma once

#include <cstdint>
#include <vector>

namespace zevra {

struct VirtualJoysticks {
  // The unit numbers (0-based) on offer, in the bus's order. Until the bus lists them, the
  // template's 16 items, none of which carries a unit number but 0.
  std::vector<int32_t> units = std::vector<int32_t>(16, 0);
  // The number (unit + 1) of the one fed; 0 for none.
  int32_t number = 0;
};

// The number to feed for a wanted one: itself when its unit is on offer, else 0 (none).
int32_t OfferedNumber(const VirtualJoysticks& joysticks, int32_t wanted);

}  // namespace zevra
