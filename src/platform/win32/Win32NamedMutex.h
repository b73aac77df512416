// A lock shared by processes through a named mutex (CreateMutexEx, WaitForSingleObject with a
// bounded wait). Named in the Global\ space and open to every signed-in user, so that the runs of
// all users share it.
#pragma once

#include <windows.h>

#include "platform/CrossProcessLockPort.h"

namespace zevra {

inline constexpr wchar_t kHidingLockName[] = L"Global\\ZevraMix.HidHide";
// What one holder does under the lock takes milliseconds; a holder that hangs is waited for no
// longer than this.
inline constexpr DWORD kHidingLockWaitMs = 3000;

class Win32NamedMutex final : public CrossProcessLockPort {
 public:
  explicit Win32NamedMutex(const wchar_t* name, DWORD waitMs = kHidingLockWaitMs)
      : name_(name), waitMs_(waitMs) {}
  ~Win32NamedMutex() override;
  Win32NamedMutex(const Win32NamedMutex&) = delete;
  Win32NamedMutex& operator=(const Win32NamedMutex&) = delete;

  bool Acquire() override;
  void Release() override;

 private:
  const wchar_t* name_;
  DWORD waitMs_;
  HANDLE mutex_ = nullptr;  // made or opened at the first Acquire
};

}  // namespace zevra
