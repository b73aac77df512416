// What the window's presenters need of the main window: posting to it, its title and control
// texts, and message boxes it owns.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MessageBoxPort.h"
#include "platform/WindowPostPort.h"

namespace zevra {

class MainWindowPort : public WindowPostPort, public MessageBoxPort {
 public:
  virtual void SetTitle(const char* text) = 0;
  virtual void SetControlText(int controlId, const char* text) = 0;
  // Copies at most size-1 characters of the control's text, always zero-terminated.
  virtual void GetControlText(int controlId, char* buffer, size_t size) = 0;
};

}  // namespace zevra
