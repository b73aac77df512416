// A scripted source joystick: a state that a test sets, counts of polls and reads, and results
// to return. Thread-safe, so a test can move the stick while the worker reads it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "input/SourceDevice.h"

namespace zevra::test {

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
  // Every following read returns this result (DI_OK by default).
  void SetReadResult(HResult result) { readResult_.store(result); }

  HResult Poll() override {
    ++polls_;
    Log("poll");
    return kDiOk;
  }
  HResult ReadState(JoystickState& state) override {
    ++reads_;
    Log("read");
    const HResult result = readResult_.load();
    if (result == kDiOk) {
      std::lock_guard<std::mutex> guard(mutex_);
      state = state_;
    }
    return result;
  }
  void Release() override { ++releases_; }

  int Polls() const { return polls_.load(); }
  int Reads() const { return reads_.load(); }
  int Releases() const { return releases_.load(); }

 private:
  void Log(const char* what) {
    if (log_ != nullptr) log_->push_back(std::string(what) + " " + name_);
  }

  std::string name_;
  std::vector<std::string>* log_;
  std::mutex mutex_;
  JoystickState state_{};
  std::atomic<HResult> readResult_{kDiOk};
  std::atomic<int> polls_{0};
  std::atomic<int> reads_{0};
  std::atomic<int> releases_{0};
};

}  // namespace zevra::test
