/*
 * Turns a stream of snapshots into one picked control. Feed first records, for kDetectBaselineMs,
 * where each axis rests, how far it strays and which choices are down; after that it hands each
 * snapshot to PickMoved, which compares it with that record by the slot's kind. The record covers
 * count_ controllers, so a changed count begins it again. Pick holds a result once Feed has
 * returned Picked.
 */
#include "app/dialogs/Detector.h"

#include <algorithm>
#include <cstdlib>

namespace zevra {

// A button choice is a source button or, after them, a hat direction, which a hat moved from
// centre presses as a button would (ChoicePressed).

void Detector::StartBaseline(const InputSnapshot& snapshot, uint32_t elapsedMs) {
  started_ = true;
  baselineStart_ = elapsedMs;
  count_ = std::min<int32_t>(std::max<int32_t>(snapshot.sourceCount, 0), kMaxSourceJoysticks);
  for (int32_t j = 0; j < count_; ++j) {
    const JoystickState& state = snapshot.states[j];
    for (int a = 0; a < kSourceAxisCount; ++a) {
      base_[j][a] = low_[j][a] = high_[j][a] = state.axes[a];
    }
    for (int b = 0; b < kButtonChoiceCount; ++b)
      held_[j][b] = wasPressed_[j][b] = ChoicePressed(state, b);
  }
}

DetectOutcome Detector::Feed(const InputSnapshot& snapshot, uint32_t elapsedMs) {
  if (!started_ || snapshot.sourceCount != count_) StartBaseline(snapshot, elapsedMs);
  // On the call that starts a baseline the difference is 0, so that snapshot goes into the
  // baseline and cannot pick anything.
  if (elapsedMs - baselineStart_ < kDetectBaselineMs) {
    for (int32_t j = 0; j < count_; ++j) {
      const JoystickState& state = snapshot.states[j];
      for (int a = 0; a < kSourceAxisCount; ++a) {
        // The rest value follows the latest snapshot, so travel is later measured from where the
        // axis stood when the baseline ended.
        base_[j][a] = state.axes[a];
        low_[j][a] = std::min(low_[j][a], state.axes[a]);
        high_[j][a] = std::max(high_[j][a], state.axes[a]);
      }
      for (int b = 0; b < kButtonChoiceCount; ++b) {
        held_[j][b] = held_[j][b] || ChoicePressed(state, b);
        wasPressed_[j][b] = ChoicePressed(state, b);
      }
    }
  } else {
    if (PickMoved(snapshot) == DetectOutcome::Picked) return DetectOutcome::Picked;
  }
  // Counted from the start of detection, not from baselineStart_, so a baseline begun again does
  // not put off the timeout.
  return elapsedMs >= kDetectTimeoutMs ? DetectOutcome::NothingMoved : DetectOutcome::Waiting;
}

DetectOutcome Detector::PickMoved(const InputSnapshot& snapshot) {
  switch (kind_) {
    case SlotKind::Axis:
      return PickAxis(snapshot);
    case SlotKind::Button:
      return PickButton(snapshot);
  }
  return DetectOutcome::Waiting;
}

DetectOutcome Detector::PickButton(const InputSnapshot& snapshot) {
  for (int32_t j = 0; j < count_; ++j) {
    for (int b = 0; b < kButtonChoiceCount; ++b) {
      const bool pressed = ChoicePressed(snapshot.states[j], b);
      if (held_[j][b]) {
        held_[j][b] = pressed;  // ignored until released
      } else if (pressed && !wasPressed_[j][b]) {
        pick_ = {j, b};
        return DetectOutcome::Picked;
      }
      wasPressed_[j][b] = pressed;
    }
  }
  return DetectOutcome::Waiting;
}

DetectOutcome Detector::PickAxis(const InputSnapshot& snapshot) {
  // Starting at the threshold lets one comparison do both jobs: a travel of 8191 is not enough,
  // 8192 is, and a later axis must beat the best so far, so a tie keeps the earlier one.
  int64_t furthest = kDetectAxisTravel;
  DetectPick best;
  for (int32_t j = 0; j < count_; ++j) {
    for (int a = 0; a < kSourceAxisCount; ++a) {
      if (int64_t{high_[j][a]} - low_[j][a] > kDetectAxisTravel) continue;  // it wanders
      const int64_t travel = std::llabs(int64_t{snapshot.states[j].axes[a]} - base_[j][a]);
      if (travel > furthest) {
        furthest = travel;
        best = {j, a};
      }
    }
  }
  if (best.joyIndex == kNone) return DetectOutcome::Waiting;
  pick_ = best;
  return DetectOutcome::Picked;
}

}  // namespace zevra
