// The worker thread through CreateThread. While it runs, the system timer resolution is raised
// to 1 ms, so that a 5 ms wait lasts about 5 ms instead of a 15.6 ms timer tick.
#pragma once

#include "platform/WorkerThreadPort.h"

namespace zevra {

class Win32WorkerThread final : public WorkerThreadPort {
 public:
  Win32WorkerThread() = default;
  ~Win32WorkerThread() override;
  Win32WorkerThread(const Win32WorkerThread&) = delete;
  Win32WorkerThread& operator=(const Win32WorkerThread&) = delete;

  bool Start(Entry entry, void* context) override;
  int32_t Join() override;

 private:
  static unsigned long __stdcall Trampoline(void* self);

  Entry entry_ = nullptr;
  void* context_ = nullptr;
  void* thread_ = nullptr;
  bool timerRaised_ = false;
};

}  // namespace zevra
