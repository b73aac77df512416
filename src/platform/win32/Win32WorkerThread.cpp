#include "platform/win32/Win32WorkerThread.h"

#include <windows.h>
// windows.h first: the timer functions build on its types.
#include <timeapi.h>

namespace zevra {

Win32WorkerThread::~Win32WorkerThread() {
  if (thread_ != nullptr) Join();
}

unsigned long __stdcall Win32WorkerThread::Trampoline(void* self) {
  auto* thread = static_cast<Win32WorkerThread*>(self);
  return static_cast<unsigned long>(thread->entry_(thread->context_));
}

bool Win32WorkerThread::Start(Entry entry, void* context) {
  entry_ = entry;
  context_ = context;
  timerRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  thread_ = CreateThread(nullptr, 0, &Trampoline, this, 0, nullptr);
  if (thread_ == nullptr) {
    if (timerRaised_) timeEndPeriod(1);
    timerRaised_ = false;
    return false;
  }
  return true;
}

int32_t Win32WorkerThread::Join() {
  DWORD exitCode = 0;
  WaitForSingleObject(thread_, INFINITE);
  GetExitCodeThread(thread_, &exitCode);
  CloseHandle(thread_);
  thread_ = nullptr;
  if (timerRaised_) timeEndPeriod(1);
  timerRaised_ = false;
  return static_cast<int32_t>(exitCode);
}

}  // namespace zevra
