// The slot rows' context menu on the main window: the row under a right-click (its label, to the
// left of its controller box, or either box) or of the focused box, and a popup menu.
#pragma once

#include "platform/SlotMenuPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

// The row a WM_CONTEXTMENU on the main window is about (its wParam and lParam), or -1.
int RowOfContextMenu(void* dialog, uintptr_t window, intptr_t point);

class Win32SlotMenu final : public SlotMenuPort {
 public:
  explicit Win32SlotMenu(Win32MainWindow& window) : window_(window) {}
  uint32_t Track(MenuPlace place, const MenuItem* items, int count) override;

 private:
  Win32MainWindow& window_;
};

}  // namespace zevra
