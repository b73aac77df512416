#include "app/settings/FileDrop.h"

#include <cstdio>

namespace zevra {

LoadOutcome LoadDroppedFile(SettingsParts& settings, ShellPort& shell,
                            const std::vector<std::string>& files, const char* applicationName) {
  if (files.size() != 1 || files[0].empty() || files[0].size() >= kSettingsFileNameSize ||
      shell.IsFolder(files[0].c_str())) {
    settings.messages.Say(kDropOneFileText, applicationName, MessageKind::Information);
    return LoadOutcome::NotChosen;
  }
  // As a file chosen in the dialog: both dialogs show its name from now on.
  std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s",
                files[0].c_str());
  return LoadSettings(settings, settings.SettingsFileName);
}

}  // namespace zevra
