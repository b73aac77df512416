/*
 * Carries the whole set-up between the live records and a settings file, each way through a single
 * Setup value. A save gathers the records into it and writes it. A load changes no record until
 * the read has succeeded, then spreads the values and ends with Rescan, which binds the slots
 * again from the mapping and identities taken just before. The two button handlers share one file
 * name buffer.
 */
#include "app/SettingsFile.h"

#include "app/IntervalBox.h"
#include "mapping/Setup.h"
#include "mapping/SlotBinding.h"
#include "platform/WindowMessages.h"

namespace zevra {
namespace {

// sizeof gives the full 1024 bytes only because SettingsFileName is an array member; for a pointer
// it would give the pointer's size.
FileDialogRequest DialogRequest(SettingsParts& settings, const char* extension, uint32_t flags) {
  return {settings.SettingsFileName, static_cast<uint32_t>(sizeof settings.SettingsFileName),
          kSettingsFilter, extension, flags};
}

}  // namespace

bool SaveSettings(SettingsParts& settings, const char* file) {
  Setup setup;
  setup.virtualJoyNumber = settings.virtualJoystick.joysticks.number;
  setup.updateIntervalMs = settings.updateIntervalMs.load(std::memory_order_relaxed);
  setup.sendOnInput = settings.sendOnInput.load(std::memory_order_relaxed);
  setup.hideControllers = settings.hideControllers;
  CollectSlotSetup(settings.mapping, setup);
  CollectSetupDevices(settings.rescan.choices.identities, setup);
  return WriteSetup(settings.store, file, setup);
}

void LoadSettings(SettingsParts& settings, const char* file) {
  Setup setup;
  // A failed read returns before any record is touched, so the current set-up goes on working.
  if (!ReadSetup(settings.store, file, setup)) {
    settings.window.ShowMessageBox(kCannotReadSettingsText, kErrorCaption, kMbOk);
    return;
  }
  ChooseVirtualJoystick(settings.virtualJoystick, setup.virtualJoyNumber);
  SetUpdateInterval(settings.window, settings.updateIntervalMs, setup.updateIntervalMs);
  settings.sendOnInput.store(setup.sendOnInput, std::memory_order_relaxed);
  settings.hideControllers = setup.hideControllers;
  TakeSlotSetup(settings.mapping, setup);
  // Needs the slots taken just above, as it is given the mapping too.
  TakeSetupDevices(settings.rescan.choices.identities, setup, settings.mapping);
  Rescan(settings.rescan);
}

void OnLoadIni(SettingsParts& settings) {
  const FileDialogRequest request =
      DialogRequest(settings, nullptr, kOfnHideReadOnly | kOfnOverwritePrompt | kOfnFileMustExist);
  if (settings.dialogs.ChooseFileToOpen(request)) {
    // Ends the string even if the dialog filled all 1024 bytes; a shorter name is unchanged.
    settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
    LoadSettings(settings, settings.SettingsFileName);
  }
}

void OnSaveIni(SettingsParts& settings) {
  const FileDialogRequest request =
      DialogRequest(settings, "ini", kOfnHideReadOnly | kOfnOverwritePrompt);
  if (settings.dialogs.ChooseFileToSave(request)) {
    settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
    if (!SaveSettings(settings, settings.SettingsFileName)) {
      settings.window.ShowMessageBox(kCannotWriteSettingsText, kErrorCaption, kMbOk);
    }
  }
}

}  // namespace zevra
