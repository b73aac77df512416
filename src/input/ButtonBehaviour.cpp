/*
 * Turns a source's pressed state into the state of a virtual button, tick by tick. TimeBehaviour
 * converts a checked setting to microseconds, and NextPress finds the source's edges and applies
 * the behaviour to the row's BehaviourState. StepChangedBehaviour stores the outcome and its
 * deadline, which let the inline StepBehaviour skip this work until the source or the button
 * changes.
 */
#include "input/ButtonBehaviour.h"

namespace zevra {
namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int64_t kMicrosecondsPerMs = 1000;

// Keeps the earlier time, so a due time handed through several steps ends as the soonest of them.
void Lower(int64_t& due, int64_t at) {
  if (at < due) due = at;
}

// A press that lasts until `state.until`, when it is still on.
bool Timed(const BehaviourState& state, int64_t now, int64_t& due) {
  if (now >= state.until) return false;
  Lower(due, state.until);
  return true;
}

}  // namespace

bool ValidBehaviour(const ButtonBehaviour& behaviour) {
  const auto kind = static_cast<int>(behaviour.kind);
  if (kind < 0 || kind >= kBehaviourKindCount) return false;
  if (!TakesAmount(behaviour.kind)) return behaviour.amount == 0;
  if (AmountInHertz(behaviour.kind)) {
    return behaviour.amount >= kLeastTurboHz && behaviour.amount <= kMostTurboHz;
  }
  return behaviour.amount >= kLeastBehaviourMs && behaviour.amount <= kMostBehaviourMs;
}

TimedBehaviour TimeBehaviour(const ButtonBehaviour& behaviour) {
  // An invalid setting falls back to Normal, where the button follows the source; past this check
  // the amount cannot be a zero divisor.
  if (!ValidBehaviour(behaviour)) return {};
  TimedBehaviour timed{behaviour.kind, 0};
  if (AmountInHertz(behaviour.kind)) {
    // Whole microseconds, cut: 30 Hz gives 33333.
    timed.microseconds = static_cast<int32_t>(kMicrosecondsPerSecond / behaviour.amount);
  } else if (TakesAmount(behaviour.kind)) {
    timed.microseconds = static_cast<int32_t>(behaviour.amount * kMicrosecondsPerMs);
  }
  return timed;
}

namespace {

bool NextPress(const TimedBehaviour& behaviour, bool pressed, int64_t now, BehaviourState& state,
               int64_t& due) {
  // Both edges must be taken before sourceWas is overwritten.
  const bool rose = pressed && !state.sourceWas;
  const bool fell = !pressed && state.sourceWas;
  state.sourceWas = pressed;
  if (rose) state.since = now;
  const int64_t time = behaviour.microseconds;
  switch (behaviour.kind) {
    case BehaviourKind::Normal:
      return pressed;
    case BehaviourKind::Toggle:
      if (rose) state.latched = !state.latched;
      return state.latched;
    case BehaviourKind::Pulse:
      if (rose) state.until = now + time;
      return Timed(state, now, due);
    case BehaviourKind::Flip:
      // Either edge restarts the time, even while an earlier press is still running.
      if (rose || fell) state.until = now + time;
      return Timed(state, now, due);
    // The strict comparison here mirrors the >= of Long: with equal times, a hold counts as short
    // or long, not both.
    case BehaviourKind::Short:
      // Released before the long press's time: a press from the release on.
      if (fell && now - state.since < time) state.until = now + kShortPressMs * kMicrosecondsPerMs;
      return Timed(state, now, due);
    case BehaviourKind::Long:
      if (!pressed) return false;
      if (now - state.since >= time) return true;
      // Asks for a step at the moment the hold becomes long, since the source itself will not
      // change then.
      Lower(due, state.since + time);
      return false;
    case BehaviourKind::Turbo: {
      if (!pressed || time <= 0) return false;
      // Pressed for the first half of each period from the source's press on.
      const int64_t half = time / 2;
      const int64_t phase = (now - state.since) % time;
      const bool on = phase < half;
      // At 10 Hz the period is 100000 and half is 50000; 130000 after the press the phase is
      // 30000, so the button is on and changes in 20000.
      Lower(due, now - phase + (on ? half : time));
      return on;
    }
  }
  return pressed;
}

}  // namespace

bool StepChangedBehaviour(const TimedBehaviour& behaviour, bool pressed, int64_t now,
                          BehaviourState& state, int64_t& due) {
  // Collected apart from `due`, which may already hold an earlier time that is not this row's.
  // Without a deadline, steadyUntil becomes kNoDeadline and the button holds until the source
  // changes.
  int64_t changes = kNoDeadline;
  state.pressed = NextPress(behaviour, pressed, now, state, changes);
  state.steadyUntil = changes;
  Lower(due, changes);
  return state.pressed;
}

}  // namespace zevra
