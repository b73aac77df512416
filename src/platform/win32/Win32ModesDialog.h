// The "Modes" dialog, modal over the main window: Default and the set-up's modes (added, renamed,
// removed, each one's parent), the changes between them, each added or edited in a dialog of its
// own, and whether a change shows the mode's name. OK takes them only when the check finds
// nothing wrong, the problem said in a message box; Cancel leaves the request as given.
#pragma once

#include "platform/ModesDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32ModesDialog final : public ModesDialogPort {
 public:
  Win32ModesDialog(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  bool Run(ModesRequest& request, const ModesDialogRules& rules, ModeSourceDetect& detect) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
