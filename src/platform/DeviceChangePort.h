// What the program needs to learn of controllers that come and go: notifications of HID device
// interfaces arriving and leaving, sent to the main window, and a one-shot timer that gathers a
// burst of them into one pass.
#pragma once

#include <cstdint>

namespace zevra {

class DeviceChangePort {
 public:
  virtual ~DeviceChangePort() = default;
  // RegisterDeviceNotification on the main window for GUID_DEVINTERFACE_HID; false when refused.
  virtual bool Register() = 0;
  virtual void Unregister() = 0;
  // (Re)starts the one-shot timer: SettleTimeOver after milliseconds.
  virtual void ArmTimer(uint32_t milliseconds) = 0;
  virtual void DisarmTimer() = 0;
  // The one-shot timer after a resume from sleep: ResumeTimeOver after milliseconds.
  virtual void ArmResumeTimer(uint32_t milliseconds) = 0;
};

}  // namespace zevra
