// The text forms of an axis response, as the settings file and the response dialog write them:
// the dead zones "centre,ends" and the curve "x:y x:y ...", every number in percent with an
// optional decimal point ("2.5"), read without regard to the user's locale.
#pragma once

#include <cstddef>

#include "input/AxisResponse.h"

namespace zevra {

// Room for the longest curve text: 16 points of "-100.125:-100.125" and the spaces between.
inline constexpr size_t kCurveTextSize = kMaxCurvePoints * 18 + 1;
inline constexpr size_t kDeadzoneTextSize = 24;

// One number in percent, limited to low to high (in percent), as a fraction; false, with fraction
// untouched, when the text is not one such number.
bool ParsePercentText(const char* text, double low, double high, double& fraction);
void FormatPercentText(double fraction, char* text, size_t size);

// "5,2": the centre's and the ends' dead zone in percent of half the range, each limited to 0 to
// 50. False, with both untouched, when the text is not two such numbers.
bool ParseDeadzoneText(const char* text, double& centre, double& ends);
void FormatDeadzoneText(double centre, double ends, char* text, size_t size);

// "-100:-100 0:0 100:100": 2 to 16 points, each number limited to -100 to 100. False, with the
// response's curve untouched, when the text cannot be read or its points break the curve's rules
// (x strictly rising, the first at -100 and the last at 100).
bool ParseCurveText(const char* text, AxisResponse& response);
void FormatCurveText(const AxisResponse& response, char* text, size_t size);

}  // namespace zevra
