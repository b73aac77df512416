// The DirectInput interface (SourceInput) and the filling and emptying of SourceJoystickTable.
// Window thread only. A device is released only while the worker is stopped, or after it follows
// a plan that no longer names it.
#pragma once

#include "input/SourceJoystickTable.h"
#include "platform/InputPort.h"
#include "platform/MessageBoxPort.h"

namespace zevra {

inline constexpr char kCreateInputFailedText[] = "Error creating DirectInput interface";
inline constexpr char kCreateDeviceFailedText[] = "Cannot create joystick device";
inline constexpr char kCreateDevice2FailedText[] = "Cannot create joystick device2";
inline constexpr char kCooperationFailedText[] = "Cannot set Cooperation level...";
inline constexpr char kDataFormatFailedText[] = "Cannot set joystick data format...";
inline constexpr char kAxisRangeFailedText[] = "Cannot set joystick axis ranges...";
inline constexpr char kAcquireFailedText[] = "Cannot acquire joystick...";
inline constexpr char kErrorCaption[] = "Error";

inline constexpr int32_t kSourceAxisMinimum = 1;
inline constexpr int32_t kSourceAxisMaximum = 32767;

struct SourceJoystickSet {
  DirectInputPort& directInput;
  MessageBoxPort& window;
  const char* applicationName = nullptr;
  SourceJoystickTable& table;
  Released<InputInterface> SourceInput = nullptr;
};

// Creates SourceInput; on failure shows "Error creating DirectInput interface" and returns false.
bool CreateSourceInput(SourceJoystickSet& set);
// Releases every device and SourceInput.
void CloseSourceInput(SourceJoystickSet& set);
// Releases every device and zeroes every name and GUID; the states stay.
void ReleaseSourceJoysticks(SourceJoystickSet& set);
// Lists the joysticks and prepares each into the table; false when the listing fails.
bool EnumerateSourceJoysticks(SourceJoystickSet& set);
// Copies a listed name: at most 259 characters, always zero-terminated, and never more than the
// listing's buffer holds.
void CopyListedName(char (&target)[kSourceNameSize], const JoystickInstance& instance);
// The steps that prepare a joystick, in order; the first failure's message, or null. What the
// steps created stays with the caller's owners, which release it after the message. A prepared
// device's interface path is read last.
const char* PrepareJoystickDevice(InputInterface& input, const Guid& instance,
                                  Released<InputDevice>& firstDevice,
                                  Released<SourceDevice>& prepared, InputEvent& inputEvent,
                                  std::u16string& interfacePath);
// Prepares one listed joystick into the entry at the count; kDiEnumContinue or kDiEnumStop.
int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance);

}  // namespace zevra
