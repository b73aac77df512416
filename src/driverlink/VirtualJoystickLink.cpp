#include "driverlink/VirtualJoystickLink.h"

#include "platform/SystemErrors.h"

namespace zevra {
namespace {

constexpr uint32_t kControlDeviceAccess = ZEVRA_GENERIC_WRITE;
constexpr uint32_t kControlDeviceShare = ZEVRA_FILE_SHARE_WRITE;

// A failing link says each status once: a device away must not post a notice every tick. A
// post that fails loses nothing: the window reads the status as it stands when it shows the link.
void SetStatus(VirtualJoystickLink& link, WindowPostPort& window, LinkStatus status) {
  if (link.Failing && link.Status == status) return;
  link.Status = status;
  if (window.IsAvailable()) {
    (void)window.Post(WindowNotice::Status, PackLinkStatus(link.Number, status));
  }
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
    SetStatus(link, ports.window, {LinkStatusKind::OpenFailed, error});
  } else if (!link.Failing) {
    SetStatus(link, ports.window, {LinkStatusKind::Opened, 0});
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
      SetStatus(link, ports.window, {LinkStatusKind::Sending, 0});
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
    SetStatus(link, ports.window, {LinkStatusKind::SendFailed, error});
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

void LetGo(VirtualJoystickLink& link, const VirtualJoystickState& rest, const LinkPorts& ports) {
  const LinkLockHeld held(link.LinkLock);
  if (!link.LinkHandle.IsOpen()) return;
  uint32_t returned = 0;
  ports.devices.Control(link.LinkHandle, ZEVRA_IOCTL_SET_STATE, rest.Data(),
                        VirtualJoystickState::kSize, nullptr, 0, &returned);
  CloseHandleOf(link, held, ports.devices);
}

bool OpenLinkIfClosed(VirtualJoystickLink& link, const LinkPorts& ports, LinkStatus* status) {
  const LinkLockHeld held(link.LinkLock);
  if (link.LinkHandle.IsOpen()) {
    *status = link.Status;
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
