// How a virtual axis shapes the value it reads: invert, a dead zone at the centre and at the
// ends, and a response curve through up to 16 points. Plain data, read by the worker on every
// tick from the mix plan; an axis whose response is not shaped is copied unchanged.
#pragma once

#include <array>
#include <cstdint>

namespace zevra {

inline constexpr int kMaxCurvePoints = 16;
inline constexpr double kMaxDeadzone = 0.5;

// A point of the curve: input across, output up, each from -1 to 1.
struct CurvePoint {
  double x = 0;
  double y = 0;
};

struct AxisResponse {
  bool invert = false;
  double centreDeadzone = 0;  // a fraction of half the range, 0 to 0.5
  double endDeadzone = 0;     // the same, at both ends
  // Fewer than 2 points: the straight line from (-1, -1) to (1, 1).
  int curvePointCount = 0;
  std::array<CurvePoint, kMaxCurvePoints> curve{};

  // False for the response that changes nothing: the value is then copied as it is.
  bool IsShaped() const { return invert || HasDeadzone() || HasCurve(); }
  bool HasDeadzone() const { return centreDeadzone > 0 || endDeadzone > 0; }
  // A curve other than the straight line.
  bool HasCurve() const;
};

// The value limited to low..high; NaN gives low.
constexpr double LimitedTo(double value, double low, double high) {
  return !(value >= low) ? low : value > high ? high : value;
}

// An axis value (1 to 32767, centre 16384) as -1 to 1, and back, rounded to the nearest.
constexpr double kAxisCentreValue = 16384;
constexpr double kAxisHalfRange = 16383;
constexpr double AxisFraction(int32_t value) {
  return LimitedTo((value - kAxisCentreValue) / kAxisHalfRange, -1, 1);
}

// True for 2 to 16 points, each within -1 to 1, x strictly rising from -1 to 1.
bool IsValidCurve(const CurvePoint* points, int count);

// A response made ready for the tick on the window thread: limits applied, the divisions done.
struct PreparedResponse {
  double sign = 1;       // -1 when inverted
  double centre = 0;     // the centre dead zone
  double fullFrom = 1;   // where the end dead zone begins
  double deadScale = 1;  // 1 / (fullFrom - centre)
  int points = 0;        // 0: no curve
  std::array<CurvePoint, kMaxCurvePoints> curve{};
  std::array<double, kMaxCurvePoints> slope{};  // of the segment that starts at each point
  // For each of kCurveBuckets equal stretches of the input, the segment its start lies in, so
  // the tick looks at one or two segments instead of walking the curve.
  static constexpr int kCurveBuckets = 32;
  std::array<uint8_t, kCurveBuckets> bucketSegment{};
};

PreparedResponse PrepareResponse(const AxisResponse& response);

// The value to send for a source value, shaped; 1 to 32767. Allocates nothing.
int32_t ShapeAxisValue(const PreparedResponse& response, int32_t value);
int32_t ShapeAxisValue(const AxisResponse& response, int32_t value);

}  // namespace zevra
