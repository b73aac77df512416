/*
 * Reads typed text as a signed 32-bit number in a single pass, with character tests of its own
 * that do not depend on the locale.
 */
#include "input/UpdateInterval.h"

#include <limits>

namespace zevra {
namespace {

bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int32_t ParseIntervalText(const char* text) {
  const char* at = text;
  while (IsSpace(*at)) ++at;
  bool negative = false;
  if (*at == '+' || *at == '-') {
    negative = *at == '-';
    ++at;
  }
  // Accumulate the magnitude in 64 bits and stop growing once past the 32-bit range.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; IsDigit(*at); ++at) {
    // Past the limit the digits are still consumed but no longer counted. The largest value ever
    // multiplied is 2147483648, so the result stays far inside 64 bits.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (*at - '0');
  }
  if (negative) {
    return magnitude >= kLimit ? std::numeric_limits<int32_t>::min()
                               : static_cast<int32_t>(-magnitude);
  }
  return magnitude >= kLimit ? std::numeric_limits<int32_t>::max()
                             : static_cast<int32_t>(magnitude);
}

}  // namespace zevra
