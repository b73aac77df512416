#include "mapping/MixPlanBuilder.h"

#include <vector>

namespace zevra {
namespace {

SourceElement SourceOf(const SlotRecord& slot) {
  if (slot.joyIndex < 0 || slot.element < 0 || slot.element >= slot.Kind().choiceCount) return {};
  return {slot.joyIndex, slot.element};
}

}  // namespace

void BuildJoystickFeed(const MappingTable& mapping, JoystickFeed& joystick,
                       std::array<PreparedResponse, kAxisSlotCount>& responses) {
  for (int at = 0; at < kAxisSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
    AxisFeed& feed = joystick.axes[at];
    feed = AxisFeed{};
    feed.source = SourceOf(slot);
    if (slot.merge.IsSet()) {
      feed.merged = true;
      feed.mode = slot.merge.mode;
      if (slot.merge.joyIndex >= 0) feed.second = {slot.merge.joyIndex, slot.merge.axis};
    }
    feed.shaped = slot.response.IsShaped();
    if (feed.shaped) responses[at] = PrepareResponse(slot.response);
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Button, at);
    ButtonFeed& feed = joystick.buttons[at];
    feed = ButtonFeed{};
    // A bound row's behaviour, fed even while its controller is away so that it lets go.
    joystick.behaviours[at] = {};
    if (slot.behaviour.IsSet() && (slot.joyIndex >= 0 || !slot.joyGuid.IsZero())) {
      joystick.behaviours[at] = TimeBehaviour(slot.behaviour);
      feed.timed = joystick.behaviours[at].kind != BehaviourKind::Normal;
    }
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
}

namespace {

void BuildPlanSources(const SourceJoystickTable& sources, MixPlan& plan) {
  plan.sources = PlanSources{};
  plan.sources.listing = sources.listing;
  plan.sources.count = sources.Listed();
  for (int32_t i = 0; i < plan.sources.count; ++i) {
    plan.sources.devices[i] = sources.entries[i].device.get();
    plan.sources.events[i] = sources.entries[i].inputEvent;
  }
  plan.joystickCount = 0;
  plan.timedButtons = false;
}

void AddJoystickFeed(const MappingTable& mapping, int32_t number, MixPlan& plan) {
  if (plan.joystickCount >= kMaxFedJoysticks) return;
  const int at = plan.joystickCount++;
  plan.joysticks[at].number = number;
  BuildJoystickFeed(mapping, plan.joysticks[at], plan.responses[at]);
  JoystickFeed& joystick = plan.joysticks[at];
  joystick.timed = false;
  for (const ButtonFeed& feed : joystick.buttons) joystick.timed = joystick.timed || feed.timed;
  plan.timedButtons = plan.timedButtons || joystick.timed;
}

}  // namespace

void BuildMixPlan(const SetupRows& rows, int32_t shown, const SourceJoystickTable& sources,
                  MixPlan& plan) {
  BuildPlanSources(sources, plan);
  for (const int32_t number : JoysticksToFeed(rows, shown)) {
    AddJoystickFeed(rows.Of(number), number, plan);
  }
}

void PublishMixPlan(const SetupRows& rows, int32_t shown, const SourceJoystickTable& sources,
                    MixPlanExchange& plans) {
  BuildMixPlan(rows, shown, sources, plans.Draft());
  plans.Publish();
}

void BuildMixPlan(const MappingTable& mapping, int32_t number, const SourceJoystickTable& sources,
                  MixPlan& plan) {
  BuildPlanSources(sources, plan);
  AddJoystickFeed(mapping, number, plan);
}

void PublishMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources,
                    MixPlanExchange& plans, int32_t number) {
  BuildMixPlan(mapping, number, sources, plans.Draft());
  plans.Publish();
}

}  // namespace zevra
