/*
 * Keeps the record of virtual joysticks in step with the list, the title and the status line.
 * Units count from 0 and joystick numbers from 1, with 0 for none, so the code converts between
 * them wherever a unit meets a number.
 */
#include "app/window/VirtualJoystickChoice.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/window/StatusLine.h"
#include "driverlink/VirtualJoystickDiscovery.h"

namespace zevra {

bool ListVirtualJoysticks(VirtualJoystickParts& parts) {
  std::vector<int32_t> units;
  // A failed listing leaves the record alone; an empty one also returns false, but only after
  // emptying the record.
  if (!ListVirtualJoystickUnits(parts.devices, units)) return false;
  parts.joysticks.units = units;
  ShowVirtualJoystickList(parts);
  return !units.empty();
}

bool FindVirtualJoysticks(VirtualJoystickParts& parts) {
  std::vector<int32_t> units;
  if (!ListVirtualJoystickUnits(parts.devices, units)) return false;
  parts.joysticks.units = units;
  return !units.empty();
}

void ShowVirtualJoystickList(VirtualJoystickParts& parts) {
  std::vector<ListItem> items;
  for (const int32_t unit : parts.joysticks.units) {
    char text[32];
    std::snprintf(text, sizeof text, "Virtual joystick %d", unit + 1);
    items.push_back({text, unit});
  }
  parts.view.ShowVirtualJoysticks(items);
}

void ShowVirtualJoystick(VirtualJoystickParts& parts, int32_t number) {
  const int32_t offered = OfferedNumber(parts.joysticks, number);
  // Recorded before the title is shown, because ShowTitle reads the number from here.
  parts.joysticks.number = offered;
  LinkStatus status;
  // Fed already, its status stands as its link last told it; else opening it tells.
  if (OpenLinkIfClosed(parts.outputs.Link(offered), LinkPorts{parts.devices, parts.view},
                       &status) &&
      status.kind != LinkStatusKind::None) {
    parts.view.ShowStatus(LinkStatusText(status).c_str());
  }
  ShowTitle(parts);
  // With none on offer this passes -1, which is no unit's value.
  parts.view.ShowChosenVirtualJoystick(offered - 1);
}

std::string InUseSuffix(const std::string& setupName, const std::string& modeName) {
  std::string text;
  if (!setupName.empty()) text += kTitleNameSeparator + setupName;
  if (!modeName.empty()) text += kTitleNameSeparator + modeName;
  return text;
}

std::string WindowTitle(int32_t number, const std::string& setupName, const std::string& modeName) {
  char title[96];
  std::snprintf(title, sizeof title, kTitleFormat, number);
  return title + InUseSuffix(setupName, modeName);
}

void ShowTitle(VirtualJoystickParts& parts) {
  // Stands in for a name pointer that is null, so a missing name adds nothing to the title.
  static const std::string kNone;
  const std::string& name = parts.setupName != nullptr ? *parts.setupName : kNone;
  const std::string& mode = parts.modeName != nullptr ? *parts.modeName : kNone;
  parts.view.SetTitle(WindowTitle(parts.joysticks.number, name, mode).c_str());
}

void ShowFirstVirtualJoystick(VirtualJoystickParts& parts) {
  const std::vector<int32_t>& units = parts.joysticks.units;
  ShowVirtualJoystick(parts, units.empty() ? 0 : units.front() + 1);
}

int32_t ListedNumber(int32_t value) {
  // Adding as unsigned avoids signed overflow at the largest value. Unit 0 gives joystick 1, and
  // -1 gives 0, none.
  return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

}  // namespace zevra
