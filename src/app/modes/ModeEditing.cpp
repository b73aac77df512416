/*
 * Edits the set-up's modes and the changes that switch between them, and follows the mode in use.
 * EditModes lists the controllers, writes the modes into a request, runs the dialog and on OK lets
 * TakeModes store the result, renumber each joystick's rows and bind the sources again; then the
 * plan is published and the window's lists are shown anew. Mode 0 is Default and is not in the
 * request, so entry at of request.modes is mode at + 1 throughout. Parts of the set-up refer to
 * modes by number, which is why removing one means renumbering.
 */
#include "app/modes/ModeEditing.h"
#include "app/dialogs/ButtonSourceList.h"

#include <algorithm>
#include <vector>

#include "app/dialogs/DetectSession.h"
#include "app/modes/ModesEditor.h"
#include "app/window/SlotRows.h"
#include "mapping/GuidText.h"
#include "mapping/PlainText.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// The controllers a change may name: the listed ones, then those the changes name that are
// absent now, each with its GUID.
struct ModeControllers {
  // Parallel lists: names[i] and guids[i] belong to the same controller, so they have to grow
  // together.
  std::vector<std::string> names;
  std::vector<Guid> guids;

  // Gives the first match, or -1 when the GUID is not in the list; ModeChangeProblem refuses a
  // change with -1 until a controller is chosen.
  int32_t PositionOf(const Guid& guid) const {
    for (size_t at = 0; at < guids.size(); ++at) {
      if (guids[at] == guid) return static_cast<int32_t>(at);
    }
    return -1;
  }
};

ModeControllers ControllersOf(const SlotChoices& choices) {
  ModeControllers controllers;
  for (int32_t i = 0; i < choices.sources.Listed(); ++i) {
    controllers.names.push_back(choices.sources.entries[i].name);
    controllers.guids.push_back(choices.sources.entries[i].instanceGuid);
  }
  const SetupModes& modes = choices.rows.modes;
  // The source of change number at is button slot number at; the two lists are matched by position
  // alone. A zero GUID or a controller already listed adds nothing.
  for (size_t at = 0; at < modes.changes.size(); ++at) {
    const Guid& guid = modes.sources.Slot(SlotKind::Button, static_cast<int>(at)).joyGuid;
    if (guid.IsZero() || controllers.PositionOf(guid) >= 0) continue;
    const KnownDevice* known = choices.identities.Find(guid);
    controllers.names.push_back(known != nullptr && known->identity.name[0] != '\0'
                                    ? std::string(known->identity.name) + " (absent)"
                                    : std::string("Absent controller"));
    controllers.guids.push_back(guid);
  }
  return controllers;
}

// Accepts one to three digits with a value up to 100, and writes level only on success. "45" is
// read as 4, then 4 * 10 + 5 = 45; "101" fails on its value, "1000" on its length, and "-5" or "5
// " on a character.
bool LevelOf(const std::string& text, int32_t& level) {
  if (text.empty() || text.size() > 3) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > 100) return false;
  level = value;
  return true;
}

ModesRequest RequestOf(const SlotChoices& choices, const ModeControllers& controllers) {
  ModesRequest request;
  const SetupModes& modes = choices.rows.modes;
  // Starts at 1 because Default can be neither renamed nor removed. Each entry also carries its
  // present number, which TakeModes later reads as was to find the mode's rows.
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    request.modes.push_back({modes.Name(mode), modes.Parent(mode), mode});
  }
  request.controllers = controllers.names;
  request.elements = ButtonSourceElements();
  request.firstZoneElement = kButtonChoiceCount;
  request.notice = modes.notice;
  for (size_t at = 0; at < modes.changes.size(); ++at) {
    const ModeChange& change = modes.changes[at];
    const SlotRecord& source = modes.sources.Slot(SlotKind::Button, static_cast<int>(at));
    ModeChangeEntry entry;
    entry.kind = change.kind;
    entry.mode = change.mode;
    entry.cycle = change.cycle;
    entry.controller = controllers.PositionOf(source.joyGuid);
    if (source.element == kZoneChoice && source.zone.IsSet()) {
      // Two entries for each axis, above first: axis 1 above its level is kButtonChoiceCount + 2,
      // and below it is kButtonChoiceCount + 3. SourceOf divides by two to get back.
      entry.element = kButtonChoiceCount + source.zone.axis * 2 + (source.zone.above ? 0 : 1);
      entry.level = std::to_string(source.zone.levelPercent);
    } else {
      entry.element = source.element;
    }
    request.changes.push_back(entry);
  }
  return request;
}

// The change's source as a button row: its controller's GUID and its element or zone.
SlotRecord SourceOf(const ModeChangeEntry& entry, const ModeControllers& controllers) {
  SlotRecord source;
  source.kind = SlotKind::Button;
  // Without a valid position the GUID stays as a new record has it.
  if (entry.controller >= 0 && entry.controller < static_cast<int32_t>(controllers.guids.size())) {
    source.joyGuid = controllers.guids[static_cast<size_t>(entry.controller)];
  }
  if (entry.element >= kButtonChoiceCount) {
    const int32_t zone = entry.element - kButtonChoiceCount;
    source.element = kZoneChoice;
    source.zone.axis = zone / 2;
    source.zone.above = zone % 2 == 0;
    // The result is not looked at: ModeChangeProblem has to have passed the same text through
    // LevelOf before.
    LevelOf(entry.level, source.zone.levelPercent);
  } else {
    source.element = entry.element;
  }
  return source;
}

// The request's modes into the set-up: each joystick's rows of a mode kept under its new
// number, a removed mode's rows gone, an added one's all inherited.
void TakeModes(SlotChoices& choices, const ModesRequest& request,
               const ModeControllers& controllers) {
  SetupRows& rows = choices.rows;
  // The modes are built aside and assigned to the set-up further down, while the loops below still
  // work with the old numbers.
  SetupModes modes;
  modes.notice = request.notice;
  for (const ModeEntry& entry : request.modes) modes.modes.push_back({entry.name, entry.parent});
  for (size_t at = 0; at < request.changes.size() && at < kMaxModeChangeCount; ++at) {
    const ModeChangeEntry& entry = request.changes[at];
    modes.changes.push_back({entry.kind, entry.mode, entry.cycle});
    // Only the controller and the element or zone are copied; the slot's other fields stay as the
    // new table made them.
    SlotRecord& slot = modes.sources.Slot(SlotKind::Button, static_cast<int>(at));
    const SlotRecord source = SourceOf(entry, controllers);
    slot.joyGuid = source.joyGuid;
    slot.element = source.element;
    slot.zone = source.zone;
  }
  for (auto& [number, modeRows] : rows.ModeRowsByNumber()) {
    // Collected in a new map because old and new numbers overlap. If mode 1 of three is removed,
    // old 2 becomes 1 and old 3 becomes 2; moving them within one map could overwrite rows not yet
    // moved. A mode with no rows of its own gets no entry.
    JoystickModeRows renumbered;
    for (size_t at = 0; at < request.modes.size(); ++at) {
      const auto kept = modeRows.find(request.modes[at].was);
      if (request.modes[at].was > 0 && kept != modeRows.end()) {
        renumbered[static_cast<int32_t>(at) + 1] = kept->second;
      }
    }
    modeRows = renumbered;
  }
  // The window stays on the mode it was editing under that mode's new number, and falls back to
  // Default when the mode was removed.
  int32_t edited = kDefaultMode;
  for (size_t at = 0; at < request.modes.size(); ++at) {
    if (choices.editedMode > 0 && request.modes[at].was == choices.editedMode) {
      edited = static_cast<int32_t>(at) + 1;
    }
  }
  choices.editedMode = edited;
  rows.modes = modes;
  // Inheritance is worked out against the new modes, so they have to be assigned first. The
  // sources stored above carry only GUIDs, so binding follows.
  rows.ResolveModes(kNoEditedMode);
  RebindSlotsByGuid(rows, choices.sources);
}

// Fills a change's source from what the user presses. The change is written only after the last
// test, so a cancelled detection leaves it as it was; zones are not detected and have to be chosen
// from the list.
class ModeDetect final : public ModeSourceDetect {
 public:
  explicit ModeDetect(ModeParts& parts) : parts_(parts) {}
  bool Detect(ModeChangeEntry& change) override {
    DetectSession session(parts_.snapshot, parts_.clock, SlotKind::Button);
    if (!parts_.detect.RunDetect(kDetectModeTitle, kDetectModePrompt, session)) return false;
    const DetectPick pick = session.Pick();
    if (pick.joyIndex < 0 || pick.element < 0 || pick.element >= kButtonChoiceCount) return false;
    change.controller = pick.joyIndex;  // the listed controllers come first, in table order
    change.element = pick.element;
    return true;
  }

 private:
  ModeParts& parts_;
};

bool ValidModeName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxModeNameLength && !HasControlCharacter(name);
}

}  // namespace

// Returns the text of the first problem, or null when TakeModes can store the request. The modes
// are checked before the changes, since a change is judged by the number of modes.
const char* ModesProblem(const ModesRequest& request) {
  // Default counts as a mode but is not in the list, so the list may hold one fewer than
  // kMaxModeCount.
  if (request.modes.size() >= static_cast<size_t>(kMaxModeCount)) return kModeNameProblemText;
  SetupModes modes;
  for (size_t at = 0; at < request.modes.size(); ++at) {
    const ModeEntry& entry = request.modes[at];
    if (!ValidModeName(entry.name) || entry.name == kDefaultModeName) return kModeNameProblemText;
    // Comparing with the earlier entries alone is enough to meet each pair once. The comparison is
    // exact, so names that differ only in case are both accepted.
    for (size_t other = 0; other < at; ++other) {
      if (request.modes[other].name == entry.name) return kModeNameProblemText;
    }
    modes.modes.push_back({entry.name, entry.parent});
  }
  // Modes whose parents form a circle have no place in an order that puts parents first, so the
  // ordered list comes out shorter.
  if (ModesParentsFirst(modes).size() != request.modes.size()) return kModeCircleProblemText;
  if (request.changes.size() > static_cast<size_t>(kMaxModeChangeCount)) {
    return kModeChangesFullProblemText;
  }
  for (const ModeChangeEntry& change : request.changes) {
    const char* problem = ModeChangeProblem(request, change);
    if (problem != nullptr) return problem;
  }
  return nullptr;
}

const char* ModeChangeProblem(const ModesRequest& request, const ModeChangeEntry& change) {
  // One more than the list holds, for Default: with two modes in the request, 0, 1 and 2 are
  // known.
  const auto count = static_cast<int32_t>(request.modes.size()) + 1;
  if (change.controller < 0 ||
      change.controller >= static_cast<int32_t>(request.controllers.size()) || change.element < 0 ||
      change.element >= static_cast<int32_t>(request.elements.size())) {
    return kModeChangeSourceProblemText;
  }
  int32_t level = 0;
  if (change.element >= request.firstZoneElement && !LevelOf(change.level, level)) {
    return kModeChangeLevelProblemText;
  }
  const auto known = [count](int32_t mode) { return mode >= 0 && mode < count; };
  switch (change.kind) {
    case ModeChangeKind::Hold:
    case ModeChangeKind::Switch:
      if (!known(change.mode)) return kModeChangeModesProblemText;
      break;
    case ModeChangeKind::Cycle:
      // An empty cycle has to be tested for by itself, because all_of is true for an empty list.
      if (change.cycle.empty() || !std::all_of(change.cycle.begin(), change.cycle.end(), known)) {
        return kModeChangeModesProblemText;
      }
      break;
    case ModeChangeKind::Back:
      break;
  }
  return nullptr;
}

std::string DescribeModeChange(const ModesRequest& request, const ModeChangeEntry& change) {
  // Mode 2 is entry 1 of the list. Default, and any number outside the list, gets Default's name,
  // so an unfinished change can still be described.
  const auto name = [&request](int32_t mode) {
    return mode >= 1 && mode <= static_cast<int32_t>(request.modes.size())
               ? request.modes[static_cast<size_t>(mode - 1)].name
               : std::string(kDefaultModeName);
  };
  std::string text = kModeChangeKindWords[static_cast<int>(change.kind)];
  if (change.kind == ModeChangeKind::Hold || change.kind == ModeChangeKind::Switch) {
    text += " " + name(change.mode);
  } else if (change.kind == ModeChangeKind::Cycle) {
    for (size_t at = 0; at < change.cycle.size(); ++at) {
      text += (at == 0 ? " " : ", ") + name(change.cycle[at]);
    }
  }
  text += ": ";
  text +=
      change.controller >= 0 && change.controller < static_cast<int32_t>(request.controllers.size())
          ? request.controllers[static_cast<size_t>(change.controller)]
          : std::string("no controller");
  if (change.element >= 0 && change.element < static_cast<int32_t>(request.elements.size())) {
    text += ", " + request.elements[static_cast<size_t>(change.element)];
    if (change.element >= request.firstZoneElement) text += " " + change.level + "%";
  }
  return text;
}

void ShowModeList(ModeParts& parts) {
  const SetupModes& modes = parts.choices.rows.modes;
  std::vector<ListItem> items;
  items.reserve(static_cast<size_t>(modes.Count()));
  // Unlike the dialog's list this one includes Default, and each item carries its mode number.
  for (int32_t mode = 0; mode < modes.Count(); ++mode) items.push_back({modes.Name(mode), mode});
  parts.choices.view.ShowModes(items, parts.choices.EditedMode());
}

void ChooseEditedMode(ModeParts& parts, int32_t mode) {
  // A number outside the present modes is ignored, leaving the edited mode and the plan alone.
  if (mode < 0 || mode >= parts.choices.rows.modes.Count()) return;
  parts.choices.editedMode = mode;
  PublishPlan(parts.choices);
  ShowSlotRows(parts.choices);
}

bool EditModes(ModeParts& parts) {
  const ModeControllers controllers = ControllersOf(parts.choices);
  ModesRequest request = RequestOf(parts.choices, controllers);
  ModeDetect detect(parts);
  const ModesDialogRules rules{&ModesProblem, &ModeChangeProblem, &DescribeModeChange, &AddMode,
                               &RemoveMode};
  if (!parts.dialog.Run(request, rules, detect)) return false;
  // The controllers are the list the request was written with, so its positions still mean the
  // same GUIDs.
  TakeModes(parts.choices, request, controllers);
  // The worker's modes are renumbered: it starts again in Default, nothing of the old one left on.
  parts.choices.plans.KeepHeldButtonsWithNextPlan();
  PublishPlan(parts.choices);
  ShowModeList(parts);
  ShowSlotRows(parts.choices);
  return true;
}

bool FollowFedMode(ModeParts& parts, int32_t mode) {
  const SetupModes& modes = parts.choices.rows.modes;
  // Default and any number outside the modes become an empty name.
  const std::string name = mode > 0 && mode < modes.Count() ? modes.Name(mode) : std::string();
  // Compared by name and not by number, so a mode that was only renumbered is not announced again.
  if (name == parts.modeInUse) return false;
  parts.modeInUse = name;
  // The name is remembered above even with the notice off, so turning it on later does not
  // announce a mode already in use.
  if (modes.notice) parts.notice.Show(name.empty() ? kDefaultModeName : name.c_str());
  return true;
}

}  // namespace zevra
