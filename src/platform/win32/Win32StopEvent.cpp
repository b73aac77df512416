#include "platform/win32/Win32StopEvent.h"

#include <windows.h>

namespace zevra {

bool Win32StopEvent::Create() {
  Close();
  handle_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return handle_ != nullptr;
}

void Win32StopEvent::Close() {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
}

bool Win32StopEvent::Set() {
  return SetEvent(handle_) != FALSE;
}

bool Win32StopEvent::Reset() {
  return ResetEvent(handle_) != FALSE;
}

WaitResult Win32StopEvent::Wait(uint32_t milliseconds) {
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
  for (size_t i = 0; i < count && used < MAXIMUM_WAIT_OBJECTS; ++i) {
    handles[used++] = reinterpret_cast<HANDLE>(events[i]);
  }
  const DWORD result = WaitForMultipleObjects(used, handles, FALSE, milliseconds);
  if (result == WAIT_TIMEOUT) return WaitResult::TimedOut;
  if (result == WAIT_OBJECT_0) return WaitResult::Signalled;
  if (result > WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + used) return WaitResult::Input;
  return WaitResult::Failed;
}

}  // namespace zevra
