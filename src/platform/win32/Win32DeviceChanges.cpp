/*
 * Asks Windows to tell the main window of HID interfaces that come and go, and sets that window's
 * timers. The notices and ticks arrive as messages at the window, not here.
 */
#include "platform/win32/Win32DeviceChanges.h"

#include <windows.h>
// windows.h first: the device broadcast structures build on its types.
#include <dbt.h>

#include "platform/win32/MixerMessages.h"

namespace zevra {
namespace {

// GUID_DEVINTERFACE_HID: {4D1E55B2-F16F-11CF-88CB-001111000030}.
constexpr GUID kHidInterfaceClass = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

HWND WindowOf(Win32MainWindow& window) {
  return static_cast<HWND>(window.Handle());
}

}  // namespace

Win32DeviceChanges::~Win32DeviceChanges() {
  Unregister();
}

bool Win32DeviceChanges::Register() {
  // A repeated call drops the earlier registration first, or its handle would be lost and stay
  // registered.
  Unregister();
  DEV_BROADCAST_DEVICEINTERFACE_A filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  filter.dbcc_classguid = kHidInterfaceClass;
  notification_ =
      RegisterDeviceNotificationA(WindowOf(window_), &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
  return notification_ != nullptr;
}

void Win32DeviceChanges::Unregister() {
  if (notification_ != nullptr) UnregisterDeviceNotification(notification_);
  // Cleared so that a second call, such as the destructor's, does nothing.
  notification_ = nullptr;
}

void Win32DeviceChanges::ArmTimer(uint32_t milliseconds) {
  // Setting a timer that is already running restarts its wait, so a burst of notices ends in one
  // tick after the last.
  SetTimer(WindowOf(window_), kDeviceChangeTimer, milliseconds, nullptr);
}

void Win32DeviceChanges::DisarmTimer() {
  KillTimer(WindowOf(window_), kDeviceChangeTimer);
}

void Win32DeviceChanges::ArmResumeTimer(uint32_t milliseconds) {
  SetTimer(WindowOf(window_), kResumeTimer, milliseconds, nullptr);
}

}  // namespace zevra
