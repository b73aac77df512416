// What the program's logic needs of its main window: whether it exists, posting to it from any
// thread, its title and control texts, and message boxes it owns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevra {

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  // True while the application has a main window with a window handle. Any thread.
  virtual bool IsAvailable() const = 0;
  // PostMessage to the main window; never waits for the window thread. Any thread.
  virtual bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  virtual void SetTitle(const char* text) = 0;
  virtual void SetControlText(int controlId, const char* text) = 0;
  // Copies at most size-1 characters of the control's text, always zero-terminated.
  virtual void GetControlText(int controlId, char* buffer, size_t size) = 0;
  // A modal message box owned by the main window; returns the button chosen.
  virtual int ShowMessageBox(const char* text, const char* caption, uint32_t flags) = 0;
};

}  // namespace zevra
