// The buttons "&Load .ini" and "&Save .ini", and the load of a file named at start: the set-up
// taken from the records, or put into them and then shown. Window thread only.
#pragma once

#include <atomic>
#include <cstdint>

#include "app/Rescan.h"
#include "app/VirtualJoystickChoice.h"
#include "mapping/MappingTable.h"
#include "platform/FileDialogPort.h"
#include "platform/MainWindowPort.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kCannotReadSettingsText[] = "Cannot read .ini file";
inline constexpr char kCannotWriteSettingsText[] = "Cannot write .ini file";
inline constexpr size_t kSettingsFileNameSize = 1024;
// "INI Files" (*.ini), then "All files" (*), as the file dialogs list them.
inline constexpr char kSettingsFilter[] = "INI Files\0*.ini\0All files\0*\0";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct SettingsParts {
  SettingsStorePort& store;
  FileDialogPort& dialogs;
  MainWindowPort& window;
  MappingTable& mapping;
  std::atomic<int32_t>& updateIntervalMs;
  VirtualJoystickParts& virtualJoystick;
  RescanParts& rescan;
  std::atomic<bool>& sendOnInput;
  bool& hideControllers;
  // The file name field that both dialogs share; it keeps the name last chosen in either.
  char SettingsFileName[kSettingsFileNameSize] = {};
};

// Writes the set-up as one write; false when it could not be written whole.
bool SaveSettings(SettingsParts& settings, const char* file);
// Loads a set-up into the records, shows it and ends with a Rescan; "Cannot read .ini file" when
// the file has no section.
void LoadSettings(SettingsParts& settings, const char* file);
// The buttons "&Load .ini" and "&Save .ini": a file dialog, then the load or the save; a save
// that could not be written says "Cannot write .ini file".
void OnLoadIni(SettingsParts& settings);
void OnSaveIni(SettingsParts& settings);

}  // namespace zevra
