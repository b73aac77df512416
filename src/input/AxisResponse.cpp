/*
 * Maps axis readings through invert, dead zones and a response curve in two stages.
 * PrepareResponse limits the settings and works out scales, slopes and a bucket table once, and
 * ShapeAxisValue then applies the result to a single reading. The order there is fixed: sign,
 * centre and end dead zones, curve, then back to axis units. A curve that fails IsValidCurve is
 * dropped, while the invert and dead zones still apply.
 */
#include "input/AxisResponse.h"

#include <cmath>

namespace zevra {
namespace {}  // namespace

bool AxisResponse::HasCurve() const {
  if (curvePointCount < 2 || curvePointCount > kMaxCurvePoints) return false;
  for (int i = 0; i < curvePointCount; ++i) {
    // Points that all lie on y = x interpolate to the input itself, so one point off that line is
    // what makes a curve.
    if (curve[i].x != curve[i].y) return true;
  }
  return false;
}

bool IsValidCurve(const CurvePoint* points, int count) {
  if (count < 2 || count > kMaxCurvePoints) return false;
  if (points[0].x != -1 || points[count - 1].x != 1) return false;
  for (int i = 0; i < count; ++i) {
    if (points[i].y < -1 || points[i].y > 1) return false;
    // Equal x values would make a slope divide by zero; the negated test also turns away a NaN x.
    if (i > 0 && !(points[i].x > points[i - 1].x)) return false;
  }
  return true;
}

PreparedResponse PrepareResponse(const AxisResponse& response) {
  PreparedResponse prepared;
  prepared.sign = response.invert ? -1 : 1;
  prepared.centre = LimitedTo(response.centreDeadzone, 0, kMaxDeadzone);
  prepared.fullFrom = 1 - LimitedTo(response.endDeadzone, 0, kMaxDeadzone);
  const double width = prepared.fullFrom - prepared.centre;
  // Dead zones of 0.25 each give centre 0.25, fullFrom 0.75 and a scale of 2, so a magnitude of
  // 0.5 stays 0.5.
  prepared.deadScale = width > 0 ? 1 / width : 0;  // no width: every value is 0 or 1
  if (response.HasCurve() && IsValidCurve(response.curve.data(), response.curvePointCount)) {
    prepared.points = response.curvePointCount;
    for (int i = 0; i < prepared.points; ++i) prepared.curve[i] = response.curve[i];
    for (int i = 0; i + 1 < prepared.points; ++i) {
      const CurvePoint& from = response.curve[i];
      const CurvePoint& to = response.curve[i + 1];
      prepared.slope[i] = (to.y - from.y) / (to.x - from.x);
    }
    // Bucket starts only rise, so the segment carries over from one bucket to the next instead of
    // being searched again.
    int segment = 0;
    for (int b = 0; b < PreparedResponse::kCurveBuckets; ++b) {
      const double start = -1 + 2.0 * b / PreparedResponse::kCurveBuckets;
      while (segment < prepared.points - 2 && start > prepared.curve[segment + 1].x) ++segment;
      prepared.bucketSegment[b] = static_cast<uint8_t>(segment);
    }
  }
  return prepared;
}

int32_t ShapeAxisValue(const PreparedResponse& response, int32_t value) {
  const double x = response.sign * AxisFraction(value);
  const double magnitude = std::fabs(x);
  double shaped = 0;
  if (magnitude <= response.centre) {
    shaped = 0;
  } else if (magnitude >= response.fullFrom) {
    shaped = 1;
  } else {
    shaped = (magnitude - response.centre) * response.deadScale;
  }
  double y = x < 0 ? -shaped : shaped;
  if (response.points >= 2) {
    constexpr int kLastBucket = PreparedResponse::kCurveBuckets - 1;
    constexpr double kBucketsPerUnit = PreparedResponse::kCurveBuckets / 2.0;
    // An input of 1 gives (1 + 1) * 16 = 32, one past the last bucket, so the index is limited
    // before the lookup.
    const int bucket = static_cast<int>((y + 1) * kBucketsPerUnit);
    int segment = response.bucketSegment[bucket < 0             ? 0
                                         : bucket > kLastBucket ? kLastBucket
                                                                : bucket];
    while (segment < response.points - 2 && y > response.curve[segment + 1].x) ++segment;
    y = response.curve[segment].y + (y - response.curve[segment].x) * response.slope[segment];
  }
  // Never below 1 once limited, so adding a half and cutting rounds to the nearest, without the
  // library call of lround in the tick.
  const double sent = kAxisCentreValue + LimitedTo(y, -1, 1) * kAxisHalfRange;
  return static_cast<int32_t>(sent + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

// Rebuilds the whole prepared response on each call.
int32_t ShapeAxisValue(const AxisResponse& response, int32_t value) {
  return ShapeAxisValue(PrepareResponse(response), value);
}

}  // namespace zevra
