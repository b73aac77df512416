// The two kinds of slot of the virtual joystick, 8 axes and 16 buttons, in one table: how many
// there are, where they stand among all 24 slots, how many elements of a source joystick they
// choose from. Everything that differs by kind is read from here; their keys in the settings file
// are in SetupSchema.h.
#pragma once

#include "input/MixPlan.h"
#include "platform/JoystickState.h"

namespace zevra {

enum class SlotKind { Axis, Button };

struct SlotKindInfo {
  SlotKind kind;
  int first;  // the slot id of its first slot
  int slotCount;
  int elementCount;  // the elements the element index key of its rows names
  int choiceCount;   // the element box's items: the elements, then for buttons the hat directions
};

inline constexpr SlotKindInfo kSlotKinds[] = {
    {SlotKind::Axis, 0, kAxisSlotCount, kSourceAxisCount, kSourceAxisCount},
    {SlotKind::Button, kAxisSlotCount, kButtonSlotCount, kSourceButtonCount, kButtonChoiceCount},
};

// Every slot has an id: the axes from 0, then the buttons.
using SlotId = int;
inline constexpr int kSlotCount = kAxisSlotCount + kButtonSlotCount;

constexpr const SlotKindInfo& InfoOf(SlotKind kind) {
  return kSlotKinds[static_cast<int>(kind)];
}
constexpr SlotId SlotIdOf(SlotKind kind, int at) {
  return InfoOf(kind).first + at;
}
// True for a 1-based slot number that exists for the kind.
constexpr bool ValidSlot(SlotKind kind, int slot) {
  return slot >= 1 && slot <= InfoOf(kind).slotCount;
}
constexpr bool ValidSlotId(SlotId id) {
  return id >= 0 && id < kSlotCount;
}

}  // namespace zevra
