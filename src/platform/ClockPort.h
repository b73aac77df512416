// The update worker's clock: a monotonic time for its absolute deadlines, and the system timer's
// resolution, which decides how closely a wait of a few milliseconds keeps to its time.
#pragma once

#include <cstdint>

namespace zevra {

// What the system gives the worker's timed waits, as far as it can be told.
struct TimerReport {
  uint32_t resolutionUs = 0;     // the system timer's resolution now; 0: not known
  bool highResolution = false;   // waits end on a high-resolution timer
  bool keptWhileHidden = false;  // the resolution is kept while the windows are hidden
};

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual int64_t NowMicroseconds() = 0;
  // The timer at 1 ms (true) or back at the system's default (false); calls need not pair up.
  virtual void UseFineTimer(bool fine) = 0;
  // For the set-up check; a clock that cannot tell reports nothing known.
  virtual TimerReport Report() { return {}; }
};

}  // namespace zevra
