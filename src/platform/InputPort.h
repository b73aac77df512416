// What the program needs of DirectInput 5, shaped as its COM interfaces and steps, with
// HRESULT-like results (negative = failure). Objects handed out are released with Release().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Guid.h"
#include "platform/InputEvent.h"
#include "platform/JoystickState.h"
#include "platform/SystemErrors.h"

namespace zevra {

inline constexpr uint32_t kDirectInputVersion = 0x0500;
inline constexpr uint32_t kDisclNonExclusive = 0x00000002;  // DISCL_NONEXCLUSIVE
inline constexpr uint32_t kDisclBackground = 0x00000008;    // DISCL_BACKGROUND
inline constexpr int kDiEnumStop = 0;                       // DIENUM_STOP
inline constexpr int kDiEnumContinue = 1;                   // DIENUM_CONTINUE

// One device of the joystick listing. The name lies in a buffer of nameCapacity bytes that
// need not hold a terminating zero (another input layer may fill it whole).
struct JoystickInstance {
  Guid instanceGuid;
  Guid productGuid;  // carries the USB vendor and product IDs
  const char* instanceName = nullptr;
  size_t nameCapacity = 0;
};

// IDirectInputDevice2A: a joystick being prepared, and then polled and read by the worker.
class SourceDevice {
 public:
  virtual ~SourceDevice() = default;
  // With the main window and these flags.
  virtual HResult SetCooperativeLevel(uint32_t flags) = 0;
  // The standard joystick format: the 80-byte state with absolute axes.
  virtual HResult SetJoystickDataFormat() = 0;
  // DIPROP_RANGE on the whole device (DIPH_DEVICE, object 0).
  virtual HResult SetAxisRange(int32_t minimum, int32_t maximum) = 0;
  // An auto-reset event the device signals whenever its state changes (SetEventNotification,
  // before Acquire), owned by the device and closed when it is released; kNoInputEvent when the
  // device cannot give one, and it is then only polled.
  virtual InputEvent EnableInputEvent() = 0;
  // Under Wine (as for any overlapped read on Windows) an acquired device is read with I/O that
  // the acquiring thread issued, and a thread's pending I/O is cancelled when the thread ends:
  // a device stays acquired only by a thread that outlives it.
  virtual HResult Acquire() = 0;
  virtual HResult Unacquire() = 0;
  virtual HResult Poll() = 0;
  // GetDeviceState with the 80-byte state; kDiErrInputLost when the device is gone.
  virtual HResult ReadState(JoystickState& state) = 0;
  // The device's interface path (DIPROP_GUIDANDPATH), by which the system knows the HID device;
  // false, with the path empty, when the input layer does not give one.
  virtual bool InterfacePath(std::u16string& path) = 0;
  // Releases the device; the object must not be used afterwards.
  virtual void Release() = 0;
};

// IDirectInputDeviceA: the device as CreateDevice gives it.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // QueryInterface for IDirectInputDevice2A.
  virtual HResult QueryDevice2(SourceDevice** device) = 0;
  virtual void Release() = 0;
};

// IDirectInputA.
class InputInterface {
 public:
  using EnumCallback = int (*)(const JoystickInstance& instance, void* context);
  virtual ~InputInterface() = default;
  // EnumDevices for joysticks (DIDEVTYPE_JOYSTICK) with DIEDFL_ALLDEVICES; the callback returns
  // kDiEnumContinue or kDiEnumStop. Returns the listing's result.
  virtual HResult EnumJoysticks(EnumCallback callback, void* context) = 0;
  virtual HResult CreateDevice(const Guid& instance, InputDevice** device) = 0;
  virtual void Release() = 0;
};

// The DirectInput library.
class DirectInputPort {
 public:
  virtual ~DirectInputPort() = default;
  // DirectInputCreateA with the program's instance and this version; *input may be set even on
  // failure, and is then released by the caller.
  virtual HResult Create(uint32_t version, InputInterface** input) = 0;
};

// Ownership of an object handed out by the input layer: Release() when the owner lets it go.
struct ReleaseObject {
  template <typename T>
  void operator()(T* object) const {
    if (object != nullptr) object->Release();
  }
};
template <typename T>
using Released = std::unique_ptr<T, ReleaseObject>;

}  // namespace zevra
