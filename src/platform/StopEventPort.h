// The manual-reset event that ends the update worker, with a wait that can time out.
#pragma once

#include <cstdint>

namespace zevra {

enum class WaitResult { Signalled, TimedOut, Failed };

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
};

}  // namespace zevra
