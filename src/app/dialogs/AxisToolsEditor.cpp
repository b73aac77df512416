/*
 * Carries an axis row's tools to the dialog and back. AxisToolsRequestOf turns the stored buttons
 * into positions in two lists, controllers and elements; AxisToolsProblemOf judges what the dialog
 * holds, and TakeAxisTools turns the positions back into GUIDs and elements. Both directions build
 * the controller list with ControllerGuids, so a position means the same controller only while the
 * table and the row's tools stay as they were. EditSlotAxisTools runs these steps in order and
 * writes to the row only after the check has passed.
 */
#include "app/dialogs/AxisToolsEditor.h"
#include "app/dialogs/ButtonSourceList.h"

#include <cstdio>

#include "app/dialogs/DetectSession.h"
#include "app/dialogs/SourceEditors.h"
#include "app/window/SlotRows.h"
#include "mapping/AxisToolText.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// These bound the positions that come back from the dialog before they are cast to an enumerator,
// so they must grow together with kToolUseNames and kToolSplitNames.
constexpr int kUseCount = 3;
constexpr int kSplitCount = 3;

// The controllers listed now, in table order, then the absent ones the row's tools name.
std::vector<Guid> ControllerGuids(const SlotChoices& choices, const SlotRecord& row) {
  std::vector<Guid> guids;
  guids.reserve(static_cast<size_t>(choices.sources.Listed()) + kToolSourceRoles);
  for (int32_t i = 0; i < choices.sources.Listed(); ++i) {
    guids.push_back(choices.sources.entries[i].instanceGuid);
  }
  ForEachToolButton(row, [&](const ToolButton& button) {
    // A zero GUID means that the button is not set, so it adds no controller.
    if (button.joyGuid.IsZero()) return;
    for (const Guid& guid : guids) {
      // This return leaves only the lambda: a controller that is listed, or that an earlier button
      // has added, keeps its one position.
      if (guid == button.joyGuid) return;
    }
    guids.push_back(button.joyGuid);
  });
  return guids;
}

// Names are made in the order of guids, so a name and its GUID share one position. Positions below
// Listed() are table entries; those after it are absent controllers, named from the known devices
// where possible.
std::vector<std::string> ControllerNames(const SlotChoices& choices,
                                         const std::vector<Guid>& guids) {
  std::vector<std::string> names;
  for (size_t at = 0; at < guids.size(); ++at) {
    if (static_cast<int32_t>(at) < choices.sources.Listed()) {
      names.emplace_back(choices.sources.entries[at].name);
      continue;
    }
    const KnownDevice* known = choices.identities.Find(guids[at]);
    names.push_back(known != nullptr && known->identity.name[0] != '\0'
                        ? std::string(known->identity.name) + " (absent)"
                        : std::string("Absent controller"));
  }
  return names;
}

// Finds the list positions of a stored button. One that is not set gives an entry with nothing
// chosen, and ButtonOf does the reverse.
ToolSourceEntry EntryOf(const ToolButton& button, const std::vector<Guid>& guids) {
  ToolSourceEntry entry;
  if (button.joyGuid.IsZero()) return entry;
  for (size_t at = 0; at < guids.size(); ++at) {
    if (guids[at] == button.joyGuid) entry.controller = static_cast<int32_t>(at);
  }
  if (button.element == kZoneChoice && button.zone.IsSet()) {
    // Each axis takes two places after the buttons and hats, above before below: axis 2 below lies
    // 2 * 2 + 1 = 5 places after the first zone.
    entry.element = kButtonChoiceCount + button.zone.axis * 2 + (button.zone.above ? 0 : 1);
    entry.level = std::to_string(button.zone.levelPercent);
  } else {
    entry.element = button.element;
  }
  return entry;
}

bool Within(int32_t at, size_t count) {
  return at >= 0 && static_cast<size_t>(at) < count;
}

// Both positions must lie inside their lists; a negative one means that nothing is chosen.
bool Chosen(const ToolSourceEntry& entry, const AxisToolsRequest& request) {
  return Within(entry.controller, request.controllers.size()) &&
         Within(entry.element, request.elements.size());
}

bool IsZone(const ToolSourceEntry& entry, const AxisToolsRequest& request) {
  return entry.element >= request.firstZoneElement;
}

// The level counts only for zones, so two zones on the same side of one axis differ when their
// levels do, while level text left beside a plain button is ignored.
bool Same(const ToolSourceEntry& a, const ToolSourceEntry& b, const AxisToolsRequest& request) {
  return a.controller == b.controller && a.element == b.element &&
         (!IsZone(a, request) || a.level == b.level);
}

// Turns an entry back into a stored button, given the same guids that its position was counted in.
// An entry without a controller or an element gives a button that is not set.
ToolButton ButtonOf(const ToolSourceEntry& entry, const SlotChoices& choices,
                    const std::vector<Guid>& guids) {
  ToolButton button;
  if (!Within(entry.controller, guids.size()) || entry.element < 0) return button;
  button.joyGuid = guids[static_cast<size_t>(entry.controller)];
  // An absent controller keeps its GUID but has no table index.
  button.joyIndex = entry.controller < choices.sources.Listed() ? entry.controller : kNone;
  if (entry.element >= kButtonChoiceCount) {
    const int32_t zone = entry.element - kButtonChoiceCount;
    button.element = kZoneChoice;
    // Undoes the sum in EntryOf: 5 places after the first zone gives axis 5 / 2 = 2 and, as 5 is
    // odd, below.
    button.zone.axis = zone / 2;
    button.zone.above = zone % 2 == 0;
    ParseZoneLevel(entry.level.c_str(), button.zone.levelPercent);
  } else {
    button.element = entry.element;
  }
  return button;
}

// Reads the smoothing field. Nothing but spaces and tabs means no smoothing and gives 0; other
// text must be a whole number that ValidSmoothMs accepts.
bool SmoothOf(const std::string& text, int32_t& ms) {
  if (text.find_first_not_of(" \t") == std::string::npos) {
    ms = 0;
    return true;
  }
  return ParseWholeNumber(text.c_str(), kMostSmoothMs, ms) && ValidSmoothMs(ms);
}

// Lets the axis tools dialog detect a source for one of its roles. The entry is written only after
// a usable pick, so a cancelled or refused detection leaves the earlier choice as it was.
class ToolDetect final : public ToolSourceDetect {
 public:
  ToolDetect(DetectDialogPort& detect, SnapshotExchange& snapshot, ClockPort& clock,
             std::string rowName)
      : detect_(detect), snapshot_(snapshot), clock_(clock), rowName_(std::move(rowName)) {}
  bool Detect(ToolSourceRole role, ToolSourceEntry& source) override {
    // Indexed by the role, so the words must stay in the order of ToolSourceRole.
    static const char* const kRoles[kToolSourceRoles] = {"Up", "Down", "Centre"};
    const std::string which = std::string(kRoles[static_cast<int>(role)]) + " of " + rowName_;
    const std::string title = "Detect " + which;
    const std::string prompt = kDetectToolPrompt + which;
    DetectSession session(snapshot_, clock_, SlotKind::Button);
    if (!detect_.RunDetect(title.c_str(), prompt.c_str(), session)) return false;
    const DetectPick pick = session.Pick();
    // Only buttons and hat directions are taken: an element from kButtonChoiceCount on would be
    // read as a zone.
    if (pick.joyIndex < 0 || pick.element < 0 || pick.element >= kButtonChoiceCount) return false;
    source.controller = pick.joyIndex;  // the listed controllers come first, in table order
    source.element = pick.element;
    return true;
  }

 private:
  DetectDialogPort& detect_;
  SnapshotExchange& snapshot_;
  ClockPort& clock_;
  std::string rowName_;
};

}  // namespace

std::string AxisToolsTitle(SlotId id) {
  return "Axis tools: " + RowName(id);
}

AxisToolsRequest AxisToolsRequestOf(SlotChoices& choices, SlotId id) {
  const SlotRecord& row = choices.Shown().slots[id];
  const std::vector<Guid> guids = ControllerGuids(choices, row);
  AxisToolsRequest request;
  request.title = AxisToolsTitle(id);
  request.controllers = ControllerNames(choices, guids);
  request.elements = ButtonSourceElements();
  request.firstZoneElement = kButtonChoiceCount;
  request.uses.assign(std::begin(kToolUseNames), std::end(kToolUseNames));
  request.starts.assign(std::begin(kToolStartNames), std::end(kToolStartNames));
  request.splits.assign(std::begin(kToolSplitNames), std::end(kToolSplitNames));
  // A button axis comes before a trim, as the dialog shows one use at a time; up and down share
  // the first two sources between both uses.
  if (row.buttons.IsSet()) {
    request.use = static_cast<int32_t>(ToolButtonsUse::Axis);
    request.sources[0] = EntryOf(row.buttons.up, guids);
    request.sources[1] = EntryOf(row.buttons.down, guids);
    request.rate = std::to_string(row.buttons.ratePercent);
    request.start = static_cast<int32_t>(row.buttons.start);
  } else if (row.trim.IsSet()) {
    request.use = static_cast<int32_t>(ToolButtonsUse::Trim);
    request.sources[0] = EntryOf(row.trim.up, guids);
    request.sources[1] = EntryOf(row.trim.down, guids);
    request.step = std::to_string(row.trim.stepPercent);
    request.rate = std::to_string(row.trim.ratePercent);
  }
  // Filled whatever the use; a centre that is not set gives an empty entry.
  request.sources[2] = EntryOf(row.trim.centre, guids);
  request.split = static_cast<int32_t>(row.split);
  // Zero is not written out, because an empty field is how no smoothing is typed.
  if (row.smoothMs != 0) request.smooth = std::to_string(row.smoothMs);
  return request;
}

// Returns the first problem found, with the field it belongs to, or a null text when there is
// none. Only the fields of the chosen use are judged, so text left over from another use does not
// block OK; the smoothing is checked for every use.
AxisToolsProblem AxisToolsProblemOf(const AxisToolsRequest& request) {
  if (request.use < 0 || request.use >= kUseCount) {
    return {kToolSourcesText, AxisToolsField::Use};
  }
  const auto use = static_cast<ToolButtonsUse>(request.use);
  if (use != ToolButtonsUse::None) {
    const ToolSourceEntry& up = request.sources[0];
    const ToolSourceEntry& down = request.sources[1];
    if (!Chosen(up, request)) return {kToolSourcesText, AxisToolsField::Up};
    if (!Chosen(down, request)) return {kToolSourcesText, AxisToolsField::Down};
    int32_t level = 0;
    // The parsed level is dropped here; TakeAxisTools parses it again through ButtonOf.
    if (IsZone(up, request) && !ParseZoneLevel(up.level.c_str(), level)) {
      return {kToolLevelText, AxisToolsField::Up};
    }
    if (IsZone(down, request) && !ParseZoneLevel(down.level.c_str(), level)) {
      return {kToolLevelText, AxisToolsField::Down};
    }
    if (Same(up, down, request)) return {kToolSourcesText, AxisToolsField::Down};
  }
  if (use == ToolButtonsUse::Trim) {
    const ToolSourceEntry& centre = request.sources[2];
    // Centre is optional: with neither half chosen it passes, with just one it is a problem.
    const bool any = centre.controller >= 0 || centre.element >= 0;
    int32_t level = 0;
    if (any && !Chosen(centre, request)) return {kToolCentreText, AxisToolsField::Centre};
    if (any && IsZone(centre, request) && !ParseZoneLevel(centre.level.c_str(), level)) {
      return {kToolLevelText, AxisToolsField::Centre};
    }
    int32_t step = 0;
    int32_t rate = 0;
    if (!ParseWholeNumber(request.step.c_str(), kMostTrimStepPercent, step)) {
      return {kTrimAmountsText, AxisToolsField::Step};
    }
    // The pair is judged only after both amounts have parsed, and a refused pair is reported at
    // the rate.
    if (!ParseWholeNumber(request.rate.c_str(), kMostToolRatePercent, rate) ||
        !ValidTrimAmounts(step, rate)) {
      return {kTrimAmountsText, AxisToolsField::Rate};
    }
  }
  if (use == ToolButtonsUse::Axis) {
    int32_t rate = 0;
    if (!ParseWholeNumber(request.rate.c_str(), kMostToolRatePercent, rate) ||
        !ValidButtonAxisRate(rate)) {
      return {kButtonAxisRateText, AxisToolsField::Rate};
    }
  }
  int32_t ms = 0;
  if (!SmoothOf(request.smooth, ms)) return {kSmoothText, AxisToolsField::Smooth};
  return {};
}

// Writes a request to the row. It expects one that AxisToolsProblemOf has passed, as the results
// of the parsing are not looked at here.
void TakeAxisTools(const SlotChoices& choices, const AxisToolsRequest& request, SlotRecord& row) {
  // Must come before the tools are cleared: absent controllers get into this list only through the
  // row's own buttons, and without them their positions would lead nowhere.
  const std::vector<Guid> guids = ControllerGuids(choices, row);
  // Both are cleared first, so the row never holds a trim and a button axis together, and choosing
  // None removes either.
  row.trim = {};
  row.buttons = {};
  const auto use = static_cast<ToolButtonsUse>(request.use);
  if (use == ToolButtonsUse::Trim) {
    row.trim.up = ButtonOf(request.sources[0], choices, guids);
    row.trim.down = ButtonOf(request.sources[1], choices, guids);
    row.trim.centre = ButtonOf(request.sources[2], choices, guids);
    ParseWholeNumber(request.step.c_str(), kMostTrimStepPercent, row.trim.stepPercent);
    ParseWholeNumber(request.rate.c_str(), kMostToolRatePercent, row.trim.ratePercent);
  }
  if (use == ToolButtonsUse::Axis) {
    row.buttons.up = ButtonOf(request.sources[0], choices, guids);
    row.buttons.down = ButtonOf(request.sources[1], choices, guids);
    ParseWholeNumber(request.rate.c_str(), kMostToolRatePercent, row.buttons.ratePercent);
    // The check does not look at the start or the split, so a position out of range falls back to
    // a default, here the low end.
    row.buttons.start = request.start >= 0 && request.start < kButtonAxisStartCount
                            ? static_cast<ButtonAxisStart>(request.start)
                            : ButtonAxisStart::Low;
    // The buttons are the axis: the row reads no axis of its own.
    row.joyGuid = Guid{};
    row.joyIndex = kNone;
    row.element = kNone;
  }
  row.split = request.split >= 0 && request.split < kSplitCount
                  ? static_cast<AxisSplit>(request.split)
                  : AxisSplit::None;
  SmoothOf(request.smooth, row.smoothMs);
}

// A position that is neither half, a negative one included, gets the text for the whole axis.
std::string SplitNote(int32_t split) {
  if (split == static_cast<int32_t>(AxisSplit::Lower)) {
    return "The source from its centre down to its minimum gives this axis from its low end to "
           "its high end; the upper half leaves it at its low end.";
  }
  if (split == static_cast<int32_t>(AxisSplit::Upper)) {
    return "The source from its centre up to its maximum gives this axis from its low end to its "
           "high end; the lower half leaves it at its low end.";
  }
  return "The whole source feeds the axis.";
}

std::string SmoothNote(const std::string& smooth) {
  int32_t ms = 0;
  if (!SmoothOf(smooth, ms)) return "Smoothing takes 5 to 500 ms.";
  if (ms == 0) return "Not smoothed: no delay.";
  char text[160];
  // The figures are those of a first-order lag, 63 % after one time constant and 95 % after three:
  // for 40 ms the text gives 40, 40 and 120.
  std::snprintf(text, sizeof text,
                "Adds a delay of about %d ms: a move is 63 %% there after %d ms, 95 %% after "
                "%d ms.",
                ms, ms, 3 * ms);
  return text;
}

bool EditSlotAxisTools(SlotChoices& choices, SourceDialogPort& dialogs, DetectDialogPort& detect,
                       SnapshotExchange& snapshot, ClockPort& clock, SlotId id) {
  // The id is checked first, since it is used as an index right after.
  if (!ValidSlotId(id) || choices.Shown().slots[id].kind != SlotKind::Axis) return false;
  AxisToolsRequest request = AxisToolsRequestOf(choices, id);
  const AxisToolsRules rules{&AxisToolsProblemOf, &SplitNote, &SmoothNote};
  ToolDetect detecting(detect, snapshot, clock, RowName(id));
  if (!dialogs.RunAxisTools(request, rules, detecting)) return false;
  // The rules were handed to the dialog, but the request is checked again here because
  // TakeAxisTools relies on it.
  if (AxisToolsProblemOf(request).text != nullptr) return false;
  SlotRecord& row = choices.Shown().slots[id];
  TakeAxisTools(choices, request, row);
  // The row must hold its new tools before this, as the plan is published from the edited row.
  PublishRowEdit(choices, id);
  ShowSlotRow(choices, id);
  return true;
}

}  // namespace zevra
