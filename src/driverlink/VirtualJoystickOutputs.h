// Every virtual joystick's state record and link, by its number (0, none, to 256), for the
// program's life. The worker writes and sends the records of the joysticks its plan feeds; each
// link knows its control device's path from the start and opens when it is first used. Every link
// is guarded by one lock, which the worker takes once a tick.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "driverlink/VirtualJoystickLink.h"
#include "driverlink/VirtualJoystickState.h"
#include "driverlink/VirtualJoysticks.h"

namespace zevra {

class VirtualJoystickOutputs {
 public:
  VirtualJoystickOutputs();

  VirtualJoystickState& State(int32_t number) { return (*states_)[NumberIndex(number)]; }
  const VirtualJoystickState& State(int32_t number) const {
    return (*states_)[NumberIndex(number)];
  }
  VirtualJoystickLink& Link(int32_t number) { return (*links_)[NumberIndex(number)]; }

  // Every link, every record.
  std::array<VirtualJoystickLink, kJoystickNumbers>& Links() { return *links_; }
  std::array<VirtualJoystickState, kJoystickNumbers>& States() { return *states_; }
  // The one link lock every link shares.
  LinkMutex& LinkLock() { return (*links_)[0].LinkLock; }

 private:
  // On the heap: a few kilobytes for numbers that are rarely used.
  std::unique_ptr<std::array<VirtualJoystickState, kJoystickNumbers>> states_;
  std::unique_ptr<std::array<VirtualJoystickLink, kJoystickNumbers>> links_;
};

// Every link open or failing closed and opened again now (ReopenLink).
void ReopenLinks(VirtualJoystickOutputs& outputs, const LinkPorts& ports);
// Closes every open link; at the program's end.
void CloseLinks(VirtualJoystickOutputs& outputs, DevicePort& devices);

}  // namespace zevra
