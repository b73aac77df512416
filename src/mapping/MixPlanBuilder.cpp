#include "mapping/MixPlanBuilder.h"

namespace zevra {
namespace {

SourceElement SourceOf(const SlotRecord& slot) {
  if (slot.joyIndex < 0 || slot.element < 0 || slot.element >= slot.Kind().choiceCount) return {};
  return {slot.joyIndex, slot.element};
}

}  // namespace

MixPlan BuildMixPlan(const MappingTable& mapping) {
  MixPlan plan;
  for (int at = 0; at < kAxisSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
    AxisFeed& feed = plan.axes[at];
    feed.source = SourceOf(slot);
    feed.shaped = slot.response.IsShaped();
    if (feed.shaped) plan.responses[at] = PrepareResponse(slot.response);
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    plan.buttons[at].source = SourceOf(mapping.Slot(SlotKind::Button, at));
  }
  return plan;
}

void PublishMixPlan(const MappingTable& mapping, MixPlanExchange& plans) {
  plans.Publish(BuildMixPlan(mapping));
}

}  // namespace zevra
