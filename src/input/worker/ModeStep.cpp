#include "input/worker/ModeStep.h"

#include "input/worker/SourceReadings.h"

namespace zevra {
namespace {

// The mode a change goes to on this press or release of its source, or the mode as it is.
int32_t ModeAfter(const ModeChangeFeed& change, bool pressed, int32_t mode, int32_t modeBefore,
                  int32_t& holdFrom) {
  switch (change.kind) {
    case ModeChangeKind::Hold:
      if (pressed) {
        holdFrom = mode;
        return change.mode;
      }
      // Another change since keeps its mode (but see StepModes for holds pressed over it).
      return mode == change.mode ? holdFrom : mode;
    case ModeChangeKind::Switch:
      return pressed ? change.mode : mode;
    case ModeChangeKind::Cycle: {
      if (!pressed || change.cycleCount <= 0) return mode;
      const int32_t count = change.cycleCount < kMaxModeCount ? change.cycleCount : kMaxModeCount;
      for (int32_t at = 0; at < count; ++at) {
        if (change.cycle[at] == mode) return change.cycle[at + 1 < count ? at + 1 : 0];
      }
      return change.cycle[0];
    }
    case ModeChangeKind::Back:
      return pressed ? modeBefore : mode;
  }
  return mode;
}

}  // namespace

ModeState StepModes(ModeState state, const ModeChanges& plan, uint32_t pressedNow) {
  const int32_t count = plan.count < kMaxModeChangeCount ? plan.count : kMaxModeChangeCount;
  for (int32_t i = 0; i < count; ++i) {
    const bool was = ((state.pressed >> i) & 1u) != 0;
    const bool pressed = ((pressedNow >> i) & 1u) != 0;
    if (pressed == was || !state.primed) continue;
    const ModeChangeFeed& change = plan.changes[i];
    if (change.kind == ModeChangeKind::Hold && !pressed && state.mode != change.mode) {
      // Let go under a hold pressed after it: that one returns where this one would have.
      for (int32_t k = 0; k < count; ++k) {
        if (k != i && plan.changes[k].kind == ModeChangeKind::Hold &&
            state.holdFrom[k] == change.mode) {
          state.holdFrom[k] = state.holdFrom[i];
        }
      }
    }
    const int32_t next =
        ModeAfter(change, pressed, state.mode, state.modeBefore, state.holdFrom[i]);
    if (next == state.mode || !Below(next, plan.modeCount)) continue;
    state.modeBefore = state.mode;
    state.mode = next;
  }
  state.pressed = pressedNow;
  state.primed = true;
  return state;
}

}  // namespace zevra
