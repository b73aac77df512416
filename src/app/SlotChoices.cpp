/*
 * Keeps the slot records, the worker's mix plan and the row boxes in step. A change checks the
 * slot id, alters the record, publishes a plan and, where the joystick may have changed, selects
 * its box item again from the record. Joystick items carry the table index as data, so after a new
 * listing the boxes must be filled again before RestoreMapping shows the rows.
 */
#include "app/SlotChoices.h"

#include "app/SlotRows.h"
#include "mapping/IdentityRebinding.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// Call it after the record is changed; a plan built earlier would still carry the old binding.
void Publish(SlotChoices& choices) {
  PublishMixPlan(choices.mapping, choices.sources, choices.plans);
}

void ShowSlotJoystick(SlotChoices& choices, SlotId id) {
  SelectItemByData(choices.lists, RowOf(id).joystickBox, choices.mapping.slots[id].joyIndex);
}

void SelectBySlotNumber(SlotChoices& choices, SlotKind kind, int slot,
                        void (*select)(SlotChoices&, SlotId)) {
  // Slot numbers start at 1 and positions at 0, so button 16 becomes position 15.
  if (ValidSlot(kind, slot)) select(choices, SlotIdOf(kind, slot - 1));
}

}  // namespace

void SelectSlotJoystick(SlotChoices& choices, SlotId id) {
  if (!ValidSlotId(id)) return;
  ChoiceListPort& lists = choices.lists;
  const int box = RowOf(id).joystickBox;
  // Item data is the program's own, but a value beyond the table is treated as "<clear>".
  BindSlotJoystick(choices.mapping.slots[id], choices.sources,
                   lists.ItemData(box, lists.SelectedPosition(box)));
  Publish(choices);
  // The box follows the record, not the click: after "<clear>" the record has no joystick, so the
  // box ends with nothing selected.
  ShowSlotJoystick(choices, id);
}

void SelectSlotElement(SlotChoices& choices, SlotId id) {
  if (!ValidSlotId(id)) return;
  SetSlotElement(choices.mapping.slots[id], choices.lists.SelectedPosition(RowOf(id).elementBox));
  Publish(choices);
}

void SelectAxisJoystick(SlotChoices& choices, int slot) {
  SelectBySlotNumber(choices, SlotKind::Axis, slot, &SelectSlotJoystick);
}
void SelectButtonJoystick(SlotChoices& choices, int slot) {
  SelectBySlotNumber(choices, SlotKind::Button, slot, &SelectSlotJoystick);
}
void SelectAxisElement(SlotChoices& choices, int slot) {
  SelectBySlotNumber(choices, SlotKind::Axis, slot, &SelectSlotElement);
}
void SelectButtonElement(SlotChoices& choices, int slot) {
  SelectBySlotNumber(choices, SlotKind::Button, slot, &SelectSlotElement);
}

void BindSlot(SlotChoices& choices, SlotId id, int32_t joyIndex, int32_t element) {
  if (!ValidSlotId(id)) return;
  SlotRecord& slot = choices.mapping.slots[id];
  if (BindSlotJoystick(slot, choices.sources, joyIndex)) SetSlotElement(slot, element);
  Publish(choices);
  ShowSlotJoystick(choices, id);
  // Shown from the record, since the element argument goes unused when the bind fails.
  ShowElementBox(choices.lists, choices.elementBoxes, slot, slot.element);
}

void ClearSlot(SlotChoices& choices, SlotId id) {
  if (!ValidSlotId(id)) return;
  BindSlotJoystick(choices.mapping.slots[id], choices.sources, kNone);
  Publish(choices);
  ShowSlotJoystick(choices, id);
}

void ShowSlotRow(SlotChoices& choices, SlotId id) {
  const SlotRecord& slot = choices.mapping.slots[id];
  // Without a joystick only the box goes empty; the element stays in the record.
  ShowElementBox(choices.lists, choices.elementBoxes, slot,
                 slot.joyIndex != kNone ? slot.element : kNoChoice);
  ShowSlotJoystick(choices, id);
}

void SelectItemByData(ChoiceListPort& lists, int listId, int32_t value) {
  // "<clear>" carries this same value as its data, so without the early return the search would
  // select that item instead of nothing.
  if (value == kNone) {
    lists.Select(listId, kNoChoice);
    return;
  }
  // An empty list starts at -1, skips the loop and ends with no selection.
  for (int32_t position = lists.Count(listId) - 1; position >= 0; --position) {
    if (lists.ItemData(listId, position) == value) {
      lists.Select(listId, position);
      return;
    }
  }
  lists.Select(listId, kNoChoice);
}

// Run this before FillJoystickLists, which only appends and would otherwise leave the old names
// beside the new ones.
void ClearJoystickLists(ChoiceListPort& lists) {
  for (const SlotRow& row : kSlotRows) {
    lists.Reset(row.joystickBox);
    lists.SetItemData(row.joystickBox, lists.AddText(row.joystickBox, kClearItemText),
                      kClearItemData);
  }
}

void FillJoystickLists(const SourceJoystickTable& sources, ChoiceListPort& lists) {
  for (int32_t i = 0; i < sources.Listed(); ++i) {
    for (const SlotRow& row : kSlotRows) {
      lists.SetItemData(row.joystickBox, lists.AddText(row.joystickBox, sources.entries[i].name),
                        i);
    }
  }
}

void RestoreMapping(SlotChoices& choices) {
  RebindSlotsByGuid(choices.mapping, choices.sources);
  // Runs second, so that a match by GUID comes before one by identity. The single publish after
  // both keeps a half-restored mapping from the worker.
  RebindAbsentSlotsByIdentity(choices.mapping, choices.sources, choices.identities);
  Publish(choices);
  for (SlotId id = 0; id < kSlotCount; ++id) ShowSlotRow(choices, id);
}

}  // namespace zevra
