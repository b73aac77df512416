/*
 * Steps the trim, button axis and smoothing filter of an axis row by elapsed time, and converts
 * between axis units and fractions of the range. What lasts between ticks sits in the caller's
 * AxisToolState, so rows must not share one. TakeElapsed comes first in a tick, and its result is
 * passed to the steps.
 */
#include "input/AxisTools.h"

#include <cmath>

#include "input/AxisResponse.h"
#include "input/CombinedSources.h"

namespace zevra {
namespace {

constexpr double kFullRange = kAxisHighest - kAxisLowest;

double Limited(double value, double low, double high) {
  return !(value >= low) ? low : value > high ? high : value;
}

}  // namespace

// Each call uses up the interval, so a second call with the same time gives 0. A time that runs
// backwards also gives 0 and becomes the new base.
double TakeElapsed(int64_t now, AxisToolState& state) {
  const int64_t since = state.started && now > state.last ? now - state.last : 0;
  state.started = true;
  state.last = now;
  return static_cast<double>(since);
}

double RangeFraction(int32_t value) {
  return Limited((value - kAxisLowest) / kFullRange, 0, 1);
}

// 0.5 gives 1 + 16383 = 16384, the centre.
int32_t RangeValue(double fraction) {
  return kAxisLowest + static_cast<int32_t>(std::lround(Limited(fraction, 0, 1) * kFullRange));
}

double StepTrim(const TrimStep& trim, bool up, bool down, bool centre, double elapsed,
                AxisToolState& state) {
  // A hold moves from the tick it was first seen on; that tick takes the press's step.
  double move = 0;
  if (up && state.upWas) move += trim.perUs * elapsed;
  if (down && state.downWas) move -= trim.perUs * elapsed;
  if (up && !state.upWas) move += trim.step;
  if (down && !state.downWas) move -= trim.step;
  state.trim = Limited(state.trim + move, -kMostTrim, kMostTrim);
  // Applied after the moves, so a press of centre wins over up or down in the same tick. Holding
  // it does not pin the trim: later moves still count.
  if (centre && !state.centreWas) state.trim = 0;
  state.upWas = up;
  state.downWas = down;
  state.centreWas = centre;
  return state.trim;
}

double StepButtonAxis(const ButtonAxisStep& axis, bool up, bool down, double elapsed,
                      AxisToolState& state) {
  if (!state.placed) state.position = axis.start == ButtonAxisStart::Low ? 0 : 0.5;
  state.placed = true;
  double move = 0;
  if (up && state.axisUpWas) move += axis.perUs * elapsed;
  if (down && state.axisDownWas) move -= axis.perUs * elapsed;
  state.position = Limited(state.position + move, 0, 1);
  // Checked after the move, so the release tick ends at the centre.
  if (axis.start == ButtonAxisStart::Spring && !up && !down) state.position = 0.5;
  state.axisUpWas = up;
  state.axisDownWas = down;
  return state.position;
}

int32_t SplitAxisValue(AxisSplit split, int32_t value) {
  if (split == AxisSplit::None) return value;
  const double centre = kAxisCentreValue;
  // The unused half comes out negative here, and RangeValue limits it to the low end.
  const double half = split == AxisSplit::Upper ? (value - centre) / (kAxisHighest - centre)
                                                : (centre - value) / (centre - kAxisLowest);
  return RangeValue(half);
}

int32_t SmoothAxisValue(double timeUs, int32_t value, double elapsed, AxisToolState& state) {
  // A time of zero or less makes the output follow the value, and keeps the division below from
  // seeing zero.
  if (!state.primed || !(timeUs > 0)) {
    state.primed = true;
    state.smoothed = value;
  } else {
    // An elapsed time equal to timeUs covers about 63 % of the gap. The state stays unrounded so
    // that small steps add up.
    state.smoothed += (value - state.smoothed) * (1 - std::exp(-elapsed / timeUs));
  }
  return static_cast<int32_t>(std::lround(Limited(state.smoothed, kAxisLowest, kAxisHighest)));
}

int32_t TrimmedValue(int32_t value, double trim) {
  if (trim == 0) return value;
  return RangeValue(RangeFraction(value) + trim);
}

}  // namespace zevra
