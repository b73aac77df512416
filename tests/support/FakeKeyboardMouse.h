// The keyboard and mouse sends in memory: every event with the time it was sent (from the clock
// given), and a refusal of everything past a number of events, as the system refuses a program
// with higher rights.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ClockPort.h"
#include "platform/KeyboardMousePort.h"

namespace zevra::test {

class FakeKeyboardMouse : public KeyboardMousePort {
 public:
  struct Sent {
    OutputEvent event;
    int64_t at = 0;  // microseconds
    int32_t call = 0;
  };

  explicit FakeKeyboardMouse(ClockPort* clock = nullptr) : clock_(clock) {}

  int32_t Send(const OutputEvent* events, int32_t count) override {
    ++calls_;
    const int32_t taken = count < takes_ ? count : takes_;
    for (int32_t i = 0; i < taken; ++i) {
      sent_.push_back({events[i], clock_ != nullptr ? clock_->NowMicroseconds() : 0, calls_});
    }
    return taken;
  }

  // From now on at most `count` events of a send are taken.
  void TakeAtMost(int32_t count) { takes_ = count; }
  const std::vector<Sent>& All() const { return sent_; }
  void Clear() { sent_.clear(); }
  int32_t Calls() const { return calls_; }

  // The key events as "+A" (down) and "-A" (up) by virtual key in hex with scan and extended
  // flag, "+41/1E", "+26/48e"; buttons "+left", motion "move 3,0", wheel "wheel -1".
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    static const char* const kButtons[] = {"left", "right", "middle", "x1", "x2"};
    for (const Sent& sent : sent_) {
      const OutputEvent& e = sent.event;
      char text[48];
      switch (e.kind) {
        case OutputEventKind::KeyDown:
        case OutputEventKind::KeyUp:
          std::snprintf(text, sizeof text, "%c%02X/%02X%s",
                        e.kind == OutputEventKind::KeyDown ? '+' : '-', e.key.vk, e.key.scan,
                        e.key.extended ? "e" : "");
          break;
        case OutputEventKind::ButtonDown:
        case OutputEventKind::ButtonUp:
          std::snprintf(text, sizeof text, "%c%s",
                        e.kind == OutputEventKind::ButtonDown ? '+' : '-',
                        kButtons[static_cast<int>(e.button) % 5]);
          break;
        case OutputEventKind::Move:
          std::snprintf(text, sizeof text, "move %d,%d", e.dx, e.dy);
          break;
        case OutputEventKind::Wheel:
          std::snprintf(text, sizeof text, "wheel %d", e.notches);
          break;
      }
      keys.emplace_back(text);
    }
    return keys;
  }

 private:
  ClockPort* clock_;
  std::vector<Sent> sent_;
  int32_t takes_ = INT32_MAX;
  int32_t calls_ = 0;
};

}  // namespace zevra::test
