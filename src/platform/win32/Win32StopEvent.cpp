#include "platform/win32/Win32StopEvent.h"

#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace zevra {
namespace {

// The timed wait's own time-out stays as a guard beyond the timer's, should the timer not fire.
constexpr DWORD kTimerGuardMs = 50;

}  // namespace

bool Win32StopEvent::Create() {
  Close();
  handle_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (handle_ == nullptr) return false;
  // Refused by a Windows without such timers: the waits keep their own time-outs.
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  return true;
}

void Win32StopEvent::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
  if (timer_ != nullptr) CloseHandle(timer_);
  timer_ = nullptr;
}

bool Win32StopEvent::ArmTimer(uint32_t milliseconds) {
  if (timer_ == nullptr || milliseconds == 0 || milliseconds == INFINITE) return false;
  LARGE_INTEGER due;
  due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;  // relative, in 100 ns
  return SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

bool Win32StopEvent::Set() {
  return SetEvent(handle_) != FALSE;
}

bool Win32StopEvent::Reset() {
  return ResetEvent(handle_) != FALSE;
}

WaitResult Win32StopEvent::Wait(uint32_t milliseconds) {
  if (ArmTimer(milliseconds)) {
    HANDLE handles[2] = {handle_, timer_};  // StopEvent first: it wins when both are set
    const DWORD result = WaitForMultipleObjects(2, handles, FALSE, milliseconds + kTimerGuardMs);
    if (result == WAIT_OBJECT_0) return WaitResult::Signalled;
    if (result == WAIT_OBJECT_0 + 1 || result == WAIT_TIMEOUT) return WaitResult::TimedOut;
    return WaitResult::Failed;
  }
  switch (WaitForSingleObject(handle_, milliseconds)) {
    case WAIT_TIMEOUT:
      return WaitResult::TimedOut;
    case WAIT_OBJECT_0:
      return WaitResult::Signalled;
    default:
      return WaitResult::Failed;
  }
}

WaitResult Win32StopEvent::WaitWithInput(uint32_t milliseconds, const InputEvent* events,
                                         size_t count) {
  HANDLE handles[MAXIMUM_WAIT_OBJECTS];
  DWORD used = 0;
  handles[used++] = handle_;  // first: StopEvent wins when both are set
  for (size_t i = 0; i < count && used + 1 < MAXIMUM_WAIT_OBJECTS; ++i) {
    handles[used++] = reinterpret_cast<HANDLE>(events[i]);
  }
  const DWORD inputs = used;
  DWORD timeout = milliseconds;
  if (ArmTimer(milliseconds)) {
    handles[used++] = timer_;  // last: input that came meanwhile wins
    timeout = milliseconds + kTimerGuardMs;
  }
  const DWORD result = WaitForMultipleObjects(used, handles, FALSE, timeout);
  if (result == WAIT_TIMEOUT) return WaitResult::TimedOut;
  if (result == WAIT_OBJECT_0) return WaitResult::Signalled;
  if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + inputs) return WaitResult::Input;
  if (result == WAIT_OBJECT_0 + inputs && inputs < used) return WaitResult::TimedOut;
  return WaitResult::Failed;
}

}  // namespace zevra
