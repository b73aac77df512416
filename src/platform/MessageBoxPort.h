// Message boxes owned by the main window: how the set-up steps report their failures.
#pragma once

#include <cstdint>

namespace zevra {

class MessageBoxPort {
 public:
  virtual ~MessageBoxPort() = default;
  // A modal message box owned by the main window; returns the button chosen.
  virtual int ShowMessageBox(const char* text, const char* caption, uint32_t flags) = 0;
};

}  // namespace zevra
