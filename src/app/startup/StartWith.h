// What the command line asks of the start, once the mixer is up: the settings file named, then
// the virtual joystick named ("/vj N" wins over the file's). Window thread only.
#pragma once

#include "app/settings/SettingsFile.h"
#include "app/startup/StartOptions.h"
#include "app/window/UserMessages.h"
#include "app/window/VirtualJoystickChoice.h"

namespace zevra {

// The file named at start, loaded as a chosen one is; NotChosen when none is named.
LoadOutcome LoadStartFile(SettingsParts& settings, const StartOptions& options);

// "/vj N": shows N first when it is on offer (a set-up of one joystick, or none, is fed to N, as
// the number in its file was), then publishes the plan and shows the rows; else says so and keeps
// the choice made.
void ShowStartVirtualJoystick(VirtualJoystickParts& parts, SlotChoices& choices,
                              const StartOptions& options, UserMessages& messages,
                              const char* applicationName);

}  // namespace zevra
