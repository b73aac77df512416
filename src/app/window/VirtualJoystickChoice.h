// The list of the virtual joysticks, the choice of the one shown in it, and the window title
// naming it. The record of the joystick shown is the truth; the list and the title show it.
// Window thread only.
#pragma once

#include <cstdint>
#include <string>

#include "driverlink/VirtualJoystickOutputs.h"
#include "driverlink/VirtualJoysticks.h"
#include "platform/DevicePort.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr char kTitleFormat[] = "ZevraMix joystick mixer for Virtual Joystick %d";
// After the joystick, the set-up in use when a game's is: "... for Virtual Joystick 1 - Flight".
inline constexpr char kTitleNameSeparator[] = " - ";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct VirtualJoystickParts {
  VirtualJoysticks& joysticks;
  VirtualJoystickOutputs& outputs;
  MainWindowPort& view;
  DevicePort& devices;
  // The name of a game's set-up in use, empty for the user's own; none: never one.
  const std::string* setupName = nullptr;
  // The mode fed, by name, empty for Default; none: never one.
  const std::string* modeName = nullptr;
};

// What follows a name of the program in the title, the tooltip and the monitor: the set-up in use
// when a game's is, and the mode fed when it is not Default (" - Flight - Combat"); empty else.
std::string InUseSuffix(const std::string& setupName, const std::string& modeName);

// The window title for the joystick shown and the set-up in use.
std::string WindowTitle(int32_t number, const std::string& setupName,
                        const std::string& modeName = {});
// The title follows the joystick shown and the set-up in use.
void ShowTitle(VirtualJoystickParts& parts);

// Fills the record and the list with one entry per virtual joystick the bus lists ("Virtual
// joystick n", unit number as data); true when there are one or more. Without a bus both stay as
// they are.
bool ListVirtualJoysticks(VirtualJoystickParts& parts);
// The same in two steps, for a start that shows nothing before it knows there is a joystick to
// feed: the record alone, then the list from it.
bool FindVirtualJoysticks(VirtualJoystickParts& parts);
void ShowVirtualJoystickList(VirtualJoystickParts& parts);

// Shows virtual joystick `number` when it is on offer, else none (0): its rows become the ones
// the window shows and edits (the caller shows them and publishes the plan), its link opens unless
// it is open already (a joystick fed stays fed) and the status line shows its status, the title
// names it and the list shows it chosen.
void ShowVirtualJoystick(VirtualJoystickParts& parts, int32_t number);
// The first one on offer, or none.
void ShowFirstVirtualJoystick(VirtualJoystickParts& parts);
// The joystick named by the user's choice in the list: the item's value, the unit number.
int32_t ListedNumber(int32_t value);

}  // namespace zevra
