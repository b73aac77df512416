/*
 * Carries the user's choices from the row boxes into the slot records, and the records back into
 * the boxes. Edits of a single row go through PublishRowEdit, which settles whether the edited
 * mode owns the row before PublishPlan rebuilds the plan. RestoreMapping changes rows in bulk and
 * calls PublishPlan directly. Functions that alter a controller show its box again afterwards, so
 * the window follows the record and not the click.
 */
#include "app/window/SlotChoices.h"

#include <vector>

#include "app/window/SlotRows.h"
#include "mapping/IdentityRebinding.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

void ShowSlotJoystick(SlotChoices& choices, SlotId id) {
  choices.view.ShowRowController(id, choices.Shown().slots[id].joyIndex);
}

}  // namespace

namespace {

void ShowInheritedRows(SlotChoices& choices) {
  const int32_t mode = choices.EditedMode();
  for (SlotId id = 0; id < kSlotCount; ++id) {
    const bool inherited = !choices.rows.RowOwn(choices.joysticks.number, mode, id);
    // shownInherited remembers what the view was last told, so only rows whose mark changed are
    // sent to it.
    if (inherited == choices.shownInherited[id]) continue;
    choices.shownInherited[id] = inherited;
    choices.view.ShowRowInherited(id, inherited);
  }
}

}  // namespace

void PublishPlan(SlotChoices& choices) {
  // Must come before the plan is built, or inherited rows would feed values their parent no longer
  // has.
  choices.rows.ResolveModes(kNoEditedMode);
  PublishMixPlan(choices.rows, choices.joysticks.number, choices.sources, choices.plans);
  ShowInheritedRows(choices);
}

void PublishRowEdit(SlotChoices& choices, SlotId id) {
  const int32_t mode = choices.EditedMode();
  // Default has no parent to compare with, so its rows skip the ownership step.
  if (mode != kDefaultMode && ValidSlotId(id)) {
    const int32_t number = choices.joysticks.number;
    const SlotRecord& parent = choices.rows.Of(number, choices.rows.modes.Parent(mode)).slots[id];
    ModeRows& rows = choices.rows.ModeRowsOf(number)[mode];
    // Set before PublishPlan: a row still marked inherited would be overwritten by its parent's
    // there and the edit lost.
    rows.own[id] = !SameRow(rows.table.slots[id], parent);
  }
  PublishPlan(choices);
}

void ChooseRowController(SlotChoices& choices, SlotId id, int32_t value) {
  if (!ValidSlotId(id)) return;
  // The value is the program's own, but one beyond the table is taken as "<clear>".
  BindSlotJoystick(choices.Shown().slots[id], choices.sources, value);
  PublishRowEdit(choices, id);
  ShowSlotJoystick(choices, id);
}

void ChooseRowElement(SlotChoices& choices, SlotId id, int32_t position) {
  if (!ValidSlotId(id)) return;
  SetSlotElement(choices.Shown().slots[id], position);
  PublishRowEdit(choices, id);
}

void BindSlot(SlotChoices& choices, SlotId id, int32_t joyIndex, int32_t element) {
  if (!ValidSlotId(id)) return;
  SlotRecord& slot = choices.Shown().slots[id];
  // When nothing was bound, the slot keeps the element it had.
  if (BindSlotJoystick(slot, choices.sources, joyIndex)) SetSlotElement(slot, element);
  PublishRowEdit(choices, id);
  ShowSlotJoystick(choices, id);
  ShowElementBox(choices.view, choices.elementBoxes, slot, slot.element);
}

void ClearSlot(SlotChoices& choices, SlotId id) {
  if (!ValidSlotId(id)) return;
  BindSlotJoystick(choices.Shown().slots[id], choices.sources, kNone);
  PublishRowEdit(choices, id);
  ShowSlotJoystick(choices, id);
}

void ShowSlotRow(SlotChoices& choices, SlotId id) {
  const SlotRecord& slot = choices.Shown().slots[id];
  ShowElementBox(choices.view, choices.elementBoxes, slot,
                 slot.joyIndex != kNone ? slot.element : kNoChoice);
  ShowSlotJoystick(choices, id);
}

void ShowControllerLists(const SourceJoystickTable& sources, MainWindowPort& view) {
  std::vector<ListItem> items{{kClearItemText, kClearItemValue}};
  for (int32_t i = 0; i < sources.Listed(); ++i) items.push_back({sources.entries[i].name, i});
  view.ShowControllers(items);
}

void ShowNoControllers(MainWindowPort& view) {
  view.ShowControllers({{kClearItemText, kClearItemValue}});
}

void RestoreMapping(SlotChoices& choices) {
  // GUIDs go first, so the identity search deals only with slots whose controller is still absent.
  RebindSlotsByGuid(choices.rows, choices.sources);
  RebindAbsentSlotsByIdentity(choices.rows, choices.sources, choices.identities,
                              &choices.foundByIdentity);
  PublishPlan(choices);
  // Shown after publishing, because inherited rows take their final values there.
  ShowSlotRows(choices);
}

void ShowSlotRows(SlotChoices& choices) {
  for (SlotId id = 0; id < kSlotCount; ++id) ShowSlotRow(choices, id);
}

// One missing controller settles the answer: with A and B named and only A listed, B gives true.
// Nothing named gives false.
bool NamesAbsentController(const ConstRowTables& tables, const SourceJoystickTable& sources) {
  const SlotGuids named = DistinctSlotGuids(tables);
  for (int i = 0; i < named.count; ++i) {
    bool listed = false;
    for (int32_t j = 0; j < sources.Listed(); ++j) {
      if (sources.entries[j].instanceGuid == named.guids[i]) listed = true;
    }
    if (!listed) return true;
  }
  return false;
}

}  // namespace zevra
