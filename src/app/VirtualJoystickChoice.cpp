#include "app/VirtualJoystickChoice.h"

#include <cstdio>
#include <vector>

#include "../res/resource.h"
#include "driverlink/VirtualJoystickDiscovery.h"

namespace zevra {

bool ListVirtualJoysticks(DevicePort& devices, ChoiceListPort& lists) {
  std::vector<int32_t> units;
  if (!ListVirtualJoystickUnits(devices, units)) return false;
  lists.Reset(IDC_VIRTUAL_JOYSTICK_LIST);
  for (const int32_t unit : units) {
    char text[32];
    std::snprintf(text, sizeof text, "Virtual joystick %d", unit + 1);
    const int32_t position = lists.AddText(IDC_VIRTUAL_JOYSTICK_LIST, text);
    lists.SetItemData(IDC_VIRTUAL_JOYSTICK_LIST, position, unit);
  }
  return lists.Count(IDC_VIRTUAL_JOYSTICK_LIST) > 0;
}

int32_t SelectedJoystickNumber(ChoiceListPort& lists) {
  const int32_t data =
      lists.ItemData(IDC_VIRTUAL_JOYSTICK_LIST, lists.SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST));
  return static_cast<int32_t>(static_cast<uint32_t>(data) + 1u);
}

void SelectVirtualJoystick(VirtualJoystickLink& link, ChoiceListPort& lists, MainWindowPort& window,
                           DevicePort& devices) {
  const int32_t number = SelectedJoystickNumber(lists);
  PointLinkAt(link, number, LinkPorts{devices, window});
  char title[96];
  std::snprintf(title, sizeof title, kTitleFormat, number);
  window.SetTitle(title);
}

}  // namespace zevra
