// The manual-reset event that ends the update worker, with a wait that can time out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/InputEvent.h"

namespace zevra {

// Signalled: StopEvent; Input: one of the input events (which the wait resets).
enum class WaitResult { Signalled, TimedOut, Failed, Input };

class StopEventPort {
 public:
  virtual ~StopEventPort() = default;
  // Creates the event: manual reset, not signalled. False when it cannot be created.
  virtual bool Create() = 0;
  virtual void Close() = 0;
  // False when the event could not be signalled or reset.
  virtual bool Set() = 0;
  virtual bool Reset() = 0;
  // Waits at most the given milliseconds for the event.
  virtual WaitResult Wait(uint32_t milliseconds) = 0;
  // Waits at most the given milliseconds for the event or any of count input events (at most
  // 16); StopEvent wins when both are set.
  virtual WaitResult WaitWithInput(uint32_t milliseconds, const InputEvent* events,
                                   size_t count) = 0;
};

}  // namespace zevra
