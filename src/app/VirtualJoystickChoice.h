// List 1018 of the virtual joysticks, the choice of one in it, and the window title naming it.
// The record of the fed virtual joystick is the truth; the list and the title show it. Window
// thread only.
#pragma once

#include <cstdint>

#include "driverlink/VirtualJoystickLink.h"
#include "driverlink/VirtualJoysticks.h"
#include "platform/ChoiceListPort.h"
#include "platform/DevicePort.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr char kTitleFormat[] = "ZevraMix joystick mixer for Virtual Joystick %d";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct VirtualJoystickParts {
  VirtualJoysticks& joysticks;
  VirtualJoystickLink& link;
  ChoiceListPort& lists;
  MainWindowPort& window;
  DevicePort& devices;
};

// Fills the record and list 1018 with one entry per virtual joystick the bus lists ("Virtual
// joystick n", unit number as data); true when there are one or more. Without a bus both stay as
// they are.
bool ListVirtualJoysticks(VirtualJoystickParts& parts);

// Feeds virtual joystick `number` when it is on offer, else none (0): points the link at it,
// retitles the main window and selects it in list 1018.
void ChooseVirtualJoystick(VirtualJoystickParts& parts, int32_t number);
// The first one on offer, or none.
void ChooseFirstVirtualJoystick(VirtualJoystickParts& parts);

// The user's choice in list 1018.
void SelectVirtualJoystick(VirtualJoystickParts& parts);

}  // namespace zevra
