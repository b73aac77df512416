// A slot set by hand, as a rescan or the user's choices leave it, with the new mix plan handed
// to the worker.
#pragma once

#include <cstdint>

#include "input/MixPlanExchange.h"
#include "mapping/MappingTable.h"
#include "mapping/MixPlanBuilder.h"

namespace zevra::test {

inline void SetSlotByHand(MappingTable& mapping, const SourceJoystickTable& sources,
                          MixPlanExchange& plans, SlotKind kind, int at, int32_t joyIndex,
                          int32_t element) {
  SlotRecord& slot = mapping.Slot(kind, at);
  slot.joyIndex = joyIndex;
  slot.element = element;
  PublishMixPlan(mapping, sources, plans);
}

}  // namespace zevra::test
