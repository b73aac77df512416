// Real threads and a real manual-reset event from the standard library, for the threaded tests
// of the native build.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "platform/StopEventPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra::test {

class PortableStopEvent final : public StopEventPort {
 public:
  bool Create() override { return true; }
  void Close() override {}
  bool Set() override {
    if (failSet) return false;
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = true;
    changed_.notify_all();
    return true;
  }
  bool Reset() override {
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = false;
    return true;
  }
  WaitResult Wait(uint32_t milliseconds) override {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool set = changed_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                       [this] { return signalled_; });
    return set ? WaitResult::Signalled : WaitResult::TimedOut;
  }
  WaitResult WaitWithInput(uint32_t milliseconds, const InputEvent* events, size_t count) override {
    std::unique_lock<std::mutex> lock(mutex_);
    InputEvent fired = kNoInputEvent;
    const auto woken = [&] {
      if (signalled_) return true;
      for (size_t i = 0; i < count; ++i) {
        if (fired_.count(events[i]) != 0) {
          fired = events[i];
          return true;
        }
      }
      return false;
    };
    ++inputWaits_;
    if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), woken)) {
      return WaitResult::TimedOut;
    }
    if (signalled_) return WaitResult::Signalled;
    fired_.erase(fired);  // auto-reset: the wait that sees it takes it
    return WaitResult::Input;
  }
  // An input event is signalled, as a joystick signals it when its state changes. Any thread.
  void FireInput(InputEvent event) {
    std::lock_guard<std::mutex> guard(mutex_);
    fired_.insert(event);
    changed_.notify_all();
  }
  int InputWaits() {
    std::lock_guard<std::mutex> guard(mutex_);
    return inputWaits_;
  }
  bool IsSignalled() {
    std::lock_guard<std::mutex> guard(mutex_);
    return signalled_;
  }

  // Set fails, as SetEvent can, and signals nothing.
  std::atomic<bool> failSet{false};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
  std::set<InputEvent> fired_;
  int inputWaits_ = 0;
};

class StdWorkerThread final : public WorkerThreadPort {
 public:
  ~StdWorkerThread() override {
    if (thread_.joinable()) thread_.join();
  }
  bool Start(Entry entry, void* context) override {
    ++starts;
    thread_ = std::thread([this, entry, context] { exitCode_ = entry(context); });
    return true;
  }
  int32_t Join() override {
    thread_.join();
    return exitCode_;
  }

  int starts = 0;  // window thread only

 private:
  std::thread thread_;
  int32_t exitCode_ = 0;
};

}  // namespace zevra::test
