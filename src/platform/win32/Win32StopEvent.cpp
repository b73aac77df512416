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

}  // namespace zevra
