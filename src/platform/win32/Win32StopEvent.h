// StopEvent as a Win32 manual-reset event.
#pragma once

#include "platform/StopEventPort.h"

namespace zevra {

class Win32StopEvent final : public StopEventPort {
 public:
  Win32StopEvent() = default;
  ~Win32StopEvent() override { Close(); }
  Win32StopEvent(const Win32StopEvent&) = delete;
  Win32StopEvent& operator=(const Win32StopEvent&) = delete;

  // CreateEvent: manual reset, not signalled, no name, default security. False on failure.
  bool Create() override;
  void Close() override;
  bool Exists() const { return handle_ != nullptr; }

  bool Set() override;
  bool Reset() override;
  WaitResult Wait(uint32_t milliseconds) override;
  WaitResult WaitWithInput(uint32_t milliseconds, const InputEvent* events, size_t count) override;

 private:
  void* handle_ = nullptr;
};

}  // namespace zevra
