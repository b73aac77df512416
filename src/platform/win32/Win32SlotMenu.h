// The slot rows' context menu on the main window: the row under a right-click (its label, to the
// left of its joystick box, or either box) or of the focused box, and a popup menu.
#pragma once

#include "platform/SlotMenuPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32SlotMenu final : public SlotMenuPort {
 public:
  explicit Win32SlotMenu(Win32MainWindow& window) : window_(window) {}
  int RowOf(uintptr_t window, intptr_t point, const SlotRowBoxes* rows, int count) override;
  uint32_t Track(intptr_t point, const MenuItem* items, int count) override;

 private:
  Win32MainWindow& window_;
};

}  // namespace zevra
