// The prepared source joysticks, in the order the input layer listed them: the window thread's.
// The worker reads the devices the published mix plan names, and keeps its own states.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Guid.h"
#include "platform/InputPort.h"
#include "platform/JoystickState.h"

namespace zevra {

inline constexpr int kMaxSourceJoysticks = 16;
inline constexpr int kSourceNameSize = 260;

struct SourceJoystick {
  Released<SourceDevice> device;
  InputEvent inputEvent = kNoInputEvent;  // the device's, or none: then it is only polled
  Guid instanceGuid;
  Guid productGuid;
  char name[kSourceNameSize] = {};
  std::u16string interfacePath;  // by which the system knows the device; empty when unknown
};

struct SourceJoystickTable {
  int32_t count = 0;
  SourceJoystick entries[kMaxSourceJoysticks];
  // Changes whenever the devices do, so the worker knows when to follow them.
  uint32_t listing = 0;

  // The entries in use; never more than the table holds, whatever the count says.
  int32_t Listed() const {
    return count < 0 ? 0 : count > kMaxSourceJoysticks ? kMaxSourceJoysticks : count;
  }
  // True for an index of an entry in use.
  bool Holds(int32_t index) const { return index >= 0 && index < Listed(); }
};

}  // namespace zevra
