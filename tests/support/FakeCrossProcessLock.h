// The lock every ZevraMix shares, in memory: whether it is held, how often it was taken, and a
// holder that never lets go (it then cannot be had). Taking it while held is a fault of the
// program: the real one would wait for itself in another process.
#pragma once

#include "platform/CrossProcessLockPort.h"

namespace zevra::test {

class FakeCrossProcessLock final : public CrossProcessLockPort {
 public:
  bool Acquire() override {
    if (heldElsewhere) return false;
    if (held) {
      ++reentered;
      return false;
    }
    held = true;
    ++acquires;
    return true;
  }
  void Release() override { held = false; }

  bool held = false;
  bool heldElsewhere = false;  // another process holds it for longer than the wait
  int acquires = 0;
  int reentered = 0;
};

}  // namespace zevra::test
