#include "app/startup/StartWith.h"

#include <cstdio>

namespace zevra {

LoadOutcome LoadStartFile(SettingsParts& settings, const StartOptions& options) {
  if (options.settingsFile.empty()) return LoadOutcome::NotChosen;
  return LoadSettings(settings, options.settingsFile.c_str());
}

void ChooseStartVirtualJoystick(VirtualJoystickParts& parts, const StartOptions& options,
                                UserMessages& messages, const char* applicationName) {
  const int32_t wanted = options.virtualJoystick;
  if (wanted == 0) return;
  if (OfferedNumber(parts.joysticks, wanted) == wanted) {
    ChooseVirtualJoystick(parts, wanted);
    return;
  }
  char text[128];
  std::snprintf(text, sizeof text, kVirtualJoystickUnavailableFormat, wanted,
                parts.joysticks.number);
  messages.Say(text, applicationName, kMbOk | kMbIconExclamation);
}

}  // namespace zevra
