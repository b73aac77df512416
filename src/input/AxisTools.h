// What an axis row can do beyond its response: a trim that buttons move, an axis of its own that
// buttons move, one half of its source spread over the whole range, and a smoothing filter. Plain
// values and step functions of time, for the worker's tick; every step takes the time of the tick
// (microseconds), so each moves by real time whatever the interval.
#pragma once

#include <cstdint>

namespace zevra {

// An axis's value as the tools count it: a fraction of the full range, 0 at the low end (1) and
// 1 at the high end (32767).
double RangeFraction(int32_t value);
int32_t RangeValue(double fraction);

// The trim's limits: a full range either way, so that it can take an axis from one end to the
// other; what it gives is limited to the range.
inline constexpr double kMostTrim = 1.0;

enum class ButtonAxisStart : uint8_t { Low, Centre, Spring };
inline constexpr int kButtonAxisStartCount = 3;

enum class AxisSplit : uint8_t { None, Lower, Upper };

// The limits of the settings: percent of the full range for a press, percent a second for a hold.
inline constexpr int32_t kMostTrimStepPercent = 100;
inline constexpr int32_t kMostToolRatePercent = 1000;
inline constexpr int32_t kLeastSmoothMs = 5;
inline constexpr int32_t kMostSmoothMs = 500;

// A tool as the tick applies it.
struct TrimStep {
  double step = 0;   // a press's move, a fraction of the full range
  double perUs = 0;  // a hold's move each microsecond
};
struct ButtonAxisStep {
  double perUs = 0;
  ButtonAxisStart start = ButtonAxisStart::Low;
};

// What one axis row's tools remember between ticks; a new one starts at rest.
struct AxisToolState {
  bool started = false;  // a tick has been stepped
  int64_t last = 0;      // its time
  double trim = 0;       // a fraction of the full range, -kMostTrim to kMostTrim
  bool placed = false;   // a button axis has its start
  double position = 0;   // its position, 0 to 1
  bool primed = false;   // the filter has its first value
  double smoothed = 0;   // its output, in axis units
  // The trim's buttons as last read, and the button axis's.
  bool upWas = false;
  bool downWas = false;
  bool centreWas = false;
  bool axisUpWas = false;
  bool axisDownWas = false;
};

// The microseconds since the row's last tick, now taken as its last; 0 for its first.
double TakeElapsed(int64_t now, AxisToolState& state);

// The trim after a tick whose buttons read so, `elapsedUs` after the last: a press of up or down
// steps at once, a hold moves it at the rate from then on (both held: it stays), a press of
// centre puts it back to 0.
double StepTrim(const TrimStep& trim, bool up, bool down, bool centre, double elapsedUs,
                AxisToolState& state);

// A button axis's position after such a tick: it starts at its low end or centre, a hold moves
// it at the rate, both held it stays; one that springs goes back to the centre as soon as neither
// is held.
double StepButtonAxis(const ButtonAxisStep& axis, bool up, bool down, double elapsedUs,
                      AxisToolState& state);

// One half of a source value over the whole range: lower takes the centre to the minimum as the
// low end to the high end, upper the centre to the maximum likewise; the other half gives the low
// end. None gives the value as it is.
int32_t SplitAxisValue(AxisSplit split, int32_t value);

// The filter's output after a tick that reads `value`: an exponential step towards it with the
// time constant `timeUs` over the time since the last tick; the first one starts at the value.
int32_t SmoothAxisValue(double timeUs, int32_t value, double elapsedUs, AxisToolState& state);

// The trim added to a value, limited to the range.
int32_t TrimmedValue(int32_t value, double trim);

}  // namespace zevra
