// The detection dialog: modal over the main window, its title and prompt set when it opens, its
// source asked every 10 ms until a pick, "Nothing moved", or Cancel (Escape).
#pragma once

#include "platform/DetectDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32DetectDialog final : public DetectDialogPort {
 public:
  Win32DetectDialog(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  bool RunDetect(const char* title, const char* prompt, DetectSource& source) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
