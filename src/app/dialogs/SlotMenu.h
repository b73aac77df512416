// The slot rows' context menu: "&Detect..." binds the row to the control the user moves next,
// "&Response..." and "&Merge with..." (axis rows) shape the axis and merge a second one into it,
// "Axis &tools..." (axis rows) trims it, moves it by buttons, splits or smooths it,
// "&Axis as button..." (button rows) presses the button past an axis's level, "&Behaviour..."
// (button rows) sets how the row presses its button, "&Clear" does what
// choosing "<clear>" does. Window thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/dialogs/Detector.h"
#include "app/window/SlotChoices.h"
#include "input/InputSnapshot.h"
#include "platform/ClockPort.h"
#include "platform/DetectDialogPort.h"
#include "platform/ResponseDialogPort.h"
#include "platform/SlotMenuPort.h"
#include "platform/SourceDialogPort.h"

namespace zevra {

inline constexpr uint32_t kDetectCommand = 1;
inline constexpr uint32_t kClearCommand = 2;
inline constexpr uint32_t kResponseCommand = 3;
inline constexpr uint32_t kZoneCommand = 4;
inline constexpr uint32_t kMergeCommand = 5;
inline constexpr uint32_t kBehaviourCommand = 6;
inline constexpr uint32_t kAxisToolsCommand = 7;
inline constexpr char kDetectMenuText[] = "&Detect...";
inline constexpr char kClearMenuText[] = "&Clear";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct SlotMenuParts {
  SlotChoices& choices;
  SnapshotExchange& snapshot;
  ClockPort& clock;
  SlotMenuPort& menu;
  DetectDialogPort& detect;
  ResponseDialogPort& response;
  SourceDialogPort& sources;
};

// The row's menu, where it was asked for, and what is chosen in it; another row number does
// nothing.
void RunSlotMenu(SlotMenuParts& parts, SlotId row, MenuPlace place);

// "Detect X Axis", and "Move the axis you want for X Axis" or "Press the button you want for
// Button 3": the row's label without its colon.
std::string DetectTitle(SlotKind kind, int at);
std::string DetectPrompt(SlotKind kind, int at);

// The row's boxes chosen as a user chooses them: "<clear>", or the picked joystick and element.
void ClearSlotRow(SlotChoices& choices, SlotKind kind, int at);
void ChooseDetected(SlotChoices& choices, SlotKind kind, int at, const DetectPick& pick);

// Runs the detection dialog for a row; true when it picked and the row was bound.
bool DetectSlotRow(SlotMenuParts& parts, SlotKind kind, int at);

// Runs the response dialog for an axis row; true when it ended with OK.
bool EditSlotResponse(SlotMenuParts& parts, SlotId id);

}  // namespace zevra
