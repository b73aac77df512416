// How a button row presses its virtual button beyond "while the source is held": a latch, timed
// presses, a short and a long press, auto-fire. Plain values and one step function, for the
// worker's tick; the timing comes from each behaviour's own deadlines, not from the interval.
#pragma once

#include <cstdint>

namespace zevra {

enum class BehaviourKind : uint8_t { Normal, Toggle, Pulse, Flip, Short, Long, Turbo };
inline constexpr int kBehaviourKindCount = 7;

// The amount of a timed behaviour: milliseconds, or presses a second for turbo.
inline constexpr int32_t kLeastBehaviourMs = 10;
inline constexpr int32_t kMostBehaviourMs = 5000;
inline constexpr int32_t kLeastTurboHz = 1;
inline constexpr int32_t kMostTurboHz = 30;
// How long a short press presses the virtual button, from the source's release.
inline constexpr int32_t kShortPressMs = 100;

struct ButtonBehaviour {
  BehaviourKind kind = BehaviourKind::Normal;
  int32_t amount = 0;  // ms, or Hz for turbo; 0 for normal and toggle

  bool IsSet() const { return kind != BehaviourKind::Normal; }
  bool operator==(const ButtonBehaviour& other) const {
    return kind == other.kind && amount == other.amount;
  }
  bool operator!=(const ButtonBehaviour& other) const { return !(*this == other); }
};

// Whether the kind takes an amount, and whether that amount is in hertz.
constexpr bool TakesAmount(BehaviourKind kind) {
  return kind != BehaviourKind::Normal && kind != BehaviourKind::Toggle;
}
constexpr bool AmountInHertz(BehaviourKind kind) {
  return kind == BehaviourKind::Turbo;
}

// Whether a behaviour can be fed: a known kind, with an amount within its range when it takes
// one and none when it does not.
bool ValidBehaviour(const ButtonBehaviour& behaviour);

// A behaviour as the tick applies it: its time in microseconds (a turbo's whole period).
struct TimedBehaviour {
  BehaviourKind kind = BehaviourKind::Normal;
  int32_t microseconds = 0;
};
TimedBehaviour TimeBehaviour(const ButtonBehaviour& behaviour);

inline constexpr int64_t kNoDeadline = INT64_MAX;

// What one row's behaviour remembers between ticks; a new one starts with the source released.
struct BehaviourState {
  int64_t since = 0;  // when the source was last pressed, microseconds
  int64_t until = 0;  // a timed press lasts until then
  // Until then, while the source stays as it was, the button stays `pressed`.
  int64_t steadyUntil = 0;
  bool sourceWas = false;
  bool latched = false;  // toggle
  bool pressed = false;
};

// The step of a row whose source changed, or whose button changes by itself now.
bool StepChangedBehaviour(const TimedBehaviour& behaviour, bool pressed, int64_t now,
                          BehaviourState& state, int64_t& due);

// The virtual button of a row whose source reads `pressed` at `now` (microseconds); `due` is
// lowered to the time the button next changes by itself, when it will. Most ticks change
// nothing: they only compare.
inline bool StepBehaviour(const TimedBehaviour& behaviour, bool pressed, int64_t now,
                          BehaviourState& state, int64_t& due) {
  if (pressed == state.sourceWas && now < state.steadyUntil) {
    if (state.steadyUntil < due) due = state.steadyUntil;
    return state.pressed;
  }
  return StepChangedBehaviour(behaviour, pressed, now, state, due);
}

}  // namespace zevra
