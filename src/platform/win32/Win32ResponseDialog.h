// The response dialog: modal over the main window, its controls showing the editor's view, a
// plot of the response drawn by the dialog with the curve's points as handles the mouse drags,
// and the live input as a dot, refreshed about 30 times a second.
#pragma once

#include "platform/ResponseDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32ResponseDialog final : public ResponseDialogPort {
 public:
  Win32ResponseDialog(void* instance, Win32MainWindow& owner)
      : instance_(instance), owner_(owner) {}
  bool RunResponse(const char* title, ResponseEditorPort& editor) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
