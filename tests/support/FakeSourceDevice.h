// A scripted source joystick (the prepared device): a state that a test sets, counts of polls
// and reads, results to return, and a set-up step that can be made to fail. Thread-safe where
// the worker meets the test: the state and the read result.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/InputPort.h"

namespace zevra::test {

enum class SetUpStep {
  None,
  CreateDevice,
  QueryInterface,
  Cooperation,
  DataFormat,
  Range,
  Acquire
};

class FakeSourceDevice final : public SourceDevice {
 public:
  // Optional shared log of calls ("poll A", "read A"), to check the order across devices.
  explicit FakeSourceDevice(std::string name = "", std::vector<std::string>* log = nullptr)
      : name_(std::move(name)), log_(log) {}

  void SetState(const JoystickState& state) {
    std::lock_guard<std::mutex> guard(mutex_);
    state_ = state;
  }
  void SetAxis(int index, int32_t value) {
    std::lock_guard<std::mutex> guard(mutex_);
    state_.axes[index] = value;
  }
  void SetButton(int index, uint8_t value) {
    std::lock_guard<std::mutex> guard(mutex_);
    state_.buttons[index] = value;
  }
  void SetPov(int hat, uint32_t value) {
    std::lock_guard<std::mutex> guard(mutex_);
    state_.pov[hat] = value;
  }
  // Every following read returns this result (DI_OK by default).
  void SetReadResult(HResult result) { readResult_.store(result); }
  // This set-up step returns a failure.
  void FailAt(SetUpStep step) { failAt_ = step; }
  // Called on Release, so the owner can count live objects.
  void OnRelease(std::function<void()> released) { onRelease_ = std::move(released); }

  HResult SetCooperativeLevel(uint32_t flags) override {
    cooperationFlags = flags;
    return Step(SetUpStep::Cooperation);
  }
  HResult SetJoystickDataFormat() override { return Step(SetUpStep::DataFormat); }
  HResult SetAxisRange(int32_t minimum, int32_t maximum) override {
    rangeMinimum = minimum;
    rangeMaximum = maximum;
    return Step(SetUpStep::Range);
  }
  InputEvent EnableInputEvent() override {
    notifiedBeforeAcquire =
        std::find(stepsDone.begin(), stepsDone.end(), SetUpStep::Acquire) == stepsDone.end();
    return inputEvent;
  }
  HResult Acquire() override {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      deaf_ = onEndingThread && onEndingThread();
      heard_ = state_;
    }
    return Step(SetUpStep::Acquire);
  }
  HResult Unacquire() override {
    ++unacquires;
    return kDiOk;
  }
  HResult Poll() override {
    if (releases_.load() > 0) ++usesAfterRelease_;
    ++polls_;
    Log("poll");
    return kDiOk;
  }
  HResult ReadState(JoystickState& state) override {
    if (releases_.load() > 0) ++usesAfterRelease_;
    ++reads_;
    Log("read");
    const HResult result = readResult_.load();
    if (result == kDiOk) {
      std::lock_guard<std::mutex> guard(mutex_);
      state = deaf_ ? heard_ : state_;
    }
    return result;
  }
  bool InterfacePath(std::u16string& path) override {
    path = interfacePath;
    return !path.empty();
  }
  void Release() override {
    ++releases_;
    if (onRelease_) onRelease_();
  }

  int Polls() const { return polls_.load(); }
  int Reads() const { return reads_.load(); }
  int Releases() const { return releases_.load(); }
  // Polls and reads after the program let go of the device: a device it released still read.
  int UsesAfterRelease() const { return usesAfterRelease_.load(); }

  uint32_t cooperationFlags = 0;
  int32_t rangeMinimum = 0;
  int32_t rangeMaximum = 0;
  std::vector<SetUpStep> stepsDone;
  InputEvent inputEvent = kNoInputEvent;  // what EnableInputEvent gives
  bool notifiedBeforeAcquire = false;
  std::u16string interfacePath;  // what InterfacePath gives; none when empty
  // True while the caller runs on a thread that ends with its work (a look at the listing). As
  // under Wine, whose reads of an acquired device are I/O of the acquiring thread, a device
  // acquired there reads what it read then, until it is acquired again on another thread.
  std::function<bool()> onEndingThread;
  int unacquires = 0;

 private:
  HResult Step(SetUpStep step) {
    stepsDone.push_back(step);
    return failAt_ == step ? kEFail : kDiOk;
  }
  void Log(const char* what) {
    if (log_ != nullptr) log_->push_back(std::string(what) + " " + name_);
  }

  std::string name_;
  std::vector<std::string>* log_;
  std::mutex mutex_;
  JoystickState state_{};
  bool deaf_ = false;
  JoystickState heard_{};  // what a deaf device reads
  std::atomic<HResult> readResult_{kDiOk};
  std::atomic<int> polls_{0};
  std::atomic<int> reads_{0};
  std::atomic<int> releases_{0};
  std::atomic<int> usesAfterRelease_{0};
  SetUpStep failAt_ = SetUpStep::None;
  std::function<void()> onRelease_;
};

}  // namespace zevra::test
