#include "platform/win32/Win32NamedMutex.h"

#include <sddl.h>

namespace zevra {
namespace {

// Every signed-in user may wait for the mutex and release it; system and administrators may do
// anything with it.
constexpr wchar_t kSharedWithEveryUser[] = L"D:(A;;0x00100001;;;AU)(A;;GA;;;SY)(A;;GA;;;BA)";
constexpr DWORD kWaitAndRelease = SYNCHRONIZE | MUTEX_MODIFY_STATE;

HANDLE MakeOrOpen(const wchar_t* name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(kSharedWithEveryUser, SDDL_REVISION_1,
                                                           &descriptor, nullptr)) {
    attributes.lpSecurityDescriptor = descriptor;
  }
  HANDLE mutex = CreateMutexExW(&attributes, name, 0, kWaitAndRelease);
  if (descriptor != nullptr) LocalFree(descriptor);
  return mutex;
}

}  // namespace

Win32NamedMutex::~Win32NamedMutex() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool Win32NamedMutex::Acquire() {
  if (mutex_ == nullptr) mutex_ = MakeOrOpen(name_);
  if (mutex_ == nullptr) return false;
  const DWORD waited = WaitForSingleObject(mutex_, waitMs_);
  // Abandoned: its holder ended while it held it. Every change is recorded before it is made, so
  // what it left is as safe to read as any other state.
  return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

void Win32NamedMutex::Release() {
  if (mutex_ != nullptr) ReleaseMutex(mutex_);
}

}  // namespace zevra
