#include "mapping/MappingTable.h"

namespace zevra {

SlotGuids DistinctSlotGuids(const MappingTable& mapping) {
  SlotGuids distinct;
  for (const SlotRecord& slot : mapping.slots) {
    if (slot.joyGuid.IsZero()) continue;
    bool listed = false;
    for (int i = 0; i < distinct.count && !listed; ++i) listed = distinct.guids[i] == slot.joyGuid;
    if (!listed) distinct.guids[distinct.count++] = slot.joyGuid;
  }
  return distinct;
}

bool HeldBySlot(const MappingTable& mapping, const Guid& instance) {
  for (const SlotRecord& slot : mapping.slots) {
    if (slot.joyGuid == instance) return true;
  }
  return false;
}

}  // namespace zevra
