/*
 * Runs an entry function on its own thread; its return value travels through the thread's exit
 * code to Join.
 */
#include "platform/win32/Win32WorkerThread.h"

#include <windows.h>

namespace zevra {

Win32WorkerThread::~Win32WorkerThread() {
  if (thread_ != nullptr) Join();
}

unsigned long __stdcall Win32WorkerThread::Trampoline(void* self) {
  auto* thread = static_cast<Win32WorkerThread*>(self);
  return static_cast<unsigned long>(thread->entry_(thread->context_));
}

bool Win32WorkerThread::Start(Entry entry, void* context) {
  // Both are stored before CreateThread, since the new thread may read them at once.
  entry_ = entry;
  context_ = context;
  thread_ = CreateThread(nullptr, 0, &Trampoline, this, 0, nullptr);
  return thread_ != nullptr;
}

int32_t Win32WorkerThread::Join() {
  DWORD exitCode = 0;
  WaitForSingleObject(thread_, INFINITE);
  GetExitCodeThread(thread_, &exitCode);
  CloseHandle(thread_);
  // Keeps the destructor from joining a second time.
  thread_ = nullptr;
  return static_cast<int32_t>(exitCode);
}

}  // namespace zevra
