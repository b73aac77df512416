#include "driverlink/VirtualJoysticks.h"

#include <algorithm>

namespace zevra {

int32_t OfferedNumber(const VirtualJoysticks& joysticks, int32_t wanted) {
  // Computed without overflow: the number a unit shows is that unit plus one.
  const auto unit = static_cast<int32_t>(static_cast<uint32_t>(wanted) - 1u);
  const bool offered =
      std::find(joysticks.units.begin(), joysticks.units.end(), unit) != joysticks.units.end();
  return offered ? wanted : 0;
}

}  // namespace zevra
