/*
 * Carries choices between the window's drop-down lists and the mapping, in both directions. The
 * Select functions read a list and store into the slot; RestoreMapping looks up each slot's GUID
 * in the source table and sets the lists to match. Joystick lists find their entry by item data,
 * which is the joystick's position in the source table, so they must be cleared and filled from
 * the current table before a restore. Axis and button slots share one path through a view of their
 * fields.
 */
#include "mapping/SlotChoices.h"

#include "mapping/SlotRows.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// One slot's fields, whichever kind of slot it is.
struct SlotView {
  std::atomic<int32_t>& joyIndex;
  std::atomic<int32_t>& elementIndex;
  Guid& joyGuid;
  const SlotRow& row;
};

bool ValidSlot(int slot, int count) {
  return slot >= 1 && slot <= count;
}

// Slot numbers start at 1 and arrays at 0, so slot 1 is entry 0. The caller checks the range
// first.
SlotView AxisSlot(MappingTable& mapping, int slot) {
  const int at = slot - 1;
  return {mapping.AxisJoyIndex[at], mapping.AxisIndex[at], mapping.AxisJoyGUID[at], kAxisRows[at]};
}

SlotView ButtonSlot(MappingTable& mapping, int slot) {
  const int at = slot - 1;
  return {mapping.ButtonJoyIndex[at], mapping.ButtonIndex[at], mapping.ButtonJoyGUID[at],
          kButtonRows[at]};
}

void SelectJoystick(SlotChoices& choices, const SlotView& slot) {
  ChoiceListPort& lists = choices.lists;
  const int box = slot.row.joystickBox;
  // With nothing selected, the position is kNoChoice and so is its item data, which takes the
  // unbound path below.
  const int32_t data = lists.ItemData(box, lists.SelectedPosition(box));
  // Item data is the program's own, but a value beyond the table is treated as "<clear>".
  const bool bound = data >= 0 && data < choices.sources.count;
  slot.joyIndex.store(bound ? data : kClearItemData, kRelaxed);
  if (!bound) {
    slot.joyGuid = Guid{};
    // Deselects the item so that the box of an unbound slot shows empty.
    lists.Select(box, kNoChoice);
    return;
  }
  slot.joyGuid = choices.sources.entries[data].instanceGuid;
}

// Element lists use the position itself as the index, so their items must stay in element order;
// no selection stores kNoChoice.
void SelectElement(SlotChoices& choices, const SlotView& slot) {
  slot.elementIndex.store(choices.lists.SelectedPosition(slot.row.elementBox), kRelaxed);
}

void RestoreSlot(SlotChoices& choices, const SlotView& slot) {
  int32_t found = -1;
  for (int32_t i = 0; i < choices.sources.count; ++i) {
    if (choices.sources.entries[i].instanceGuid == slot.joyGuid) {
      found = i;
      break;
    }
  }
  // The zero GUID means unbound; no source joystick is expected to carry it.
  if (slot.joyGuid.IsZero()) found = -1;
  slot.joyIndex.store(found, kRelaxed);
  // Only the box is emptied when the joystick is absent. The stored element index stays, so the
  // choice shows again once a restore finds the joystick.
  choices.lists.Select(slot.row.elementBox,
                       found != -1 ? slot.elementIndex.load(kRelaxed) : kNoChoice);
  SelectItemByData(choices.lists, slot.row.joystickBox, found);
}

template <typename Visit>
void ForEachJoystickBox(Visit visit) {
  for (const SlotRow& row : kAxisRows) visit(row.joystickBox);
  for (const SlotRow& row : kButtonRows) visit(row.joystickBox);
}

}  // namespace

void SelectAxisJoystick(SlotChoices& choices, int slot) {
  if (ValidSlot(slot, kAxisSlotCount)) SelectJoystick(choices, AxisSlot(choices.mapping, slot));
}

void SelectButtonJoystick(SlotChoices& choices, int slot) {
  if (ValidSlot(slot, kButtonSlotCount)) {
    SelectJoystick(choices, ButtonSlot(choices.mapping, slot));
  }
}

void SelectAxisElement(SlotChoices& choices, int slot) {
  if (ValidSlot(slot, kAxisSlotCount)) SelectElement(choices, AxisSlot(choices.mapping, slot));
}

void SelectButtonElement(SlotChoices& choices, int slot) {
  if (ValidSlot(slot, kButtonSlotCount)) SelectElement(choices, ButtonSlot(choices.mapping, slot));
}

// Searches from the last item up, so of several items with the same data the last is selected;
// when none matches, the selection is removed.
void SelectItemByData(ChoiceListPort& lists, int listId, int32_t value) {
  if (value == -1) {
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
  // The data is set at the position AddText returns, since a sorted list may not put the text
  // last.
  ForEachJoystickBox([&](int box) {
    lists.Reset(box);
    lists.SetItemData(box, lists.AddText(box, kClearItemText), kClearItemData);
  });
}

void FillJoystickLists(const SourceJoystickTable& sources, ChoiceListPort& lists) {
  // The table position i goes in as item data: in a sorted list, joystick 0 may stand at position
  // 2 and still be read back as 0.
  for (int32_t i = 0; i < sources.count; ++i) {
    ForEachJoystickBox(
        [&](int box) { lists.SetItemData(box, lists.AddText(box, sources.entries[i].name), i); });
  }
}

// Stores joystick indexes as well as selecting items, so it changes the mapping too.
void RestoreMapping(SlotChoices& choices) {
  for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
    RestoreSlot(choices, AxisSlot(choices.mapping, slot));
  }
  for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
    RestoreSlot(choices, ButtonSlot(choices.mapping, slot));
  }
}

}  // namespace zevra
