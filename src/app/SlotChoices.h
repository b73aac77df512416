// The slot rows' boxes: the user's choices in them, and their filling and showing of the
// bindings after the source joysticks were listed anew. Window thread only.
#pragma once

#include <cstdint>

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
};

// A joystick chosen (or "<clear>") in the joystick box of a kind's slot, and an element chosen
// in its element box; slot 1 to 8 or 1 to 16.
void SelectSlotJoystick(SlotChoices& choices, SlotKind kind, int slot);
void SelectSlotElement(SlotChoices& choices, SlotKind kind, int slot);
// The same for each kind, as the event table calls them.
void SelectAxisJoystick(SlotChoices& choices, int slot);
void SelectButtonJoystick(SlotChoices& choices, int slot);
// An element chosen in a slot's element box.
void SelectAxisElement(SlotChoices& choices, int slot);
void SelectButtonElement(SlotChoices& choices, int slot);

// Selects the item with this data at the highest position, or none (for -1 or no such item).
void SelectItemByData(ChoiceListPort& lists, int listId, int32_t value);
// Leaves "<clear>" (data -1) alone in every joystick box.
void ClearJoystickLists(ChoiceListPort& lists);
// Adds every source joystick's name to every joystick box, with its table index as data.
void FillJoystickLists(const SourceJoystickTable& sources, ChoiceListPort& lists);
// Binds every slot again to its joystick by GUID, then by identity where its joystick came back
// under a new GUID, and shows the bindings in the boxes.
void RestoreMapping(SlotChoices& choices);

}  // namespace zevra
