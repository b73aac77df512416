// "&Axis as button..." on a button row and "&Merge with..." on an axis row: each runs its dialog
// on the source joysticks listed now and, on OK, changes the row's record, publishes the plan
// and shows the row. Window thread only.
#pragma once

#include <string>

#include "app/window/SlotChoices.h"
#include "platform/SourceDialogPort.h"

namespace zevra {

inline constexpr char kZoneMenuText[] = "&Axis as button...";
inline constexpr char kMergeMenuText[] = "&Merge with...";
inline constexpr char kChooseControllerText[] = "Choose a controller.";
inline constexpr char kChooseAxisText[] = "Choose an axis.";
inline constexpr char kZoneLevelText[] = "The level is a whole percentage from 0 to 100.";

// The modes as the merge dialog lists them, after "Not merged", in MergeMode's order.
inline constexpr const char* kMergeModeNames[1 + kMergeModeCount] = {
    "Not merged", "Difference (a rudder from two pedals)", "Average", "Larger", "Sum"};

// "Axis as button: Button 5" and "Merge with: Z Axis".
std::string ZoneTitle(SlotId id);
std::string MergeTitle(SlotId id);

// A number as typed: a whole number from 0 to `highest`, blanks around it allowed.
bool ParseWholeNumber(const char* text, int32_t highest, int32_t& number);
// The level as typed: a whole number from 0 to 100, blanks around it allowed.
bool ParseZoneLevel(const char* text, int32_t& level);
const char* ZoneProblem(const ZoneRequest& request);
const char* MergeProblem(const MergeRequest& request);

// True when the dialog ended with OK and the row took what it chose.
bool EditSlotZone(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id);
bool EditSlotMerge(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id);

}  // namespace zevra
