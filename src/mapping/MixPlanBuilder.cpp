#include "mapping/MixPlanBuilder.h"

namespace zevra {
namespace {

SourceElement SourceOf(const SlotRecord& slot) {
  if (slot.joyIndex < 0 || slot.element < 0 || slot.element >= slot.Kind().choiceCount) return {};
  return {slot.joyIndex, slot.element};
}

}  // namespace

MixPlan BuildMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources) {
  MixPlan plan;
  plan.sources.listing = sources.listing;
  plan.sources.count = sources.Listed();
  for (int32_t i = 0; i < plan.sources.count; ++i) {
    plan.sources.devices[i] = sources.entries[i].device.get();
    plan.sources.events[i] = sources.entries[i].inputEvent;
  }
  for (int at = 0; at < kAxisSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
    AxisFeed& feed = plan.axes[at];
    feed.source = SourceOf(slot);
    if (slot.merge.IsSet()) {
      feed.merged = true;
      feed.mode = slot.merge.mode;
      if (slot.merge.joyIndex >= 0) feed.second = {slot.merge.joyIndex, slot.merge.axis};
    }
    feed.shaped = slot.response.IsShaped();
    if (feed.shaped) plan.responses[at] = PrepareResponse(slot.response);
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Button, at);
    ButtonFeed& feed = plan.buttons[at];
    if (slot.element == kZoneChoice) {
      if (slot.joyIndex < 0 || !slot.zone.IsSet()) continue;
      feed.source = {slot.joyIndex, slot.zone.axis};
      feed.zone = true;
      feed.zoneAbove = slot.zone.above;
      feed.zoneThreshold = ZoneThreshold(slot.zone.levelPercent);
    } else {
      feed.source = SourceOf(slot);
    }
  }
  return plan;
}

void PublishMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources,
                    MixPlanExchange& plans) {
  plans.Publish(BuildMixPlan(mapping, sources));
}

}  // namespace zevra
