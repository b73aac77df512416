// The update worker's period, set from the text of the interval box, never below 5 ms.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr int32_t kMinimumIntervalMs = 5;
inline constexpr int32_t kInitialIntervalMs = 25;
inline constexpr int kIntervalTextLimit = 63;

// Reads text as a decimal integer the way atoi does (leading white space, one sign, digits up to
// the first other character, 0 without digits). Numbers beyond 32 bits saturate at the 32-bit
// limits instead of overflowing.
int32_t ParseIntervalText(const char* text);

// Sets updateIntervalMs from edit box 1083; below 5 it stores 5 and writes "5" into the box.
void ApplyUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs);

}  // namespace zevra
