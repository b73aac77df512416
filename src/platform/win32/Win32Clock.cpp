#include "platform/win32/Win32Clock.h"

#include <windows.h>
// windows.h first: the timer functions build on its types.
#include <timeapi.h>

namespace zevra {

Win32Clock::Win32Clock() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart;
}

Win32Clock::~Win32Clock() {
  UseFineTimer(false);
}

int64_t Win32Clock::NowMicroseconds() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // In two steps, so that neither the seconds nor the rest overflow.
  const int64_t seconds = now.QuadPart / frequency_;
  const int64_t rest = now.QuadPart % frequency_;
  return seconds * 1000000 + rest * 1000000 / frequency_;
}

void Win32Clock::UseFineTimer(bool fine) {
  if (fine == fine_) return;
  if (fine) {
    fine_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  } else {
    timeEndPeriod(1);
    fine_ = false;
  }
}

}  // namespace zevra
