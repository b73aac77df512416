// What the program needs to learn of controllers that come and go: notifications of HID device
// interfaces arriving and leaving, sent to the main window, and a one-shot timer that gathers a
// burst of them into one pass.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr uintptr_t kDbtDeviceArrival = 0x8000;         // DBT_DEVICEARRIVAL
inline constexpr uintptr_t kDbtDeviceRemoveComplete = 0x8004;  // DBT_DEVICEREMOVECOMPLETE
inline constexpr uintptr_t kDeviceChangeTimer = 1;             // the timer's ID (WM_TIMER's wParam)

class DeviceChangePort {
 public:
  virtual ~DeviceChangePort() = default;
  // RegisterDeviceNotification on the main window for GUID_DEVINTERFACE_HID; false when refused.
  virtual bool Register() = 0;
  virtual void Unregister() = 0;
  // (Re)starts the one-shot timer: one WM_TIMER with kDeviceChangeTimer after milliseconds.
  virtual void ArmTimer(uint32_t milliseconds) = 0;
  virtual void DisarmTimer() = 0;
};

}  // namespace zevra
