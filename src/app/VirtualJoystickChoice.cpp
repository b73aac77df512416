/*
 * Keeps the record, the link, the title and the list selection agreed on which virtual joystick is
 * fed. The units are listed first, since a choice is checked against them, and every choice then
 * passes through ChooseVirtualJoystick. Units count from 0 and numbers from 1, with 0 for none.
 */
#include "app/VirtualJoystickChoice.h"

#include <cstdio>
#include <vector>

#include "../res/resource.h"
#include "app/SlotChoices.h"
#include "driverlink/VirtualJoystickDiscovery.h"

namespace zevra {

bool ListVirtualJoysticks(VirtualJoystickParts& parts) {
  std::vector<int32_t> units;
  // Gathered in a local vector, so a failed listing cannot disturb the record.
  if (!ListVirtualJoystickUnits(parts.devices, units)) return false;
  parts.joysticks.units = units;
  parts.lists.Reset(IDC_VIRTUAL_JOYSTICK_LIST);
  for (const int32_t unit : units) {
    char text[32];
    std::snprintf(text, sizeof text, "Virtual joystick %d", unit + 1);
    const int32_t position = parts.lists.AddText(IDC_VIRTUAL_JOYSTICK_LIST, text);
    parts.lists.SetItemData(IDC_VIRTUAL_JOYSTICK_LIST, position, unit);
  }
  return !units.empty();
}

void ChooseVirtualJoystick(VirtualJoystickParts& parts, int32_t number) {
  const int32_t offered = OfferedNumber(parts.joysticks, number);
  parts.joysticks.number = offered;
  PointLinkAt(parts.link, offered, LinkPorts{parts.devices, parts.window});
  char title[96];
  std::snprintf(title, sizeof title, kTitleFormat, offered);
  parts.window.SetTitle(title);
  // Number 3 selects unit 2; number 0 gives -1, which selects nothing.
  SelectItemByData(parts.lists, IDC_VIRTUAL_JOYSTICK_LIST, offered - 1);
}

void ChooseFirstVirtualJoystick(VirtualJoystickParts& parts) {
  const std::vector<int32_t>& units = parts.joysticks.units;
  ChooseVirtualJoystick(parts, units.empty() ? 0 : units.front() + 1);
}

void SelectVirtualJoystick(VirtualJoystickParts& parts) {
  ChoiceListPort& lists = parts.lists;
  const int32_t data =
      lists.ItemData(IDC_VIRTUAL_JOYSTICK_LIST, lists.SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST));
  // Added unsigned, as a signed sum could overflow for the largest value; data of -1 becomes 0,
  // none.
  ChooseVirtualJoystick(parts, static_cast<int32_t>(static_cast<uint32_t>(data) + 1u));
}

}  // namespace zevra
