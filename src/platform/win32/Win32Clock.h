// The worker's clock through QueryPerformanceCounter, and the system timer's resolution through
// timeBeginPeriod: at 1 ms a wait of a few milliseconds lasts about that long instead of a whole
// 15.6 ms timer tick. Windows 11 ignores that request from a process whose windows are hidden
// (in the notification area) unless the process says otherwise, which the clock does once.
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
  // True when the system took the request to honour the timer resolution while hidden; false on
  // a Windows without power throttling, which honours it anyway.
  bool KeepsResolutionHidden() const { return keptHidden_; }
  TimerReport Report() override;

 private:
  int64_t frequency_ = 0;
  bool fine_ = false;
  bool keptHidden_ = false;
};

}  // namespace zevra
