// The update worker's period as the user types it: parsed like atoi, never below 5 ms.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr int32_t kMinimumIntervalMs = 5;
inline constexpr int32_t kInitialIntervalMs = 25;
inline constexpr int kIntervalTextLimit = 63;

// Reads text as a decimal integer the way atoi does (leading white space, one sign, digits up to
// the first other character, 0 without digits). Numbers beyond 32 bits saturate at the 32-bit
// limits instead of overflowing.
int32_t ParseIntervalText(const char* text);

struct ClampedInterval {
  int32_t milliseconds;
  bool raised;  // the value was below the minimum and is the minimum now
};

// The interval to use for a parsed value: the value itself, or 5 when it is below 5.
constexpr ClampedInterval ClampInterval(int32_t parsed) {
  if (parsed >= kMinimumIntervalMs) return {parsed, false};
  return {kMinimumIntervalMs, true};
}

}  // namespace zevra
