#include "input/worker/HeldButtons.h"

namespace zevra {
namespace {

// Buttons held on the feed they were pressed with: one held already stays so across any plan;
// with a plan that keeps held buttons (a switch), so does each button pressed now and fed
// otherwise by it. Either only as long as the new plan still reads that feed's controller. A timed
// row's press is its behaviour's own and is not held.
void HoldPressedButtons(const JoystickBehaviours& before, JoystickBehaviours& next,
                        const PlanSources& planSources, const VirtualJoystickState& state,
                        bool holdNewPresses) {
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (state.Button(slot) == 0) continue;
    const bool wasHeld = ((before.heldMask >> slot) & 1u) != 0;
    if (!wasHeld && !holdNewPresses) continue;
    const ButtonFeed& was = wasHeld ? before.held[slot] : before.feed.buttons[slot];
    const SourceDevice* device = wasHeld ? before.heldDevices[slot] : before.devices[slot];
    if (device == nullptr || was.timed) continue;
    if (!wasHeld && device == next.devices[slot] && SameButtonFeed(before.feed, next.feed, slot)) {
      continue;
    }
    int32_t at = kNone;
    for (int32_t i = 0; i < planSources.count && i < kMaxSourceJoysticks; ++i) {
      if (planSources.devices[i] == device) at = i;
    }
    if (at == kNone) continue;
    next.held[slot] = was;
    next.held[slot].source.joyIndex = at;
    next.heldDevices[slot] = device;
    next.heldMask |= 1u << slot;
  }
}

// A switch of set-ups: what the new set-up feeds nothing goes to rest (an axis centred, a button
// not held released), so that nothing of the old set-up stays on.
void RestUnfed(const JoystickFeed& joystick, uint32_t heldMask, VirtualJoystickState& state) {
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    if (joystick.axes[slot].source.joyIndex == kNone) state.SetAxis(slot, kAxisCentre);
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const bool held = ((heldMask >> slot) & 1u) != 0;
    if (!held && joystick.buttons[slot].source.joyIndex == kNone) state.SetButton(slot, 0);
  }
}

}  // namespace

void FollowFeed(const JoystickBehaviours& before, const JoystickFeed& joystick,
                const PlanSources& planSources, bool keepHeld, VirtualJoystickState& state,
                JoystickBehaviours& next) {
  next.feed = joystick;
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const int32_t at = joystick.buttons[slot].source.joyIndex;
    next.devices[slot] = Below(at, planSources.count) && at < kMaxSourceJoysticks
                             ? planSources.devices[at]
                             : nullptr;
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (SameButtonFeed(before.feed, next.feed, slot) &&
        before.devices[slot] == next.devices[slot]) {
      next.states[slot] = before.states[slot];
    }
  }
  if (keepHeld || before.heldMask != 0) {
    HoldPressedButtons(before, next, planSources, state, keepHeld);
  }
  if (keepHeld) RestUnfed(joystick, next.heldMask, state);
}

void ApplyHeldButtons(const SourceReadings& readings, const JoystickFeed& joystick,
                      JoystickBehaviours& behaviours, VirtualJoystickState& state) {
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (((behaviours.heldMask >> slot) & 1u) == 0) continue;
    if (FeedPressed(readings, behaviours.held[slot], true)) {
      state.SetButton(slot, 1);
      continue;
    }
    behaviours.heldMask &= ~(1u << slot);
    const ButtonFeed& feed = joystick.buttons[slot];
    if (feed.timed) continue;  // its behaviour's press, as the row's step gave it
    const JoystickState* source = FeedSource(readings, readings.count, feed.source);
    state.SetButton(slot, source != nullptr && SourcePressed(*source, feed, false) ? 1 : 0);
  }
}

}  // namespace zevra
