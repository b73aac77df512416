// List 1018 of the virtual joysticks, the choice of one in it, and the window title naming it.
// Window thread only.
#pragma once

#include <cstdint>

#include "driverlink/VirtualJoystickLink.h"
#include "platform/ChoiceListPort.h"
#include "platform/DevicePort.h"
#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr char kTitleFormat[] = "ZevraMix joystick mixer for Virtual Joystick %d";

// Fills list 1018 with one entry per virtual joystick the bus lists ("Virtual joystick n", unit
// number as data); true when it then holds one or more. Without a bus the list stays as it is.
bool ListVirtualJoysticks(DevicePort& devices, ChoiceListPort& lists);

// The number of the virtual joystick selected in list 1018: item data + 1; no selection gives 0.
int32_t SelectedJoystickNumber(ChoiceListPort& lists);

// Points the link at the virtual joystick selected in list 1018 and retitles the main window.
void SelectVirtualJoystick(VirtualJoystickLink& link, ChoiceListPort& lists, MainWindowPort& window,
                           DevicePort& devices);

}  // namespace zevra
