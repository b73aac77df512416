// The worker's clock through QueryPerformanceCounter, and the system timer's resolution through
// timeBeginPeriod: at 1 ms a wait of a few milliseconds lasts about that long instead of a whole
// 15.6 ms timer tick.
#pragma once

#include "platform/ClockPort.h"

namespace zevra {

class Win32Clock final : public ClockPort {
 public:
  Win32Clock();
  ~Win32Clock() override;
  Win32Clock(const Win32Clock&) = delete;
  Win32Clock& operator=(const Win32Clock&) = delete;

  int64_t NowMicroseconds() override;
  void UseFineTimer(bool fine) override;

 private:
  int64_t frequency_ = 0;
  bool fine_ = false;
};

}  // namespace zevra
