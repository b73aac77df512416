// The slot rows: the user's choices in their boxes become changes of the slot records, and the
// boxes show the records. Every change publishes a new mix plan, so the worker feeds it from its
// next tick. Window thread only.
#pragma once

#include <cstdint>

#include "app/ElementBoxes.h"
#include "input/MixPlanExchange.h"
#include "input/SourceJoystickTable.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "platform/ChoiceListPort.h"

namespace zevra {

struct SlotChoices {
  MappingTable& mapping;
  const SourceJoystickTable& sources;
  ChoiceListPort& lists;
  DeviceIdentities& identities;
  MixPlanExchange& plans;
  ElementBoxForms& elementBoxes;
};

// A joystick (or "<clear>") chosen in a slot's joystick box, and an element chosen in its
// element box.
void SelectSlotJoystick(SlotChoices& choices, SlotId id);
void SelectSlotElement(SlotChoices& choices, SlotId id);
// The same by kind and 1-based slot (1 to 8 or 1 to 16); another slot number does nothing.
void SelectAxisJoystick(SlotChoices& choices, int slot);
void SelectButtonJoystick(SlotChoices& choices, int slot);
void SelectAxisElement(SlotChoices& choices, int slot);
void SelectButtonElement(SlotChoices& choices, int slot);

// The slot takes the table's joystick at joyIndex (none, or an index outside the table, clears
// it) and, unless it is none, the element; then its row shows it.
void BindSlot(SlotChoices& choices, SlotId id, int32_t joyIndex, int32_t element);
// What choosing "<clear>" does: the slot has no joystick; its element stays.
void ClearSlot(SlotChoices& choices, SlotId id);
// Shows the slot's record in its row: its joystick, and its element while it has a joystick.
void ShowSlotRow(SlotChoices& choices, SlotId id);

// Selects the item with this data at the highest position, or none (for -1 or no such item).
void SelectItemByData(ChoiceListPort& lists, int listId, int32_t value);
// Leaves "<clear>" (data -1) alone in every joystick box.
void ClearJoystickLists(ChoiceListPort& lists);
// Adds every source joystick's name to every joystick box, with its table index as data.
void FillJoystickLists(const SourceJoystickTable& sources, ChoiceListPort& lists);
// Binds every slot again to its joystick by GUID, then by identity where its joystick came back
// under a new GUID, publishes the plan and shows every row: a slot without a joystick shows
// nothing in either box.
void RestoreMapping(SlotChoices& choices);

}  // namespace zevra
