// Posting to the main window from any thread: what the link and the update worker need of it.
#pragma once

#include <cstdint>

namespace zevra {

class WindowPostPort {
 public:
  virtual ~WindowPostPort() = default;
  // True while the application has a main window with a window handle. Any thread.
  virtual bool IsAvailable() const = 0;
  // PostMessage to the main window; never waits for the window thread. Any thread.
  virtual bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace zevra
