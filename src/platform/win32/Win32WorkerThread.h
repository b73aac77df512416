// The worker thread through CreateThread (the worker raises the timer's resolution itself, as
// its interval needs, through its clock).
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
};

}  // namespace zevra
