// The update worker's clock: a monotonic time for its absolute deadlines, and the system timer's
// resolution, which decides how closely a wait of a few milliseconds keeps to its time.
#pragma once

#include <cstdint>

namespace zevra {

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual int64_t NowMicroseconds() = 0;
  // The timer at 1 ms (true) or back at the system's default (false); calls need not pair up.
  virtual void UseFineTimer(bool fine) = 0;
};

}  // namespace zevra
