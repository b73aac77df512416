#include "driverlink/VirtualJoystickLink.h"

#include <cstdio>
#include <cstring>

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

// A failing link says each text once: a device away must not post a notice every tick.
void SetStatus(VirtualJoystickLink& link, WindowPostPort& window, const char* text) {
  if (link.Failing && std::strcmp(link.StatusText, text) == 0) return;
  std::snprintf(link.StatusText, sizeof link.StatusText, "%s", text);
  PostStatusText(link, window);
}

void SetStatusCode(VirtualJoystickLink& link, WindowPostPort& window, const char* format,
                   uint32_t code) {
  char text[kStatusTextSize];
  std::snprintf(text, sizeof text, format, static_cast<int32_t>(code));
  SetStatus(link, window, text);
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
  } else if (!link.Failing) {
    SetStatus(link, ports.window, kStatusOpened);
  }  // else the error stays shown until a send works again
}

void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state, const LinkPorts& ports,
               int64_t now) {
  if (!ports.window.IsAvailable()) return;
  const LinkLockHeld held(link.LinkLock);
  SendState(link, state, ports, held, now);
}

void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state, const LinkPorts& ports,
               const LinkLockHeld& held, int64_t now) {
  if (!link.LinkHandle.IsOpen()) {
    if (link.Failing && now < link.ReopenAt) return;
    OpenLink(link, held, ports);
    if (!link.LinkHandle.IsOpen()) {
      link.Failing = true;
      link.ReopenAt = now + kReopenEveryUs;
      return;
    }
  }
  uint32_t returned = 0;
  const uint32_t error = ports.devices.Control(link.LinkHandle, ZEVRA_IOCTL_SET_STATE, state.Data(),
                                               VirtualJoystickState::kSize, nullptr, 0, &returned);
  if (error == kErrorSuccess) {
    link.Failing = false;
    if (link.StatusPending) {
      link.StatusPending = false;
      SetStatus(link, ports.window, kStatusSending);
    }
    return;
  }
  // Whatever the code, the handle may be one the driver no longer knows (it restarted, or the
  // device went and came back): close it and open a new one, at once the first time.
  CloseHandleOf(link, held, ports.devices);
  const bool first = !link.Failing;
  link.Failing = true;
  link.ReopenAt = now + kReopenEveryUs;
  if (error != kErrorFileNotFound) {
    link.StatusPending = true;
    SetStatusCode(link, ports.window, kStatusUpdateErrorFormat, error);
  }
  if (!first) return;
  if (error == kErrorFileNotFound) {
    // The device went away under the handle (the driver reloaded): a fresh handle, silently.
    uint32_t openError = 0;
    link.LinkHandle = OpenControlDevice(link, ports.devices, &openError);
    return;
  }
  OpenLink(link, held, ports);
}

void PointLinkAt(VirtualJoystickLink& link, int32_t number, const LinkPorts& ports) {
  const LinkLockHeld held(link.LinkLock);
  std::snprintf(link.DevicePath, sizeof link.DevicePath, ZEVRA_CONTROL_DEVICE_FORMAT, number);
  CloseHandleOf(link, held, ports.devices);
  link.Failing = false;  // the user's choice: its status is shown whatever it was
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

void ReopenLink(VirtualJoystickLink& link, const LinkLockHeld& held, const LinkPorts& ports) {
  if (!link.LinkHandle.IsOpen() && !link.Failing) return;
  CloseHandleOf(link, held, ports.devices);
  link.Failing = false;
  OpenLink(link, held, ports);
}

void CloseLink(VirtualJoystickLink& link, DevicePort& devices) {
  const LinkLockHeld held(link.LinkLock);
  CloseHandleOf(link, held, devices);
}

}  // namespace zevra
