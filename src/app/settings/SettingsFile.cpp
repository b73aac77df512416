#include "app/settings/SettingsFile.h"

#include "app/window/IntervalBox.h"
#include "input/SourceJoystickSet.h"
#include "mapping/Setup.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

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
  CollectSlotSetup(settings.choices.mapping, setup);
  CollectSetupDevices(settings.choices.identities, setup);
  return WriteSetup(settings.store, file, setup);
}

LoadOutcome LoadSettings(SettingsParts& settings, const char* file) {
  Setup setup;
  if (!ReadSetup(settings.store, file, setup)) {
    settings.messages.Say(kCannotReadSettingsText, kErrorCaption, kMbOk);
    return LoadOutcome::NotRead;
  }
  SlotChoices& choices = settings.choices;
  // The joystick fed already keeps its link: opening it again would hold up the feed.
  VirtualJoystickParts& fed = settings.virtualJoystick;
  if (OfferedNumber(fed.joysticks, setup.virtualJoyNumber) != fed.joysticks.number) {
    ChooseVirtualJoystick(fed, setup.virtualJoyNumber);
  }
  SetUpdateInterval(choices.view, settings.updateIntervalMs, setup.updateIntervalMs);
  settings.sendOnInput.store(setup.sendOnInput, std::memory_order_relaxed);
  settings.hideControllers = setup.hideControllers;
  TakeSlotSetup(choices.mapping, setup);
  TakeSetupDevices(choices.identities, setup, choices.mapping);
  // What this run sees of the controllers wins over what the file says of them.
  choices.identities.LearnListing(choices.sources, choices.mapping);
  // A new set-up starts from rest, as it did when a load restarted the feed.
  choices.plans.RestRecordWithNextPlan();
  RestoreMapping(choices);
  return NamesAbsentController(choices.mapping, choices.sources) ? LoadOutcome::NamesAbsent
                                                                 : LoadOutcome::Loaded;
}

LoadOutcome OnLoadIni(SettingsParts& settings) {
  const FileDialogRequest request =
      DialogRequest(settings, nullptr, kOfnHideReadOnly | kOfnOverwritePrompt | kOfnFileMustExist);
  if (!settings.dialogs.ChooseFileToOpen(request)) return LoadOutcome::NotChosen;
  settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
  return LoadSettings(settings, settings.SettingsFileName);
}

void OnSaveIni(SettingsParts& settings) {
  const FileDialogRequest request =
      DialogRequest(settings, "ini", kOfnHideReadOnly | kOfnOverwritePrompt);
  if (settings.dialogs.ChooseFileToSave(request)) {
    settings.SettingsFileName[sizeof settings.SettingsFileName - 1] = '\0';
    if (!SaveSettings(settings, settings.SettingsFileName)) {
      settings.messages.Say(kCannotWriteSettingsText, kErrorCaption, kMbOk);
    }
  }
}

}  // namespace zevra
