// The standard library's steady clock as the worker's clock, for a platform without a timer of
// its own to tune: the fine timer is left as it is.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/ClockPort.h"

namespace zevra {

class SteadyClock final : public ClockPort {
 public:
  int64_t NowMicroseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void UseFineTimer(bool) override {}
};

}  // namespace zevra
