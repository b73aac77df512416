/*
 * Compares each tooled axis slot's feed with the copy kept from the last follow, and clears the
 * slot's state and renews the copy where they differ.
 */
#include "input/worker/AxisToolRows.h"

namespace zevra {

void FollowAxisTools(const JoystickFeed& joystick, const JoystickTools& feeds,
                     JoystickAxisTools& tools) {
  if (!joystick.tooled) return;
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    if (!joystick.axes[slot].tooled) continue;
    AxisToolState& state = tools.states[slot];
    if (!SameAxisTools(tools.followed[slot], feeds[slot])) {
      state = AxisToolState{};
      tools.followed[slot] = feeds[slot];
    }
    state.started = false;
  }
}

}  // namespace zevra
