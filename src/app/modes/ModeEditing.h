// The set-up's modes in the window: the mode list beside the virtual joystick list (the rows of
// the mode chosen are the ones shown and edited), the "Modes" dialog, and what the worker's change
// of mode shows: the title, the tray tooltip and the monitor name the mode, and the on-screen
// notice shows it for a moment. Window thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/window/SlotChoices.h"
#include "app/window/UserMessages.h"
#include "input/InputSnapshot.h"
#include "platform/ClockPort.h"
#include "platform/DetectDialogPort.h"
#include "platform/ModesDialogPort.h"
#include "platform/NoticePort.h"

namespace zevra {

inline constexpr char kModeNameProblemText[] =
    "Give every mode a name of its own, of up to 32 characters.";
inline constexpr char kModeCircleProblemText[] =
    "The parents of a mode go round in a circle: let one of them fall back to Default.";
inline constexpr char kModeChangeSourceProblemText[] =
    "Choose the controller and the button, hat direction or axis that changes the mode.";
inline constexpr char kModeChangeLevelProblemText[] = "The level is a whole number from 0 to 100.";
inline constexpr char kModeChangeModesProblemText[] =
    "Choose the mode it changes to (a cycle: one mode or more).";
inline constexpr char kModeChangesFullProblemText[] = "A set-up holds at most 16 mode changes.";
inline constexpr char kDetectModeTitle[] = "Detect the mode change";
inline constexpr char kDetectModePrompt[] =
    "Press the button or push the hat direction that changes the mode";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct ModeParts {
  SlotChoices& choices;
  ModesDialogPort& dialog;
  DetectDialogPort& detect;
  SnapshotExchange& snapshot;
  ClockPort& clock;
  NoticePort& notice;
  std::string& modeInUse;  // the mode fed, by name; empty for Default
};

// The mode list: Default and the set-up's modes, the one edited chosen.
void ShowModeList(ModeParts& parts);
// The user chose a mode in the list: its rows are shown and edited.
void ChooseEditedMode(ModeParts& parts, int32_t mode);
// "Modes...": the dialog, and on OK the set-up's modes and changes as chosen (the rows of a
// removed mode go, the others renumbered), the plan published and the rows shown. True on OK.
bool EditModes(ModeParts& parts);
// The worker fed another mode: its name is what the title, tray and monitor show, and the notice
// shows it (unless the set-up's modes turn it off). False when the name shown stays as it was.
bool FollowFedMode(ModeParts& parts, int32_t mode);

// The checks the dialog calls, on plain values.
const char* ModesProblem(const ModesRequest& request);
const char* ModeChangeProblem(const ModesRequest& request, const ModeChangeEntry& change);
std::string DescribeModeChange(const ModesRequest& request, const ModeChangeEntry& change);

}  // namespace zevra
