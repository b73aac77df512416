// The context menu of the main window's slot rows: which row a WM_CONTEXTMENU is about (the
// right-clicked label or box, or the focused box for Shift+F10 and the menu key), and the menu.
#pragma once

#include <cstdint>

namespace zevra {

struct SlotRowBoxes {
  int joystickBox;
  int elementBox;
};

struct MenuItem {
  const char* text;
  uint32_t command;
};

class SlotMenuPort {
 public:
  virtual ~SlotMenuPort() = default;
  // WM_CONTEXTMENU's wParam (the window) and lParam (the screen point, or -1 from the keyboard):
  // the index of the row among `rows`, or -1 when it is about none.
  virtual int RowOf(uintptr_t window, intptr_t point, const SlotRowBoxes* rows, int count) = 0;
  // Shows the menu at the point (or under the focused box) and returns the command chosen, or 0.
  virtual uint32_t Track(intptr_t point, const MenuItem* items, int count) = 0;
};

}  // namespace zevra
