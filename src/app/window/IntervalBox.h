// The interval box and the update interval it shows. Window thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/MainWindowPort.h"

namespace zevra {

// The button "Se&t": sets updateIntervalMs from the text typed in the box; below 5 it stores 5
// and the box shows "5".
void ApplyUpdateInterval(MainWindowPort& view, std::atomic<int32_t>& updateIntervalMs,
                         const std::string& typed);

// Sets updateIntervalMs to a value (5 when it is below 5) and shows it in the box.
void SetUpdateInterval(MainWindowPort& view, std::atomic<int32_t>& updateIntervalMs,
                       int32_t milliseconds);

}  // namespace zevra
