// The "Check set-up" dialog, modal over the main window: a list of the checks, each with its
// mark; "Copy" puts their text on the clipboard, "Close" (the default button) or Escape ends it.
#pragma once

#include "platform/SetupCheckDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32SetupCheckDialog final : public SetupCheckDialogPort {
 public:
  Win32SetupCheckDialog(void* instance, Win32MainWindow& owner)
      : instance_(instance), owner_(owner) {}
  void Show(const std::vector<SetupCheckLine>& lines, const std::string& copyText) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

// Puts the text on the clipboard as text; false when the clipboard cannot be had.
bool CopyToClipboard(void* owner, const std::string& text);

}  // namespace zevra
