/*
 * Lets the user bind a button row to a level on an axis, or merge a second axis into an axis row.
 * Both editors follow the same path: fill a request from the row's record, run the dialog with a
 * problem function it can call, check the answer again with that function, write the record, then
 * publish and show the row. The problem functions return a text for the user, or null when the
 * request can be taken. Nothing in the record changes until the answer has passed.
 */
#include "app/dialogs/SourceEditors.h"

#include <string>
#include <vector>

#include "app/window/SlotRows.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// The joysticks' names, in table order, and the axes, as the dialogs list them.
SourceLists ListsOf(const SourceJoystickTable& sources) {
  SourceLists lists;
  // Each listed name keeps its table index, so the controller number that comes back from a dialog
  // can index the joystick table directly.
  for (int32_t i = 0; i < sources.Listed(); ++i)
    lists.controllers.emplace_back(sources.entries[i].name);
  lists.axes.assign(kSourceAxisNames, kSourceAxisNames + kSourceAxisCount);
  return lists;
}

bool Within(int32_t position, const std::vector<std::string>& list) {
  return position >= 0 && position < static_cast<int32_t>(list.size());
}

// Called once the record is complete, so that a half-changed row is not published.
void ShowRow(SlotChoices& choices, SlotId id) {
  PublishRowEdit(choices, id);
  ShowSlotRow(choices, id);
}

}  // namespace

std::string ZoneTitle(SlotId id) {
  return "Axis as button: " + RowName(id);
}

std::string MergeTitle(SlotId id) {
  return "Merge with: " + RowName(id);
}

// Leading zeros are accepted, so "050" gives 50, while a sign, a decimal point or a blank between
// digits is refused. The caller's number is written only on success.
bool ParseWholeNumber(const char* text, int32_t highest, int32_t& number) {
  const char* at = text;
  while (*at == ' ' || *at == '\t') ++at;
  int32_t value = 0;
  int digits = 0;
  for (; *at >= '0' && *at <= '9'; ++at, ++digits) {
    value = value * 10 + (*at - '0');
    // Checking after each digit stops long input early: with a highest of 100, "1000" fails at its
    // fourth digit. It also keeps the value small, since at most 100 is multiplied by ten before
    // the next check. A highest close to the top of int32_t would lose that protection.
    if (value > highest) return false;
  }
  while (*at == ' ' || *at == '\t') ++at;
  // Without a digit count, blank text would pass as 0.
  if (digits == 0 || *at != '\0') return false;
  number = value;
  return true;
}

bool ParseZoneLevel(const char* text, int32_t& level) {
  return ParseWholeNumber(text, 100, level);
}

const char* ZoneProblem(const ZoneRequest& request) {
  if (!Within(request.controller, request.lists.controllers)) return kChooseControllerText;
  if (!Within(request.axis, request.lists.axes)) return kChooseAxisText;
  int32_t level = 0;
  return ParseZoneLevel(request.level.c_str(), level) ? nullptr : kZoneLevelText;
}

const char* MergeProblem(const MergeRequest& request) {
  if (!Within(request.mode, request.modes)) return kChooseControllerText;
  if (request.mode == 0) return nullptr;  // not merged: nothing else counts
  if (!Within(request.controller, request.lists.controllers)) return kChooseControllerText;
  if (!Within(request.axis, request.lists.axes)) return kChooseAxisText;
  return nullptr;
}

bool EditSlotZone(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id) {
  if (!ValidSlotId(id) || choices.Shown().slots[id].kind != SlotKind::Button) return false;
  SlotRecord& slot = choices.Shown().slots[id];
  ZoneRequest request;
  request.title = ZoneTitle(id);
  request.lists = ListsOf(choices.sources);
  // A row whose joystick is not in the table opens on the first controller, because the dialog's
  // list has no entry for it.
  request.controller = choices.sources.Holds(slot.joyIndex) ? slot.joyIndex : 0;
  request.axis = slot.zone.IsSet() ? slot.zone.axis : 0;
  request.above = slot.zone.above;
  request.level = std::to_string(slot.zone.levelPercent);
  // The request is checked again after the dialog, since the indexes and the level text are used
  // below without further tests.
  if (!dialogs.RunZone(request, &ZoneProblem) || ZoneProblem(request) != nullptr) return false;
  // Binding comes before the zone fields are written, so a refused joystick leaves the old axis,
  // side and level in place.
  if (!BindSlotJoystick(slot, choices.sources, request.controller)) return false;
  slot.zone.axis = request.axis;
  slot.zone.above = request.above;
  // The result can be ignored because ZoneProblem has already parsed this same text successfully.
  ParseZoneLevel(request.level.c_str(), slot.zone.levelPercent);
  SetSlotElement(slot, kZoneChoice);
  ShowRow(choices, id);
  return true;
}

bool EditSlotMerge(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id) {
  if (!ValidSlotId(id) || choices.Shown().slots[id].kind != SlotKind::Axis) return false;
  SlotRecord& slot = choices.Shown().slots[id];
  MergeRequest request;
  request.title = MergeTitle(id);
  request.lists = ListsOf(choices.sources);
  request.modes.assign(kMergeModeNames, kMergeModeNames + 1 + kMergeModeCount);
  const AxisMerge& merge = slot.merge;
  // List place 0 is "Not merged", so a mode's place is its enum value plus one: "Average" has
  // value 1 and place 2. A row without a merge opens on place 1, the first real mode.
  request.mode = merge.IsSet() ? 1 + static_cast<int32_t>(merge.mode) : 1;
  // A new merge starts from another controller than the row's, and the row's own axis.
  int32_t other = 0;
  while (other < choices.sources.Listed() - 1 && other == slot.joyIndex) ++other;
  // With two controllers listed, a row on 0 proposes 1 and a row on 1 proposes 0. With a single
  // one the search stops at 0, which may be the row's own.
  request.controller = choices.sources.Holds(merge.joyIndex) ? merge.joyIndex : other;
  request.axis = merge.IsSet() ? merge.axis : (slot.element >= 0 ? slot.element : 0);
  if (!dialogs.RunMerge(request, &MergeProblem) || MergeProblem(request) != nullptr) return false;
  // Choosing "Not merged" resets the whole merge, so no old controller or axis stays behind.
  if (request.mode == 0) {
    slot.merge = {};
  } else {
    slot.merge.mode = static_cast<MergeMode>(request.mode - 1);
    slot.merge.joyIndex = request.controller;
    // The GUID is stored beside the index and must come from the same table entry.
    slot.merge.joyGuid = choices.sources.entries[request.controller].instanceGuid;
    slot.merge.axis = request.axis;
  }
  ShowRow(choices, id);
  return true;
}

}  // namespace zevra
