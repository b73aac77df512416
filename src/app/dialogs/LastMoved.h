// Which element of the controller shown in the monitor moved last: a button newly pressed, else
// the axis that moved furthest since the last refresh, when it moved more than a little.
#pragma once

#include <cstdint>
#include <string>

#include "platform/JoystickState.h"

namespace zevra {

// Smaller moves between two refreshes are noise (about 3 % of the range).
inline constexpr int32_t kLastMovedThreshold = 1024;

class LastMoved {
 public:
  // The shown controller's state at a refresh; returns the element's name ("Slider 1",
  // "Button 7"), empty until one moves. Another controller starts afresh.
  const std::string& Update(int32_t source, const JoystickState& state);

 private:
  int32_t source_ = -1;
  JoystickState previous_{};
  std::string name_;
};

}  // namespace zevra
