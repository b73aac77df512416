// The list of the virtual joysticks, the choice of one in it, and the window title naming it.
// The record of the fed virtual joystick is the truth; the list and the title show it. Window
// thread only.
#pragma once

#include <cstdint>

#include "driverlink/VirtualJoystickLink.h"
#include "driverlink/VirtualJoysticks.h"
#include "platform/DevicePort.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr char kTitleFormat[] = "ZevraMix joystick mixer for Virtual Joystick %d";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct VirtualJoystickParts {
  VirtualJoysticks& joysticks;
  VirtualJoystickLink& link;
  MainWindowPort& view;
  DevicePort& devices;
};

// Fills the record and the list with one entry per virtual joystick the bus lists ("Virtual
// joystick n", unit number as data); true when there are one or more. Without a bus both stay as
// they are.
bool ListVirtualJoysticks(VirtualJoystickParts& parts);

// Feeds virtual joystick `number` when it is on offer, else none (0): points the link at it,
// retitles the main window and shows it chosen in the list.
void ChooseVirtualJoystick(VirtualJoystickParts& parts, int32_t number);
// The first one on offer, or none.
void ChooseFirstVirtualJoystick(VirtualJoystickParts& parts);

// The user's choice in the list: the item's value, the unit number.
void ChooseListedVirtualJoystick(VirtualJoystickParts& parts, int32_t value);

}  // namespace zevra
