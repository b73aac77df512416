#include "app/startup/StartWith.h"

#include <cstdio>

namespace zevra {

LoadOutcome LoadStartFile(SettingsParts& settings, const StartOptions& options) {
  if (options.settingsFile.empty()) return LoadOutcome::NotChosen;
  // The file named is the set-up's, as a chosen or dropped one is: a save and the sheet offer it.
  if (options.settingsFile.size() < kSettingsFileNameSize) {
    std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s",
                  options.settingsFile.c_str());
  }
  return LoadSettings(settings, options.settingsFile.c_str());
}

void ShowStartVirtualJoystick(VirtualJoystickParts& parts, SlotChoices& choices,
                              const StartOptions& options, UserMessages& messages,
                              const char* applicationName) {
  const int32_t wanted = options.virtualJoystick;
  if (wanted == 0) return;
  if (OfferedNumber(parts.joysticks, wanted) == wanted) {
    SetupRows& rows = choices.rows;
    if (rows.order.size() <= 1) {
      // One joystick's rows, or none: they are N's now, whatever number the file gave them.
      const int32_t from = rows.order.empty() ? parts.joysticks.number : rows.order.front();
      if (from != wanted) {
        rows.Of(wanted) = rows.Of(from);
        rows.Of(from) = MappingTable{};
        rows.ModeRowsOf(wanted) = rows.ModeRowsOf(from);
        rows.ModeRowsOf(from).clear();
      }
      rows.order = {wanted};
    }
    ShowVirtualJoystick(parts, wanted);
    PublishPlan(choices);
    ShowSlotRows(choices);
    return;
  }
  char text[128];
  std::snprintf(text, sizeof text, kVirtualJoystickUnavailableFormat, wanted,
                parts.joysticks.number);
  messages.Say(text, applicationName, MessageKind::Problem);
}

}  // namespace zevra
