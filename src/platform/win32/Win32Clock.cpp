#include "platform/win32/Win32Clock.h"

#include <windows.h>
// windows.h first: the timer functions build on its types.
#include <timeapi.h>

#include <cstring>

namespace zevra {
namespace {

// SetProcessInformation, where the system has it (Windows 8 and later).
using SetProcessInformationFunction = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, LPVOID,
                                                    DWORD);

// Power throttling's "ignore the timer resolution" switched off for this process.
bool KeepTimerResolutionWhenHidden() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (kernel == nullptr) return false;
  FARPROC found = GetProcAddress(kernel, "SetProcessInformation");
  if (found == nullptr) return false;
  SetProcessInformationFunction set = nullptr;
  static_assert(sizeof set == sizeof found, "function pointers of one size");
  std::memcpy(&set, &found, sizeof set);
  PROCESS_POWER_THROTTLING_STATE state{};
  state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
  state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
  state.StateMask = 0;  // controlled, and off: the resolution asked for counts while hidden
  return set(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state) != FALSE;
}

// The system timer's resolution now, in microseconds, through ntdll; 0 when it cannot be told.
uint32_t TimerResolutionUs() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (ntdll == nullptr) return 0;
  FARPROC found = GetProcAddress(ntdll, "NtQueryTimerResolution");
  if (found == nullptr) return 0;
  using Query = LONG(WINAPI*)(PULONG, PULONG, PULONG);
  Query query = nullptr;
  std::memcpy(&query, &found, sizeof query);
  ULONG coarsest = 0;
  ULONG finest = 0;
  ULONG current = 0;  // in 100 ns
  if (query(&coarsest, &finest, &current) < 0) return 0;
  return static_cast<uint32_t>(current / 10);
}

bool HasHighResolutionTimer() {
  HANDLE timer =
      CreateWaitableTimerExW(nullptr, nullptr, 0x00000002 /* HIGH_RESOLUTION */, TIMER_ALL_ACCESS);
  if (timer == nullptr) return false;
  CloseHandle(timer);
  return true;
}

}  // namespace

TimerReport Win32Clock::Report() {
  TimerReport report;
  report.resolutionUs = TimerResolutionUs();
  report.highResolution = HasHighResolutionTimer();
  report.keptWhileHidden = keptHidden_;
  return report;
}

Win32Clock::Win32Clock() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart;
  keptHidden_ = KeepTimerResolutionWhenHidden();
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
