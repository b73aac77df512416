#include "app/window/VirtualJoystickChoice.h"

#include <cstdio>
#include <vector>

#include "driverlink/VirtualJoystickDiscovery.h"

namespace zevra {

bool ListVirtualJoysticks(VirtualJoystickParts& parts) {
  std::vector<int32_t> units;
  if (!ListVirtualJoystickUnits(parts.devices, units)) return false;
  parts.joysticks.units = units;
  std::vector<ListItem> items;
  for (const int32_t unit : units) {
    char text[32];
    std::snprintf(text, sizeof text, "Virtual joystick %d", unit + 1);
    items.push_back({text, unit});
  }
  parts.view.ShowVirtualJoysticks(items);
  return !units.empty();
}

void ChooseVirtualJoystick(VirtualJoystickParts& parts, int32_t number) {
  const int32_t offered = OfferedNumber(parts.joysticks, number);
  parts.joysticks.number = offered;
  PointLinkAt(parts.link, offered, LinkPorts{parts.devices, parts.view});
  char title[96];
  std::snprintf(title, sizeof title, kTitleFormat, offered);
  parts.view.SetTitle(title);
  parts.view.ShowChosenVirtualJoystick(offered - 1);
}

void ChooseFirstVirtualJoystick(VirtualJoystickParts& parts) {
  const std::vector<int32_t>& units = parts.joysticks.units;
  ChooseVirtualJoystick(parts, units.empty() ? 0 : units.front() + 1);
}

void ChooseListedVirtualJoystick(VirtualJoystickParts& parts, int32_t value) {
  ChooseVirtualJoystick(parts, static_cast<int32_t>(static_cast<uint32_t>(value) + 1u));
}

}  // namespace zevra
