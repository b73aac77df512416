// The DirectInput interface (SourceInput) and the filling and emptying of SourceJoystickTable.
// Window thread only. A device is released only while the worker is stopped, or after it follows
// a plan that no longer names it.
#pragma once

#include <cstdint>
#include <vector>

#include "input/SourceJoystickTable.h"
#include "platform/InputPort.h"

namespace zevra {

// The step of a joystick's preparation that failed, in their order; None when all worked.
enum class PrepareFailure : uint8_t {
  None,
  CreateDevice,
  QueryDevice2,
  Cooperation,
  DataFormat,
  AxisRange,
  Acquire,
};

inline constexpr int32_t kSourceAxisMinimum = 1;
inline constexpr int32_t kSourceAxisMaximum = 32767;

struct SourceJoystickSet {
  DirectInputPort& directInput;
  SourceJoystickTable& table;
  Released<InputInterface> SourceInput = nullptr;
  // The failed steps of the last listing, one for each joystick that could not be prepared.
  std::vector<PrepareFailure> failures;
};

// Creates SourceInput; false when it cannot.
bool CreateSourceInput(SourceJoystickSet& set);
// Releases every device and SourceInput.
void CloseSourceInput(SourceJoystickSet& set);
// Releases every device and zeroes every name and GUID; the states stay.
void ReleaseSourceJoysticks(SourceJoystickSet& set);
// Lists the joysticks and prepares each into the table, noting the failures; false when the
// listing fails.
bool EnumerateSourceJoysticks(SourceJoystickSet& set);
// Copies a listed name: at most 259 characters, always zero-terminated, and never more than the
// listing's buffer holds.
void CopyListedName(char (&target)[kSourceNameSize], const JoystickInstance& instance);
// The steps that prepare a joystick, in order; the first one that failed, or None. What the
// steps created stays with the caller's owners, which release it. A prepared
// device's interface path is read last.
PrepareFailure PrepareJoystickDevice(InputInterface& input, const Guid& instance,
                                     Released<InputDevice>& firstDevice,
                                     Released<SourceDevice>& prepared, InputEvent& inputEvent,
                                     std::u16string& interfacePath);
// Prepares one listed joystick into the entry at the count (one the table holds already is
// skipped); kDiEnumContinue or kDiEnumStop.
int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance);

}  // namespace zevra
