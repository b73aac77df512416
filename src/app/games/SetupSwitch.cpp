#include "app/games/SetupSwitch.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/window/IntervalBox.h"
#include "mapping/IdentityRebinding.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/RowTables.h"
#include "mapping/Setup.h"
#include "mapping/SlotBinding.h"

namespace zevra {

std::string SetupName(const std::string& file) {
  const size_t slash = file.find_last_of("\\/");
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  constexpr size_t kExtension = 4;  // ".ini"
  if (name.size() > kExtension) {
    std::string tail = name.substr(name.size() - kExtension);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (tail == ".ini") name.resize(name.size() - kExtension);
  }
  return name;
}

SetupSwitch::SetupSwitch(SettingsParts& settings, std::string& inUseName)
    : settings_(settings), inUseName_(inUseName) {
  setups_.push_back(std::make_unique<WaitingSetup>());
}

int SetupSwitch::SlotOf(const std::string& file) const {
  for (size_t i = 1; i < setups_.size(); ++i) {
    if (setups_[i]->file == file) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// What a save of the set-up would write of its rows and options: the window changed it when this
// differs from the text of it as read.
std::string SetupText(const WaitingSetup& waiting) {
  Setup setup;
  setup.updateIntervalMs = waiting.updateIntervalMs;
  setup.sendOnInput = waiting.sendOnInput;
  setup.hideControllers = waiting.hideControllers;
  CollectSetupRows(waiting.rows, waiting.shown, setup);
  IniDocument document;
  WriteSetup(setup, document);
  return document.Text();
}

}  // namespace

void SetupSwitch::BuildPlan(WaitingSetup& waiting) {
  const SourceJoystickTable& sources = settings_.choices.sources;
  BuildMixPlan(waiting.rows, waiting.shown, sources, *waiting.plan);
  waiting.planListing = sources.listing;
}

void SetupSwitch::Read(WaitingSetup& waiting) {
  SlotChoices& choices = settings_.choices;
  Setup setup;
  waiting.ready = false;
  // Taken first: a write while it is read is then seen at the next look.
  waiting.stamp = settings_.store.Stamp(waiting.file.c_str());
  if (!ReadSetup(settings_.store, waiting.file.c_str(), setup)) return;
  // The identities the window's rows and every other waiting set-up's use are kept.
  std::vector<SetupRows*> others{&choices.rows};
  for (const auto& other : setups_) {
    if (other.get() != &waiting) others.push_back(&other->rows);
  }
  waiting.shown = TakeSetup(settings_, setup, waiting.rows, others);
  RebindSlotsByGuid(waiting.rows, choices.sources);
  RebindAbsentSlotsByIdentity(waiting.rows, choices.sources, choices.identities,
                              &choices.foundByIdentity);
  waiting.updateIntervalMs = setup.updateIntervalMs;
  waiting.sendOnInput = setup.sendOnInput;
  waiting.hideControllers = setup.hideControllers;
  waiting.asRead = SetupText(waiting);
  waiting.changedThisRun = false;
  waiting.ready = true;
  BuildPlan(waiting);
}

void SetupSwitch::Prepare(const GameRules& rules, std::vector<std::string>* problems) {
  std::vector<std::string> files;
  for (const GameRule& rule : rules.rules) files.push_back(rule.setup);
  if (!rules.otherwise.empty()) files.push_back(rules.otherwise);
  for (const std::string& file : files) {
    int slot = SlotOf(file);
    if (slot < 0) {
      setups_.push_back(std::make_unique<WaitingSetup>());
      setups_.back()->file = file;
      setups_.back()->name = SetupName(file);
      slot = static_cast<int>(setups_.size()) - 1;
    }
    WaitingSetup& waiting = *setups_[slot];
    if (slot == inUse_ || waiting.changedThisRun) continue;
    if (waiting.ready && waiting.stamp == settings_.store.Stamp(file.c_str())) continue;
    Read(waiting);
    if (waiting.ready || problems == nullptr) continue;
    bool said = false;
    for (const std::string& before : unreadSaid_) said = said || before == file;
    if (said) continue;
    unreadSaid_.push_back(file);
    char text[kSettingsFileNameSize + 128];
    std::snprintf(text, sizeof text, kGameSetupUnreadFormat, file.c_str());
    problems->push_back(text);
  }
}

void SetupSwitch::PutAway(WaitingSetup& waiting) {
  SettingsParts& s = settings_;
  std::swap(waiting.rows, s.choices.rows);
  waiting.shown = s.virtualJoystick.joysticks.number;
  waiting.updateIntervalMs = s.updateIntervalMs.load(std::memory_order_relaxed);
  waiting.sendOnInput = s.sendOnInput.load(std::memory_order_relaxed);
  waiting.hideControllers = s.hideControllers;
  waiting.dialogFile = s.SettingsFileName;
  // The user's own set-up never follows a file; a game's does unless the window changed it.
  waiting.changedThisRun = waiting.file.empty() || SetupText(waiting) != waiting.asRead;
  waiting.ready = true;
  BuildPlan(waiting);
}

void SetupSwitch::BringIn(WaitingSetup& waiting) {
  SettingsParts& s = settings_;
  SlotChoices& choices = s.choices;
  std::swap(waiting.rows, choices.rows);
  choices.editedMode = kDefaultMode;  // its own modes: the window edits its Default
  // Every pressed button stays on its source until released; the axes follow in the next record.
  choices.plans.KeepHeldButtonsWithNextPlan();
  const bool planHolds = waiting.planListing == choices.sources.listing;
  if (planHolds) choices.plans.Publish(*waiting.plan);
  ShowVirtualJoystick(s.virtualJoystick, waiting.shown);
  SetUpdateInterval(choices.view, s.updateIntervalMs, waiting.updateIntervalMs);
  s.sendOnInput.store(waiting.sendOnInput, std::memory_order_relaxed);
  s.hideControllers = waiting.hideControllers;
  // "Save .ini" offers the file of the set-up shown, never another one's.
  const std::string& dialogFile = waiting.file.empty() ? waiting.dialogFile : waiting.file;
  std::snprintf(s.SettingsFileName, sizeof s.SettingsFileName, "%s", dialogFile.c_str());
  // Controllers came or went since its plan was built: bound again, and a plan of now.
  if (planHolds) {
    ShowSlotRows(choices);
  } else {
    RestoreMapping(choices);  // publishes with the held buttons kept, as asked above
  }
}

bool SetupSwitch::Follow(const GameRules& rules, int rule) {
  const bool ruled = rule >= 0 && static_cast<size_t>(rule) < rules.rules.size();
  int target = ruled ? SlotOf(rules.rules[static_cast<size_t>(rule)].setup) : -1;
  if (target < 0 || !setups_[target]->ready) {
    target = rules.otherwise.empty() ? 0 : SlotOf(rules.otherwise);
    if (target < 0 || !setups_[target]->ready) target = 0;
  }
  if (target == inUse_) return false;
  PutAway(*setups_[inUse_]);
  inUse_ = target;
  inUseName_ = target == 0 ? std::string() : setups_[target]->name;
  BringIn(*setups_[target]);
  return true;
}

void SetupSwitch::UserLoaded() {
  // What the window held was loaded over: a game's set-up is read from its file again.
  if (inUse_ != 0) {
    setups_[inUse_]->ready = false;
    setups_[inUse_]->changedThisRun = false;
  }
  inUse_ = 0;
  if (inUseName_.empty()) return;
  inUseName_.clear();
  ShowTitle(settings_.virtualJoystick);
}

}  // namespace zevra
