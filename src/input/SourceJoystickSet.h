// The DirectInput interface (SourceInput) and the filling and emptying of SourceJoystickTable.
// Window thread only, and only while the update worker is stopped.
#pragma once

#include <vector>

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
// The instance GUIDs DirectInput lists now, without preparing any; false when the listing fails.
bool ListJoystickGuids(SourceJoystickSet& set, std::vector<Guid>& guids);
// True when the table holds exactly the joysticks listed (in any order).
bool TableMatchesListing(const SourceJoystickTable& table, std::vector<Guid> guids);
// Prepares one listed joystick into the entry at the count; kDiEnumContinue or kDiEnumStop.
int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance);

}  // namespace zevra
