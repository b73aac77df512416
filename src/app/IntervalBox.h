// Edit box 1083 and the update interval it shows. Window thread only.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/MainWindowPort.h"

namespace zevra {

// The button "Se&t": sets updateIntervalMs from the text typed in box 1083; below 5 it stores 5
// and the box shows "5".
void ApplyUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs);

// Sets updateIntervalMs to a value (5 when it is below 5) and shows it in box 1083.
void SetUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs,
                       int32_t milliseconds);

}  // namespace zevra
