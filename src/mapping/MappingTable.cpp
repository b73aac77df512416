#include "mapping/MappingTable.h"

namespace zevra {

namespace {

void AddDistinct(SlotGuids& distinct, const Guid& guid) {
  if (guid.IsZero()) return;
  for (int i = 0; i < distinct.count; ++i) {
    if (distinct.guids[i] == guid) return;
  }
  distinct.guids[distinct.count++] = guid;
}

}  // namespace

SlotGuids DistinctSlotGuids(const MappingTable& mapping) {
  SlotGuids distinct;
  for (const SlotRecord& slot : mapping.slots) AddDistinct(distinct, slot.joyGuid);
  for (const SlotRecord& slot : mapping.slots) AddDistinct(distinct, slot.merge.joyGuid);
  return distinct;
}

bool HeldBySlot(const MappingTable& mapping, const Guid& instance) {
  for (const SlotRecord& slot : mapping.slots) {
    if (slot.joyGuid == instance || slot.merge.joyGuid == instance) return true;
  }
  return false;
}

}  // namespace zevra
