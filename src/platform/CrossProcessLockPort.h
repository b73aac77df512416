// One lock for every ZevraMix on the machine, whoever runs it: held while HidHide's lists and the
// undo records are read, changed and written, so that no run writes back a list or a record that
// another changed meanwhile.
#pragma once

namespace zevra {

class CrossProcessLockPort {
 public:
  virtual ~CrossProcessLockPort() = default;
  // False when the lock could not be had within a bounded wait; nothing is held then.
  virtual bool Acquire() = 0;
  virtual void Release() = 0;
};

// Holds the lock for a scope, when it can be had.
class HeldLock {
 public:
  explicit HeldLock(CrossProcessLockPort& lock) : lock_(lock), held_(lock.Acquire()) {}
  ~HeldLock() {
    if (held_) lock_.Release();
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  bool Held() const { return held_; }

 private:
  CrossProcessLockPort& lock_;
  bool held_;
};

}  // namespace zevra
