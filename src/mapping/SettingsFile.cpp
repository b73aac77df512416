/*
 * Saves the mapping, the virtual joystick's number and the update interval to a settings file and
 * loads them back. The menu handlers ask for a file name, which the dialog leaves in
 * SettingsFileName, and pass it on to SaveSettings or LoadSettings. Loading first selects the
 * joystick and applies the interval through the window's controls, then fills the slots and
 * rescans last. Slots count from 1 in the file's keys and from 0 in the arrays.
 */
#include "mapping/SettingsFile.h"

#include <cstdio>

#include "../res/resource.h"
#include "input/UpdateInterval.h"
#include "mapping/GuidText.h"
#include "mapping/SlotChoices.h"
#include "platform/WindowMessages.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr uint32_t kSectionNamesSize = 1024;
constexpr uint32_t kGuidBufferSize = 128;
constexpr int32_t kDefaultJoystickNumber = 1;
constexpr int32_t kDefaultInterval = 5;
constexpr int32_t kNone = -1;

// Returned by value, so a key made inside a call's arguments lives until that call returns.
struct KeyName {
  char text[32];
};

KeyName SlotKey(const char* kind, int slot, const char* field) {
  KeyName key{};
  // Kind, slot and field run together: "Axis", 3 and "JoyGUID" make "Axis3JoyGUID".
  std::snprintf(key.text, sizeof key.text, "%s%d%s", kind, slot, field);
  return key;
}

// Unbound slots are written too, so that a binding saved earlier in the same file is replaced.
void SaveSlot(SettingsParts& settings, const char* file, const char* kind, int slot,
              const char* indexField, int32_t index, const Guid& guid) {
  WriteIntSetting(settings.store, kSettingsSection, SlotKey(kind, slot, indexField).text, index,
                  file);
  char text[kGuidTextSize];
  GuidToText(guid, text);
  settings.store.WriteString(kSettingsSection, SlotKey(kind, slot, "JoyGUID").text, text, file);
}

void LoadSlot(SettingsParts& settings, const char* file, const char* kind, int slot,
              const char* indexField, int32_t elementCount, std::atomic<int32_t>& index,
              Guid& guid) {
  const int32_t loaded =
      settings.store.GetInt(kSettingsSection, SlotKey(kind, slot, indexField).text, kNone, file);
  // A missing key reads as kNone, and a number outside 0 to elementCount - 1 becomes kNone as
  // well, so the stored index is either unbound or within range.
  index.store(loaded >= 0 && loaded < elementCount ? loaded : kNone, kRelaxed);
  char text[kGuidBufferSize] = {};
  settings.store.GetString(kSettingsSection, SlotKey(kind, slot, "JoyGUID").text, kZeroGuidText,
                           text, sizeof text, file);
  // Ends the text within the buffer whatever the store has written there.
  text[sizeof text - 1] = '\0';
  guid = TextToGuid(text);
}

// The request points at the settings' own name buffer, so the chosen path is found there once the
// dialog returns.
FileDialogRequest DialogRequest(SettingsParts& settings, const char* extension, uint32_t flags) {
  return {settings.SettingsFileName, static_cast<uint32_t>(sizeof settings.SettingsFileName),
          kSettingsFilter, extension, flags};
}

}  // namespace

void WriteIntSetting(SettingsStorePort& store, const char* section, const char* key, int32_t value,
                     const char* file) {
  // The longest value, -2147483648, takes 11 characters and the NUL, so 16 is enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  store.WriteString(section, key, text, file);
}

void SaveSettings(SettingsParts& settings, const char* file) {
  ChoiceListPort& lists = settings.lists;
  const int32_t data =
      lists.ItemData(IDC_VIRTUAL_JOYSTICK_LIST, lists.SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST));
  // The list's data counts from 0 and the file from 1, so data 0 is saved as 1. Adding as unsigned
  // keeps the wrap defined: -1 becomes 0.
  WriteIntSetting(settings.store, kSettingsSection, "VirtualJoyNumber",
                  static_cast<int32_t>(static_cast<uint32_t>(data) + 1u), file);
  MappingTable& mapping = settings.mapping;
  for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
    SaveSlot(settings, file, "Axis", slot, "AxisIndex", mapping.AxisIndex[slot - 1].load(kRelaxed),
             mapping.AxisJoyGUID[slot - 1]);
  }
  for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
    SaveSlot(settings, file, "Button", slot, "ButtonIndex",
             mapping.ButtonIndex[slot - 1].load(kRelaxed), mapping.ButtonJoyGUID[slot - 1]);
  }
  WriteIntSetting(settings.store, kSettingsSection, "UpdateInterval",
                  settings.updateIntervalMs.load(kRelaxed), file);
}

void LoadSettings(SettingsParts& settings, const char* file) {
  char names[kSectionNamesSize];
  // Nothing has been changed yet at this point, so a file without readable sections leaves the
  // present settings as they are.
  if (settings.store.SectionNames(file, names, sizeof names) == 0) {
    settings.window.ShowMessageBox(kCannotReadSettingsText, "Error", kMbOk);
    return;
  }
  const int32_t number =
      settings.store.GetInt(kSettingsSection, "VirtualJoyNumber", kDefaultJoystickNumber, file);
  // The list is set first because SelectVirtualJoystick is handed the lists and not the number. A
  // saved 1 selects the item whose data is 0.
  SelectItemByData(settings.lists, IDC_VIRTUAL_JOYSTICK_LIST,
                   static_cast<int32_t>(static_cast<uint32_t>(number) - 1u));
  SelectVirtualJoystick(settings.link, settings.lists, settings.linkPorts);

  char interval[16];
  // The number goes into the control as text, since ApplyUpdateInterval is given the window and
  // the interval to set, not the value read.
  std::snprintf(interval, sizeof interval, "%d",
                settings.store.GetInt(kSettingsSection, "UpdateInterval", kDefaultInterval, file));
  settings.window.SetControlText(IDC_UPDATE_INTERVAL, interval);
  ApplyUpdateInterval(settings.window, settings.updateIntervalMs);

  MappingTable& mapping = settings.mapping;
  for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
    LoadSlot(settings, file, "Axis", slot, "AxisIndex", kSourceAxisCount,
             mapping.AxisIndex[slot - 1], mapping.AxisJoyGUID[slot - 1]);
  }
  for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
    LoadSlot(settings, file, "Button", slot, "ButtonIndex", kSourceButtonCount,
             mapping.ButtonIndex[slot - 1], mapping.ButtonJoyGUID[slot - 1]);
  }
  // Comes last, so that the rescan meets the indices and GUIDs just loaded.
  Rescan(settings.rescan);
}

void OnLoadIni(SettingsParts& settings) {
  const FileDialogRequest request =
      DialogRequest(settings, nullptr, kOfnHideReadOnly | kOfnOverwritePrompt | kOfnFileMustExist);
  // A cancelled dialog loads nothing.
  if (settings.dialogs.ChooseFileToOpen(request)) {
    settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
    LoadSettings(settings, settings.SettingsFileName);
  }
}

void OnSaveIni(SettingsParts& settings) {
  // Unlike loading, saving passes "ini" as the default extension and does not require the file to
  // exist.
  const FileDialogRequest request =
      DialogRequest(settings, "ini", kOfnHideReadOnly | kOfnOverwritePrompt);
  if (settings.dialogs.ChooseFileToSave(request)) {
    settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
    SaveSettings(settings, settings.SettingsFileName);
  }
}

}  // namespace zevra
