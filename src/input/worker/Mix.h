// One fed joystick's record mixed from the readings: every axis and button row, the timed ones
// through their behaviours, then the buttons held across a switch.
#pragma once

#include <array>
#include <cstdint>

#include "driverlink/VirtualJoystickState.h"
#include "input/CombinedSources.h"
#include "input/MixPlan.h"
#include "input/worker/AxisToolRows.h"
#include "input/worker/HeldButtons.h"
#include "input/worker/SourceReadings.h"

namespace zevra {

// What an axis row reads: false when it feeds nothing (the axis is left as it is); `away` when
// its controller is away (the axis centred); else the value of its source, merged.
inline bool ReadAxisRow(const SourceReadings& readings, int32_t listed, const AxisFeed& feed,
                        int32_t& value, bool& away) {
  const JoystickState* source = FeedSource(readings, listed, feed.source);
  const JoystickState* second = feed.merged ? FeedSource(readings, listed, feed.second) : nullptr;
  away = source == nullptr && Away(readings, listed, feed.source, feed.named);
  const bool secondAway =
      feed.merged && second == nullptr && Away(readings, listed, feed.second, feed.secondNamed);
  if ((source == nullptr && !away) || (feed.merged && second == nullptr && !secondAway)) {
    return false;
  }
  if (source == nullptr && (!feed.merged || second == nullptr)) {
    away = true;
    return true;
  }
  away = false;
  // A half whose controller is away reads centred: the row takes its other half alone.
  const int32_t first =
      source != nullptr ? source->axes[feed.source.element & kAxisMask] : kAxisCentre;
  value = first;
  if (feed.merged) {
    const int32_t other =
        second != nullptr ? second->axes[feed.second.element & kAxisMask] : kAxisCentre;
    value = MergeAxes(first, other, feed.mode);
  }
  return true;
}

// An axis row with tools at `now`: its buttons' axis, or its source smoothed and split; shaped;
// then trimmed. A row whose controller is away is centred, its filter let go; its trim stays.
inline void MixToolAxis(const SourceReadings& readings, int32_t listed, const AxisFeed& feed,
                        const AxisToolFeed& tools, const PreparedResponse& response, int64_t now,
                        AxisToolState& row, VirtualJoystickState& state, int slot) {
  const double elapsed = TakeElapsed(now, row);
  int32_t value = kAxisCentre;
  if (tools.buttons) {
    const bool up = ToolPressed(readings, listed, tools.up, row.axisUpWas);
    const bool down = ToolPressed(readings, listed, tools.down, row.axisDownWas);
    value = RangeValue(StepButtonAxis(tools.buttonStep, up, down, elapsed, row));
  } else {
    bool away = false;
    if (!ReadAxisRow(readings, listed, feed, value, away)) return;
    if (away) {
      row.primed = false;
      state.SetAxis(slot, kAxisCentre);
      return;
    }
    if (tools.smoothUs > 0) value = SmoothAxisValue(tools.smoothUs, value, elapsed, row);
    value = SplitAxisValue(tools.split, value);
  }
  if (feed.shaped) value = ShapeAxisValue(response, value);
  if (tools.trim) {
    const bool up = ToolPressed(readings, listed, tools.up, row.upWas);
    const bool down = ToolPressed(readings, listed, tools.down, row.downWas);
    const bool centre = ToolPressed(readings, listed, tools.centre, row.centreWas);
    value = TrimmedValue(value, StepTrim(tools.trimStep, up, down, centre, elapsed, row));
  }
  state.SetAxis(slot, value);
}

// The axes of a joystick's record: each row's source, merged and shaped as its feed says; a row
// whose controller is away centred, a merged one on its other half alone. Rows with tools
// (Tooled: the joystick has some) through them, at `now`.
template <bool Tooled>
[[gnu::always_inline]] inline void MixAxes(
    const SourceReadings& readings, const JoystickFeed& joystick,
    const std::array<PreparedResponse, kAxisSlotCount>& responses, const JoystickTools& toolFeeds,
    JoystickAxisTools* tools, int64_t now, VirtualJoystickState& state) {
  const int32_t listed = readings.count;
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const AxisFeed& feed = joystick.axes[slot];
    if (Tooled && feed.tooled) {
      MixToolAxis(readings, listed, feed, toolFeeds[slot], responses[slot], now,
                  tools->states[slot], state, slot);
      continue;
    }
    int32_t value = kAxisCentre;
    bool away = false;
    if (!ReadAxisRow(readings, listed, feed, value, away)) continue;
    if (away) {
      state.SetAxis(slot, kAxisCentre);
      continue;
    }
    state.SetAxis(slot, feed.shaped ? ShapeAxisValue(responses[slot], value) : value);
  }
}

// `now` serves the axis tools and the timed button rows, which only a joystick with some (Timed)
// looks for; `due` becomes the earliest time a behaviour changes its button by itself. Always
// inline, as the axes are: the tick mixes every joystick through it, and out of line it costs the
// tick 2 to 4 % more instructions.
template <bool Timed>
[[gnu::always_inline]] inline void Mix(
    const SourceReadings& readings, const JoystickFeed& joystick,
    const std::array<PreparedResponse, kAxisSlotCount>& responses, const JoystickTools& toolFeeds,
    JoystickBehaviours& behaviours, JoystickAxisTools& tools, int64_t now, int64_t& due,
    VirtualJoystickState& state) {
  if (joystick.tooled) {
    MixAxes<true>(readings, joystick, responses, toolFeeds, &tools, now, state);
  } else {
    MixAxes<false>(readings, joystick, responses, toolFeeds, nullptr, now, state);
  }
  const int32_t listed = readings.count;
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const ButtonFeed& feed = joystick.buttons[slot];
    const JoystickState* source = FeedSource(readings, listed, feed.source);
    if (Timed && feed.timed) {
      if (source == nullptr && Away(readings, listed, feed.source, feed.named)) {
        behaviours.states[slot] = {};  // its controller went: the behaviour lets go at once
        state.SetButton(slot, 0);
        continue;
      }
      // Its source's press, released while it reads nothing, through the behaviour.
      BehaviourState& row = behaviours.states[slot];
      const bool held = source != nullptr && SourcePressed(*source, feed, row.sourceWas);
      const bool pressed = StepBehaviour(joystick.behaviours[slot], held, now, row, due);
      state.SetButton(slot, pressed ? 1 : 0);
      continue;
    }
    if (source == nullptr) {
      if (Away(readings, listed, feed.source, feed.named)) state.SetButton(slot, 0);
      continue;
    }
    // A zone lets go with hysteresis, so it reads what the button sends now (only a zone).
    const bool was = feed.zone && state.Button(slot) != 0;
    state.SetButton(slot, SourcePressed(*source, feed, was) ? 1 : 0);
  }
  if (behaviours.heldMask != 0) ApplyHeldButtons(readings, joystick, behaviours, state);
}

}  // namespace zevra
