// The response of a virtual axis: invert, dead zones and curve, each alone and together, the
// rounding and the limits of the value sent.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "input/AxisResponse.h"

namespace zevra {
namespace {

// Checks how an axis response turns a raw value, from 1 to 32767 with its centre at 16384, into
// the value sent. Two table-driven suites feed ShapeAxisValue and IsValidCurve one case at a time
// and print the case's text on a failure; single tests cover IsShaped and the longest curve. The
// dead zones work on the distance from the centre, and the curve gets their result. The list given
// to Response may hold at most kMaxCurvePoints points, because its loop does not check.
AxisResponse Response(bool invert, double centre, double ends,
                      std::initializer_list<CurvePoint> curve = {}) {
  AxisResponse response;
  response.invert = invert;
  response.centreDeadzone = centre;
  response.endDeadzone = ends;
  for (const CurvePoint& point : curve) response.curve[response.curvePointCount++] = point;
  return response;
}

// y = x cubed through 16 evenly spaced points.
AxisResponse CubicCurve() {
  AxisResponse response;
  response.curvePointCount = kMaxCurvePoints;
  for (int i = 0; i < kMaxCurvePoints; ++i) {
    // Index 0 gives -1 and index 15 gives -1 + 30 / 15 = 1 exactly, so the curve spans the whole
    // range that IsValidCurve demands.
    const double x = -1 + 2.0 * i / (kMaxCurvePoints - 1);
    response.curve[i] = {x, x * x * x};
  }
  return response;
}

// The slope is 0.4 within 0.5 of the centre and 1.6 beyond it, so the cases that also have dead
// zones would give other numbers if the curve came before them.
const std::initializer_list<CurvePoint> kSoftCentre = {
    {-1, -1}, {-0.5, -0.2}, {0, 0}, {0.5, 0.2}, {1, 1}};

struct ShapeCase {
  const char* what;
  AxisResponse response;
  // May lie outside 1 to 32767, as the last cases do; the value sent may not.
  int32_t value;
  int32_t sent;
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, SendsTheShapedValue) {
  EXPECT_EQ(ShapeAxisValue(GetParam().response, GetParam().value), GetParam().sent)
      << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ShapeTest,
    ::testing::Values(
        ShapeCase{"identity keeps the centre", Response(false, 0, 0), 16384, 16384},
        ShapeCase{"identity keeps a value", Response(false, 0, 0), 20000, 20000},
        ShapeCase{"invert at the centre", Response(true, 0, 0), 16384, 16384},
        ShapeCase{"invert a value", Response(true, 0, 0), 20000, 12768},
        ShapeCase{"invert the top", Response(true, 0, 0), 32767, 1},
        ShapeCase{"invert the bottom", Response(true, 0, 0), 1, 32767},
        ShapeCase{"inside the centre dead zone", Response(false, 0.1, 0), 17384, 16384},
        ShapeCase{"the centre dead zone's edge", Response(false, 0.1, 0), 16384 + 1638, 16384},
        ShapeCase{"past the centre dead zone", Response(false, 0.1, 0), 24576, 23666},
        ShapeCase{"below the centre, the sign stays", Response(false, 0.1, 0), 8192, 9102},
        ShapeCase{"inside the end dead zone", Response(false, 0, 0.1), 32000, 32767},
        ShapeCase{"inside the lower end dead zone", Response(false, 0, 0.1), 500, 1},
        ShapeCase{"both dead zones", Response(false, 0.05, 0.2), 28000, 30780},
        ShapeCase{"both dead zones at their largest", Response(false, 0.5, 0.5), 24575, 16384},
        ShapeCase{"both at their largest, past half", Response(false, 0.5, 0.5), 24577, 32767},
        ShapeCase{"a curve", Response(false, 0, 0, kSoftCentre), 24576, 19661},
        ShapeCase{"every step", Response(true, 0.1, 0.1, kSoftCentre), 24576, 13106},
        ShapeCase{"every step, below", Response(true, 0.1, 0.1, kSoftCentre), 8192, 19662},
        ShapeCase{"16 points", CubicCurve(), 20000, 16589},
        ShapeCase{"16 points, below", CubicCurve(), 5000, 10766},
        ShapeCase{"a half above the centre rounds up",
                  Response(false, 0, 0, {{-1, -1}, {0, 0}, {1, 0.5}}), 32767, 24576},
        ShapeCase{"a half below the centre rounds up", Response(false, 0, 0, {{-1, -0.5}, {1, 1}}),
                  1, 8193},
        ShapeCase{"below the range", Response(true, 0, 0), 0, 32767},
        ShapeCase{"far below the range", Response(false, 0.1, 0), -100000, 1},
        ShapeCase{"above the range", Response(false, 0.1, 0), 40000, 32767},
        ShapeCase{"dead zones beyond 50 % are taken as 50 %", Response(false, 0.9, 0.9), 32767,
                  32767}));

TEST(AxisResponse, OnlyAChangeOfTheValueCountsAsShaped) {
  EXPECT_FALSE(Response(false, 0, 0).IsShaped());
  // The points themselves have to be looked at here: their count is not zero, yet each lies on y =
  // x.
  EXPECT_FALSE(Response(false, 0, 0, {{-1, -1}, {0, 0}, {1, 1}}).IsShaped())
      << "a straight curve changes nothing";
  EXPECT_TRUE(Response(true, 0, 0).IsShaped());
  EXPECT_TRUE(Response(false, 0.01, 0).IsShaped());
  EXPECT_TRUE(Response(false, 0, 0.01).IsShaped());
  EXPECT_TRUE(Response(false, 0, 0, kSoftCentre).IsShaped());
}

struct CurveCase {
  const char* what;
  std::vector<CurvePoint> points;
  bool valid;
};

class CurveRules : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveRules, AreCheckedWhole) {
  const auto& points = GetParam().points;
  EXPECT_EQ(IsValidCurve(points.data(), static_cast<int>(points.size())), GetParam().valid)
      << GetParam().what;
}

// Only x has to rise, strictly, from exactly -1 to exactly 1. The first case shows that y may
// fall, as long as it stays within -1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveRules,
    ::testing::Values(CurveCase{"two points", {{-1, 1}, {1, -1}}, true},
                      CurveCase{"one point", {{-1, 0}}, false},
                      CurveCase{"not from -1", {{-0.9, 0}, {1, 1}}, false},
                      CurveCase{"not to 1", {{-1, 0}, {0.9, 1}}, false},
                      CurveCase{"x falls", {{-1, 0}, {0.5, 0}, {0.2, 0}, {1, 0}}, false},
                      CurveCase{"x repeats", {{-1, 0}, {0, 0}, {0, 1}, {1, 0}}, false},
                      CurveCase{"y beyond 1", {{-1, 0}, {0, 1.5}, {1, 0}}, false},
                      CurveCase{"seventeen points", std::vector<CurvePoint>(17), false}));

TEST(AxisResponse, SixteenPointsAreACurveAndSeventeenAreNot) {
  const AxisResponse cubic = CubicCurve();
  // Passes the full count, which tests the limit from the side that is still accepted.
  EXPECT_TRUE(IsValidCurve(cubic.curve.data(), kMaxCurvePoints));
}

}  // namespace
}  // namespace zevra
