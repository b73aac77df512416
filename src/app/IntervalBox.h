// Edit box 1083, the update interval the user types. Window thread only.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/MainWindowPort.h"

namespace zevra {

// Sets updateIntervalMs from edit box 1083; below 5 it stores 5 and writes "5" into the box.
void ApplyUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs);

}  // namespace zevra
