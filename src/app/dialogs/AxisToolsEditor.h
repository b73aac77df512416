// "Axis &tools..." on an axis row: runs the axis tools dialog on the controllers listed now (and
// those the row's tools name that are absent) and, on OK, sets the row's trim or button axis, its
// split and its smoothing, publishes the plan and shows the row. Window thread only.
#pragma once

#include <string>

#include "app/window/SlotChoices.h"
#include "input/InputSnapshot.h"
#include "platform/AxisToolsDialogPort.h"
#include "platform/ClockPort.h"
#include "platform/DetectDialogPort.h"
#include "platform/SourceDialogPort.h"

namespace zevra {

inline constexpr char kAxisToolsMenuText[] = "Axis &tools...";
inline constexpr char kToolSourcesText[] =
    "Choose a controller and a button, hat direction or axis zone for Up and for Down, two "
    "different ones.";
inline constexpr char kToolCentreText[] =
    "Choose both a controller and a source for Centre, or neither.";
inline constexpr char kToolLevelText[] =
    "An axis zone's level is a whole percentage from 0 to 100.";
inline constexpr char kTrimAmountsText[] =
    "The step is a whole percentage of the range from 0 to 100 and the rate a whole percentage a "
    "second from 0 to 1000, not both 0.";
inline constexpr char kButtonAxisRateText[] =
    "The rate is a whole percentage of the range a second from 1 to 1000.";
inline constexpr char kSmoothText[] =
    "The smoothing is a whole number of milliseconds from 5 to 500, or empty for none.";
inline constexpr char kDetectToolPrompt[] = "Press the button or push the hat you want for ";

// The lists the dialog offers, in the orders of ToolButtonsUse, ButtonAxisStart and AxisSplit.
inline constexpr const char* kToolUseNames[] = {"None", "Trim the axis",
                                                "Move the axis (instead of a controller's)"};
inline constexpr const char* kToolStartNames[] = {"At the low end", "At the centre",
                                                  "At the centre, springing back"};
inline constexpr const char* kToolSplitNames[] = {"The whole axis", "Lower half", "Upper half"};

// "Axis tools: X Axis".
std::string AxisToolsTitle(SlotId id);

// The request of a row, and the row's tools from a request the check finds nothing wrong with.
AxisToolsRequest AxisToolsRequestOf(SlotChoices& choices, SlotId id);
AxisToolsProblem AxisToolsProblemOf(const AxisToolsRequest& request);
void TakeAxisTools(const SlotChoices& choices, const AxisToolsRequest& request, SlotRecord& row);
std::string SplitNote(int32_t split);
std::string SmoothNote(const std::string& smooth);

// True when the dialog ended with OK and the row took what it chose.
bool EditSlotAxisTools(SlotChoices& choices, SourceDialogPort& dialogs, DetectDialogPort& detect,
                       SnapshotExchange& snapshot, ClockPort& clock, SlotId id);

}  // namespace zevra
