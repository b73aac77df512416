#include "mapping/ResponseText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace zevra {
namespace {

constexpr double kPercent = 100;
// Numbers are kept to 0.001 %, the precision a save writes, so that what a save writes reads
// back as the very response that was saved.
constexpr double kStepsPerPercent = 1000;

double ToKeptPrecision(double percent) {
  return std::round(percent * kStepsPerPercent) / kStepsPerPercent;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void SkipSpaces(const char*& at) {
  while (*at == ' ' || *at == '\t') ++at;
}

// A decimal number: an optional sign, digits, and an optional point with more digits. Nothing
// else is taken, so no exponent, no "inf" and no "nan" can come in.
bool ReadNumber(const char*& at, double& value) {
  const char* p = at;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  double number = 0;
  int digits = 0;
  // Digits beyond a few stop mattering: every number here is limited to at most 100.
  for (; IsDigit(*p); ++p, ++digits) {
    if (number < 1e6) number = number * 10 + (*p - '0');
  }
  if (*p == '.') {
    ++p;
    double scale = 0.1;
    for (; IsDigit(*p); ++p, ++digits) {
      number += (*p - '0') * scale;
      scale /= 10;
    }
  }
  if (digits == 0) return false;
  value = ToKeptPrecision(negative ? -number : number);
  at = p;
  return true;
}

// Percent with at most three decimals and no trailing zeros: "2.5", "-33.333", "100".
void FormatPercent(double fraction, char* text, size_t size) {
  const double percent = ToKeptPrecision(fraction * kPercent);
  std::snprintf(text, size, "%.3f", percent == 0 ? 0.0 : percent);
  char* end = text + std::strlen(text);
  while (end > text && end[-1] == '0') *--end = '\0';
  if (end > text && end[-1] == '.') *--end = '\0';
}

}  // namespace

bool ParsePercentText(const char* text, double low, double high, double& fraction) {
  const char* at = text;
  double value = 0;
  SkipSpaces(at);
  if (!ReadNumber(at, value)) return false;
  SkipSpaces(at);
  if (*at != '\0') return false;
  fraction = LimitedTo(value, low, high) / kPercent;
  return true;
}

void FormatPercentText(double fraction, char* text, size_t size) {
  FormatPercent(fraction, text, size);
}

bool ParseDeadzoneText(const char* text, double& centre, double& ends) {
  const char* at = text;
  double first = 0;
  double second = 0;
  SkipSpaces(at);
  if (!ReadNumber(at, first)) return false;
  SkipSpaces(at);
  if (*at++ != ',') return false;
  SkipSpaces(at);
  if (!ReadNumber(at, second)) return false;
  SkipSpaces(at);
  if (*at != '\0') return false;
  centre = LimitedTo(first, 0, kMaxDeadzone * kPercent) / kPercent;
  ends = LimitedTo(second, 0, kMaxDeadzone * kPercent) / kPercent;
  return true;
}

void FormatDeadzoneText(double centre, double ends, char* text, size_t size) {
  char first[16];
  char second[16];
  FormatPercent(centre, first, sizeof first);
  FormatPercent(ends, second, sizeof second);
  std::snprintf(text, size, "%s,%s", first, second);
}

bool ParseCurveText(const char* text, AxisResponse& response) {
  CurvePoint points[kMaxCurvePoints];
  int count = 0;
  const char* at = text;
  SkipSpaces(at);
  while (*at != '\0') {
    if (count == kMaxCurvePoints) return false;
    double x = 0;
    double y = 0;
    if (!ReadNumber(at, x) || *at++ != ':' || !ReadNumber(at, y)) return false;
    if (*at != '\0' && *at != ' ' && *at != '\t') return false;
    points[count++] = {LimitedTo(x, -kPercent, kPercent) / kPercent,
                       LimitedTo(y, -kPercent, kPercent) / kPercent};
    SkipSpaces(at);
  }
  if (!IsValidCurve(points, count)) return false;
  response.curvePointCount = count;
  for (int i = 0; i < count; ++i) response.curve[i] = points[i];
  return true;
}

void FormatCurveText(const AxisResponse& response, char* text, size_t size) {
  if (size == 0) return;
  text[0] = '\0';
  size_t used = 0;
  const int count = response.curvePointCount <= kMaxCurvePoints ? response.curvePointCount : 0;
  for (int i = 0; i < count && used < size; ++i) {
    char x[16];
    char y[16];
    FormatPercent(response.curve[i].x, x, sizeof x);
    FormatPercent(response.curve[i].y, y, sizeof y);
    const int written = std::snprintf(text + used, size - used, "%s%s:%s", i == 0 ? "" : " ", x, y);
    if (written < 0) break;
    used += static_cast<size_t>(written);
  }
}

}  // namespace zevra
