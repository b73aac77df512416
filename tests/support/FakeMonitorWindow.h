// The monitor window in memory: open or not, with the content it would show.
#pragma once

#include "platform/MonitorWindowPort.h"

namespace zevra::test {

class FakeMonitorWindow final : public MonitorWindowPort {
 public:
  bool Open(MonitorContent& content) override {
    ++opens;
    if (this->content == nullptr) content.Opened();
    this->content = &content;
    return true;
  }
  void Close() override {
    if (content != nullptr) content->Closed();
    content = nullptr;
  }
  // What one refresh shows, of this virtual joystick (-1: the one the main window shows).
  MonitorFrame Refresh(int32_t chosenSource, int32_t chosenJoystick = -1) {
    MonitorFrame frame;
    if (content != nullptr) content->Frame(chosenSource, chosenJoystick, frame);
    return frame;
  }

  MonitorContent* content = nullptr;
  int opens = 0;
};

}  // namespace zevra::test
