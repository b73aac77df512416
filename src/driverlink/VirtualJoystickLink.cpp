#include "driverlink/VirtualJoystickLink.h"

#include <cstdio>

#include "platform/SystemErrors.h"

namespace zevra {
namespace {

constexpr uint32_t kControlDeviceAccess = ZEVRA_GENERIC_WRITE;
constexpr uint32_t kControlDeviceShare = ZEVRA_FILE_SHARE_WRITE;

// Posts a listed copy of the status text; the window takes it, a failed post discards it here.
void PostStatusText(VirtualJoystickLink& link, WindowPostPort& window) {
  if (!window.IsAvailable()) return;
  char* copy = link.statusCopies.Make(link.StatusText);
  if (copy == nullptr) return;
  if (!window.Post(WindowNotice::Status, reinterpret_cast<intptr_t>(copy))) {
    link.statusCopies.Discard(copy);
  }
}

void SetStatus(VirtualJoystickLink& link, WindowPostPort& window, const char* text) {
  std::snprintf(link.StatusText, sizeof link.StatusText, "%s", text);
  PostStatusText(link, window);
}

void SetStatusCode(VirtualJoystickLink& link, WindowPostPort& window, const char* format,
                   uint32_t code) {
  std::snprintf(link.StatusText, sizeof link.StatusText, format, static_cast<int32_t>(code));
  PostStatusText(link, window);
}

DeviceHandle OpenControlDevice(const VirtualJoystickLink& link, DevicePort& devices,
                               uint32_t* error) {
  const DeviceOpenResult opened =
      devices.Open(link.DevicePath, kControlDeviceAccess, kControlDeviceShare);
  *error = opened.error;
  return opened.handle;
}

void CloseHandleOf(VirtualJoystickLink& link, const LinkLockHeld&, DevicePort& devices) {
  if (link.LinkHandle.IsOpen()) devices.Close(link.LinkHandle);
  link.LinkHandle = kNoDevice;
}

}  // namespace

void OpenLink(VirtualJoystickLink& link, const LinkLockHeld&, const LinkPorts& ports) {
  link.StatusPending = true;
  uint32_t error = 0;
  link.LinkHandle = OpenControlDevice(link, ports.devices, &error);
  if (!link.LinkHandle.IsOpen()) {
    SetStatusCode(link, ports.window, kStatusOpenErrorFormat, error);
  } else {
    SetStatus(link, ports.window, kStatusOpened);
  }
}

void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state,
               const LinkPorts& ports) {
  if (!ports.window.IsAvailable()) return;
  const LinkLockHeld held(link.LinkLock);
  SendState(link, state, ports, held);
}

void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state, const LinkPorts& ports,
               const LinkLockHeld& held) {
  if (!link.LinkHandle.IsOpen()) {
    OpenLink(link, held, ports);
    if (!link.LinkHandle.IsOpen()) return;
  }
  uint32_t returned = 0;
  const uint32_t error = ports.devices.Control(link.LinkHandle, ZEVRA_IOCTL_SET_STATE, state.Data(),
                                               VirtualJoystickState::kSize, nullptr, 0, &returned);
  if (error == kErrorSuccess) {
    if (link.StatusPending) {
      link.StatusPending = false;
      SetStatus(link, ports.window, kStatusSending);
    }
    return;
  }
  if (error == kErrorFileNotFound) {
    // The device went away under the handle (the driver reloaded): take a fresh handle silently.
    CloseHandleOf(link, held, ports.devices);
    uint32_t openError = 0;
    link.LinkHandle = OpenControlDevice(link, ports.devices, &openError);
    return;
  }
  link.StatusPending = true;
  SetStatusCode(link, ports.window, kStatusUpdateErrorFormat, error);
}

void PointLinkAt(VirtualJoystickLink& link, int32_t number, const LinkPorts& ports) {
  const LinkLockHeld held(link.LinkLock);
  std::snprintf(link.DevicePath, sizeof link.DevicePath, ZEVRA_CONTROL_DEVICE_FORMAT, number);
  CloseHandleOf(link, held, ports.devices);
  OpenLink(link, held, ports);
}

void LetGo(VirtualJoystickLink& link, const VirtualJoystickState& rest, const LinkPorts& ports) {
  const LinkLockHeld held(link.LinkLock);
  if (!link.LinkHandle.IsOpen()) return;
  uint32_t returned = 0;
  ports.devices.Control(link.LinkHandle, ZEVRA_IOCTL_SET_STATE, rest.Data(),
                        VirtualJoystickState::kSize, nullptr, 0, &returned);
  CloseHandleOf(link, held, ports.devices);
}

bool OpenLinkIfClosed(VirtualJoystickLink& link, const LinkPorts& ports, std::string* status) {
  const LinkLockHeld held(link.LinkLock);
  if (link.LinkHandle.IsOpen()) {
    *status = link.StatusText;
    return true;
  }
  OpenLink(link, held, ports);
  return false;
}

void CloseLink(VirtualJoystickLink& link, DevicePort& devices) {
  const LinkLockHeld held(link.LinkLock);
  CloseHandleOf(link, held, devices);
}

}  // namespace zevra
