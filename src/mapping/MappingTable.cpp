/*
 * Collects the joystick GUIDs that the slots of several tables hold, and tells whether one GUID is
 * among them. Both look at a slot's own joystick, its merge and its tools' buttons.
 */
#include "mapping/MappingTable.h"

#include "mapping/RowTables.h"

namespace zevra {

namespace {

// Skips zero GUIDs and repeats; once the list is full, further ones are dropped silently.
void AddDistinct(SlotGuids& distinct, const Guid& guid) {
  if (guid.IsZero() || distinct.count >= kMaxSlotGuids) return;
  for (int i = 0; i < distinct.count; ++i) {
    if (distinct.guids[i] == guid) return;
  }
  distinct.guids[distinct.count++] = guid;
}

}  // namespace

SlotGuids DistinctSlotGuids(const ConstRowTables& tables) {
  // Three passes, so that if the list fills up, the rows' own joysticks come before those of
  // merges, and these before the tools'.
  SlotGuids distinct;
  for (const MappingTable* table : tables) {
    for (const SlotRecord& slot : table->slots) AddDistinct(distinct, slot.joyGuid);
  }
  for (const MappingTable* table : tables) {
    for (const SlotRecord& slot : table->slots) AddDistinct(distinct, slot.merge.joyGuid);
  }
  for (const MappingTable* table : tables) {
    for (const SlotRecord& slot : table->slots) {
      ForEachToolButton(slot,
                        [&](const ToolButton& button) { AddDistinct(distinct, button.joyGuid); });
    }
  }
  return distinct;
}

bool HeldBySlot(const ConstRowTables& tables, const Guid& instance) {
  for (const MappingTable* table : tables) {
    for (const SlotRecord& slot : table->slots) {
      if (slot.joyGuid == instance || slot.merge.joyGuid == instance) return true;
      // The visit cannot be stopped early, so a match is gathered in a flag.
      bool held = false;
      ForEachToolButton(
          slot, [&](const ToolButton& button) { held = held || button.joyGuid == instance; });
      if (held) return true;
    }
  }
  return false;
}

}  // namespace zevra
