// StopEvent as a Win32 manual-reset event. Its timed waits end on a high-resolution waitable
// timer where Windows has one (Windows 10 1803 and later): Windows 11 no longer honours a raised
// timer resolution for a process whose windows are hidden, and the timer keeps a wait of a few
// milliseconds to its time all the same. Elsewhere the wait's own time-out, as before.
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
  // True when the timed waits end on the high-resolution timer.
  bool HighResolution() const { return timer_ != nullptr; }

  bool Set() override;
  bool Reset() override;
  WaitResult Wait(uint32_t milliseconds) override;
  WaitResult WaitWithInput(uint32_t milliseconds, const InputEvent* events, size_t count) override;

 private:
  // Arms the timer for a wait of this long; false when the wait takes its own time-out.
  bool ArmTimer(uint32_t milliseconds);

  void* handle_ = nullptr;
  void* timer_ = nullptr;
};

}  // namespace zevra
