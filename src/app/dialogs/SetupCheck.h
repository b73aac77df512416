// "Check set-up...": each thing ZevraMix relies on tested in plain words, with what to do when it
// fails: the driver's bus and its virtual joysticks, each virtual joystick fed, each controller
// the set-up names, HidHide, the timer, and the program in front when it runs with rights that
// keep ZevraMix's input from it. Window thread.
#pragma once

#include <string>
#include <vector>

#include "app/hiding/ControllerHiding.h"
#include "app/window/SlotChoices.h"
#include "driverlink/VirtualJoystickOutputs.h"
#include "platform/ClockPort.h"
#include "platform/DevicePort.h"
#include "platform/ProgramWatchPort.h"
#include "platform/SetupCheckDialogPort.h"

namespace zevra {

inline constexpr char kCheckSetupMenuText[] = "Check set-&up...";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct SetupCheckParts {
  DevicePort& devices;
  VirtualJoystickOutputs& outputs;
  const SlotChoices& choices;
  const ControllerHiding& hiding;
  const bool& hideControllers;  // the option, as the set-up holds it
  ClockPort& clock;
  ProgramWatchPort& programs;
  SetupCheckDialogPort& dialog;
  const bool* keysRefused = nullptr;  // the system refused the key rows' sends; null: not known
};

// The lines, in the order above.
std::vector<SetupCheckLine> CheckSetup(const SetupCheckParts& parts);
// The lines as text, one a line with its mark ("[ok]", "[!!]", "[--]"), for the clipboard.
std::string SetupCheckText(const std::vector<SetupCheckLine>& lines);
// The checks, then the dialog.
void ShowSetupCheck(const SetupCheckParts& parts);

}  // namespace zevra
