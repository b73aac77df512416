// Files dropped on the main window: one settings file is loaded as "&Load .ini" loads a chosen
// one; anything else is refused with a message. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "app/settings/SettingsFile.h"
#include "platform/ShellPort.h"

namespace zevra {

inline constexpr char kDropOneFileText[] =
    "Drop one settings file at a time.\n\nSeveral files or a folder cannot be loaded.";

// The load's outcome, or NotChosen when the drop was refused.
LoadOutcome LoadDroppedFile(SettingsParts& settings, ShellPort& shell,
                            const std::vector<std::string>& files, const char* applicationName);

}  // namespace zevra
