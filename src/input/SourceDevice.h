// One prepared source joystick (an acquired IDirectInputDevice2A on Windows), as the update
// worker uses it. Called on the worker thread only while the worker runs; the window thread
// creates and releases devices only while the worker is stopped.
#pragma once

#include "input/JoystickState.h"
#include "platform/SystemErrors.h"

namespace zevra {

class SourceDevice {
 public:
  virtual ~SourceDevice() = default;
  virtual HResult Poll() = 0;
  // GetDeviceState with the 80-byte state; kDiErrInputLost when the device is gone.
  virtual HResult ReadState(JoystickState& state) = 0;
  // Releases the device; the object must not be used afterwards.
  virtual void Release() = 0;
};

}  // namespace zevra
