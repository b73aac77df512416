/*
 * Sets up the record and link of each joystick number once, and reopens or closes all the links
 * together.
 */
#include "driverlink/VirtualJoystickOutputs.h"

#include <cstdio>

namespace zevra {

VirtualJoystickOutputs::VirtualJoystickOutputs()
    : states_(std::make_unique<std::array<VirtualJoystickState, kJoystickNumbers>>()),
      links_(std::make_unique<std::array<VirtualJoystickLink, kJoystickNumbers>>()) {
  for (int32_t number = 0; number < kJoystickNumbers; ++number) {
    VirtualJoystickLink& link = (*links_)[number];
    link.Number = number;
    std::snprintf(link.DevicePath, sizeof link.DevicePath, ZEVRA_CONTROL_DEVICE_FORMAT, number);
    // Link 0 shares with itself, which changes nothing; the others then point at its mutex, which
    // stays put in the heap array.
    link.LinkLock.ShareWith((*links_)[0].LinkLock);
    ResetState((*states_)[number]);
  }
}

void ReopenLinks(VirtualJoystickOutputs& outputs, const LinkPorts& ports) {
  const LinkLockHeld held(outputs.LinkLock());
  for (VirtualJoystickLink& link : outputs.Links()) ReopenLink(link, held, ports);
}

void CloseLinks(VirtualJoystickOutputs& outputs, DevicePort& devices) {
  // CloseLink takes the shared lock itself, so holding it around this loop would deadlock.
  for (VirtualJoystickLink& link : outputs.Links()) CloseLink(link, devices);
}

}  // namespace zevra
