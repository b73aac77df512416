// Device notifications for the main window through RegisterDeviceNotification (HID device
// interfaces) and the one-shot timer through SetTimer.
#pragma once

#include "platform/DeviceChangePort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32DeviceChanges final : public DeviceChangePort {
 public:
  explicit Win32DeviceChanges(Win32MainWindow& window) : window_(window) {}
  ~Win32DeviceChanges() override;
  Win32DeviceChanges(const Win32DeviceChanges&) = delete;
  Win32DeviceChanges& operator=(const Win32DeviceChanges&) = delete;

  bool Register() override;
  void Unregister() override;
  void ArmTimer(uint32_t milliseconds) override;
  void DisarmTimer() override;
  void ArmResumeTimer(uint32_t milliseconds) override;

 private:
  Win32MainWindow& window_;
  void* notification_ = nullptr;
};

}  // namespace zevra
