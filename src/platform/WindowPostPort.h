// Posting to the main window from any thread: what the link, the update worker and the look at
// the joystick listing tell it. A post never waits for the window thread; the window takes each
// notice, in the order posted, on its own thread.
#pragma once

#include <cstdint>

namespace zevra {

enum class WindowNotice : uint32_t {
  Status,       // value: a link's status and its joystick's number (PackLinkStatus)
  SourceLost,   // the worker lost a source joystick; value 0, or the read's failure code
  LookDone,     // the look at the joystick listing is done; value: the look's number
  ModeChanged,  // the worker changed the mode; value: the mode now (0 Default)
  WorkerEnded,  // the worker's wait failed and its thread ended; value 0
  KeysRefused,  // the system took fewer keys or mouse events than sent (UIPI); value 0, once
};

class WindowPostPort {
 public:
  virtual ~WindowPostPort() = default;
  // True while the application has a main window with a window handle. Any thread.
  virtual bool IsAvailable() const = 0;
  // Posts the notice to the main window; false when it could not be posted. Any thread.
  virtual bool Post(WindowNotice notice, intptr_t value) = 0;
};

}  // namespace zevra
