// The connection to the selected virtual joystick's control device and the status texts that
// tell the user whether updates reach the driver. Every field is guarded by LinkLock.
#pragma once

#include <cstdint>
#include <mutex>

#include "driverlink/VirtualJoystickState.h"
#include "platform/ChoiceListPort.h"
#include "platform/DevicePort.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr size_t kDevicePathSize = 32;  // "\\.\ZevraIOCTL" and any 32-bit number
inline constexpr size_t kStatusTextSize = 64;

inline constexpr char kStatusOpened[] = "Successfully opened joystick";
inline constexpr char kStatusSending[] = "Sending joystick updates to Zevra";
inline constexpr char kStatusOpenErrorFormat[] = "Error %d opening joystick";
inline constexpr char kStatusUpdateErrorFormat[] = "Error %d updating joystick";
inline constexpr char kTitleFormat[] = "ZevraMix joystick mixer for Virtual Joystick %d";

struct VirtualJoystickLink {
  std::mutex LinkLock;
  char DevicePath[kDevicePathSize] = {};
  DeviceHandle LinkHandle = kNoDevice;
  bool StatusPending = false;
  char StatusText[kStatusTextSize] = {};
};

// The platform the link speaks through.
struct LinkPorts {
  DevicePort& devices;
  MainWindowPort& window;
};

// Opens DevicePath, sets StatusPending and posts the open status. The caller holds LinkLock.
void OpenLink(VirtualJoystickLink& link, const LinkPorts& ports);

// Sends the record to the open control device (opening it first when closed); on the worker.
void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state,
               const LinkPorts& ports);

// Points the link at the virtual joystick selected in list 1018 and retitles the main window.
void SelectVirtualJoystick(VirtualJoystickLink& link, ChoiceListPort& lists,
                           const LinkPorts& ports);

// WM_MIXER_STATUS: shows the text the message carries in the status field and frees it.
intptr_t OnMixerStatus(MainWindowPort& window, intptr_t lParam);

// Closes the control device if it is open; at the program's end.
void CloseLink(VirtualJoystickLink& link, DevicePort& devices);

}  // namespace zevra
