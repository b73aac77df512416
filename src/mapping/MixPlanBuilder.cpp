/*
 * Turns the slot records into a MixPlan: a feed for each joystick, axis and button, plus the
 * sources, tools, mode changes and key feeds that go with them. BuildPlanSources has to run first,
 * because it zeroes the counts and flags that the later steps only append to or raise. The rows'
 * joysticks follow, then their feeds in the further modes, which rely on the joystick order
 * already settled, then the mode changes and the keys. The publishing functions build into the
 * exchange's draft and hand it over only when it is complete.
 */
#include "mapping/MixPlanBuilder.h"

#include <vector>

#include "mapping/KeyPlanBuilder.h"

namespace zevra {
namespace {

// The element must lie from 0 to choiceCount - 1 and the controller must have an index; any other
// row gets a default source.
SourceElement SourceOf(const SlotRecord& slot) {
  if (slot.joyIndex < 0 || slot.element < 0 || slot.element >= slot.Kind().choiceCount) return {};
  return {slot.joyIndex, slot.element};
}

// A row bound to a controller, whether the table holds it now or not; a cleared row names none.
bool NamesController(const SlotRecord& slot) {
  return slot.joyIndex >= 0 || !slot.joyGuid.IsZero();
}

// A tool's button as a button row's source feeds its button; a zone's level and side whether
// its controller is read now or not, so that the row compares alike.
ButtonFeed ToolButtonFeed(const ToolButton& button, int32_t& named) {
  ButtonFeed feed;
  feed.named = !button.joyGuid.IsZero();
  named = kNone;
  if (!button.IsSet()) return feed;
  const bool zone = button.element == kZoneChoice;
  // A zone adds its axis to kZoneChoice, so zones on two axes get different numbers: axis 2 gives
  // kZoneChoice + 2. A plain button keeps its element.
  named = zone ? kZoneChoice + button.zone.axis : button.element;
  if (zone) {
    feed.zoneAbove = button.zone.above;
    feed.zoneThreshold = ZoneThreshold(button.zone.levelPercent);
  }
  // With the controller away the feed keeps named, the zone's side and its threshold, but no
  // source and no zone flag.
  if (button.joyIndex < 0) return feed;
  feed.zone = zone;
  feed.source = {button.joyIndex, zone ? button.zone.axis : button.element};
  return feed;
}

// Rates are set in percent per second and stepped in microseconds: 50 percent is 0.5 per second,
// and so 5e-7 per microsecond.
constexpr double kPerSecondToPerUs = 1e-6;

// An axis row's tools; false for a row without any. A row on buttons has no trim: its buttons
// are its axis.
bool BuildToolFeed(const SlotRecord& slot, AxisToolFeed& tools) {
  // Cleared before the first return, so that a row without tools leaves nothing from an earlier
  // plan in the reused storage.
  tools = AxisToolFeed{};
  if (!slot.HasAxisTools()) return false;
  // Buttons win over a trim: when both are set, the trim is not fed at all.
  if (slot.buttons.IsSet()) {
    tools.buttons = true;
    tools.up = ToolButtonFeed(slot.buttons.up, tools.named[0]);
    tools.down = ToolButtonFeed(slot.buttons.down, tools.named[1]);
    tools.buttonStep = {slot.buttons.ratePercent / 100.0 * kPerSecondToPerUs, slot.buttons.start};
  } else if (slot.trim.IsSet()) {
    tools.trim = true;
    tools.up = ToolButtonFeed(slot.trim.up, tools.named[0]);
    tools.down = ToolButtonFeed(slot.trim.down, tools.named[1]);
    tools.centre = ToolButtonFeed(slot.trim.centre, tools.named[2]);
    tools.trimStep = {slot.trim.stepPercent / 100.0,
                      slot.trim.ratePercent / 100.0 * kPerSecondToPerUs};
  }
  tools.split = slot.split;
  // Milliseconds to microseconds: 20 becomes 20000.
  tools.smoothUs = slot.smoothMs * 1000.0;
  return tools.buttons || tools.trim || tools.split != AxisSplit::None || tools.smoothUs > 0;
}

}  // namespace

// Each feed is reset before it is filled, so the target may hold an earlier plan. Named and source
// are kept apart: a row whose GUID is set but whose joyIndex is -1 is named and has no source.
void BuildJoystickFeed(const MappingTable& mapping, JoystickFeed& joystick,
                       std::array<PreparedResponse, kAxisSlotCount>& responses,
                       JoystickTools* tools) {
  for (int at = 0; at < kAxisSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
    AxisFeed& feed = joystick.axes[at];
    feed = AxisFeed{};
    feed.source = SourceOf(slot);
    feed.named = NamesController(slot) && slot.element >= 0;
    if (slot.merge.IsSet()) {
      feed.merged = true;
      feed.mode = slot.merge.mode;
      // A second controller that is away leaves merged, mode and secondNamed set, and only the
      // second source at its default.
      if (slot.merge.joyIndex >= 0) feed.second = {slot.merge.joyIndex, slot.merge.axis};
      feed.secondNamed = slot.merge.joyIndex >= 0 || !slot.merge.joyGuid.IsZero();
    }
    feed.shaped = slot.response.IsShaped();
    // Written for shaped axes only. Other entries keep whatever they held, so a reader has to look
    // at feed.shaped before using one.
    if (feed.shaped) responses[at] = PrepareResponse(slot.response);
    if (tools != nullptr) feed.tooled = BuildToolFeed(slot, (*tools)[at]);
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Button, at);
    ButtonFeed& feed = joystick.buttons[at];
    feed = ButtonFeed{};
    // A bound row's behaviour, fed even while its controller is away so that it lets go.
    joystick.behaviours[at] = {};
    feed.named = NamesController(slot) && slot.element >= 0;
    if (slot.behaviour.IsSet() && NamesController(slot)) {
      joystick.behaviours[at] = TimeBehaviour(slot.behaviour);
      feed.timed = joystick.behaviours[at].kind != BehaviourKind::Normal;
    }
    // A zone's source is its axis, not the row's element, so it cannot go through SourceOf.
    // Leaving early here keeps named and the behaviour already set above.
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

// Clears everything the later steps add up. A modeCount of 1 stands for the base rows alone, which
// is what a plan built from a single table keeps.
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
  plan.axisTools = false;
  plan.modeCount = 1;
  plan.changeCount = 0;
  plan.keyRows = false;
  plan.keyActionCount = 0;
}

void BuildNumberedFeed(const MappingTable& mapping, int32_t number, JoystickFeed& joystick,
                       std::array<PreparedResponse, kAxisSlotCount>& responses,
                       JoystickTools& tools, MixPlan& plan) {
  joystick.number = number;
  BuildJoystickFeed(mapping, joystick, responses, &tools);
  joystick.timed = false;
  for (const ButtonFeed& feed : joystick.buttons) joystick.timed = joystick.timed || feed.timed;
  // Flags are only ever raised here, so one timed button in one joystick of one mode is enough to
  // set timedButtons for the whole plan. The same holds for axisTools below.
  plan.timedButtons = plan.timedButtons || joystick.timed;
  joystick.tooled = false;
  for (const AxisFeed& feed : joystick.axes) joystick.tooled = joystick.tooled || feed.tooled;
  plan.axisTools = plan.axisTools || joystick.tooled;
}

void AddJoystickFeed(const MappingTable& mapping, int32_t number, MixPlan& plan) {
  // Joysticks past kMaxFedJoysticks are left out silently. The one index taken here ties together
  // the joystick, its responses and its tools.
  if (plan.joystickCount >= kMaxFedJoysticks) return;
  const int at = plan.joystickCount++;
  BuildNumberedFeed(mapping, number, plan.joysticks[at], plan.responses[at], plan.tools[at], plan);
}

// A change's source as a button row of the changes' table feeds its button.
void AddModeChanges(const SetupModes& modes, MixPlan& plan) {
  // The sources are copied into a scratch table so that BuildJoystickFeed can turn them into
  // button feeds by the same rules as ordinary rows. Its responses are thrown away and no tools
  // are asked for.
  MappingTable sourceRows;
  JoystickFeed feeds;
  std::array<PreparedResponse, kAxisSlotCount> unused{};
  for (size_t at = 0; at < modes.changes.size() && at < kMaxModeChangeCount; ++at) {
    sourceRows.slots[SlotIdOf(SlotKind::Button, static_cast<int>(at))] =
        modes.sources.Slot(SlotKind::Button, static_cast<int>(at));
  }
  BuildJoystickFeed(sourceRows, feeds, unused);
  plan.changeCount = 0;
  for (size_t at = 0; at < modes.changes.size() && at < kMaxModeChangeCount; ++at) {
    const ModeChange& change = modes.changes[at];
    ModeChangeFeed& feed = plan.changes[plan.changeCount++];
    feed = ModeChangeFeed{};
    feed.source = feeds.buttons[at];
    // The behaviours stay behind in the local feeds, so a change must not claim to be timed.
    feed.source.timed = false;
    feed.kind = change.kind;
    feed.mode = change.mode;
    for (const int32_t mode : change.cycle) {
      // Entries of a cycle past kMaxModeCount are dropped and the earlier ones kept.
      if (feed.cycleCount < kMaxModeCount) feed.cycle[feed.cycleCount++] = mode;
    }
  }
}

}  // namespace

void BuildMixPlan(const SetupRows& rows, int32_t shown, const SourceJoystickTable& sources,
                  MixPlan& plan) {
  BuildPlanSources(sources, plan);
  const std::vector<int32_t> numbers = JoysticksToFeed(rows, shown);
  for (const int32_t number : numbers) AddJoystickFeed(rows.Of(number), number, plan);
  // The base rows count as a mode, so the loop below starts at 1 and does nothing when the count
  // is 1.
  plan.modeCount = rows.modes.Count() < kMaxModeCount ? rows.modes.Count() : kMaxModeCount;
  for (int32_t mode = 1; mode < plan.modeCount; ++mode) {
    for (int32_t j = 0; j < plan.joystickCount; ++j) {
      // Joystick j is numbers[j] in each mode, because AddJoystickFeed filled the plan in that
      // order and stops only at its limit. Mode 0 lies in plan.joysticks, so mode 1 goes to
      // modeJoysticks[0].
      BuildNumberedFeed(rows.Of(numbers[static_cast<size_t>(j)], mode),
                        numbers[static_cast<size_t>(j)], plan.modeJoysticks[mode - 1][j],
                        plan.modeResponses[mode - 1][j], plan.modeTools[mode - 1][j], plan);
    }
  }
  AddModeChanges(rows.modes, plan);
  BuildKeyFeeds(rows, plan);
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
