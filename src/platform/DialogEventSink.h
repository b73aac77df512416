// What a dialog host delivers the main window's messages to: the window's event table.
#pragma once

#include <cstdint>

namespace zevra {

// What a handler tells the host: handled with a result, or left to the default processing.
struct EventResult {
  bool handled;
  intptr_t value;
};

class DialogEventSink {
 public:
  virtual ~DialogEventSink() = default;
  virtual EventResult HandleEvent(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace zevra
