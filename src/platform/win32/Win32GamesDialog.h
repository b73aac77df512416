// The "Games" dialog and its "Add a game" dialog: modal over the main window, filled from the
// request; the program is typed, picked from the programs running or browsed for, the set-up
// file typed or browsed for. A rule is added only when the check finds nothing wrong, the
// problem said in a message box with the focus on the box to mend.
#pragma once

#include "platform/GamesDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32GamesDialog final : public GamesDialogPort {
 public:
  Win32GamesDialog(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  bool Run(GamesRequest& request, const GamesDialogRules& rules) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
