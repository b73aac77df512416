// The context menu of the main window's slot rows, shown where it was asked for.
#pragma once

#include <cstdint>

#include "platform/MainWindowEvents.h"

namespace zevra {

struct MenuItem {
  const char* text;
  uint32_t command;
};

class SlotMenuPort {
 public:
  virtual ~SlotMenuPort() = default;
  // Shows the menu at the point (or under the focused box) and returns the command chosen, or 0.
  virtual uint32_t Track(MenuPlace place, const MenuItem* items, int count) = 0;
};

}  // namespace zevra
