// The "Keys and mouse" dialog, modal over the main window: the rows of the mode edited, each added
// or edited in a dialog of its own (its source from lists or Detect, its behaviour, the key pressed
// in a hot-key box or chosen from the list of every key, a macro typed, or the mouse's action),
// and removed. A row is taken only when the check finds nothing wrong, the problem said with the
// focus on the box that mends it; OK hands the rows back, Cancel leaves the request as given.
#pragma once

#include "platform/KeysDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32KeysDialog final : public KeysDialogPort {
 public:
  Win32KeysDialog(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  bool Run(KeysRequest& request, const KeysDialogRules& rules, KeyRowDetect& detect) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
