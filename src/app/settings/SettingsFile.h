// The buttons "&Load .ini" and "&Save .ini", and the load of a file named at start or dropped on
// the window: the set-up taken from the records, or put into them and then shown. A load never
// stops the feed: the slots are bound against the controllers already prepared and the worker
// takes the new plan at its next tick. Window thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "app/window/SlotChoices.h"
#include "app/window/UserMessages.h"
#include "app/window/VirtualJoystickChoice.h"
#include "mapping/MappingTable.h"
#include "mapping/RowTables.h"
#include "mapping/Setup.h"
#include "mapping/SetupRows.h"
#include "platform/FileDialogPort.h"
#include "platform/MainWindowPort.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kCannotReadSettingsText[] = "Cannot read .ini file";
inline constexpr char kCannotWriteSettingsText[] = "Cannot write .ini file";
inline constexpr size_t kSettingsFileNameSize = 1024;

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct SettingsParts {
  SettingsStorePort& store;
  FileDialogPort& dialogs;
  UserMessages& messages;
  std::atomic<int32_t>& updateIntervalMs;
  VirtualJoystickParts& virtualJoystick;
  SlotChoices& choices;
  std::atomic<bool>& sendOnInput;
  bool& hideControllers;
  // The file name field that both dialogs share; it keeps the name last chosen in either.
  char SettingsFileName[kSettingsFileNameSize] = {};
};

enum class LoadOutcome {
  NotRead,      // "Cannot read .ini file" is noted; nothing changed
  Loaded,       // every controller it names is prepared, or none is named
  NamesAbsent,  // it names controllers the table does not hold: they should be looked for
  NotChosen,    // the file dialog was cancelled
};

// Puts a set-up read from a file into rows, for the window or to wait for a game: its joysticks'
// rows and modes, and the identities it gives of its controllers, learnt with the rows of every
// set-up in `others` held too (what this run sees of the controllers wins over the file). The
// number of its first joystick, or none when that one is not on offer. The user's load and a
// game's prepared set-up both take a set-up so.
int32_t TakeSetup(SettingsParts& settings, const Setup& setup, SetupRows& rows,
                  const std::vector<SetupRows*>& others = {});
// The set-up in the records, as a save writes it.
Setup CollectSettings(const SettingsParts& settings);
// Writes the set-up as one write; false when it could not be written whole.
[[nodiscard]] bool SaveSettings(SettingsParts& settings, const char* file);
// Loads a set-up into the records (the file read once), binds the slots against the prepared
// controllers, publishes the plan and shows it; "Cannot read .ini file" when the file has no
// section.
LoadOutcome LoadSettings(SettingsParts& settings, const char* file);
// The buttons "&Load .ini" and "&Save .ini": a file dialog, then the load or the save; a save
// that could not be written notes "Cannot write .ini file".
LoadOutcome OnLoadIni(SettingsParts& settings);
void OnSaveIni(SettingsParts& settings);

}  // namespace zevra
