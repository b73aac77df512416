#include "app/SlotChoices.h"

#include "app/SlotRows.h"
#include "mapping/IdentityRebinding.h"
#include "mapping/SlotBinding.h"

namespace zevra {

void SelectSlotJoystick(SlotChoices& choices, SlotKind kind, int slot) {
  if (!ValidSlot(kind, slot)) return;
  ChoiceListPort& lists = choices.lists;
  const int box = RowOf(kind, slot - 1).joystickBox;
  // Item data is the program's own, but a value beyond the table is treated as "<clear>".
  const int32_t data = lists.ItemData(box, lists.SelectedPosition(box));
  if (!BindSlotJoystick(choices.mapping, choices.sources, kind, slot - 1, data)) {
    lists.Select(box, kNoChoice);
  }
}

void SelectSlotElement(SlotChoices& choices, SlotKind kind, int slot) {
  if (!ValidSlot(kind, slot)) return;
  const int box = RowOf(kind, slot - 1).elementBox;
  SetSlotElement(choices.mapping, kind, slot - 1, choices.lists.SelectedPosition(box));
}

namespace {

template <typename Visit>
void ForEachJoystickBox(Visit visit) {
  for (const SlotRow& row : kAxisRows) visit(row.joystickBox);
  for (const SlotRow& row : kButtonRows) visit(row.joystickBox);
}

}  // namespace

void SelectAxisJoystick(SlotChoices& choices, int slot) {
  SelectSlotJoystick(choices, SlotKind::Axis, slot);
}
void SelectButtonJoystick(SlotChoices& choices, int slot) {
  SelectSlotJoystick(choices, SlotKind::Button, slot);
}
void SelectAxisElement(SlotChoices& choices, int slot) {
  SelectSlotElement(choices, SlotKind::Axis, slot);
}
void SelectButtonElement(SlotChoices& choices, int slot) {
  SelectSlotElement(choices, SlotKind::Button, slot);
}

void SelectItemByData(ChoiceListPort& lists, int listId, int32_t value) {
  if (value == kNone) {
    lists.Select(listId, kNoChoice);
    return;
  }
  for (int32_t position = lists.Count(listId) - 1; position >= 0; --position) {
    if (lists.ItemData(listId, position) == value) {
      lists.Select(listId, position);
      return;
    }
  }
  lists.Select(listId, kNoChoice);
}

void ClearJoystickLists(ChoiceListPort& lists) {
  ForEachJoystickBox([&](int box) {
    lists.Reset(box);
    lists.SetItemData(box, lists.AddText(box, kClearItemText), kClearItemData);
  });
}

void FillJoystickLists(const SourceJoystickTable& sources, ChoiceListPort& lists) {
  for (int32_t i = 0; i < sources.count; ++i) {
    ForEachJoystickBox(
        [&](int box) { lists.SetItemData(box, lists.AddText(box, sources.entries[i].name), i); });
  }
}

void RestoreMapping(SlotChoices& choices) {
  RebindSlotsByGuid(choices.mapping, choices.sources);
  RebindAbsentSlotsByIdentity(choices.mapping, choices.sources, choices.identities);
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int at = 0; at < kind.slotCount; ++at) {
      const SlotRow& row = RowOf(kind.kind, at);
      const int32_t joyIndex = choices.mapping.JoyIndex(kind.kind, at).load();
      choices.lists.Select(row.elementBox, joyIndex != kNone
                                               ? choices.mapping.ElementIndex(kind.kind, at).load()
                                               : kNoChoice);
      SelectItemByData(choices.lists, row.joystickBox, joyIndex);
    }
  }
}

}  // namespace zevra
