// The DirectInput interface (SourceInput) and the filling and emptying of SourceJoystickTable.
// Window thread only. A device is released only while the worker is stopped, or after it follows
// a plan that no longer names it.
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
// The same into another table, with the set's interface and messages.
int AddSourceJoystickTo(SourceJoystickSet& set, SourceJoystickTable& table,
                        const JoystickInstance& instance);

enum class SourceUpdate { Changed, Unchanged, ListingFailed };

// Lists the joysticks and brings the table up to date while the worker may run: a joystick still
// listed keeps its prepared device and its entry (moved up over gone ones, in its order), a new
// one is prepared and added at the end while there is room, and a gone one's device goes to
// `retired`, to be released once the worker no longer reads it. The listing changes when anything
// did; a failed listing changes nothing.
SourceUpdate UpdateSourceJoysticks(SourceJoystickSet& set,
                                   std::vector<Released<SourceDevice>>& retired);

}  // namespace zevra
