#include "app/settings/SettingsFile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/MessageTexts.h"
#include "app/window/IntervalBox.h"
#include "input/SourceJoystickSet.h"
#include "mapping/Setup.h"
#include "mapping/SlotBinding.h"

namespace zevra {

int32_t TakeSetup(SettingsParts& settings, const Setup& setup, SetupRows& rows,
                  const std::vector<SetupRows*>& others) {
  SlotChoices& choices = settings.choices;
  // A joystick not on offer is none, as the list shows it.
  const int32_t first = OfferedNumber(settings.virtualJoystick.joysticks, setup.virtualJoyNumber);
  TakeSetupRows(rows, setup, first);
  // The identities the rows of every set-up named use are kept when room is made.
  std::vector<MappingTable*> tables;
  for (MappingTable* table : RowTables(rows)) tables.push_back(table);
  for (SetupRows* other : others) {
    for (MappingTable* table : RowTables(*other)) tables.push_back(table);
  }
  const RowTables kept(tables);
  TakeSetupDevices(choices.identities, setup, kept);
  choices.identities.LearnListing(choices.sources, kept);
  return first;
}

Setup CollectSettings(const SettingsParts& settings) {
  Setup setup;
  setup.updateIntervalMs = settings.updateIntervalMs.load(std::memory_order_relaxed);
  setup.sendOnInput = settings.sendOnInput.load(std::memory_order_relaxed);
  setup.hideControllers = settings.hideControllers;
  CollectSetupRows(settings.choices.rows, settings.virtualJoystick.joysticks.number, setup);
  CollectSetupDevices(settings.choices.identities, setup);
  return setup;
}

bool SaveSettings(SettingsParts& settings, const char* file) {
  return WriteSetup(settings.store, file, CollectSettings(settings));
}

LoadOutcome LoadSettings(SettingsParts& settings, const char* file) {
  Setup setup;
  std::vector<std::string> problems;
  if (!ReadSetup(settings.store, file, setup, &problems)) {
    settings.messages.Say(kCannotReadSettingsText, kErrorCaption, MessageKind::Plain);
    return LoadOutcome::NotRead;
  }
  SlotChoices& choices = settings.choices;
  VirtualJoystickParts& shown = settings.virtualJoystick;
  const int32_t first = TakeSetup(settings, setup, choices.rows);
  choices.editedMode = kDefaultMode;  // its own modes: the window edits its Default
  // A joystick fed already keeps its link: opening it again would hold up its feed.
  ShowVirtualJoystick(shown, first);
  SetUpdateInterval(choices.view, settings.updateIntervalMs, setup.updateIntervalMs);
  settings.sendOnInput.store(setup.sendOnInput, std::memory_order_relaxed);
  settings.hideControllers = setup.hideControllers;
  // A new set-up starts from rest, as it did when a load restarted the feed.
  choices.plans.RestRecordWithNextPlan();
  RestoreMapping(choices);
  // Every line the load could not take, in one box, however many there are.
  if (!problems.empty()) {
    std::string said = problems.front();
    for (size_t i = 1; i < problems.size(); ++i) said += "\n" + problems[i];
    settings.messages.Say(said.c_str(), kErrorCaption, MessageKind::Problem);
  }
  return NamesAbsentController(choices.rows, choices.sources) ? LoadOutcome::NamesAbsent
                                                              : LoadOutcome::Loaded;
}

LoadOutcome OnLoadIni(SettingsParts& settings) {
  const std::optional<std::string> chosen =
      settings.dialogs.ChooseSetupToOpen(settings.SettingsFileName);
  if (!chosen) return LoadOutcome::NotChosen;
  // The dialogs share the name last chosen in either.
  std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s", chosen->c_str());
  return LoadSettings(settings, settings.SettingsFileName);
}

void OnSaveIni(SettingsParts& settings) {
  const std::optional<std::string> chosen =
      settings.dialogs.ChooseSetupToSave(settings.SettingsFileName);
  if (!chosen) return;
  std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s", chosen->c_str());
  if (!SaveSettings(settings, settings.SettingsFileName)) {
    settings.messages.Say(kCannotWriteSettingsText, kErrorCaption, MessageKind::Plain);
  }
}

}  // namespace zevra
