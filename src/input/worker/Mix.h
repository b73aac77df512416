// One fed joystick's record mixed from the readings: every axis and button row, the timed ones
// through their behaviours, then the buttons held across a switch.
#pragma once

#include <array>
#include <cstdint>

#include "driverlink/VirtualJoystickState.h"
#include "input/CombinedSources.h"
#include "input/MixPlan.h"
#include "input/worker/HeldButtons.h"
#include "input/worker/SourceReadings.h"

namespace zevra {

// The axes of a joystick's record: each row's source, merged and shaped as its feed says; a row
// whose controller is away centred, a merged one on its other half alone.

[[gnu::always_inline]] inline void MixAxes(
    const SourceReadings& readings, const JoystickFeed& joystick,
    const std::array<PreparedResponse, kAxisSlotCount>& responses, VirtualJoystickState& state) {
  const int32_t listed = readings.count;
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const AxisFeed& feed = joystick.axes[slot];
    const JoystickState* source = FeedSource(readings, listed, feed.source);
    const JoystickState* second = feed.merged ? FeedSource(readings, listed, feed.second) : nullptr;
    const bool away = source == nullptr && Away(readings, listed, feed.source, feed.named);
    const bool secondAway =
        feed.merged && second == nullptr && Away(readings, listed, feed.second, feed.secondNamed);
    if ((source == nullptr && !away) || (feed.merged && second == nullptr && !secondAway)) continue;
    if (source == nullptr && (!feed.merged || second == nullptr)) {
      state.SetAxis(slot, kAxisCentre);
      continue;
    }
    // A half whose controller is away reads centred: the row takes its other half alone.
    const int32_t first =
        source != nullptr ? source->axes[feed.source.element & kAxisMask] : kAxisCentre;
    int32_t value = first;
    if (feed.merged) {
      const int32_t other =
          second != nullptr ? second->axes[feed.second.element & kAxisMask] : kAxisCentre;
      value = MergeAxes(first, other, feed.mode);
    }
    state.SetAxis(slot, feed.shaped ? ShapeAxisValue(responses[slot], value) : value);
  }
}

// `now` and `due` serve the timed button rows, which only a joystick with some (Timed) looks for:
// due becomes the earliest time a behaviour changes its button by itself. Always inline, as the
// axes are: the tick mixes every joystick through it, and out of line it costs the tick 2 to 4 %
// more instructions.
template <bool Timed>
[[gnu::always_inline]] inline void Mix(
    const SourceReadings& readings, const JoystickFeed& joystick,
    const std::array<PreparedResponse, kAxisSlotCount>& responses, JoystickBehaviours& behaviours,
    int64_t now, int64_t& due, VirtualJoystickState& state) {
  MixAxes(readings, joystick, responses, state);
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
